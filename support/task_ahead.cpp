#include "support/task_ahead.h"

#include <atomic>
#include <system_error>
#include <thread>
#include <utility>

namespace mv {

namespace {

enum : int { kWaiting = 0, kRunning = 1, kDone = 2 };

}  // namespace

// Shared with the thread, which may begin after the owner is gone: it then finds the work taken.
struct TaskAhead::State {
  std::function<void()> work;
  std::atomic<int> stage{kWaiting};
  std::exception_ptr failure;

  // Does the work if nobody has taken it; true when this caller did.
  bool TryRun() {
    int expected = kWaiting;
    if (!stage.compare_exchange_strong(expected, kRunning, std::memory_order_acquire)) return false;
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    work = nullptr;  // what it holds goes with it, on the thread that did it
    stage.store(kDone, std::memory_order_release);
    stage.notify_all();
    return true;
  }
  void WaitDone() {
    for (int now = stage.load(std::memory_order_acquire); now != kDone;
         now = stage.load(std::memory_order_acquire))
      stage.wait(now, std::memory_order_acquire);
  }
};

TaskAhead::TaskAhead(std::function<void()> work) : state_(std::make_shared<State>()) {
  state_->work = std::move(work);
  try {
    // Detached: the owner never waits for the thread itself, only for work it has begun.
    std::thread([state = state_] { state->TryRun(); }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: Finish does the work.
  }
}

TaskAhead::~TaskAhead() {
  if (!state_) return;
  int expected = kWaiting;
  if (!state_->stage.compare_exchange_strong(expected, kDone, std::memory_order_acquire)) state_->WaitDone();
}

TaskAhead& TaskAhead::operator=(TaskAhead&& other) noexcept {
  if (this != &other) {
    TaskAhead gone(std::move(*this));
    state_ = std::move(other.state_);
  }
  return *this;
}

void TaskAhead::Finish() {
  if (!state_) return;
  if (!state_->TryRun()) state_->WaitDone();
  if (state_->failure) std::rethrow_exception(state_->failure);
}

}  // namespace mv
