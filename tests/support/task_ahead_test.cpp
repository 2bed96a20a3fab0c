// Work offered to a thread ahead of need: it is done exactly once, by the thread or by the caller,
// whatever the order in which the two come to it; its failure reaches the caller; work dropped
// unfinished is either done whole or not at all.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "support/task_ahead.h"

namespace mv {
namespace {

TEST(TaskAheadTest, WorkIsDoneOnceWhoeverComesFirst) {
  // Many rounds, so that both the thread and the caller get to it first; the caller sometimes
  // waits a little so that the thread has begun.
  for (int round = 0; round < 300; ++round) {
    std::atomic<int> runs{0};
    int result = 0;
    TaskAhead task([&] {
      result = 42;
      runs.fetch_add(1);
    });
    if (round % 3 == 0) std::this_thread::yield();
    task.Finish();
    EXPECT_EQ(result, 42);
    task.Finish();  // a second call waits for nothing and does nothing
    EXPECT_EQ(runs.load(), 1);
  }
}

TEST(TaskAheadTest, FailureOfTheWorkIsThrownByFinish) {
  for (int round = 0; round < 50; ++round) {
    TaskAhead task([] { throw std::runtime_error("no room"); });
    EXPECT_THROW(task.Finish(), std::runtime_error);
  }
}

TEST(TaskAheadTest, DroppedWorkIsDoneWholeOrNotAtAll) {
  for (int round = 0; round < 300; ++round) {
    std::atomic<int> begun{0}, ended{0};
    {
      TaskAhead task([&] {
        begun.fetch_add(1);
        std::this_thread::yield();
        ended.fetch_add(1);
      });
      if (round % 2 == 0) std::this_thread::yield();
    }
    // The owner is gone: whatever the thread does from now on, it does not touch the work.
    EXPECT_EQ(begun.load(), ended.load());
    EXPECT_LE(begun.load(), 1);
  }
}

TEST(TaskAheadTest, MovedTaskKeepsItsWork) {
  int result = 0;
  TaskAhead first([&] { result = 7; });
  TaskAhead second;
  second.Finish();  // nothing to do
  second = std::move(first);
  second.Finish();
  EXPECT_EQ(result, 7);
}

}  // namespace
}  // namespace mv
