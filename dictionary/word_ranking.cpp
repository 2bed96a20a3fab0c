#include "dictionary/word_ranking.h"

#include <algorithm>
#include <string>
#include <utility>

namespace mv {

namespace {

int64_t Score(const TWord& word) {
  return static_cast<int64_t>(word.Word.size()) * word.Count;
}

// Ascending by score with the middle pivot. The two halves left by a partition are disjoint, so
// sorting the smaller one first and looping on the larger gives the same arrangement as the plain
// recursion while keeping the stack shallow.
void QuickSort(std::vector<TWord>& a, ptrdiff_t left, ptrdiff_t right) {
  const ptrdiff_t size = static_cast<ptrdiff_t>(a.size());
  while (left < right) {
    ptrdiff_t i = left;
    ptrdiff_t j = right;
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
    if (j - left < right - i) {
      if (left < j) QuickSort(a, left, j);
      left = i;
    } else {
      if (i < right) QuickSort(a, i, right);
      right = j;
    }
  }
}

}  // namespace

void RankWords(std::vector<TWord>& words) {
  if (words.size() < 2) return;
  QuickSort(words, 0, static_cast<ptrdiff_t>(words.size()) - 1);
  std::reverse(words.begin(), words.end());
}

std::u16string WordsCaption(uint32_t count) {
  if (count == 1) return u"1 слово";
  std::string digits = std::to_string(count);
  std::u16string number(digits.begin(), digits.end());
  const uint32_t last = count % 10;
  const bool teen = count >= 10 && (count / 10) % 10 == 1;
  if (last == 1 && !teen) return number + u" слово";
  if (last >= 2 && last <= 4 && !teen) return number + u" слова";
  return number + u" слов";
}

}  // namespace mv
