// Work that may be done ahead, on a thread of its own, while the caller goes on with something
// else. Whoever comes to it first does it: a caller that needs the result before the thread has
// begun does the work itself, so that a thread slow to start never holds it up.
#pragma once

#include <exception>
#include <functional>
#include <memory>

namespace mv {

class TaskAhead {
 public:
  // Nothing to do.
  TaskAhead() = default;
  // Offers the work to a new thread; where no thread can be started, Finish does it.
  explicit TaskAhead(std::function<void()> work);
  // Waits for the work if it is being done, and leaves it undone if it was not begun.
  ~TaskAhead();
  TaskAhead(TaskAhead&&) noexcept = default;
  TaskAhead& operator=(TaskAhead&&) noexcept;
  TaskAhead(const TaskAhead&) = delete;
  TaskAhead& operator=(const TaskAhead&) = delete;

  // Returns once the work is done: here, when the thread has not begun it. An exception the work
  // threw is thrown here.
  void Finish();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace mv
