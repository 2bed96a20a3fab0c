// Finding dictionary words in a corpus: candidates are cut from runs of word characters, every
// candidate is counted with its repeats, and the words are ranked by the room they would save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/project_model.h"

namespace mv {

struct TWord {
  Wide Word;
  int32_t Count = 0;

  bool operator==(const TWord&) const = default;
};

// Characters that end a word: NUL, tab, LF and CR. Everything else (spaces too) belongs to words.
inline bool IsCorpusSeparator(char16_t c) {
  return c == 0 || c == 9 || c == 10 || c == 13;
}

// Finds the words of a corpus one at a time, in the order the step-by-step search finds them: each
// call takes the first chunk of at least minLength characters (runs of word characters are cut
// into consecutive chunks of maxLength), counts its non-overlapping repeats after it, blanks the
// repeats and removes the chunk. An index of short character grams keeps every call far below one
// pass over the corpus.
class WordFinder {
 public:
  WordFinder(Wide corpus, int32_t maxLength, int32_t minLength);

  // The next word and its count; an empty word with count 0 when none is left.
  TWord Next();

 private:
  size_t BucketOfKey(uint64_t key) const;
  size_t GramBucket(const char16_t* at) const;
  bool GramDead(size_t at) const;
  void BuildIndex();
  int32_t CountRepeats(size_t start, const Wide& word);
  int32_t CountRepeatsByScan(size_t start, const Wide& word);
  void Blank(size_t at, size_t length);

  Wide text_;
  size_t min_ = 1;
  size_t max_ = 0;
  size_t gram_ = 1;  // characters per indexed gram, never more than a word holds
  size_t cursor_ = 0;
  bool done_ = false;
  bool indexed_ = false;
  int bucketBits_ = 0;
  // Gram positions grouped by bucket, ascending within a bucket; dead entries are dropped lazily.
  std::vector<uint32_t> begin_;
  std::vector<uint32_t> length_;
  std::unique_ptr<uint32_t[]> positions_;  // filled completely before use, so not zeroed first
};

// Runs the search until no word is left or onWord returns false. onWord gets each word and the
// number of words found so far. A maximum below 1 or below the minimum finds nothing.
std::vector<TWord> FindWords(Wide corpus, int32_t maxLength, int32_t minLength,
                             const std::function<bool(const TWord& word, size_t found)>& onWord = {});

}  // namespace mv
