// Items handed from their maker to a thread: each is used exactly once and in order, whether the
// thread or the maker comes to it; a failing use reaches the maker; an owner that goes away waits
// for a use in progress and leaves the rest unused.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/hand_off.h"

namespace mv {
namespace {

TEST(HandOffTest, EveryItemIsUsedOnceInOrder) {
  // Rounds of several shapes: the maker asks for all at the end, or for some now and then, with
  // and without pauses, so that the thread and the maker both use items.
  for (int round = 0; round < 200; ++round) {
    const size_t count = 1 + static_cast<size_t>(round * 37 % 1000);
    std::vector<size_t> order;
    std::vector<int> made(count, 0);
    std::atomic<size_t> madeUpTo{0};
    {
      HandOff handOff(
          [&](size_t from, size_t to) {
            ASSERT_LE(to, madeUpTo.load());
            for (size_t i = from; i < to; ++i) {
              EXPECT_EQ(made[i], 1);
              order.push_back(i);
            }
          },
          static_cast<size_t>(1 + round % 7));
      for (size_t i = 0; i < count; ++i) {
        made[i] = 1;
        madeUpTo.store(i + 1);
        if (i % 5 == 0 || i + 1 == count) handOff.Ready(i + 1);
        if (round % 4 == 1 && i % 50 == 49) handOff.UseUpTo(i + 1);
        if (round % 4 == 2 && i % 100 == 0) std::this_thread::sleep_for(std::chrono::microseconds(20));
      }
      handOff.UseUpTo(count);
      ASSERT_EQ(order.size(), count);
      for (size_t i = 0; i < count; ++i) ASSERT_EQ(order[i], i);
    }
  }
}

TEST(HandOffTest, FailureReachesTheMaker) {
  for (int round = 0; round < 50; ++round) {
    std::vector<size_t> used;
    HandOff handOff(
        [&](size_t from, size_t to) {
          for (size_t i = from; i < to; ++i) {
            if (i == 30) throw std::runtime_error("no room");
            used.push_back(i);
          }
        },
        4);
    handOff.Ready(100);
    if (round % 2) std::this_thread::sleep_for(std::chrono::microseconds(200));
    EXPECT_THROW(handOff.UseUpTo(100), std::runtime_error);
    EXPECT_THROW(handOff.UseUpTo(100), std::runtime_error);  // and at every later call
    EXPECT_EQ(used.size(), 30u);                             // nothing after the failing batch was used
  }
}

TEST(HandOffTest, OwnerGoneWaitsForTheUseInProgressAndLeavesTheRest) {
  for (int round = 0; round < 20; ++round) {
    std::atomic<int> inUse{0};
    std::atomic<size_t> usedCount{0};
    {
      HandOff handOff(
          [&](size_t from, size_t to) {
            inUse.store(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            usedCount += to - from;
            inUse.store(0);
          },
          1);
      handOff.Ready(1000);
      std::this_thread::sleep_for(std::chrono::microseconds(round % 2 ? 500 : 0));
    }
    EXPECT_EQ(inUse.load(), 0);
    const size_t afterGone = usedCount.load();
    EXPECT_LT(afterGone, 1000u);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(usedCount.load(), afterGone);
  }
}

}  // namespace
}  // namespace mv
