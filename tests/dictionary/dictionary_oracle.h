// The word search done the plain way, step by step with positions counted from 1, one pass over the
// corpus per word. Tests and the benchmark hold the fast finder against it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dictionary/word_finder.h"

namespace mv::oracle {

inline bool IsSeparator(char16_t c) {
  return c == 0 || c == 9 || c == 10 || c == 13;
}

// One word, changing the corpus: counted repeats become tabs, the first occurrence is cut out.
inline TWord FindNextWord(std::u16string& corpus, int32_t maxLength, int32_t minLength) {
  TWord result;
  // The steps below never end for a maximum below 1 (the candidate stays empty and nothing moves).
  if (maxLength < 1) return result;
  const int64_t n = static_cast<int64_t>(corpus.size());
  auto at = [&](int64_t position) { return corpus[static_cast<size_t>(position - 1)]; };
  int64_t a = 1;
  int64_t start = 0;
  for (;;) {
    while (a <= n && IsSeparator(at(a))) ++a;
    if (a > n) return result;
    result.Word.clear();
    start = a;
    while (a <= n && static_cast<int64_t>(result.Word.size()) < maxLength && !IsSeparator(at(a))) {
      result.Word.push_back(at(a));
      ++a;
    }
    if (static_cast<int64_t>(result.Word.size()) >= minLength) break;
  }
  result.Count = 1;
  int64_t scan = a;
  const int64_t length = static_cast<int64_t>(result.Word.size());
  for (;;) {
    while (a <= n && IsSeparator(at(a))) ++a;
    if (a > n || a + length - 1 > n) break;
    if (corpus.compare(static_cast<size_t>(a - 1), static_cast<size_t>(length), result.Word) == 0) {
      for (int64_t k = 0; k < length; ++k) corpus[static_cast<size_t>(a - 1 + k)] = u'\t';
      a += length;
      scan += length;
      ++result.Count;
    } else {
      scan = scan + 1;
      a = scan;
    }
  }
  corpus.erase(static_cast<size_t>(start - 1), static_cast<size_t>(length));
  return result;
}

// Words until none is left or `limit` words are found (0: no limit).
inline std::vector<TWord> FindWords(std::u16string corpus, int32_t maxLength, int32_t minLength,
                                    size_t limit = 0) {
  std::vector<TWord> words;
  for (;;) {
    TWord word = FindNextWord(corpus, maxLength, minLength);
    if (word.Count < 1) break;
    words.push_back(std::move(word));
    if (limit != 0 && words.size() == limit) break;
  }
  return words;
}

inline int64_t Score(const TWord& word) {
  return static_cast<int64_t>(word.Word.size()) * word.Count;
}

// The middle-pivot quicksort, recursing on both halves, then the list read from its end.
inline void QuickSort(std::vector<TWord>& a, int64_t left, int64_t right) {
  const int64_t size = static_cast<int64_t>(a.size());
  int64_t i = left;
  int64_t j = right;
  const int64_t pivot = Score(a[static_cast<size_t>((left + right) / 2)]);
  do {
    while (i < size - 1 && Score(a[static_cast<size_t>(i)]) < pivot) ++i;
    while (j > 0 && Score(a[static_cast<size_t>(j)]) > pivot) --j;
    if (i <= j) {
      std::swap(a[static_cast<size_t>(i)], a[static_cast<size_t>(j)]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (left < j) QuickSort(a, left, j);
  if (i < right) QuickSort(a, i, right);
}

inline std::vector<TWord> Rank(std::vector<TWord> words) {
  if (words.size() < 2) return words;
  QuickSort(words, 0, static_cast<int64_t>(words.size()) - 1);
  return std::vector<TWord>(words.rbegin(), words.rend());
}

}  // namespace mv::oracle
