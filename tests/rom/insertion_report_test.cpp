// What insertion says besides what did not fit: pointers whose value does not fit in their bytes,
// and lines longer than their list's width. Neither changes a byte of the output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rom/insertion_driver.h"
#include "rom_fixture.h"
#include "scripted_ui.h"
#include "support/text.h"

namespace mv {
namespace {

// One project over two equal files of romSize bytes. Tests that place strings past 0xFF, where a
// 1-byte pointer no longer reaches, ask for larger files than the default.
struct Rig {
  test::TempFolder folder;
  TMorvaskProject project;
  TTable* table = nullptr;

  explicit Rig(size_t romSize = 0x40) {
    project.InputRom = folder.File("in.bin");
    project.OutputRom = folder.File("out.bin");
    project.Saved = true;
    table = test::AddAsciiTable(project);
    folder.Write("in.bin", std::string(romSize, '\x77'));
    folder.Write("out.bin", std::string(romSize, '\x77'));
  }

  // A group "G" with one list "L" of 1-byte pointers at 0, 1, 2, ..., one string each.
  TGroup& Group(int32_t blockStart, int32_t blockLength, const std::vector<std::u16string>& texts) {
    TGroup& group = *AddGroup(project);
    group.Name = "G";
    group.Library = "Standard.mvm";
    *AddBlock(group) = {blockStart, blockLength, false};
    TPointerTable& list = *AddPointerTable(group);
    list.Name = u"L";
    list.PointerSize = 1;
    int32_t position = 0;
    for (const std::u16string& text : texts) {
      TPointer& p = *AddPointer(list);
      // The position equals the pointer's index in the list, so the numbers in the expected events
      // can be read as either.
      p.Position = position++;
      p.OutputTable = table;
      p.Strings.emplace();
      p.Strings->Add()->Translation = text;
    }
    return group;
  }
};

// Without the plug-in no string would be placed, so SetUp fails the test before its body runs.
class InsertionReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::HavePlugin("Standard.mvm"))
        << "Standard.mvm not loaded from " << test::PluginProgramFolder() << "Lib/";
  }
};

// Picks out one kind of event and keeps the order, so a test need not spell out the group, list
// and step events around it.
std::vector<std::string> EventsStartingWith(const std::vector<std::string>& events,
                                            const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& e : events)
    if (e.starts_with(prefix)) found.push_back(e);
  return found;
}

TEST_F(InsertionReportTest, PointersThatCannotHoldTheirValueAreNamedAndWrittenAsBefore) {
  Rig s(0x200);
  // "/00" stands for one zero byte, so each text takes two. The first fills 0xFE and 0xFF, and the
  // second starts at 0x100, just past what a byte can hold.
  TGroup& group = s.Group(0xFE, 0x10, {u"A/00", u"B/00"});
  test::ScriptedUserInterface ui;
  const InsertRunResult r = InsertCurrentGroup(s.project, group, test::Plugins(), ui);
  ASSERT_TRUE(r.Written) << r.WriteError;
  // Both strings found room. An overflowing pointer is counted apart and does not make AllFitted
  // false.
  EXPECT_TRUE(r.AllFitted);
  EXPECT_EQ(r.PointerOverflows, 1);
  // "A\0" at FE fits one byte; "B\0" at 100 does not: its low byte 00 is written, and the game reads 0.
  EXPECT_EQ(EventsStartingWith(ui.events, "Pointer"),
            std::vector<std::string>{"PointerOverflow G L 1 1 256 256 0"});
  EXPECT_EQ(ui.events.back(), "PointerOverflow G L 1 1 256 256 0") << "told after the group's run";
  const std::string out = s.folder.Read("out.bin");
  EXPECT_EQ(out.substr(0, 2), test::B({0xFE, 0x00}));
  EXPECT_EQ(out.substr(0xFE, 4), std::string("A\0B\0", 4));
}

TEST_F(InsertionReportTest, OnlyTheFirstOverflowsOfAListAreToldOneByOne) {
  Rig s(0x300);
  // Eleven different strings, one byte each after the first two-byte one, all past 0xFF.
  std::vector<std::u16string> texts = {u"AB"};
  // The letters C to L make ten strings, eleven with "AB". They differ from each other, so none is
  // shared and each pointer has its own address.
  for (char c = 'C'; c < 'M'; ++c) texts.push_back(AsciiToUtf16(std::string(1, c)));
  TGroup& group = s.Group(0x100, 0x40, texts);
  test::ScriptedUserInterface ui;
  const InsertRunResult r = InsertCurrentGroup(s.project, group, test::Plugins(), ui);
  EXPECT_EQ(r.PointerOverflows, 11);
  const std::vector<std::string> told = EventsStartingWith(ui.events, "Pointer");
  // Eight overflows are told singly, and a ninth event gives the number of the rest: 11 - 8 = 3.
  ASSERT_EQ(told.size(), 9u);
  EXPECT_EQ(told[0], "PointerOverflow G L 0 1 256 256 0");
  // "AB" takes two bytes, so the pointer at 7 gets 0x100 + 2 + 6 = 0x108, which is 264. Its low
  // byte, 8, is what the game will read.
  EXPECT_EQ(told[7], "PointerOverflow G L 7 1 264 264 8");
  EXPECT_EQ(told[8], "PointerOverflowsMore G L 3");
}

