#include "support/hand_off.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

namespace mv {

namespace {

// How long a thread waits by spinning before it sleeps: about what a batch takes to make, far less
// than waking a sleeping thread costs the maker.
constexpr auto kSpinFor = std::chrono::microseconds(50);

// Spins until `done` holds or kSpinFor has passed; true when it holds. No pause instruction: on
// virtual machines that trap it, a pausing spin slowed the other threads' page faults by half.
template <class Done>
bool SpinUntil(Done done) {
  const auto until = std::chrono::steady_clock::now() + kSpinFor;
  for (;;) {
    for (int k = 0; k < 64; ++k) {
      if (done()) return true;
    }
    if (std::chrono::steady_clock::now() >= until) return done();
  }
}

}  // namespace

// Shared with the thread, which may still run when the owner is gone: it then finds itself stopped.
// Whoever holds `busy` may use items; `used` and the use itself belong to that holder.
struct HandOff::State {
  Use use;
  size_t batch = 1;
  size_t used = 0;  // held by the holder of `busy`
  std::exception_ptr failure;

  alignas(64) std::atomic<size_t> ready{0};
  std::atomic<uint32_t> wake{0};  // the maker wakes a sleeping thread by changing it
  std::atomic<bool> sleeping{false};
  alignas(64) std::atomic<bool> busy{false};
  std::atomic<size_t> usedSoFar{0};  // `used` as the others may read it
  std::atomic<bool> failed{false};   // set after `failure`
  std::atomic<bool> stop{false};
  std::atomic<uint32_t> given{0};  // the thread tells a waiting maker that it gave `busy` back
  std::atomic<bool> makerWaits{false};

  bool Take() {
    bool expected = false;
    return !busy.load(std::memory_order_relaxed) &&
           busy.compare_exchange_strong(expected, true, std::memory_order_acquire);
  }
  void Give() { busy.store(false, std::memory_order_seq_cst); }

  // With `busy` held: uses items up to `to`, a batch at a time, unless a use failed.
  void UseTo(size_t to) {
    while (used < to && !failed.load(std::memory_order_relaxed)) {
      const size_t end = std::min(to, used + batch);
      try {
        use(used, end);
        used = end;
        usedSoFar.store(used, std::memory_order_release);
      } catch (...) {
        failure = std::current_exception();
        failed.store(true, std::memory_order_release);
      }
    }
  }

  // Waits, spinning first, until the thread gave `busy` back at least once, or it seems free; for
  // the maker and the owner.
  void WaitGiven() {
    const uint32_t before = given.load(std::memory_order_seq_cst);
    if (SpinUntil([&] {
          return !busy.load(std::memory_order_seq_cst) || given.load(std::memory_order_relaxed) != before;
        }))
      return;
    makerWaits.store(true, std::memory_order_seq_cst);
    if (busy.load(std::memory_order_seq_cst)) given.wait(before, std::memory_order_seq_cst);
    makerWaits.store(false, std::memory_order_relaxed);
  }

  void Run() {
    for (;;) {
      if (stop.load(std::memory_order_acquire)) return;
      const size_t readyNow = ready.load(std::memory_order_acquire);
      if (usedSoFar.load(std::memory_order_acquire) < readyNow && !failed.load(std::memory_order_acquire) &&
          Take()) {
        UseTo(std::min(readyNow, used + batch));
        Give();
        given.fetch_add(1, std::memory_order_seq_cst);
        if (makerWaits.load(std::memory_order_seq_cst)) given.notify_all();
        continue;
      }
      if (SpinUntil([&] {
            return stop.load(std::memory_order_relaxed) || ready.load(std::memory_order_relaxed) != readyNow;
          }))
        continue;
      sleeping.store(true, std::memory_order_seq_cst);
      const uint32_t seen = wake.load(std::memory_order_seq_cst);
      if (ready.load(std::memory_order_seq_cst) == readyNow && !stop.load(std::memory_order_seq_cst))
        wake.wait(seen, std::memory_order_seq_cst);
      sleeping.store(false, std::memory_order_relaxed);
    }
  }

  void Wake() {
    wake.fetch_add(1, std::memory_order_seq_cst);
    wake.notify_all();
  }
};

HandOff::HandOff(Use use, size_t batch) : state_(std::make_shared<State>()) {
  state_->use = std::move(use);
  state_->batch = std::max<size_t>(batch, 1);
  try {
    // Detached: the owner waits only for a use in progress, never for the thread itself.
    std::thread([state = state_] { state->Run(); }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: UseUpTo uses every item.
  }
}

HandOff::~HandOff() {
  State& s = *state_;
  s.stop.store(true, std::memory_order_seq_cst);
  s.Wake();
  // Holding `busy` for good keeps the thread from using anything more.
  while (!s.Take()) s.WaitGiven();
  s.use = nullptr;
}

void HandOff::Ready(size_t count) {
  State& s = *state_;
  s.ready.store(count, std::memory_order_seq_cst);
  if (s.sleeping.load(std::memory_order_seq_cst)) s.Wake();
}

void HandOff::UseUpTo(size_t count) {
  State& s = *state_;
  while (s.usedSoFar.load(std::memory_order_acquire) < count && !s.failed.load(std::memory_order_acquire)) {
    if (s.Take()) {
      s.UseTo(count);
      s.Give();
      break;
    }
    s.WaitGiven();
  }
  if (s.failed.load(std::memory_order_acquire)) std::rethrow_exception(s.failure);
}

}  // namespace mv
