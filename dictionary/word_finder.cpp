#include "dictionary/word_finder.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace mv {

namespace {

constexpr size_t kMaxGram = 4;  // four UTF-16 units fill one 64-bit key exactly

uint64_t GramKey(const char16_t* at, size_t gram) {
  uint64_t key = 0;
  for (size_t i = 0; i < gram; ++i) key = (key << 16) | at[i];
  return key;
}

}  // namespace

// Why removing a word may be done by blanking it: a word always starts a run (the chunk before it
// in the same run would have been long enough to be taken first), so a separator or the corpus
// start precedes it, and cutting it out joins nothing that blanking keeps apart. Everything before
// the word is separators and runs shorter than the minimum, which later searches skip unchanged;
// so each search may go on from where the previous word stood.
WordFinder::WordFinder(Wide corpus, int32_t maxLength, int32_t minLength) : text_(std::move(corpus)) {
  // A candidate has at least one character, so a minimum below 1 acts as 1. A maximum below the
  // minimum admits no candidate at all; a maximum below 1 would take empty candidates forever.
  const int32_t minimum = std::max<int32_t>(minLength, 1);
  if (maxLength < minimum) {
    done_ = true;
    return;
  }
  min_ = static_cast<size_t>(minimum);
  max_ = static_cast<size_t>(maxLength);
  gram_ = std::min(min_, kMaxGram);
  if (text_.size() < std::numeric_limits<uint32_t>::max()) BuildIndex();
}

size_t WordFinder::BucketOfKey(uint64_t key) const {
  return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bucketBits_));
}

size_t WordFinder::GramBucket(const char16_t* at) const {
  return BucketOfKey(GramKey(at, gram_));
}

bool WordFinder::GramDead(size_t at) const {
  for (size_t i = 0; i < gram_; ++i)
    if (IsCorpusSeparator(text_[at + i])) return true;
  return false;
}

// Two passes with a rolling key: count the grams of each bucket, then lay their positions out
// bucket by bucket. A table of at most 64 Ki buckets stays in cache; grams that share a bucket
// only cost a few more comparisons later.
void WordFinder::BuildIndex() {
  const size_t n = text_.size();
  bucketBits_ = 4;
  while (bucketBits_ < 16 && (size_t{1} << bucketBits_) < n / 4) ++bucketBits_;
  const size_t buckets = size_t{1} << bucketBits_;
  begin_.assign(buckets, 0);
  length_.assign(buckets, 0);
  positions_ = std::make_unique_for_overwrite<uint32_t[]>(n);
  const uint64_t mask = gram_ >= kMaxGram ? ~uint64_t{0} : (uint64_t{1} << (16 * gram_)) - 1;

  // Calls visit(bucket, start) for every gram that lies inside one run of word characters.
  const auto forEachGram = [&](auto visit) {
    uint64_t key = 0;
    size_t run = 0;
    for (size_t i = 0; i < n; ++i) {
      const char16_t c = text_[i];
      if (IsCorpusSeparator(c)) {
        run = 0;
        continue;
      }
      key = ((key << 16) | c) & mask;
      if (++run >= gram_) visit(BucketOfKey(key), i + 1 - gram_);
    }
  };
  forEachGram([&](size_t b, size_t) { ++length_[b]; });
  uint32_t offset = 0;
  for (size_t b = 0; b < buckets; ++b) {
    begin_[b] = offset;
    offset += length_[b];
    length_[b] = 0;
  }
  forEachGram(
      [&](size_t b, size_t start) { positions_[begin_[b] + length_[b]++] = static_cast<uint32_t>(start); });
  indexed_ = true;
}

void WordFinder::Blank(size_t at, size_t length) {
  std::fill(text_.begin() + static_cast<std::ptrdiff_t>(at),
            text_.begin() + static_cast<std::ptrdiff_t>(at + length), u'\t');
}

TWord WordFinder::Next() {
  if (done_) return {};
  const size_t n = text_.size();
  size_t a = cursor_;
  size_t start = 0;
  for (;;) {
    while (a < n && IsCorpusSeparator(text_[a])) ++a;
    if (a >= n) {
      done_ = true;
      cursor_ = n;
      return {};
    }
    start = a;
    while (a < n && a - start < max_ && !IsCorpusSeparator(text_[a])) ++a;
    if (a - start >= min_) break;
  }
  TWord result;
  result.Word.assign(text_, start, a - start);
  Blank(start, a - start);
  cursor_ = a;
  result.Count = 1 + (indexed_ ? CountRepeats(start, result.Word) : CountRepeatsByScan(start, result.Word));
  return result;
}

// Non-overlapping repeats, left to right, after the first occurrence; each becomes separators.
int32_t WordFinder::CountRepeats(size_t start, const Wide& word) {
  const size_t length = word.size();
  const size_t from = start + length;
  const size_t n = text_.size();
  if (from > n || n - from < length) return 0;

  // Any occurrence holds every gram of the word at a fixed offset; the least crowded bucket among
  // them gives the fewest candidates to check.
  size_t offset = 0;
  size_t bucket = GramBucket(word.data());
  for (size_t j = 1; j + gram_ <= length && length_[bucket] > 0; ++j) {
    const size_t b = GramBucket(word.data() + j);
    if (length_[b] < length_[bucket]) {
      bucket = b;
      offset = j;
    }
  }

  if (length_[bucket] == 0) return 0;  // no live gram of that kind: no repeat
  int32_t count = 0;
  size_t next = from;  // the earliest place the next repeat may start
  uint32_t* entries = positions_.get() + begin_[bucket];
  const uint32_t total = length_[bucket];
  uint32_t kept = 0;
  for (uint32_t k = 0; k < total; ++k) {
    const size_t at = entries[k];
    // Grams before the word can serve no later search, and blanked grams never come back.
    if (at < start || GramDead(at)) continue;
    if (at >= offset + next) {
      const size_t p = at - offset;
      if (p + length <= n && text_.compare(p, length, word) == 0) {
        Blank(p, length);
        ++count;
        next = p + length;
        continue;  // its gram is blank now
      }
    }
    entries[kept++] = static_cast<uint32_t>(at);
  }
  length_[bucket] = kept;
  return count;
}

// The plain way, for a corpus too long for 32-bit positions.
int32_t WordFinder::CountRepeatsByScan(size_t start, const Wide& word) {
  const size_t length = word.size();
  const size_t n = text_.size();
  int32_t count = 0;
  for (size_t p = start + length; p + length <= n;) {
    if (text_.compare(p, length, word) == 0) {
      Blank(p, length);
      ++count;
      p += length;
    } else {
      ++p;
    }
  }
  return count;
}

std::vector<TWord> FindWords(Wide corpus, int32_t maxLength, int32_t minLength,
                             const std::function<bool(const TWord& word, size_t found)>& onWord) {
  std::vector<TWord> words;
  WordFinder finder(std::move(corpus), maxLength, minLength);
  for (;;) {
    TWord word = finder.Next();
    if (word.Count < 1) break;
    words.push_back(std::move(word));
    if (onWord && !onWord(words.back(), words.size())) break;
  }
  return words;
}

}  // namespace mv
