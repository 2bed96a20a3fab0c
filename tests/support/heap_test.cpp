// Making memory present ahead of the writes that fill it never changes what the memory holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/heap.h"

namespace mv {
namespace {

TEST(MakePresent, LeavesTheBytesAsTheyWere) {
  std::vector<uint8_t> bytes(5 * 4096 + 123);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 31 + 7);
  const std::vector<uint8_t> before = bytes;
  struct Case {
    const char* name;
    size_t from, size;
  };
  const Case cases[] = {
      {"nothing", 10, 0},
      {"less than a page", 100, 200},
      {"across pages, unaligned", 4000, 9000},
      {"the whole buffer", 0, bytes.size()},
      {"its last byte", bytes.size() - 1, 1},
  };
  for (const Case& c : cases) {
    MakePresent(bytes.data() + c.from, c.size);
    EXPECT_TRUE(bytes == before) << c.name;
  }
}

TEST(MakePresent, RoomReservedButNotYetWrittenTakesTheWritesThatFollow) {
  std::string text;
  text.reserve(3 << 20);
  MakePresent(text.data(), text.capacity());
  text.assign(3 << 20, 'x');
  EXPECT_EQ(text.find_first_not_of('x'), std::string::npos);
}

}  // namespace
}  // namespace mv
