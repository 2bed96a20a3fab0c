// Loading a damaged archive never allocates more than a small multiple of what is really there
// (the input ROM and the archive's inflated members), whatever its counts say.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "seam/report.h"
#include "seam/user_interface.h"
#include "project/archive.h"
#include "project/legacy_import.h"
#include "project/zip_file.h"
#include "tests/project/project_fixture.h"

namespace {

// Bytes held at this moment through the replaced operators below; direct malloc calls are not
// counted. Atomic because operator new may run on more than one thread.
std::atomic<size_t> gLive{0};
// Highest gLive seen since a test last reset it. A test sets it to the current gLive before the
// measured call, so gPeak minus that base is the growth the call caused.
std::atomic<size_t> gPeak{0};

// Turns a null block into bad_alloc, as plain new must. The noexcept forms therefore test for null
// before they call it.
void* Track(void* p) {
  if (!p) throw std::bad_alloc();
  // Counts the usable size, not the requested one, because Untrack has only the pointer and must
  // subtract the same figure.
  size_t live = gLive += malloc_usable_size(p);
  size_t peak = gPeak.load();
  // A failed exchange reloads peak, so the loop ends once this thread stores its value or another
  // has stored one at least as high.
  while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
  }
  return p;
}

void Untrack(void* p) {
  if (!p) return;
  // The size has to be read before free, while the block is still valid.
  gLive -= malloc_usable_size(p);
  std::free(p);
}

}  // namespace

