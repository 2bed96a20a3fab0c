// The working free list of one insertion run: a copy of a group's text blocks from which strings
// take room in list order. A block that is passed over while untouched is not offered again; the
// rest of a block that a string did not fit into is queued behind all other blocks.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "records/project_model.h"

namespace mv {

// The bytes that strings of earlier groups took in one run over several groups: two groups that
// declare the same block must not write over each other's strings.
class OccupiedSpace {
 public:
  void Take(int64_t start, int64_t length);
  // The pieces of [start, end) that nothing took, in address order.
  std::vector<std::pair<int64_t, int64_t>> FreePieces(int64_t start, int64_t end) const;

 private:
  std::map<int64_t, int64_t> taken_;  // start -> end; disjoint, never touching
};

class FreeSpace {
 public:
  // Blocks are clipped to [0, imageSize) so that nothing taken from the list can lie outside the
  // image; a block wholly outside stays in the list with no room. With `occupied`, a block is
  // offered only where earlier groups placed nothing: its free pieces take its place in the list.
  FreeSpace(const OwnedList<TTextBlock>& blocks, int64_t imageSize, const OccupiedSpace* occupied = nullptr);

  // Room for `size` bytes (at least 1) at a multiple of `granularity` (at least 1), or -1.
  int32_t AllocateSpace(int32_t size, int32_t granularity) {
    // Nearly every string fits at the cursor, unaligned: that is answered here, without a call.
    // With no entry left, cursor_ and currentEnd_ are both -1 and nothing fits.
    const int64_t n = size < 1 ? 1 : size;
    if (granularity <= 1 && cursor_ + n <= currentEnd_) {
      entries_[current_].Used = true;
      const int64_t p = cursor_;
      cursor_ += n;
      return static_cast<int32_t>(p);
    }
    return AllocateFurther(n, granularity < 1 ? 1 : granularity);
  }

  // The largest length among the entries still in the list (0 if none or all are empty).
  int32_t LargestLeft() const;

 private:
  struct Entry {
    int64_t Start;
    int64_t Length;
    bool Used = false;
    bool Removed = false;
  };
  int32_t AllocateFurther(int64_t n, int64_t granularity);
  void MoveToNext();

  // Entries are appended and marked removed, never erased, so the cursor is a plain index and
  // every step of AllocateSpace is constant time.
  std::vector<Entry> entries_;
  size_t current_ = 0;
  int64_t cursor_ = -1;
  int64_t currentEnd_ = -1;  // where entries_[current_] ends
};

}  // namespace mv
