/*
 * Runs whole insertions on small ROM files in a temporary folder, with the plug-in module loaded.
 * A Rig makes the files and the project, Group adds blocks and pointers, and the driver loads the
 * output ROM, clears blocks, places strings and writes the file back. The tests then judge the run
 * by the bytes of out.bin, the InsertRunResult and the events the user interface got. Changes to
 * the project or the files have to come after the Rig is made and before the driver is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "rom/insertion_driver.h"
#include "rom_fixture.h"
#include "scripted_ui.h"
#include "support/files.h"
#include "support/text.h"

namespace mv {
namespace {

using test::B;

// A project over two files of 0x40 bytes. They are filled with 0x77, so a byte nobody touched can
// be told from a cleared one (0) and from inserted letters.
struct Rig {
  test::TempFolder folder;
  TMorvaskProject project;
  TTable* table = nullptr;

  Rig() {
    project.InputRom = folder.File("in.bin");
    project.OutputRom = folder.File("out.bin");
    // Starts as saved, so that a run which changes the project can be seen to take the mark away.
    project.Saved = true;
    table = test::AddAsciiTable(project);
    // The output ROM is a copy of the game that insertion patches; it must exist.
    folder.Write("in.bin", std::string(0x40, '\x77'));
    folder.Write("out.bin", std::string(0x40, '\x77'));
  }

  TGroup& Group(const char* name, std::vector<std::pair<int32_t, int32_t>> blocks,
                std::vector<std::pair<int32_t, std::string>> pointers) {
    TGroup& group = *AddGroup(project);
    group.Name = name;
    group.Library = "Standard.mvm";
    for (auto [start, length] : blocks) *AddBlock(group) = {start, length, false};
    TPointerTable& list = *AddPointerTable(group);
    list.Name = Wide(u"L");
    // One byte holds addresses up to 0xFF only. The blocks the tests give lie below that, except
    // in the random test, which sets two bytes itself.
    list.PointerSize = 1;
    for (auto& [position, text] : pointers) {
      TPointer& p = *AddPointer(list);
      // The position is where in the ROM the pointer itself is written; where its string goes is
      // settled by the run.
      p.Position = position;
      p.OutputTable = table;
      p.Strings.emplace();
      p.Strings->Add()->Translation = Utf8ToUtf16(text);
    }
    return group;
  }
};

// A failed assertion in SetUp keeps the test body from running, so a missing module shows as this
// one message and not as a row of wrong bytes.
class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A missing module is a wrong module folder, never a reason to pass unseen.
    ASSERT_TRUE(test::HavePlugin("Standard.mvm"))
        << "Standard.mvm not loaded from " << test::PluginProgramFolder() << "Lib/";
  }
};

TEST_F(DriverTest, CurrentGroupGrowsClearsInsertsAndWrites) {
  Rig s;
  // The block ends at 0x38 + 0x10 = 0x48, eight bytes past the end of the 0x40-byte file, so the
  // image has to grow before the block can be cleared.
  TGroup& group = s.Group("G", {{0x38, 0x10}}, {{0x01, "AB"}, {0x02, "AB"}});
  test::QuietUserInterface ui;
  InsertRunResult r = InsertCurrentGroup(s.project, group, test::Plugins(), ui);
  EXPECT_TRUE(r.Ran);
  EXPECT_TRUE(r.AllFitted);
  EXPECT_TRUE(r.Written) << r.WriteError;
  EXPECT_TRUE(r.Shortages.empty());
  const std::string out = s.folder.Read("out.bin");
  ASSERT_EQ(out.size(), 0x48u) << "grown to the end of the last block";
  // Both pointers hold 0x38 because their equal strings are stored once. Byte 0 belongs to no
  // pointer and keeps its 0x77.
  EXPECT_EQ(out.substr(0, 3), B({0x77, 0x38, 0x38}));
  // The two letters are followed by 0x0E zeros: the block is cleared first, so none of the old
  // bytes stay behind the text.
  EXPECT_EQ(out.substr(0x38, 0x10), std::string("AB") + std::string(0x0E, '\0'));
  // The image lives only as long as the run; the project keeps the new string places, and is no
  // longer marked as saved.
  EXPECT_TRUE(s.project.RomImage.empty());
  EXPECT_FALSE(s.project.Saved);
  EXPECT_EQ(s.folder.Read("in.bin"), std::string(0x40, '\x77')) << "the input ROM is only read";
}

TEST_F(DriverTest, ShortagesAreCollectedAndForwarded) {
  Rig s;
  TGroup& group = s.Group("Меню", {{0x10, 2}}, {{0x01, "ABC"}});
  test::ScriptedUserInterface ui;
  InsertRunResult r = InsertCurrentGroup(s.project, group, test::Plugins(), ui);
  EXPECT_FALSE(r.AllFitted);
  // A shortage does not hold back the writing: Written tells of the file, AllFitted of the
  // strings.
  EXPECT_TRUE(r.Written);
  ASSERT_EQ(r.Shortages.size(), 1u);
  EXPECT_EQ(r.Shortages[0].GroupName, u"Меню");
  EXPECT_EQ(r.Shortages[0].Bytes, 1);  // 3 bytes, less the untouched 2-byte block
  EXPECT_EQ(ui.events.back(), "NotFitted Меню 1");
  EXPECT_EQ(s.folder.Read("out.bin").substr(0x10, 2), std::string(2, '\0')) << "the block is cleared anyway";
}

// Progress goes to the caller's seam straight, the rest through the run's collector: the caller
// sees them all, in the order they came.
TEST_F(DriverTest, TheCallerSeesEveryEventInOrder) {
  Rig s;
  s.Group("A", {{0x20, 4}}, {{0x01, "AB"}, {0x02, "CD"}});
  s.Group("B", {{0x30, 2}}, {{0x03, "EFG"}});
  test::ScriptedUserInterface ui;
  const InsertRunResult r = InsertAllGroups(s.project, test::Plugins(), ui);
  EXPECT_EQ(r.Shortages.size(), 1u);
  // A list's step total is two per pointer: A has two pointers and announces 4, B has one and
  // announces 2. B's shortage is told only after its list is done, since the sum is known only
  // then.
  EXPECT_EQ(ui.events,
            (std::vector<std::string>{"GroupStart A 1", "TableStart L 4", "Step 1", "Step 1", "Step 1",
                                      "Step 1", "TableDone 1", "GroupStart B 1", "TableStart L 2", "Step 1",
                                      "Step 1", "TableDone 1", "NotFitted B 1"}));
}

TEST_F(DriverTest, AllGroupsShareOneImage) {
  Rig s;
  s.Group("A", {{0x20, 4}}, {{0x01, "AB"}});
  s.Group("B", {{0x30, 4}}, {{0x02, "CD"}});
  int after = 0;
  test::QuietUserInterface ui;
  InsertRunResult r = InsertAllGroups(s.project, test::Plugins(), ui, [&] { ++after; });
  EXPECT_TRUE(r.Written);
  EXPECT_TRUE(r.AllFitted);
  // The callback runs once for each of the two groups.
  EXPECT_EQ(after, 2);
  const std::string out = s.folder.Read("out.bin");
  // The pointers at bytes 1 and 2 come from different groups. Had each group started from its own
  // copy of the file, one of the two would be missing here.
  EXPECT_EQ(out.substr(1, 2), B({0x20, 0x30}));
  EXPECT_EQ(out.substr(0x20, 4), std::string("AB\0\0", 4));
  EXPECT_EQ(out.substr(0x30, 4), std::string("CD\0\0", 4));
}

TEST_F(DriverTest, GroupsSharingABlockDoNotWriteOverEachOther) {
  Rig s;
  s.Group("A", {{0x20, 6}}, {{0x01, "AB"}});
  // Block 0x20 belongs to both groups, so clearing has to be finished before the first group is
  // placed: clearing it again for B would wipe A's "AB". "CDE" takes 0x22 to 0x24, which leaves
  // one byte, so "FGH" moves on to 0x30.
  s.Group("B", {{0x20, 6}, {0x30, 4}}, {{0x02, "CDE"}, {0x03, "FGH"}});
  test::QuietUserInterface ui;
  InsertRunResult r = InsertAllGroups(s.project, test::Plugins(), ui);
  EXPECT_TRUE(r.Written);
  EXPECT_TRUE(r.AllFitted);
  const std::string out = s.folder.Read("out.bin");
  EXPECT_EQ(out.substr(1, 3), B({0x20, 0x22, 0x30})) << "B's first string follows A's, its second goes on";
  EXPECT_EQ(out.substr(0x20, 6), std::string("ABCDE\0", 6));
  EXPECT_EQ(out.substr(0x30, 4), std::string("FGH\0", 4));
}

// Groups drawing on the same blocks in random orders, with strings of random lengths and padding:
// every string placed keeps its own bytes, whichever group placed it and wherever it went.
TEST_F(DriverTest, GroupsSharingBlocksNeverOverlapOverRandomRuns) {
  // The first two blocks touch at 0x840, and the last ends at 0xA20, past the 0xA00 bytes of the
  // file, so runs that draw on it also have to grow the image.
  const std::vector<std::pair<int32_t, int32_t>> candidates = {
      {0x800, 0x40}, {0x840, 0x25}, {0x900, 0x13}, {0x880, 0x60}, {0x9F0, 0x30}};
  std::mt19937 random(5);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    Rig s;
    s.folder.Write("out.bin", std::string(0xA00, '\x77'));
    struct Placed {
      const TPointer* pointer;
      std::string text;
      int32_t multiply;
    };
    std::vector<Placed> strings;
    for (int g = 0; g < 4; ++g) {
      std::vector<std::pair<int32_t, int32_t>> blocks = candidates;
      std::shuffle(blocks.begin(), blocks.end(), random);
      // Shuffling and then cutting the list gives each group a random choice of blocks in a random
      // order, with at least one block.
      blocks.resize(std::uniform_int_distribution<size_t>(1, blocks.size())(random));
      std::vector<std::pair<int32_t, std::string>> pointers;
      for (int k = 0; k < 12; ++k) {
        // Distinct texts, so that no string is shared.
        std::string text = std::to_string(g) + "-" + std::to_string(k);
        text.append(std::uniform_int_distribution<size_t>(0, 8)(random), static_cast<char>('a' + k % 26));
        // Each group has 64 bytes of its own for pointers. The last pointer of all stands at 2 *
        // (3 * 32 + 11) = 214, far below the first block at 0x800, so pointers and strings cannot
        // meet.
        pointers.emplace_back(2 * (g * 32 + k), text);
      }
      TGroup& group = s.Group(std::to_string(g).c_str(), blocks, pointers);
      TPointerTable& list = *group.PointerTables.First();
      // The strings lie at 0x800 and above, which one byte cannot address.
      list.PointerSize = 2;
      list.Multiply = std::uniform_int_distribution<int32_t>(1, 3)(random);
      size_t k = 0;
      // The pointer's address is kept now and read after the run, when StringOffset has been
      // filled in. Groups added later must therefore leave the pointers already made where they
      // are.
      for (const TPointer& p : list.Pointers) strings.push_back({&p, pointers[k++].second, list.Multiply});
    }
    test::QuietUserInterface ui;
    const InsertRunResult r = InsertAllGroups(s.project, test::Plugins(), ui);
    ASSERT_TRUE(r.Written) << r.WriteError;
    const std::string out = s.folder.Read("out.bin");
    std::vector<std::pair<int32_t, int32_t>> rooms;  // [start, end) of every string placed
    for (const Placed& p : strings) {
      const int32_t at = p.pointer->StringOffset;
      // A negative offset marks a string that found no room; it has no bytes to check.
      if (at < 0) continue;
      ASSERT_LE(static_cast<size_t>(at) + p.text.size(), out.size());
      EXPECT_EQ(out.substr(static_cast<size_t>(at), p.text.size()), p.text);
      const int32_t length = std::max<int32_t>(static_cast<int32_t>(p.text.size()), 1);
      // The room is the padded length: 5 bytes with a multiply of 3 take 6. An empty text counts
      // as one byte before the padding.
      rooms.emplace_back(at, at + (length + p.multiply - 1) / p.multiply * p.multiply);
    }
    // Without this the test would pass even if nothing was placed. There are 4 * 12 = 48 strings,
    // so more than 16 must have found a place.
    EXPECT_GT(rooms.size(), strings.size() / 3) << "most strings have room";
    std::sort(rooms.begin(), rooms.end());
    // After sorting by start it is enough to compare neighbours: if any two rooms overlapped, some
    // neighbouring pair would too.
    for (size_t k = 1; k < rooms.size(); ++k) EXPECT_LE(rooms[k - 1].second, rooms[k].first);
  }
}

TEST_F(DriverTest, GroupWithoutItsPluginIsToldAndCounted) {
  Rig s;
  s.Group("A", {{0x20, 4}}, {{0x01, "AB"}});
  TGroup& b = s.Group("B", {{0x30, 4}}, {{0x02, "CD"}});
  b.Library = "Missing.mvm";
  test::ScriptedUserInterface ui;
  InsertRunResult r = InsertAllGroups(s.project, test::Plugins(), ui);
  EXPECT_TRUE(r.Written) << "the other groups are inserted";
  // AllFitted speaks only of the groups that were run. The skipped one is told through
  // GroupsWithoutPlugin, and that is what makes Complete false.
  EXPECT_TRUE(r.AllFitted);
  EXPECT_EQ(r.GroupsWithoutPlugin, std::vector<std::string>{"B"});
  EXPECT_FALSE(r.Complete());
  EXPECT_EQ(ui.events.back(), "GroupPluginMissing B Missing.mvm");
  const std::string out = s.folder.Read("out.bin");
  // B's pointer at byte 2 keeps its old 0x77, since no string was placed for it.
  EXPECT_EQ(out.substr(1, 2), B({0x20, 0x77}));
  EXPECT_EQ(out.substr(0x30, 4), std::string(4, '\0')) << "B's block is cleared with the others";
}

TEST_F(DriverTest, NoGroupWithItsPluginWritesNothing) {
  Rig s;
  s.folder.Write("out.bin", "old");
  s.Group("A", {{0x20, 4}}, {{0x01, "AB"}}).Library = "";
  s.Group("B", {{0x30, 4}}, {{0x02, "CD"}}).Library = "Missing.mvm";
  test::ScriptedUserInterface ui;
  InsertRunResult r = InsertAllGroups(s.project, test::Plugins(), ui);
  EXPECT_FALSE(r.Ran);
  EXPECT_FALSE(r.Written);
  EXPECT_EQ(r.GroupsWithoutPlugin, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(ui.events,
            (std::vector<std::string>{"GroupPluginMissing A ", "GroupPluginMissing B Missing.mvm"}));
  // Unlike the run with one group left, a run with none does not even clear the blocks: the three
  // bytes of the file stay as they were.
  EXPECT_EQ(s.folder.Read("out.bin"), "old");
  test::ScriptedUserInterface one;
  // The run for a single group keeps the same rule: a missing plug-in is told and the file is left
  // alone.
  r = InsertCurrentGroup(s.project, *s.project.Groups.First(), test::Plugins(), one);
  EXPECT_FALSE(r.Ran);
  EXPECT_EQ(one.events, std::vector<std::string>{"GroupPluginMissing A "});
  EXPECT_EQ(s.folder.Read("out.bin"), "old");
}

TEST_F(DriverTest, ListsWhoseStringsWereNotCutForWantOfAnEndCodeAreNoted) {
  Rig s;
  TTable& noEnds = *AddTable(s.project);
  // This table knows one letter and has no end code, so a string read through it has no end to be
  // cut at.
  AddChar(noEnds, "A", u"A");
  UpdateLengths(noEnds);
  TGroup& group = s.Group("G", {{0x20, 8}}, {{0x01, "AB"}, {0x02, "CD"}});
  TPointerTable& list = *group.PointerTables.First();
  list.Name = u"Меню";
  for (TPointer& p : list.Pointers) p.InputTable = &noEnds;
  list.Pointers.At(1)->Strings.reset();  // what loading leaves when nothing could be cut
  test::QuietUserInterface ui;
  InsertRunResult r = InsertAllGroups(s.project, test::Plugins(), ui);
  EXPECT_TRUE(r.Written);
  EXPECT_TRUE(r.AllFitted);
  // Both pointers of the list read through that table, yet the list is named once.
  EXPECT_EQ(r.ListsWithoutEndCode, std::vector<Wide>{u"Меню"});
  // The run wrote the file and fitted the strings, but a noted list still means that the result is
  // not complete.
  EXPECT_FALSE(r.Complete());
  list.StringLength = 4;  // a fixed length needs no end code
  EXPECT_TRUE(InsertAllGroups(s.project, test::Plugins(), ui).ListsWithoutEndCode.empty());
}

// Each list is noted once when any of its pointers reads through a table without an end code,
// wherever that pointer stands among pointers whose tables have one.
TEST_F(DriverTest, AListIsNotedWhicheverOfItsPointersLacksTheEndCode) {
  struct Case {
    const char* name;
    // Per pointer: "ends" or "other" (two tables with an end code), "none" (a table without one) or
    // "null" (no input table).
    std::vector<std::string> inputs;
    // No input table at all counts as lacking the end code, as the last case shows.
    bool noted;
  };
  const std::vector<Case> cases = {
      {"every table has one", {"ends", "ends", "ends"}, false},
      {"only the last lacks it", {"ends", "ends", "ends", "none"}, true},
      {"only the first lacks it", {"none", "ends", "ends"}, true},
      {"lacking after the tables changed back and forth", {"ends", "other", "ends", "other", "none"}, true},
      {"two tables with one, back and forth", {"ends", "other", "ends", "other"}, false},
      {"no input table between others", {"ends", "ends", "null", "ends"}, true},
  };
  for (const Case& c : cases) {
    Rig s;
    TTable& noEnds = *AddTable(s.project);
    AddChar(noEnds, "A", u"A");
    UpdateLengths(noEnds);
    TTable& other = *test::AddAsciiTable(s.project);
    std::vector<std::pair<int32_t, std::string>> pointers;
    // The number of pointers follows from the case, and each gets its own byte, from 0 up. The
    // texts are equal, so one stored "A" serves the whole list and room plays no part.
    for (size_t k = 0; k < c.inputs.size(); ++k) pointers.emplace_back(static_cast<int32_t>(k), "A");
    TGroup& group = s.Group("G", {{0x20, 0x20}}, pointers);
    TPointerTable& list = *group.PointerTables.First();
    list.Name = u"Меню";
    size_t k = 0;
    // Group gives the pointers an output table only; the input table that the check looks at is
    // set here.
    for (TPointer& p : list.Pointers) {
      const std::string& input = c.inputs[k++];
      p.InputTable = input == "ends"    ? s.table
                     : input == "other" ? &other
                     : input == "none"  ? &noEnds
                                        : nullptr;
    }
    test::QuietUserInterface ui;
    const InsertRunResult r = InsertAllGroups(s.project, test::Plugins(), ui);
    EXPECT_EQ(r.ListsWithoutEndCode, c.noted ? std::vector<Wide>{u"Меню"} : std::vector<Wide>{}) << c.name;
  }
}

TEST_F(DriverTest, FailuresLeaveTheOutputAlone) {
  struct Case {
    std::string name;
    // Called once the Rig, its file and its group are ready, so each case breaks exactly one thing
    // in a project that would otherwise be inserted.
    std::function<void(Rig&)> spoil;
    bool ran;
  };
  const std::vector<Case> cases = {
      {"MissingRom", [](Rig& s) { s.project.OutputRom = s.folder.File("none.bin"); }, false},
      {"NoGroups", [](Rig& s) { s.project.Groups.Clear(); }, false},
      {"WriteFails", [](Rig&) { SetWriteFaultAfter(4); }, true},
      {"ReadFails", [](Rig&) { SetReadFaultAfter(2); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig s;
    s.folder.Write("out.bin", "old");
    // The block ends at 0x14, past the three bytes of "old", so growing or clearing the file
    // itself would show at once.
    s.Group("G", {{0x10, 4}}, {{0x01, "AB"}});
    c.spoil(s);
    test::ReportCapture reports;
    test::QuietUserInterface ui;
    InsertRunResult r = InsertAllGroups(s.project, test::Plugins(), ui);
    // The faults are set by free functions and not held by the Rig, so they are taken back here
    // before a later case or test can meet them.
    SetWriteFaultAfter(std::nullopt);
    SetReadFaultAfter(std::nullopt);
    EXPECT_EQ(r.Ran, c.ran);
    // Ran is true only for the failed write, since the ROM was loaded by then. In each case the
    // file keeps its old bytes and the image is let go.
    EXPECT_FALSE(r.Written);
    EXPECT_EQ(s.folder.Read("out.bin"), "old");
    EXPECT_TRUE(s.project.RomImage.empty());
    if (c.ran) {
      EXPECT_FALSE(r.WriteError.empty());
    }
  }
}

TEST_F(DriverTest, EmptyOutputPathNeverOverwritesTheInput) {
  Rig s;
  s.project.OutputRom.clear();
  TGroup& group = s.Group("G", {{0x10, 4}}, {{0x01, "AB"}});
  test::QuietUserInterface ui;
  InsertRunResult r = InsertCurrentGroup(s.project, group, test::Plugins(), ui);
  EXPECT_TRUE(r.Ran) << "an empty output path loads the input ROM";
  // Loading falls back to the input ROM, but writing must not do the same, or the run would
  // destroy the game it started from.
  EXPECT_FALSE(r.Written);
  EXPECT_EQ(s.folder.Read("in.bin"), std::string(0x40, '\x77'));
}

TEST(DriverPieces, BlockEndsAndClearingStayInsideTheImage) {
  TMorvaskProject project;
  TGroup& group = *AddGroup(project);
  *AddBlock(group) = {0x10, 0x20, false};
  *AddBlock(group) = {-8, 0x10, false};
  *AddBlock(group) = {0x7FFFFFF0, 0x7FFFFFF0, false};
  // The third block's start and length add up to far more than 32 bits with a sign can hold. The
  // end stops at the largest value instead of turning negative and losing to the other blocks.
  EXPECT_EQ(MaxBlockEnd(group), 0x7FFFFFFF);
  TGroup& other = *AddGroup(project);
  *AddBlock(other) = {0x40, 0x10, false};
  EXPECT_EQ(MaxBlockEnd(other), 0x50);
  project.RomImage.assign(0x20, 0x55);
  // The size is kept beside the image, so a test that sets the image by hand has to set both.
  project.RomSize = 0x20;
  // In an image of 0x20 bytes the block at -8 clears bytes 0 to 7, the one at 0x10 clears up to
  // the end, and the third lies wholly outside. Bytes 8 to 15 belong to no block and keep their
  // 0x55.
  ZeroFillBlocks(project, group);
  EXPECT_EQ(std::string(project.RomImage.begin(), project.RomImage.end()),
            std::string(8, '\0') + std::string(8, '\x55') + std::string(0x10, '\0'));
}

}  // namespace
}  // namespace mv
