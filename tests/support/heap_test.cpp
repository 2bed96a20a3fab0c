// Making memory present ahead of the writes that fill it never changes what the memory holds.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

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

// Room used before is mostly present and is not asked for again; room only partly written still is.
TEST(MakePresent, RoomPartlyWrittenIsMadePresentWhole) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  constexpr size_t kPages = 64;
  void* room = mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(room, MAP_FAILED);
#ifdef MADV_POPULATE_WRITE
  const bool canAsk = madvise(room, page, MADV_POPULATE_WRITE) == 0;
#else
  const bool canAsk = false;
#endif
  auto* bytes = static_cast<uint8_t*>(room);
  for (size_t i = 0; i < kPages / 2; ++i) bytes[i * page] = static_cast<uint8_t>(i + 1);
  MakePresent(room, kPages * page);
  std::vector<unsigned char> present(kPages);
  ASSERT_EQ(mincore(room, kPages * page, present.data()), 0);
  for (size_t i = 0; i < kPages; ++i) {
    if (canAsk) {
      EXPECT_TRUE(present[i] & 1) << "page " << i;
    }
    if (i < kPages / 2) {
      EXPECT_EQ(bytes[i * page], i + 1) << "page " << i;
    }
  }
  munmap(room, kPages * page);
}

}  // namespace
}  // namespace mv
