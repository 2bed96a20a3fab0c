#include "rom/free_space.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace mv {
namespace {

// What is taken, kept byte by byte: the ranges OccupiedSpace keeps must leave out exactly these.
std::vector<std::pair<int64_t, int64_t>> FreeOf(const std::vector<bool>& taken, int64_t start, int64_t end) {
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
    std::vector<bool> taken(64, false);
    for (auto [start, length] : c.takes) {
      occupied.Take(start, length);
      for (int64_t k = 0; k < length; ++k) taken[static_cast<size_t>(start + k)] = true;
    }
    EXPECT_EQ(occupied.FreePieces(0, 64), FreeOf(taken, 0, 64)) << c.name;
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
      const int64_t length = std::uniform_int_distribution<int64_t>(-2, 19)(random);
      occupied.Take(start, length);
      for (int64_t k = 0; k < length; ++k) taken[static_cast<size_t>(start + k)] = true;
      ASSERT_EQ(occupied.FreePieces(0, 300), FreeOf(taken, 0, 300)) << "round " << round << " take " << n;
    }
  }
}

}  // namespace
}  // namespace mv
