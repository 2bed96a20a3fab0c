// Making memory present ahead of the writes that fill it never changes what the memory holds, and
// a batch run's prepared heap hands out its first large buffer in room asked to be huge pages.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// What the child reports: the block lies in room asked to be huge pages, it does not, or no room
// was asked to be (the heap did not grow where it can be told: a sanitizer's own allocator, say).
enum HugeRoom { kInHugeRoom = 0, kNotInHugeRoom = 1, kNoHugeRoom = 2 };

struct Mapping {
  uintptr_t low = 0, high = 0;
  bool huge = false;  // asked to be huge pages
};

std::vector<Mapping> Mappings() {
  std::vector<Mapping> mappings;
  FILE* maps = std::fopen("/proc/self/smaps", "r");
  if (!maps) return mappings;
  char line[512];
  while (std::fgets(line, sizeof line, maps)) {
    unsigned long low = 0, high = 0;
    char dash = 0;
    if (std::sscanf(line, "%lx%c%lx", &low, &dash, &high) == 3 && dash == '-')
      mappings.push_back({low, high, false});
    else if (std::strncmp(line, "VmFlags:", 8) == 0 && !mappings.empty())
      mappings.back().huge = std::strstr(line, " hg") != nullptr;
  }
  std::fclose(maps);
  return mappings;
}

// The heap's settings belong to the whole process: the run is prepared in a child of its own.
TEST(PrepareHeapForBatchRun, TheFirstLargeBufferLiesInHugePageRoom) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PrepareHeapForBatchRun();
    const auto at = reinterpret_cast<uintptr_t>(std::malloc(1800000));  // the translations of 50,000 strings
    const std::vector<Mapping> mappings = Mappings();
    if (std::none_of(mappings.begin(), mappings.end(), [](const Mapping& m) { return m.huge; }))
      _exit(kNoHugeRoom);
    const bool inHuge = std::any_of(mappings.begin(), mappings.end(),
                                    [&](const Mapping& m) { return m.huge && at >= m.low && at < m.high; });
    _exit(inHuge ? kInHugeRoom : kNotInHugeRoom);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoHugeRoom) GTEST_SKIP() << "no room was asked to be huge pages here";
  EXPECT_EQ(WEXITSTATUS(status), kInHugeRoom);
}

}  // namespace
}  // namespace mv