TEST_F(InsertionReportTest, TheWorkspaceWordingGoesToThePane) {
  Rig s(0x200);
  TGroup& group = s.Group(0x100, 0x10, {u"A"});
  // The capture has to exist before the run, since the report is made while the group is inserted.
  test::ReportCapture reports;
  test::QuietUserInterface ui;
  InsertCurrentGroup(s.project, group, test::Plugins(), ui);
  ASSERT_EQ(reports.reports().size(), 1u);
  const test::ReportRecord& report = reports.reports()[0];
  EXPECT_EQ(report.kind, ReportKind::Error);
  EXPECT_EQ(report.source, "G");
  EXPECT_TRUE(report.toPane);
  // Addresses and values are worded in hexadecimal: the 100 here is the 256 of the event.
  EXPECT_EQ(report.text,
            u"Список \"L\": 1-байтовый пойнтер по адресу 0 не вмещает значение 100: вместо строки по адресу "
            u"100 игра прочтёт адрес 0.");
}

TEST_F(InsertionReportTest, LinesPastTheWidthAreListedAfterTheGroupAndChangeNothing) {
  // Both "/FE" and the line break end a line. The second text has lines of 6 and 2, the third of 2
  // and 6, so a width of 5 catches one line in each.
  const std::vector<std::u16string> texts = {u"ABC", u"ABCDEF/FEXY", u"OK\r\nLONGER"};
  std::string withoutWidths;
  {
    Rig s;
    TGroup& group = s.Group(0x20, 0x20, texts);
    test::ScriptedUserInterface ui;
    InsertCurrentGroup(s.project, group, test::Plugins(), ui);
    EXPECT_TRUE(EventsStartingWith(ui.events, "LongLine").empty());
    // The bytes of a run without widths are kept to show later that the check itself alters
    // nothing.
    withoutWidths = s.folder.Read("out.bin");
  }
  Rig s;
  TGroup& group = s.Group(0x20, 0x20, texts);
  LineWidths widths;
  widths.byTable[{"G", u"L"}] = 5;
  // A width is looked up by group and list name together. If the list name alone decided, this
  // width of 1 would catch nearly every line.
  widths.byTable[{"Other", u"L"}] = 1;
  test::ScriptedUserInterface ui;
  const InsertRunResult r = InsertCurrentGroup(s.project, group, test::Plugins(), ui, &widths);
  EXPECT_TRUE(r.AllFitted);
  EXPECT_EQ(r.LongLines, 2);
  ASSERT_GE(ui.events.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(ui.events.end() - 2, ui.events.end()),
            (std::vector<std::string>{"LongLine G L 2 1 0 6 5 ABCDEF", "LongLine G L 3 2 1 6 5 LONGER"}))
      << "in list order, after the group's run, with the string counted from 1 and the line from 0";
  EXPECT_EQ(s.folder.Read("out.bin"), withoutWidths);
}

TEST_F(InsertionReportTest, AllGroupsRunChecksEveryListWithAWidth) {
  Rig s;
  s.Group(0x20, 0x10, {u"ABCDEF"});
  TGroup& second = s.Group(0x30, 0x10, {u"GHIJKL"});
  second.Name = "H";
  // Each group numbers its pointers from 0, so without this the pointer of H would be written over
  // that of G.
  second.PointerTables.First()->Pointers.First()->Position = 5;
  LineWidths widths;
  // Only H has a width, so the six letters in G go unchecked and the count stays at 1.
  widths.byTable[{"H", u"L"}] = 3;
  test::ScriptedUserInterface ui;
  const InsertRunResult r = InsertAllGroups(s.project, test::Plugins(), ui, {}, &widths);
  EXPECT_EQ(r.LongLines, 1);
  EXPECT_EQ(EventsStartingWith(ui.events, "LongLine"),
            std::vector<std::string>{"LongLine H L 1 5 0 6 3 GHIJKL"});
}

TEST_F(InsertionReportTest, AStringWithoutOutputTableGoesInAsItWasAndIsNotChecked) {
  Rig s;
  TGroup& group = s.Group(0x20, 0x10, {u"ABCDEF"});
  TPointer& p = *group.PointerTables.First()->Pointers.First();
  p.OutputTable = nullptr;
  // Without an output table the translation cannot be encoded, and these bytes go in instead. The
  // translation has six letters against a width of 2, so checking it by mistake would give a count
  // of 1.
  p.Strings->First()->Original = "XY";
  LineWidths widths;
  widths.byTable[{"G", u"L"}] = 2;
  test::ScriptedUserInterface ui;
  EXPECT_EQ(InsertCurrentGroup(s.project, group, test::Plugins(), ui, &widths).LongLines, 0);
}

TEST_F(InsertionReportTest, TheWorkspaceWordingOfALongLine) {
  Rig s;
  TGroup& group = s.Group(0x20, 0x20, {u"ABCDEFG"});
  LineWidths widths;
  widths.byTable[{"G", u"L"}] = 4;
  test::ReportCapture reports;
  test::QuietUserInterface ui;
  InsertCurrentGroup(s.project, group, test::Plugins(), ui, &widths);
  ASSERT_EQ(reports.reports().size(), 1u);
  const test::ReportRecord& report = reports.reports()[0];
  // A long line is only a warning, while a pointer that cannot hold its value is reported as an
  // error.
  EXPECT_EQ(report.kind, ReportKind::Warning);
  EXPECT_EQ(report.source, "G");
  EXPECT_TRUE(report.toPane);
  // The seven letters form one line, number 0, of string 1: strings are counted from 1 and lines
  // from 0.
  EXPECT_EQ(report.text,
            u"Список \"L\", строка 1 (пойнтер по адресу 0), линия 0: длина 7 при ширине 4: \"ABCDEFG\"");
}

}  // namespace
}  // namespace mv
