/*
 * Tracks which bytes of an image strings may still take. One class keeps the taken ranges as
 * disjoint intervals and yields the gaps inside a block; the other turns blocks into a list of
 * entries and hands out aligned room through a cursor that only moves forward. Gaps are read once,
 * when the list is built, so ranges taken later do not change it.
 */
#include "rom/free_space.h"

#include <algorithm>
#include <iterator>

namespace mv {

void OccupiedSpace::Take(int64_t start, int64_t length) {
  if (length <= 0) return;
  int64_t end = start + length;
  auto it = taken_.upper_bound(start);
  // A range that begins before and reaches the new one grows in place: strings are placed one after
  // another, so this is nearly every call, and it costs no node made or freed.
  if (it != taken_.begin() && std::prev(it)->second >= start) {
    // With 10-20 and 30-40 held, Take(20, 10) grows the first to 30, which touches the second, and
    // leaves 10-40.
    const auto grown = std::prev(it);
    end = std::max(end, grown->second);
    for (; it != taken_.end() && it->first <= end; it = taken_.erase(it)) end = std::max(end, it->second);
    grown->second = end;
    return;
  }
  // Else it takes in every range that begins inside it or touches its end.
  for (; it != taken_.end() && it->first <= end; it = taken_.erase(it)) end = std::max(end, it->second);
  taken_.emplace_hint(it, start, end);
}

std::vector<std::pair<int64_t, int64_t>> OccupiedSpace::FreePieces(int64_t start, int64_t end) const {
  std::vector<std::pair<int64_t, int64_t>> pieces;
  auto it = taken_.upper_bound(start);
  // The range beginning at or before start may still cover it: with 10-20 taken, asking for 15 to
  // 30 yields only 20-30.
  if (it != taken_.begin() && std::prev(it)->second > start) --it;
  int64_t from = start;
  for (; it != taken_.end() && it->first < end; ++it) {
    if (it->first > from) pieces.emplace_back(from, it->first);
    from = std::max(from, it->second);
  }
  if (from < end) pieces.emplace_back(from, end);
  return pieces;
}

FreeSpace::FreeSpace(const OwnedList<TTextBlock>& blocks, int64_t imageSize, const OccupiedSpace* occupied) {
  entries_.reserve(static_cast<size_t>(blocks.Count()) * 2 + 1);
  for (const TTextBlock& block : blocks) {
    int64_t start = block.Start;
    int64_t end = start + block.Length;
    start = std::clamp<int64_t>(start, 0, imageSize);
    end = std::clamp<int64_t>(end, 0, imageSize);
    if (!occupied || end <= start) {
      entries_.push_back({start, std::max<int64_t>(end - start, 0)});
      continue;
    }
    // A block taken completely adds no entry.
    for (auto [from, to] : occupied->FreePieces(start, end)) entries_.push_back({from, to - from});
  }
  if (!entries_.empty()) {
    cursor_ = entries_.front().Start;
    currentEnd_ = cursor_ + entries_.front().Length;
  }
}

void FreeSpace::MoveToNext() {
  Entry& left = entries_[current_];
  // An entry passed over untouched stays unremoved, so LargestLeft still counts it.
  if (left.Used) left.Removed = true;
  ++current_;
  cursor_ = current_ < entries_.size() ? entries_[current_].Start : -1;
  currentEnd_ = current_ < entries_.size() ? cursor_ + entries_[current_].Length : -1;
}

int32_t FreeSpace::AllocateFurther(int64_t n, int64_t g) {
  while (current_ < entries_.size()) {
    // Rounds up to a multiple of g: cursor 13 with g 8 gives 16.
    const int64_t p = (cursor_ + g - 1) / g * g;  // cursor_ >= 0: entries lie inside the image
    if (p + n <= currentEnd_) {
      entries_[current_].Used = true;
      cursor_ = p + n;
      return static_cast<int32_t>(p);
    }
    const int64_t rest = currentEnd_ - cursor_;
    // Queued before MoveToNext overwrites the cursor. An untouched entry is not queued again,
    // which is what ends the loop.
    if (rest > 0 && cursor_ != entries_[current_].Start) entries_.push_back({cursor_, rest});
    MoveToNext();
  }
  return -1;
}

int32_t FreeSpace::LargestLeft() const {
  int64_t largest = 0;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].Removed) largest = std::max(largest, entries_[i].Length);
  return static_cast<int32_t>(largest);
}

}  // namespace mv
