// Items made one after another on one thread and used, in the same order, on another: a thread of
// its own uses what is ready while the maker goes on making the next. One thread at a time uses
// items. The maker uses them itself where it would otherwise wait for them (a thread slow to
// start, or none to be had), so that a thread never holds it up.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace mv {

class HandOff {
 public:
  // Uses items [from, to), in order. Items are handed to it at most `batch` at a time, so that a
  // maker waiting for some of them waits for no more than a batch.
  using Use = std::function<void(size_t from, size_t to)>;
  explicit HandOff(Use use, size_t batch = 64);
  // Stops the thread, after the use it is in; items not used by then stay unused.
  ~HandOff();
  HandOff(const HandOff&) = delete;
  HandOff& operator=(const HandOff&) = delete;

  // Items [0, count) are made and may be used from now on; count never goes down.
  void Ready(size_t count);
  // Returns once items [0, count) are used (count at most what is ready): here, for those the
  // thread is not using. A use that threw ends the using; its exception is thrown here, then and
  // at every later call.
  void UseUpTo(size_t count);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace mv
