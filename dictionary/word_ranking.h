// Ranking the words found and the caption of the list that shows them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dictionary/word_finder.h"

namespace mv {

// Orders the words by descending score (length x count). Words of equal score come out in the
// order that the classic middle-pivot quicksort of the ascending list leaves them, reversed.
void RankWords(std::vector<TWord>& words);

// Caption of the words list: "1 слово", "21 слово", "22 слова", "11 слов", "0 слов".
std::u16string WordsCaption(uint32_t count);

}  // namespace mv
