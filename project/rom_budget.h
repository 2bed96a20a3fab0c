// How much a project may take out of its ROM image while it is loaded: the bytes of the strings
// cut at its pointers and of the variables kept around them. A real project takes each string and
// each pointer's neighbourhood about once; a damaged or hostile file whose every pointer asks for
// the whole image would exhaust memory long before it failed any other check.
#pragma once

#include <algorithm>
#include <cstdint>

namespace mv {

class RomBudget {
 public:
  explicit RomBudget(int32_t romSize)
      : left_(16 * static_cast<uint64_t>(std::max<int32_t>(romSize, 0)) + (uint64_t{16} << 20)) {}

  // False once the bytes taken so far exceed the budget.
  bool Take(uint64_t bytes) {
    if (bytes > left_) {
      left_ = 0;
      return false;
    }
    left_ -= bytes;
    return true;
  }

 private:
  uint64_t left_;
};

}  // namespace mv
