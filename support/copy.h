#pragma once
// Copying the short byte strings the hot loops move one by one.
#include <cstddef>
#include <cstring>

namespace mv {

// Copies n bytes between blocks that do not overlap. Strings of a game are mostly a few dozen
// bytes: up to 32 they are copied by two moves of a fixed size each, in place, where the library
// call took longer than the copy itself.
inline void CopyBytes(void* to, const void* from, size_t n) {
  char* d = static_cast<char*>(to);
  const char* s = static_cast<const char*>(from);
  if (n >= 16 && n <= 32) {
    std::memcpy(d, s, 16);
    std::memcpy(d + n - 16, s + n - 16, 16);
  } else if (n >= 8 && n < 16) {
    std::memcpy(d, s, 8);
    std::memcpy(d + n - 8, s + n - 8, 8);
  } else if (n > 0) {
    std::memcpy(d, s, n);
  }
}

}  // namespace mv
