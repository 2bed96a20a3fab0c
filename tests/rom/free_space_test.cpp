/*
 * Holds the room bookkeeping of insertion against models simple enough to be checked by eye. Takes
 * go both to an OccupiedSpace and to one flag per byte, and the free pieces of the two are
 * compared; requests go both to a FreeSpace and to a queue of blocks, and the addresses are
 * compared one by one. Both sides keep state from call to call, so each must get the same calls in
 * the same order. The random generators have constant seeds, so a failing round can be run again.
 */
#include "rom/free_space.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <utility>
#include <vector>

namespace mv {
namespace {

// What is taken, kept byte by byte: the ranges OccupiedSpace keeps must leave out exactly these.
std::vector<std::pair<int64_t, int64_t>> FreeOf(const std::vector<bool>& taken, int64_t start, int64_t end) {
  // Pieces are half-open, sorted and as long as they can be, which is the form FreePieces must
  // return for the comparison to hold. With bytes 10 to 13 taken, the window 0 to 64 gives {0, 10}
  // and {14, 64}.
  std::vector<std::pair<int64_t, int64_t>> pieces;
  for (int64_t at = start; at < end;) {
    if (taken[static_cast<size_t>(at)]) {
      ++at;
      continue;
    }
    int64_t to = at;
    while (to < end && !taken[static_cast<size_t>(to)]) ++to;
    pieces.emplace_back(at, to);
    at = to;
  }
  return pieces;
}

struct TakeCase {
  const char* name;
  std::vector<std::pair<int64_t, int64_t>> takes;  // start, length
};

TEST(OccupiedSpace, RangesMergeAsTheBytesTakenSay) {
  const std::vector<TakeCase> cases = {
      {"one after another", {{10, 4}, {14, 4}, {18, 1}}},
      {"inside an earlier range", {{10, 20}, {12, 3}}},
      {"over several ranges", {{10, 2}, {20, 2}, {30, 2}, {5, 40}}},
      {"reaching back into the one before and on into the next", {{10, 5}, {20, 5}, {12, 10}}},
      {"touching only the next", {{20, 5}, {15, 5}}},
      {"before everything, apart", {{20, 5}, {2, 3}}},
      {"empty and negative lengths", {{10, 0}, {10, -3}, {12, 1}}},
      {"the same twice", {{7, 3}, {7, 3}}},
  };
  for (const TakeCase& c : cases) {
    OccupiedSpace occupied;
    // 64 flags are enough for the table: the take that reaches furthest is {5, 40}, which ends at
    // 45.
    std::vector<bool> taken(64, false);
    for (auto [start, length] : c.takes) {
      occupied.Take(start, length);
      // A zero or negative length never enters this loop, so the model says that such a take
      // changes nothing.
      for (int64_t k = 0; k < length; ++k) taken[static_cast<size_t>(start + k)] = true;
    }
    EXPECT_EQ(occupied.FreePieces(0, 64), FreeOf(taken, 0, 64)) << c.name;
    // This window starts and ends inside ranges. For the case "inside an earlier range" bytes 10
    // to 29 are taken, so only {30, 40} may come back.
    EXPECT_EQ(occupied.FreePieces(11, 40), FreeOf(taken, 11, 40)) << c.name;
  }
}

TEST(OccupiedSpace, RandomTakesLeaveExactlyTheUntakenBytes) {
  std::mt19937 random(12);
  for (int round = 0; round < 200; ++round) {
    OccupiedSpace occupied;
    std::vector<bool> taken(300, false);
    for (int n = 0; n < 30; ++n) {
      const int64_t start = std::uniform_int_distribution<int64_t>(0, 280)(random);
      // The furthest byte is 280 + 19 - 1 = 298, inside the 300 flags.
      const int64_t length = std::uniform_int_distribution<int64_t>(-2, 19)(random);
      occupied.Take(start, length);
      for (int64_t k = 0; k < length; ++k) taken[static_cast<size_t>(start + k)] = true;
      ASSERT_EQ(occupied.FreePieces(0, 300), FreeOf(taken, 0, 300)) << "round " << round << " take " << n;
    }
  }
}

// The free list as plainly as it can be put: blocks in a queue, the cursor in the front one; a block
// left behind after it gave room queues its rest at the back.
class ReferenceFreeList {
 public:
  ReferenceFreeList(const std::vector<std::pair<int64_t, int64_t>>& blocks, int64_t imageSize) {
    for (auto [start, length] : blocks) {
      // The sums are made in 64 bits and then cut to the image: a block at -0x10 with length 0x14
      // keeps only bytes 0 to 3.
      const int64_t from = std::clamp<int64_t>(start, 0, imageSize);
      const int64_t to = std::clamp<int64_t>(start + length, 0, imageSize);
      // A negative length becomes an empty block that stays in the queue and can hold nothing,
      // since a request takes at least one byte.
      queue_.push_back({from, std::max<int64_t>(to - from, 0)});
    }
    if (!queue_.empty()) cursor_ = queue_.front().first;
  }
  int32_t Allocate(int32_t size, int32_t granularity) {
    const int64_t n = std::max(size, 1), g = std::max(granularity, 1);
    while (!queue_.empty()) {
      const auto [start, length] = queue_.front();
      // Rounds the cursor up to a multiple of g: 0x101 with g = 4 gives 0x104. The bytes skipped
      // are not offered again while this block serves requests.
      const int64_t at = (cursor_ + g - 1) / g * g;
      if (at + n <= start + length) {
        cursor_ = at + n;
        return static_cast<int32_t>(at);
      }
      // A block that gave nothing is dropped for good, and so is a rest that fails in its turn,
      // because its cursor still stands at its start. That is what ends the loop.
      if (cursor_ != start && start + length > cursor_) queue_.push_back({cursor_, start + length - cursor_});
      queue_.pop_front();
      if (!queue_.empty()) cursor_ = queue_.front().first;
    }
    return -1;
  }

 private:
  std::deque<std::pair<int64_t, int64_t>> queue_;
  int64_t cursor_ = -1;
};

TEST(FreeSpace, RandomRequestsGetWhatThePlainFreeListGives) {
  std::mt19937 random(3);
  const int64_t imageSize = 0x400;
  for (int round = 0; round < 500; ++round) {
    OwnedList<TTextBlock> blocks;
    std::vector<std::pair<int64_t, int64_t>> plain;
    const int count = std::uniform_int_distribution<int>(0, 5)(random);
    for (int k = 0; k < count; ++k) {
      // Starts reach below 0 and past the image size of 0x400, so the cutting of blocks at both
      // ends is tried too.
      const int32_t start = std::uniform_int_distribution<int32_t>(-0x20, 0x410)(random);
      const int32_t length = std::uniform_int_distribution<int32_t>(-4, 0x60)(random);
      *blocks.Add() = {start, length, false};
      plain.emplace_back(start, length);
    }
    FreeSpace space(blocks, imageSize);
    ReferenceFreeList reference(plain, imageSize);
    for (int n = 0; n < 40; ++n) {
      const int32_t size = std::uniform_int_distribution<int32_t>(-1, 24)(random);
      // Mostly unaligned, as most lists are.
      const int32_t granularity =
          random() % 4 == 0 ? std::uniform_int_distribution<int32_t>(-1, 5)(random) : 1;
      // Both calls move their cursors, so the first difference ends the test: later answers would
      // differ merely because the states do.
      ASSERT_EQ(space.AllocateSpace(size, granularity), reference.Allocate(size, granularity))
          << "round " << round << " request " << n;
    }
  }
}

}  // namespace
}  // namespace mv
