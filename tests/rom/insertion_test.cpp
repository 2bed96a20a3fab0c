/*
 * Runs InsertGroup on a ROM image held in memory and checks where strings go, which bytes change
 * and what is reported. A Fixture sets up the image and the blocks, Add turns a Listing into a
 * pointer list, and Insert runs the group while a recorder logs the callbacks. Lists and any edits
 * to them must be in place before Insert, which leaves its results in StringOffset, the image and
 * the RunLog. The last tests call FreeSpace, OccupiedSpace and NotFittedLine directly, without a
 * plug-in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "rom/free_space.h"
#include "rom/insertion.h"
#include "rom_fixture.h"
#include "scripted_ui.h"
#include "support/text.h"

namespace mv {
namespace {

using test::AddAsciiTable;
using test::Plugins;

struct PointerSpec {
  int32_t position;
  std::string text;  // the translation; letters encode to their ASCII bytes
  bool fixed = false;
  // Used only for a fixed pointer or a list with pointer size 0; otherwise the run finds the place
  // itself.
  int32_t stringOffset = 0;
};

// The defaults describe the plainest list: 2-byte pointers, no padding, equal strings stored once.
// Tests name only what differs, and as designated initializers must follow the order of
// declaration, moving a field here can break them.
struct Listing {
  int32_t pointerSize = 2;
  int32_t multiply = 1;
  bool seekSame = true;
  bool ptrToPtr = false;
  int32_t stringLength = 0;
  std::vector<PointerSpec> pointers;
};

struct RunLog {
  std::vector<std::u16string> calls;  // every callback, in order
  // The shortages from calls again as plain numbers, so that placement tests can compare them
  // without reading text.
  std::vector<int32_t> notFitted;
  bool result = false;
};

struct Fixture {
  TMorvaskProject project;
  TGroup* group = nullptr;
  TTable* table = nullptr;

  Fixture(size_t imageSize, std::vector<std::pair<int32_t, int32_t>> blocks,
          const char* library = "Standard.mvm") {
    table = AddAsciiTable(project);
    group = AddGroup(project);
    group->Name = "Меню";
    group->Library = library;
    for (auto [start, length] : blocks) {
      TTextBlock* b = AddBlock(*group);
      b->Start = start;
      b->Length = length;
    }
    // Blocks are not cleared on this path, so 0xEE marks each byte the run did not write.
    project.RomImage.assign(imageSize, 0xEE);
    // The size is held apart from the image and has to agree with it; tests that resize the image
    // set both.
    project.RomSize = static_cast<int32_t>(imageSize);
  }

  TPointerTable& Add(const Listing& l) {
    TPointerTable& list = *AddPointerTable(*group);
    // The new list is already counted here, so the first one is called List1.
    list.Name = u"List" + Utf8ToUtf16(std::to_string(group->PointerTables.Count()));
    list.PointerSize = l.pointerSize;
    list.Multiply = l.multiply;
    list.SeekSame = l.seekSame;
    list.PtrToPtr = l.ptrToPtr;
    list.StringLength = l.stringLength;
    list.OutputTable = table;
    for (const PointerSpec& s : l.pointers) {
      TPointer& p = *AddPointer(list);
      p.Position = s.position;
      p.OutputTable = table;
      p.Fixed = s.fixed;
      // Other pointers start at 0 and not at the address the test expects, so a right answer can
      // only come from the run.
      p.StringOffset = s.fixed || l.pointerSize == 0 ? s.stringOffset : 0;
      p.Strings.emplace();
      p.Strings->Add()->Translation = Utf8ToUtf16(s.text);
    }
    return list;
  }

  RunLog Insert() {
    // Records the engine's events in the order they come.
    struct Recorder : test::QuietUserInterface {
      explicit Recorder(RunLog& run) : run(run) {}
      void OnGroupStart(std::u16string_view n, int32_t c) override {
        run.calls.push_back(u"group " + Wide(n) + u" " + Num(c));
      }
      void OnTableStart(std::u16string_view n, int32_t s) override {
        run.calls.push_back(u"table " + Wide(n) + u" " + Num(s));
      }
      void OnStep(int32_t c) override { run.calls.push_back(u"step " + Num(c)); }
      void OnTableDone(int32_t c) override { run.calls.push_back(u"done " + Num(c)); }
      void GroupPluginMissing(std::string_view g, std::string_view library) override {
        run.calls.push_back(u"pluginmissing " + Utf8ToUtf16(g) + u" " + Utf8ToUtf16(library));
      }
      void OnNotFitted(std::u16string_view n, int32_t b) override {
        run.calls.push_back(u"notfitted " + Wide(n) + u" " + Num(b));
        run.notFitted.push_back(b);
      }
      RunLog& run;
    };
    // Declared before the recorder, which holds a reference to it and fills it during the run.
    RunLog run;
    Recorder recorder(run);
    run.result = InsertGroup(*group, project, Plugins(), recorder);
    return run;
  }

  std::string Bytes(int32_t at, size_t n) const {
    // Nothing is checked here: the caller must ask for bytes that lie inside the image.
    return std::string(project.RomImage.begin() + at,
                       project.RomImage.begin() + at + static_cast<int64_t>(n));
  }

  static std::u16string Num(int32_t v) { return Utf8ToUtf16(std::to_string(v)); }
};

std::string Letters(size_t n, char c = 'A') {
  return std::string(n, c);
}

// SetUp stops a test before its body when the module is missing, since the strings are placed
// through that plug-in.
class InsertionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A missing module is a wrong module folder, never a reason to pass unseen.
    ASSERT_TRUE(test::HavePlugin("Standard.mvm"))
        << "Standard.mvm not loaded from " << test::PluginProgramFolder() << "Lib/";
  }
};

// The free list: placement order, queued rests, passed-over blocks and shortages.
struct PlacementCase {
  std::string name;
  std::vector<std::pair<int32_t, int32_t>> blocks;
  Listing listing;
  std::vector<int32_t> offsets;  // StringOffset of each pointer afterwards
  bool result;
  // Empty when everything fits; otherwise a single sum for the whole group, however many strings
  // failed.
  std::vector<int32_t> notFitted;
};

// Takes the module check from InsertionTest and adds the case as a parameter, so each placement
// case is a test with its own name.
class PlacementTest : public InsertionTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, PlacesAndReports) {
  const PlacementCase& c = GetParam();
  // The image is 0x3000 bytes for all cases. The case with blocks outside the image counts on
  // this: of its block at 0x2FF8 only 8 bytes are left.
  Fixture f(0x3000, c.blocks);
  TPointerTable& list = f.Add(c.listing);
  RunLog run = f.Insert();
  EXPECT_EQ(run.result, c.result);
  EXPECT_EQ(run.notFitted, c.notFitted);
  std::vector<int32_t> offsets;
  for (const TPointer& p : list.Pointers) offsets.push_back(p.StringOffset);
  EXPECT_EQ(offsets, c.offsets);
  // Every placed string's bytes are in the image and its pointer holds its address.
  for (const TPointer& p : list.Pointers) {
    // A failed string has no bytes to look at, and with PtrToPtr the offset is that of the inner
    // pointer and not of the text.
    if (p.StringOffset < 0 || list.PtrToPtr) continue;
    const std::string text = Utf16ToUtf8(p.Strings->First()->Translation);
    EXPECT_EQ(f.Bytes(p.StringOffset, text.size()), text);
    // Reads two bytes, low one first, so the cases must keep the default pointer size of 2.
    const int32_t stored = f.project.RomImage[p.Position] | (f.project.RomImage[p.Position + 1] << 8);
    EXPECT_EQ(stored, p.StringOffset & 0xFFFF);
  }
}

// Offsets follow a cursor that moves on when a string does not fit and queues the rest of a used
// block. In RestIsUsedAfterTheOtherBlocks, 5 of 8 bytes go at 0x100; 4 more do not fit in the last
// 3, so they go to 0x200, and the third string takes the rest at 0x105. With a multiply of 4 the
// start 0x101 is rounded up to 0x104 and 5 bytes take 8, which puts the next string at 0x10C. A
// shortage is the missing sum less the largest room left: 5 - 4 = 1 in
// RestIsQueuedThenTheStringFails.
const std::vector<PlacementCase> kPlacementCases = {
    {"SmallFirstBlockIsPassedOver",
     {{0x1000, 0x10}, {0x2000, 0x100}},
     {.pointers = {{0x10, Letters(0x20)}, {0x12, Letters(8, 'B')}}},
     {0x2000, 0x2020},
     true,
     {}},
    {"RestIsQueuedThenTheStringFails",
     {{0x100, 16}},
     {.pointers = {{0x10, Letters(6)}, {0x12, Letters(6, 'B')}, {0x14, Letters(5, 'C')}}},
     {0x100, 0x106, -1},
     false,
     {1}},
    {"RestIsUsedAfterTheOtherBlocks",
     {{0x100, 8}, {0x200, 4}},
     {.pointers = {{0x10, Letters(5)}, {0x12, Letters(4, 'B')}, {0x14, Letters(3, 'C')}}},
     {0x100, 0x200, 0x105},
     true,
     {}},
    {"MultiplyPadsAndAligns",
     {{0x101, 0x20}},
     {.multiply = 4, .pointers = {{0x10, Letters(5)}, {0x12, Letters(1, 'B')}}},
     {0x104, 0x10C},
     true,
     {}},
    {"EmptyStringReservesOneByte",
     {{0x100, 0x10}},
     {.pointers = {{0x10, ""}, {0x12, "AB"}}},
     {0x100, 0x101},
     true,
     {}},
    {"IdenticalStringsStoredOnce",
     {{0x100, 0x10}},
     {.pointers = {{0x10, "ABC"}, {0x12, "XY"}, {0x14, "ABC"}}},
     {0x100, 0x103, 0x100},
     true,
     {}},
    {"IdenticalStringsCopiedWithoutSeekSame",
     {{0x100, 0x10}},
     {.seekSame = false, .pointers = {{0x10, "ABC"}, {0x12, "ABC"}}},
     {0x100, 0x103},
     true,
     {}},
    {"AfterOneFailureSmallStringsFailToo",
     {{0x100, 4}, {0x200, 4}},
     {.pointers = {{0x10, Letters(3)}, {0x12, Letters(5, 'B')}, {0x14, "C"}}},
     {0x100, -1, -1},
     false,
     {2}},  // 5 + 1 missing, less the largest untouched block (0x200, 4)
    {"FailedStringCountsOnceWithSeekSame",
     {},
     {.pointers = {{0x10, Letters(3)}, {0x12, Letters(3)}, {0x14, Letters(3)}}},
     {-1, -1, -1},
     false,
     {3}},
    {"NoBlocksReportsPaddedSumOfDistinctStrings",
     {},
     {.multiply = 2, .pointers = {{0x10, Letters(3)}, {0x12, Letters(3)}, {0x14, "B"}}},
     {-1, -1, -1},
     false,
     {6}},
    {"NoBlocksWithoutSeekSameCountsEveryString",
     {},
     {.seekSame = false, .pointers = {{0x10, Letters(3)}, {0x12, Letters(3)}, {0x14, "B"}}},
     {-1, -1, -1},
     false,
     {7}},
    // A larger block was passed over untouched: the shortage less that block would be -4, so the
    // full sum of what did not fit is reported instead.
    {"ShortageNeverReportedAsZeroOrLess",
     {{0x100, 0x10}, {0x200, 0x20}},
     {.pointers = {{0x10, Letters(0x18)}, {0x12, Letters(0x0C, 'B')}}},
     {0x200, -1},
     false,
     {0x0C}},
    {"BlocksOutsideTheImageGiveNoRoom",
     {{0x2FF8, 0x100}, {-0x10, 0x14}},
     {.pointers = {{0x10, Letters(8)}, {0x12, Letters(4, 'B')}, {0x14, Letters(5, 'C')}}},
     {0x2FF8, 0, -1},
     false,
     {5}},
};

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, PlacementTest, ::testing::ValuesIn(kPlacementCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(InsertionTest, MultiplyLeavesPaddingZero) {
  Fixture f(0x200, {{0x100, 0x20}});
  // The image starts as zeros here, so any byte the run puts between the two strings would show.
  f.project.RomImage.assign(0x200, 0);
  f.Add({.multiply = 4, .pointers = {{0x10, Letters(5)}, {0x12, "B"}}});
  ASSERT_TRUE(f.Insert().result);
  // Five letters are padded to 8 bytes, so "B" starts at 0x108 and the three bytes before it must
  // still be zero.
  EXPECT_EQ(f.Bytes(0x100, 9), std::string("AAAAA\0\0\0B", 9));
}

TEST_F(InsertionTest, PointerToPointerWritesTheInnerPointer) {
  Fixture f(0x300, {{0x200, 0x10}});
  TPointerTable& list = f.Add({.ptrToPtr = true, .pointers = {{0x10, "ABCD"}}});
  // The room covers the 2-byte inner pointer and the text after it, 6 bytes in all. The outer
  // pointer leads to 0x200, and the pointer there leads on to 0x202.
  ASSERT_TRUE(f.Insert().result);
  EXPECT_EQ(list.Pointers.First()->StringOffset, 0x200);
  EXPECT_EQ(f.Bytes(0x10, 2), test::B({0x00, 0x02}));
  EXPECT_EQ(f.Bytes(0x200, 2), test::B({0x02, 0x02}));
  EXPECT_EQ(f.Bytes(0x202, 4), "ABCD");
  // The byte just past those six is untouched, so no more was written than was reserved.
  EXPECT_EQ(f.project.RomImage[0x206], 0xEE);
}

TEST_F(InsertionTest, DamagedPointerSizeNeverLaysStringsOverEachOther) {
  // Taken as it stands, -2 would make each room two bytes too small and put the first text before
  // its block.
  for (int32_t size : {-2, 5}) {
    SCOPED_TRACE(size);
    Fixture f(0x300, {{0x100, 0x20}});
    TPointerTable& list = f.Add({.ptrToPtr = true, .pointers = {{0x10, "ABCD"}, {0x20, "EFGH"}}});
    list.PointerSize = size;
    f.Insert();
    EXPECT_EQ(f.Bytes(0xFE, 2), test::B({0xEE, 0xEE})) << "nothing before the block";
    // Such a size adds no inner pointer to the room, so the two texts lie back to back from the
    // start of the block.
    EXPECT_EQ(f.Bytes(0x100, 8), "ABCDEFGH");
  }
}

TEST_F(InsertionTest, FixedPointerKeepsItsStringWithSeekSame) {
  Fixture f(0x300, {{0x100, 0x10}});
  TPointerTable& list = f.Add({.pointers = {{0x10, "HELLO", true, 0x250}, {0x12, "HELLO"}, {0x14, "BYE"}}});
  ASSERT_TRUE(f.Insert().result);
  EXPECT_EQ(list.Pointers.At(0)->StringOffset, 0x250);
  // The fixed string is known to the search for equal strings, so the second pointer leads to it
  // and takes nothing from the block. "BYE" is then the first to use the block.
  EXPECT_EQ(list.Pointers.At(1)->StringOffset, 0x250);
  EXPECT_EQ(list.Pointers.At(2)->StringOffset, 0x100);
  EXPECT_EQ(f.project.RomImage[0x250], 0xEE) << "a fixed string is not rewritten";
  // The address 0x250 is stored low byte first.
  EXPECT_EQ(f.Bytes(0x12, 2), test::B({0x50, 0x02}));
}

TEST_F(InsertionTest, FixedPointerIsPlacedWithoutSeekSame) {
  Fixture f(0x300, {{0x100, 0x10}});
  TPointerTable& list = f.Add({.seekSame = false, .pointers = {{0x10, "HELLO", true, 0x250}}});
  ASSERT_TRUE(f.Insert().result);
  // Without SeekSame the Fixed mark does not keep a string where it was: this one goes into the
  // block like any other.
  EXPECT_EQ(list.Pointers.First()->StringOffset, 0x100);
}

TEST_F(InsertionTest, ReuseCrossesTables) {
  Fixture f(0x300, {{0x100, 0x10}});
  f.Add({.pointers = {{0x10, "SAME"}}});
  TPointerTable& second = f.Add({.pointers = {{0x20, "SAME"}}});
  ASSERT_TRUE(f.Insert().result);
  // Stored strings are remembered for the whole group, so the second list finds what the first one
  // placed.
  EXPECT_EQ(second.Pointers.First()->StringOffset, 0x100);
}

// Many pointers drawing on a pool of strings that are much alike (two letters, every length up to
// 40): each string is stored once, and every pointer gets the place of the first with its bytes.
TEST_F(InsertionTest, RepeatedStringsReuseTheFirstPlaceOverRandomText) {
  std::mt19937 random(7);
  std::vector<std::string> pool;
  for (int k = 0; k < 300; ++k) {
    // Two letters and short lengths make many texts that begin alike, and may give the same text
    // twice. The map below is keyed by the text, so such twins are expected to share one place.
    const size_t length = std::uniform_int_distribution<size_t>(0, 40)(random);
    std::string text;
    for (size_t j = 0; j < length; ++j) text.push_back(random() % 2 ? 'A' : 'B');
    pool.push_back(text);
  }
  // The block is larger than the 300 * 40 = 12000 bytes the pool can need at most, and it starts
  // above the last of the 3000 pointers, which ends below 6000. Nothing can fail for want of room.
  Fixture f(0x10000, {{0x4000, 0xC000}});
  std::map<std::string, int32_t> placed;  // text -> where its first pointer's string went
  int32_t next = 0x4000;
  std::vector<int32_t> expected;
  std::vector<TPointerTable*> lists;
  for (int32_t l = 0; l < 3; ++l) {
    Listing listing;
    for (int32_t k = 0; k < 1000; ++k) {
      const std::string& text = pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(random)];
      listing.pointers.push_back({2 * (1000 * l + k), text});
      // emplace leaves an entry that is already there alone, so at leads to the first place of
      // this text whether or not it was added now.
      const auto [at, added] = placed.emplace(text, next);
      // Only a new text moves the expected place on, and an empty one still takes a byte.
      if (added) next += std::max<int32_t>(static_cast<int32_t>(text.size()), 1);
      expected.push_back(at->second);
    }
    lists.push_back(&f.Add(listing));
  }
  ASSERT_TRUE(f.Insert().result);
  std::vector<int32_t> offsets;
  // Offsets are gathered in the order the lists were filled, which is the order expected was built
  // in.
  for (const TPointerTable* list : lists)
    for (const TPointer& p : list->Pointers) offsets.push_back(p.StringOffset);
  EXPECT_EQ(offsets, expected);
}

// The strings handed to the plug-in fill several blocks of the work's store, which are given back
// while the run reads on: every string still arrives whole (a block freed too soon shows here, and
// under the address sanitizer).
TEST_F(InsertionTest, StringsSpanningManyStoreBlocksArriveWhole) {
  Fixture f(0x60000, {{0x10000, 0x50000}});
  Listing listing;
  // The strings begin at 0x10000, so their addresses need more than two bytes.
  listing.pointerSize = 4;
  for (int32_t k = 0; k < 3000; ++k) {
    // The number in front makes each text different, so none is shared and all of them have to
    // pass through the store.
    std::string text = std::to_string(k) + ":";
    text.append(static_cast<size_t>(40 + k % 50), static_cast<char>('A' + k % 26));
    listing.pointers.push_back({4 * k, text});
  }
  // One string larger than a block, in the middle.
  listing.pointers[1500].text = Letters(70000, 'Q');
  TPointerTable& list = f.Add(listing);
  ASSERT_TRUE(f.Insert().result);
  size_t k = 0;
  for (const TPointer& p : list.Pointers) {
    const std::string& text = listing.pointers[k++].text;
    ASSERT_GE(p.StringOffset, 0x10000);
    // k has already moved on to the next text, so the message takes one off to name the string
    // that failed.
    ASSERT_EQ(f.Bytes(p.StringOffset, text.size()), text) << "string " << k - 1;
  }
}

// Bytes that found no room are counted once for the lists that store identical strings once,
// whichever list failed with them first; a list that copies them counts every copy.
// Identical strings are found through an index that is asked some pointers after each string was
// made: lists shorter and longer than that distance, and a second list after the first, share every
// repeated string with the first pointer that had it and nothing else.
TEST_F(InsertionTest, EveryRepeatedStringSharesTheFirstOnesBytesWhateverTheListsLength) {
  for (int count : {1, 2, 3, 7, 8, 9, 10, 11, 16, 17, 40}) {
    SCOPED_TRACE(count);
    Fixture f(0x3000, {{0x1000, 0x1000}});
    std::vector<TPointerTable*> lists;
    // The second list starts one text further on, but both draw on S0 to S4 only. Texts therefore
    // repeat within a list once it has more than five pointers, and across the two lists as well.
    for (int list = 0; list < 2; ++list) {
      Listing l;
      for (int i = 0; i < count; ++i)
        l.pointers.push_back({0x10 + 2 * (list * count + i), "S" + std::to_string((i * 7 + list) % 5)});
      lists.push_back(&f.Add(l));
    }
    ASSERT_TRUE(f.Insert().result);
    // The two maps look at the sharing from both sides: one text must have one place, and one
    // place must belong to one text.
    std::map<std::u16string, int32_t> first;
    std::map<int32_t, std::u16string> owner;
    for (TPointerTable* list : lists) {
      for (const TPointer& p : list->Pointers) {
        const std::u16string& text = p.Strings->First()->Translation;
        const auto [at, added] = first.emplace(text, p.StringOffset);
        EXPECT_EQ(p.StringOffset, at->second) << Utf16ToUtf8(text);
        if (added) {
          // The insertion fails if another text already holds this address, which would mean two
          // different strings were taken for equal.
          EXPECT_TRUE(owner.emplace(p.StringOffset, text).second) << "two strings at one place";
        }
      }
    }
  }
}

TEST_F(InsertionTest, StringsThatFailedBeforeAreCountedOnceWhereIdenticalOnesAreShared) {
  // With no blocks nothing can be placed, so the shortage is simply the sum of what is counted.
  Fixture f(0x300, {});
  f.Add({.seekSame = false, .pointers = {{0x10, "AAA"}, {0x12, "AAA"}}});
  f.Add({.pointers = {{0x20, "AAA"}, {0x22, "BB"}, {0x24, "BB"}, {0x26, "C"}}});
  f.Add({.seekSame = false, .pointers = {{0x30, "C"}}});
  const RunLog run = f.Insert();
  EXPECT_FALSE(run.result);
  // The first list copies, so "AAA" counts twice. The second shares: its "AAA" has been counted
  // before, "BB" counts once and "C" once. The third copies again, so its "C" adds one more, which
  // makes 10.
  EXPECT_EQ(run.notFitted, std::vector<int32_t>{3 + 3 + 2 + 1 + 1});
}

TEST_F(InsertionTest, InPlaceTableOverflowDropsTheRest) {
  Fixture f(0x300, {{0x100, 8}});
  // A pointer size of 0 means strings laid one after another with no pointers written. "ABC" and
  // "DEFG" take 7 of the 8 bytes and "HI" does not fit.
  TPointerTable& list =
      f.Add({.pointerSize = 0, .pointers = {{0x100, "ABC"}, {0x103, "DEFG"}, {0x107, "HI"}, {0x109, "J"}}});
  RunLog run = f.Insert();
  EXPECT_FALSE(run.result);
  std::vector<int32_t> offsets;
  for (const TPointer& p : list.Pointers) offsets.push_back(p.StringOffset);
  // "J" would fit in the last byte but is dropped as well, since a string after a gap would no
  // longer follow the one before it.
  EXPECT_EQ(offsets, (std::vector<int32_t>{0x100, 0x103, -1, -1}));
  // The 2 bytes of "HI" and the 1 of "J" are missing, and the byte left in the block is not taken
  // off.
  EXPECT_EQ(run.notFitted, std::vector<int32_t>{3});
  EXPECT_EQ(f.Bytes(0x100, 8), std::string("ABCDEFG") + '\xEE');
}

TEST_F(InsertionTest, InPlaceTablesTakeSuccessiveBlocks) {
  Fixture f(0x300, {{0x100, 8}, {0x200, 8}});
  TPointerTable& a = f.Add({.pointerSize = 0, .pointers = {{0x10, "AB"}}});
  TPointerTable& b = f.Add({.pointerSize = 0, .pointers = {{0x20, "CD"}, {0x22, "E"}}});
  ASSERT_TRUE(f.Insert().result);
  EXPECT_EQ(a.Pointers.First()->StringOffset, 0x100);
  // Each such list starts a block of its own: "CD" goes to 0x200 although six bytes are still free
  // after "AB". With a block at hand, the positions 0x10 and 0x20 play no part.
  EXPECT_EQ(b.Pointers.At(0)->StringOffset, 0x200);
  EXPECT_EQ(b.Pointers.At(1)->StringOffset, 0x202);
}

TEST_F(InsertionTest, InPlaceStringsNeverRunPastTheImage) {
  // No block left: the strings go from the first pointer's position, here close to the image end.
  Fixture f(0x104, {});
  TPointerTable& list = f.Add({.pointerSize = 0, .pointers = {{0x100, "ABC"}, {0x103, "DE"}}});
  RunLog run = f.Insert();
  EXPECT_FALSE(run.result);
  EXPECT_EQ(list.Pointers.At(0)->StringOffset, 0x100);
  // "DE" would need bytes 0x103 and 0x104, but the image ends after 0x103.
  EXPECT_EQ(list.Pointers.At(1)->StringOffset, -1);
  EXPECT_EQ(run.notFitted, std::vector<int32_t>{2});
  // A fixed-length slot past the end is refused the same way, but keeps its address: a larger
  // output ROM takes the string at the next run.
  Fixture g(0x104, {});
  TPointerTable& fixed =
      g.Add({.pointerSize = 0, .stringLength = 4, .pointers = {{0x102, "WXYZ", false, 0x102}}});
  run = g.Insert();
  EXPECT_FALSE(run.result);
  // The slot would run to 0x105, so the whole string counts as missing and not just the two bytes
  // past the end.
  EXPECT_EQ(run.notFitted, std::vector<int32_t>{4});
  EXPECT_EQ(fixed.Pointers.First()->StringOffset, 0x102);
  EXPECT_EQ(g.Bytes(0x102, 2), test::B({0xEE, 0xEE}));
  // Image and size grow together. The offset kept from the failed run is what lets the same string
  // go in now.
  g.project.RomImage.resize(0x108, 0xEE);
  g.project.RomSize = 0x108;
  EXPECT_TRUE(g.Insert().result);
  EXPECT_EQ(g.Bytes(0x102, 4), "WXYZ");
}

TEST_F(InsertionTest, StringLongerThanItsSlotIsNotWritten) {
  Fixture f(0x200, {});
  // With a fixed length each string has a slot at its own address, so one that fails does not take
  // the later ones with it, as it does when strings simply follow each other.
  TPointerTable& list = f.Add(
      {.pointerSize = 0,
       .stringLength = 4,
       .pointers = {
           {0x100, "ABCDEF", false, 0x100}, {0x104, "WXYZ", false, 0x104}, {0x108, "AB", false, 0x108}}});
  RunLog run = f.Insert();
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.notFitted, std::vector<int32_t>{6}) << "the whole string is what did not fit";
  EXPECT_EQ(f.Bytes(0x100, 4), std::string(4, '\xEE')) << "the slot keeps its old bytes";
  EXPECT_EQ(f.Bytes(0x104, 4), "WXYZ") << "the next slot is not overwritten";
  // A string shorter than its slot leaves the rest of the slot as it was; nothing is padded.
  EXPECT_EQ(f.Bytes(0x108, 4), std::string("AB\xEE\xEE"));
  EXPECT_EQ(list.Pointers.At(0)->StringOffset, 0x100);
}

TEST_F(InsertionTest, PointersOutsideTheImageAreNotWrittenAndReported) {
  test::ReportCapture reports;
  Fixture f(0x200, {{0x100, 0x20}});
  // The first pointer would need bytes 0x1FF and 0x200, one more than the image has, and the
  // second lies before its start. Their strings are placed all the same, at 0x100 and 0x102, so
  // "EF" goes to 0x104.
  TPointerTable& list = f.Add({.pointers = {{0x1FF, "AB"}, {-1, "CD"}, {0x10, "EF"}}});
  list.Parameters.Items.Add();
  list.Interval = 2;
  // One of the two bytes of Variables belongs in front of the pointer: the first, 0x11, goes right
  // behind it and the last, 0x22, right before it.
  list.Parameters.BeforeBytes = 1;
  for (TPointer& p : list.Pointers) p.Variables = "\x11\x22";
  RunLog run = f.Insert();
  EXPECT_TRUE(run.result) << "the strings themselves found room";
  EXPECT_EQ(f.project.RomImage.size(), 0x200u);
  EXPECT_EQ(f.Bytes(0x1FE, 2), test::B({0x22, 0xEE}));  // the Variables byte before it, not the pointer
  EXPECT_EQ(f.Bytes(0x0F, 4), test::B({0x22, 0x04, 0x01, 0x11}));
  // Two pointers lie outside, but the list gives one warning for both.
  ASSERT_EQ(reports.reports().size(), 1u);
  EXPECT_EQ(reports.reports()[0].kind, ReportKind::Warning);
}

TEST_F(InsertionTest, HugeIntervalOfADamagedProjectWritesOnlyTheStoredVariables) {
  struct Case {
    std::string name;
    int32_t beforeBytes;
    std::vector<std::pair<int32_t, uint8_t>> expected;
  };
  const std::vector<Case> cases = {
      {"AllAfter", 0, {{0x12, 0x11}, {0x13, 0x22}, {0x14, 0xEE}, {0x0F, 0xEE}}},
      {"AllBefore", 0x7FFFFFFF, {{0x12, 0xEE}, {0x0F, 0xEE}}},  // the before part lies below 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f(0x200, {{0x100, 0x20}});
    TPointerTable& list = f.Add({.pointers = {{0x10, "AB"}}});
    list.Parameters.Items.Add();
    // Added to a position this goes beyond 32 bits with a sign, and taken as a byte count it is
    // far more than the two bytes stored.
    list.Interval = 0x7FFFFFFF;
    list.Parameters.BeforeBytes = c.beforeBytes;
    list.Pointers.First()->Variables = "\x11\x22";
    EXPECT_TRUE(f.Insert().result);
    // In AllAfter just the two stored bytes follow the pointer and 0x14 keeps its 0xEE. In
    // AllBefore they would land below address 0, so neither side of the pointer changes.
    for (auto [at, value] : c.expected) EXPECT_EQ(f.project.RomImage[at], value) << "at " << at;
  }
}

TEST_F(InsertionTest, SplitPointersAreWrittenInPlanes) {
  Fixture f(0x300, {{0x180, 0x10}});
  TPointerTable& list = f.Add({.pointers = {{0x10, "AB"}, {0x11, "CD"}}});
  list.PunType = true;
  // Here the interval is the distance between the two planes: low bytes go to 0x10 and 0x11, high
  // bytes 0x20 further on.
  list.Interval = 0x20;
  ASSERT_TRUE(f.Insert().result);
  EXPECT_EQ(f.Bytes(0x10, 2), test::B({0x80, 0x82}));
  // The strings lie at 0x180 and 0x182, so both high bytes are 1.
  EXPECT_EQ(f.Bytes(0x30, 2), test::B({0x01, 0x01}));
}

TEST_F(InsertionTest, PointerWithoutStringsGetsTheEndCode) {
  Fixture f(0x300, {{0x100, 0x10}});
  TPointerTable& list = f.Add({.pointers = {{0x10, "AB"}}});
  // The text given above is gone. What is stored is one zero byte, the end code of this table, and
  // the byte after it stays untouched.
  list.Pointers.First()->Strings.reset();
  ASSERT_TRUE(f.Insert().result);
  EXPECT_EQ(f.Bytes(0x100, 2), test::B({0x00, 0xEE}));
}

TEST_F(InsertionTest, CallbacksComeInOrder) {
  Fixture f(0x300, {{0x100, 2}});
  f.Add({.pointers = {{0x10, "AB"}, {0x12, "CD"}}});
  RunLog run = f.Insert();
  // Four steps add up to the total given with the table, two for each of the two pointers. "AB"
  // fills the block, so nothing can be taken off the 2 bytes of "CD".
  const std::vector<std::u16string> expected = {u"group Меню 1", u"table List1 4",   u"step 1",
                                                u"step 1",       u"step 1",          u"step 1",
                                                u"done 1",       u"notfitted Меню 2"};
  EXPECT_EQ(run.calls, expected);
}

TEST_F(InsertionTest, MissingPluginInsertsNothingAndFails) {
  Fixture f(0x300, {{0x100, 0x10}}, "Missing.mvm");
  f.Add({.pointers = {{0x10, "AB"}}});
  RunLog run = f.Insert();
  EXPECT_FALSE(run.result);
  // This is the only callback: the group is not announced as started when its plug-in is missing,
  // and neither strings nor pointers are written.
  EXPECT_EQ(run.calls, std::vector<std::u16string>{u"pluginmissing Меню Missing.mvm"});
  EXPECT_EQ(f.Bytes(0x100, 2), test::B({0xEE, 0xEE}));
  EXPECT_EQ(f.Bytes(0x10, 2), test::B({0xEE, 0xEE}));
}

TEST(FreeSpace, RestsAreOfferedAfterAllOtherBlocks) {
  OwnedList<TTextBlock> blocks;
  *blocks.Add() = {0x100, 16, false};
  *blocks.Add() = {0x200, 3, false};
  FreeSpace space(blocks, 0x1000);
  EXPECT_EQ(space.AllocateSpace(6, 1), 0x100);
  EXPECT_EQ(space.AllocateSpace(6, 1), 0x106);
  EXPECT_EQ(space.AllocateSpace(5, 1),
            -1);  // the 4-byte rest goes behind the 3-byte block... and neither fits
  // Room that the cursor has run past still counts here: the 4 bytes left at 0x10C beat the
  // untouched 3-byte block. This is the amount a shortage can be reduced by.
  EXPECT_EQ(space.LargestLeft(), 4);
  EXPECT_EQ(space.AllocateSpace(1, 1), -1) << "the cursor has run past the end";
}

TEST(FreeSpace, OccupiedBytesAreLeftOutOfTheirBlocks) {
  OwnedList<TTextBlock> blocks;
  *blocks.Add() = {0x100, 0x20, false};
  *blocks.Add() = {0x200, 0x10, false};
  *blocks.Add() = {0x300, 0x10, false};
  OccupiedSpace occupied;
  occupied.Take(0x108, 4);
  occupied.Take(0x10C, 4);  // touches the first: one range 0x108..0x10F
  // Starts before the block at 0x200 and ends inside it, at 0x204, so only the front of the block
  // is lost.
  occupied.Take(0x1F0, 0x14);
  occupied.Take(0x300, 0x10);
  EXPECT_EQ(occupied.FreePieces(0x100, 0x120),
            (std::vector<std::pair<int64_t, int64_t>>{{0x100, 0x108}, {0x110, 0x120}}));
  FreeSpace space(blocks, 0x1000, &occupied);
  // The pieces left are 0x100 to 0x107, 0x110 to 0x11F and 0x204 to 0x20F. Each of the three
  // requests fills one of them exactly, so a piece that was a byte too short would send its
  // request elsewhere.
  EXPECT_EQ(space.AllocateSpace(8, 1), 0x100);
  EXPECT_EQ(space.AllocateSpace(0x10, 1), 0x110);
  EXPECT_EQ(space.AllocateSpace(0x0C, 1), 0x204) << "0x200..0x203 was taken";
  EXPECT_EQ(space.AllocateSpace(1, 1), -1) << "the block at 0x300 is wholly taken";
}

TEST(FreeSpace, ZeroAndNegativeArgumentsActAsOne) {
  OwnedList<TTextBlock> blocks;
  *blocks.Add() = {0x101, 4, false};
  FreeSpace space(blocks, 0x1000);
  EXPECT_EQ(space.AllocateSpace(0, 0), 0x101);
  // The request for 0 bytes still took one, so this one gets the next address. Both addresses come
  // back without rounding, though 0x101 is odd.
  EXPECT_EQ(space.AllocateSpace(-5, -2), 0x102);
}

TEST(NotFittedLines, UnitWordFollowsTheNumber) {
  EXPECT_EQ(NotFittedLine(u"Меню", 1), u"\"Меню\" - не хватает 1 ($1) байт.");
  EXPECT_EQ(NotFittedLine(u"Меню", 22), u"\"Меню\" - не хватает 22 ($16) байта.");
  // 12 ends in 2 like 22 but takes the other form of the word, so the last digit alone does not
  // decide. The number in brackets is the same amount in hexadecimal.
  EXPECT_EQ(NotFittedLine(u"Меню", 12), u"\"Меню\" - не хватает 12 ($C) байт.");
}

}  // namespace
}  // namespace mv
