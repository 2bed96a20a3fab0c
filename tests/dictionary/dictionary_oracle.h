// The word search and the ranking done the plain way: the search step by step with positions
// counted from 1, one pass over the corpus per word. Tests and the benchmark hold the real finder
// and ranking against them.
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
    if (a > n) return TWord{};  // empty word, count 0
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

// Ranking written out from its description, without sharing anything with the real one. The words
// go into an array in the order found, the array is sorted ascending by score with the middle-pivot
// quicksort below (both halves sorted by recursion), and the list is relinked from the last array
// element to the first. Scores are computed in 64 bits; 32 bits would give the same order for any
// corpus below 2^31 characters, since a word's counted repeats never overlap.
struct RankSort {
  std::vector<TWord> array;

  int64_t ScoreAt(int i) const {
    const TWord& w = array[static_cast<size_t>(i)];
    return static_cast<int64_t>(w.Word.length()) * static_cast<int64_t>(w.Count);
  }

  void Sort(int L, int R) {
    const int last = static_cast<int>(array.size()) - 1;
    // Step 1.
    int i = L;
    int j = R;
    const int64_t pivot = ScoreAt((L + R) / 2);
    // Step 2, repeated while i <= j.
    for (;;) {
      while (i < last && ScoreAt(i) < pivot) i = i + 1;  // stops at the end of the array
      while (j >= 0 && ScoreAt(j) > pivot) j = j - 1;    // stops below 0
      if (i <= j) {
        TWord kept = array[static_cast<size_t>(i)];
        array[static_cast<size_t>(i)] = array[static_cast<size_t>(j)];
        array[static_cast<size_t>(j)] = kept;
        i = i + 1;
        j = j - 1;
      }
      if (!(i <= j)) break;
    }
    // Step 3.
    if (L < j) Sort(L, j);
    if (i < R) Sort(i, R);
  }
};

inline std::vector<TWord> Rank(const std::vector<TWord>& found) {
  if (found.size() <= 1) return found;  // left unchanged
  RankSort sort;
  for (const TWord& w : found) sort.array.push_back(w);
  sort.Sort(0, static_cast<int>(sort.array.size()) - 1);
  std::vector<TWord> relinked;
  for (int k = static_cast<int>(sort.array.size()) - 1; k >= 0; --k)
    relinked.push_back(sort.array[static_cast<size_t>(k)]);
  return relinked;
}

}  // namespace mv::oracle