void* operator new(size_t n) {
  // malloc(0) may return null, which Track would report as out of memory, so a zero request asks
  // for one byte.
  return Track(std::malloc(n ? n : 1));
}
void* operator new[](size_t n) {
  return Track(std::malloc(n ? n : 1));
}
void* operator new(size_t n, std::align_val_t a) {
  // aligned_alloc wants a size that is a multiple of the alignment, so n is rounded up: 40 bytes
  // at alignment 32 become (40 + 31) / 32 * 32 = 64.
  return Track(
      std::aligned_alloc(static_cast<size_t>(a),
                         (n + static_cast<size_t>(a) - 1) / static_cast<size_t>(a) * static_cast<size_t>(a)));
}
void* operator new[](size_t n, std::align_val_t a) {
  return operator new(n, a);
}
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  void* p = std::malloc(n ? n : 1);
  return p ? Track(p) : nullptr;
}
void* operator new[](size_t n, const std::nothrow_t& tag) noexcept {
  return operator new(n, tag);
}
void* operator new(size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  const size_t align = static_cast<size_t>(a);
  void* p = std::aligned_alloc(align, (n + align - 1) / align * align);
  return p ? Track(p) : nullptr;
}
void* operator new[](size_t n, std::align_val_t a, const std::nothrow_t& tag) noexcept {
  return operator new(n, a, tag);
}
// The nothrow deletes run when a constructor throws inside a nothrow new expression. Every delete
// form can share Untrack, since free releases both malloc and aligned_alloc blocks.
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  Untrack(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  Untrack(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  Untrack(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  Untrack(p);
}
void operator delete(void* p) noexcept {
  Untrack(p);
}
void operator delete[](void* p) noexcept {
  Untrack(p);
}
void operator delete(void* p, size_t) noexcept {
  Untrack(p);
}
void operator delete[](void* p, size_t) noexcept {
  Untrack(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  Untrack(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  Untrack(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
  Untrack(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
  Untrack(p);
}

namespace mv {
namespace {

struct Member {
  std::string name;
  std::string bytes;
};

std::vector<Member> Members(const std::string& archive) {
  ZipReader zip;
  EXPECT_TRUE(zip.Open(archive));
  std::vector<Member> members;
  for (int64_t i = 0; i < zip.Count(); ++i) {
    Member m{zip.RawName(i), {}};
    EXPECT_TRUE(zip.Extract(i, m.bytes));
    members.push_back(std::move(m));
  }
  return members;
}

// Writes a new archive instead of patching the old one, so the zip's own sizes and checksums fit
// the altered bytes and the damage reaches the loader. A failed Finish gives an empty string.
std::string Rebuild(const std::vector<Member>& members) {
  ZipWriter zip;
  for (const Member& m : members) EXPECT_TRUE(zip.Add(m.name, m.bytes));
  return zip.Finish().value_or("");
}

TEST(MemoryBounds, NoCountInTheDataStreamMakesTheLoaderAllocateBeyondTheInput) {
  test::TempFolder dir;
  test::LoadedPlugins plugins;
  {
    // The inner scope destroys the source project before anything is measured.
    TMorvaskProject project;
    test::MakeFixtureProject(project, dir, {"HELLO", "WORLD", "AGAIN"});
    ASSERT_TRUE(SaveArchive(project));
  }
  std::string archive;
  ASSERT_TRUE(ReadWholeFile(dir.File("game.mvz"), archive));
  std::vector<Member> members = Members(archive);
  // members.size() stands for "not found"; the assertion after the loop rejects it before it is
  // used as an index.
  size_t stream = members.size();
  size_t inflated = 0;
  for (size_t i = 0; i < members.size(); ++i) {
    inflated += members[i].bytes.size();
    if (members[i].name.size() > 4 && members[i].name.ends_with(".mvb")) stream = i;
  }
  ASSERT_LT(stream, members.size());
  const size_t romSize = test::kRomSize;
  // Generous: sixteen times what is there, plus a fixed allowance for the loader's own tables.
  const size_t bound = 16 * (romSize + inflated + archive.size()) + (size_t{4} << 20);

  Reporter previous = SetReporter(nullptr);
  ConsoleUserInterface ui{ConsolePrinter{}};  // prints nothing
  const std::string original = members[stream].bytes;
  size_t worst = 0;
  // The first value reads as -1 or as the largest unsigned number; the second is 1,048,576, a
  // positive count that a sign check alone would let through.
  for (uint32_t value : {0xFFFFFFFFu, 0x00100000u}) {
    // Moves one byte at a time because a count may start at any offset. Writing the test as at + 4
    // avoids unsigned underflow for a stream shorter than four bytes.
    for (size_t at = 0; at + 4 <= original.size(); ++at) {
      // Starts again from the intact bytes, so each archive has just one damaged place.
      members[stream].bytes = original;
      // Low byte first: 0x00100000 is written as 00 00 10 00.
      for (int k = 0; k < 4; ++k) members[stream].bytes[at + k] = static_cast<char>(value >> (8 * k));
      dir.Write("bad.mvz", Rebuild(members));
      TMorvaskProject project;
      // Read after the archive is written and the project built, so only LoadArchive counts. Its
      // result is ignored: either outcome is acceptable within the bound.
      const size_t base = gLive.load();
      gPeak = base;
      LoadArchive(project, dir.File("bad.mvz"), plugins.list, ui);
      worst = std::max(worst, gPeak.load() - base);
      ASSERT_LE(gPeak.load() - base, bound) << "count " << std::hex << value << " at byte " << std::dec << at;
    }
  }
  SetReporter(std::move(previous));
  RecordProperty("worst_peak_bytes", static_cast<int>(worst));
}

TEST(MemoryBounds, AMemberThatClaimsGigabytesIsRefused) {
  // A stored member of 2 GiB of zeros deflates to about 2 MiB; the loader must stop inflating long
  // before it holds it all.
  test::TempFolder dir;
  test::LoadedPlugins plugins;
  {
    TMorvaskProject project;
    test::MakeFixtureProject(project, dir, {"HELLO"});
    ASSERT_TRUE(SaveArchive(project));
  }
  std::string archive;
  ASSERT_TRUE(ReadWholeFile(dir.File("game.mvz"), archive));
  std::vector<Member> members = Members(archive);
  // Each .txt member grows by 300 MiB of zeros, which deflate shrinks about a thousandfold.
  for (Member& m : members)
    if (m.name.ends_with(".txt")) m.bytes.append(size_t{300} << 20, '\0');
  dir.Write("bomb.mvz", Rebuild(members));
  std::string bomb;
  ASSERT_TRUE(ReadWholeFile(dir.File("bomb.mvz"), bomb));
  ASSERT_LT(bomb.size(), size_t{2} << 20);
  // Releases the large copies before the base is read.
  members.clear();
  members.shrink_to_fit();

  Reporter previous = SetReporter(nullptr);
  test::ConsoleCapture console;
  TMorvaskProject project;
  const size_t base = gLive.load();
  gPeak = base;
  EXPECT_FALSE(LoadArchive(project, dir.File("bomb.mvz"), plugins.list, console));
  // Allows one member at its size limit plus 16 MiB for everything else.
  EXPECT_LE(gPeak.load() - base, kMaxMemberSize + (size_t{16} << 20));
  SetReporter(std::move(previous));
}

TEST(MemoryBounds, NoNumberInALegacyFileMakesTheImportAllocateBeyondTheInput) {
  // The legacy seed of the fuzz corpus, over the small game of the archive fixture.
  std::string legacy;
  ASSERT_TRUE(
      ReadWholeFile(std::string(MORVASK_SOURCE_DIR) + "/fuzz/corpus/legacy_import/project.mvl", legacy));
  test::TempFolder dir;
  std::filesystem::create_directories(dir.path() + "sub");
  dir.Write("game.gba", test::FixtureRom({"HELLO", "WORLD", "AGAIN"}));
  dir.Write("out.gba", test::FixtureRom({"HELLO"}));
  dir.Write("font.tbl", test::TableFileText());
  dir.Write("sub/font.tbl", test::TableFileText());
  test::LoadedPlugins plugins;
  Reporter previous = SetReporter(nullptr);
  test::ConsoleCapture console;
  const size_t bound = 16 * (test::kRomSize + legacy.size()) + (size_t{20} << 20);

  {
    dir.Write("old.mvl", legacy);
    TMorvaskProject project;
    // The intact file must import first, or the damaged variants would prove little.
    ASSERT_TRUE(ImportLegacy(project, dir.File("old.mvl"), plugins.list, console)) << console.text();
  }
  // Every number of the file in turn becomes a huge or negative one.
  std::vector<std::pair<size_t, size_t>> numbers;
  // Records offset and length of two number forms: h or H with hex digits at the start of the
  // file, of a line or after '=', and decimal digits right after '='. "=h1F" gives length 3 from
  // the h; in "=-5" nothing matches.
  for (size_t i = 0; i < legacy.size();) {
    size_t start = i;
    if ((legacy[i] == 'h' || legacy[i] == 'H') && i + 1 < legacy.size() &&
        std::isxdigit(static_cast<unsigned char>(legacy[i + 1])) &&
        (i == 0 || legacy[i - 1] == '=' || legacy[i - 1] == '\n')) {
      ++i;
      while (i < legacy.size() && std::isxdigit(static_cast<unsigned char>(legacy[i]))) ++i;
      numbers.emplace_back(start, i - start);
    } else if (std::isdigit(static_cast<unsigned char>(legacy[i])) && i > 0 && legacy[i - 1] == '=') {
      while (i < legacy.size() && std::isdigit(static_cast<unsigned char>(legacy[i]))) ++i;
      numbers.emplace_back(start, i - start);
    } else {
      ++i;
    }
  }
  // Without this, a scan that found nothing would let the loop below pass with no cases.
  ASSERT_GT(numbers.size(), 5u);
  for (const auto& [at, length] : numbers) {
    for (const char* value : {"2147483647", "h7FFFFFFF", "-1", "h10000000"}) {
      std::string text = legacy;
      // The replacement may differ in length, but text is a fresh copy each time, so the recorded
      // offsets stay valid.
      text.replace(at, length, value);
      dir.Write("old.mvl", text);
      TMorvaskProject project;
      const size_t base = gLive.load();
      gPeak = base;
      ImportLegacy(project, dir.File("old.mvl"), plugins.list, console);
      ASSERT_LE(gPeak.load() - base, bound) << value << " at byte " << at;
    }
  }
  SetReporter(std::move(previous));
}

}  // namespace
}  // namespace mv
