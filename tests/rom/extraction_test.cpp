/*
 * Runs pointer and text extraction on small ROM images built byte by byte, then checks positions,
 * strings, captured variables, the Saved flag and reports. Each test sets up a Game, whose bytes
 * reach the code under test only after Save writes them to disk. Adding, importing and reloading
 * then read that file and split the text with the plug-in named by the group's Library. Three
 * parameterized or shared fixtures make sure the needed plug-ins are loaded before a test body
 * relies on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rom/extraction.h"
#include "rom_fixture.h"
#include "scripted_ui.h"
#include "support/text.h"

namespace mv {
namespace {

using test::B;

// One project with one group and one pointer table. The raw pointers refer to objects made through
// project, so they are valid only while this Game lives.
struct Game {
  test::TempFolder folder;
  TMorvaskProject project;
  TTable* table = nullptr;
  TGroup* group = nullptr;
  TPointerTable* list = nullptr;
  std::string rom;

  // The image starts as zeros, so a pointer the test does not set reads as 0. Saved starts true so
  // that a test can see an action clear it.
  explicit Game(size_t romSize, const char* library = "Standard.mvm") : rom(romSize, '\0') {
    project.Saved = true;
    project.InputRom = folder.File("game.bin");
    table = test::AddAsciiTable(project);
    group = AddGroup(project);
    group->Library = library;
    list = AddPointerTable(*group);
    list->InputTable = table;
    list->OutputTable = table;
    list->PointerSize = 2;
  }

  // Overwrites in place. The bytes must fit before the end, otherwise replace would lengthen the
  // image and upset the tests that depend on its size.
  void Put(size_t at, std::string_view bytes) { rom.replace(at, bytes.size(), bytes); }
  // Low byte first: 0x0200 is stored as 00 02.
  void Put16(size_t at, int value) { Put(at, B({value & 0xFF, (value >> 8) & 0xFF})); }
  void Save() { folder.Write("game.bin", rom); }

  // Saves the image first, then answers the address dialog with a fixed range; both ends are
  // inclusive.
  bool Add(int32_t first, int32_t last) {
    Save();
    return AddPointerBlock(project, *group, *list, test::Plugins(), [&](const AddressDialogTexts&) {
      return AddressRange{first, last};
    });
  }

  // Gives list order, which is the order of adding and not of address.
  std::vector<int32_t> Positions() const {
    std::vector<int32_t> out;
    for (const TPointer& p : list->Pointers) out.push_back(p.Position);
    return out;
  }
};

// A failed ASSERT in SetUp keeps the test body from running, and the fixtures derived from this
// one inherit the check.
class ExtractionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A missing module is a wrong module folder, never a reason to pass unseen.
    for (const char* name : {"Standard.mvm", "TwinLength.mvm"})
      ASSERT_TRUE(test::HavePlugin(name))
          << name << " not loaded from " << test::PluginProgramFolder() << "Lib/";
  }
};

TEST_F(ExtractionTest, AddsContiguousPointersWithTheirStrings) {
  Game g(0x300);
  g.list->Interval = 2;
  // Each record is a 2-byte pointer followed by Interval = 2 bytes of variables, so positions are
  // 4 apart. The third sits at 0x108, points to 0x220 and carries A2 B2.
  for (int i = 0; i < 4; ++i) {
    g.Put16(0x100 + 4 * i, 0x200 + 0x10 * i);
    g.Put(0x102 + 4 * i, B({0xA0 + i, 0xB0 + i}));
    g.Put(0x200 + 0x10 * i, std::string("S") + char('0' + i) + '\0');
  }
  test::ReportCapture reports;
  ASSERT_TRUE(g.Add(0x100, 0x10F));
  EXPECT_EQ(g.Positions(), (std::vector<int32_t>{0x100, 0x104, 0x108, 0x10C}));
  const TPointer& third = *g.list->Pointers.At(2);
  EXPECT_EQ(third.StringOffset, 0x220);
  EXPECT_EQ(third.Reference, 0);
  EXPECT_EQ(third.InputTable, g.table);
  EXPECT_EQ(third.Variables, B({0xA2, 0xB2}));
  ASSERT_EQ(third.Strings->Count(), 1);
  // The end code stays part of Original and shows as /00 in the translation.
  EXPECT_EQ(third.Strings->First()->Original, std::string("S2\0", 3));
  EXPECT_EQ(third.Strings->First()->Translation, u"S2/00");
  EXPECT_FALSE(g.project.Saved);
  EXPECT_EQ(g.list->CurrentString, 0);
  EXPECT_TRUE(g.project.RomImage.empty()) << "the image is freed";
  EXPECT_TRUE(reports.reports().empty());
}

TEST_F(ExtractionTest, ExistingPositionsAreReportedOnceAndSkipped) {
  Game g(0x300);
  // The range yields 0x100, 0x102 and 0x104. The middle one exists already and keeps its place at
  // the front of the list, while the new ones follow it.
  AddPointer(*g.list)->Position = 0x102;
  test::ReportCapture reports;
  ASSERT_TRUE(g.Add(0x100, 0x105));
  EXPECT_EQ(g.Positions(), (std::vector<int32_t>{0x102, 0x100, 0x104}));
  ASSERT_EQ(reports.reports().size(), 1u);
  EXPECT_EQ(reports.reports()[0].kind, ReportKind::Notice);
  EXPECT_EQ(reports.reports()[0].text, u"Пойнтер по адресу 102 уже существует.");
}

TEST_F(ExtractionTest, CancelledDialogChangesNothing) {
  Game g(0x300);
  g.Save();
  // An empty optional is how the dialog callback says it was cancelled.
  EXPECT_FALSE(AddPointerBlock(g.project, *g.group, *g.list, test::Plugins(),
                               [](const AddressDialogTexts&) { return std::optional<AddressRange>(); }));
  EXPECT_TRUE(g.list->Pointers.Empty());
  EXPECT_TRUE(g.project.Saved);
}

TEST_F(ExtractionTest, PointerToPointerKeepsTheOuterTarget) {
  Game g(0x300);
  g.list->PtrToPtr = true;
  // 0x100 leads to 0x180, which leads to the text at 0x200. StringOffset keeps the first target,
  // 0x180, while the string is read from the second.
  g.Put16(0x100, 0x180);
  g.Put16(0x180, 0x200);
  g.Put(0x200, std::string("HI\0", 3));
  ASSERT_TRUE(g.Add(0x100, 0x100));
  const TPointer& p = *g.list->Pointers.First();
  EXPECT_EQ(p.StringOffset, 0x180);
  EXPECT_EQ(p.Strings->First()->Original, std::string("HI\0", 3));
}

TEST_F(ExtractionTest, SplitPointersStepByOne) {
  Game g(0x300);
  g.list->PunType = true;
  g.list->Interval = 0x10;
  // The low bytes lie together and the high bytes Interval further on: 0x100 and 0x110 give
  // 0x0200, 0x101 and 0x111 give 0x0210. Interval is the distance between the planes here, so no
  // variables are captured.
  g.Put(0x100, B({0x00, 0x10}));
  g.Put(0x110, B({0x02, 0x02}));
  g.Put(0x200, std::string("A\0", 2));
  g.Put(0x210, std::string("B\0", 2));
  ASSERT_TRUE(g.Add(0x100, 0x101));
  ASSERT_EQ(g.Positions(), (std::vector<int32_t>{0x100, 0x101}));
  EXPECT_EQ(g.list->Pointers.At(1)->StringOffset, 0x210);
  EXPECT_EQ(g.list->Pointers.At(1)->Strings->First()->Translation, u"B/00");
  EXPECT_TRUE(g.list->Pointers.At(1)->Variables.empty());
}

TEST_F(ExtractionTest, TextBlocksOfVariableLengthStepByPaddedSizes) {
  Game g(0x40);
  g.list->PointerSize = 0;
  g.list->Multiply = 2;
  // With PointerSize 0 the block is the text itself. "ABCD" and its end code take 5 bytes, padded
  // to 6 by Multiply 2, so the next string starts at 0x16.
  g.Put(0x10, std::string("ABCD\0\0XY\0", 9));
  ASSERT_TRUE(g.Add(0x10, 0x17));
  EXPECT_EQ(g.Positions(), (std::vector<int32_t>{0x10, 0x16}));
  EXPECT_EQ(g.list->Pointers.At(1)->StringOffset, 0x16);
  EXPECT_EQ(g.list->Pointers.At(1)->Reference, 0);
  EXPECT_EQ(g.list->Pointers.At(1)->Strings->First()->Translation, u"XY/00");
}

// Text blocks of variable length: adding steps by the plug-in's consumed size (NeedEnd for method 8)
// padded to Multiply; importing steps by the bytes of each item, unpadded.
struct TextStepCase {
  std::string name;
  const char* library;
  int32_t multiply;
  bool import;
  std::vector<int32_t> positions;
};

// WithParamInterface adds only the parameter; the gtest base class already comes from
// ExtractionTest, and TestWithParam would bring in a second one.
class TextStepTest : public ExtractionTest, public ::testing::WithParamInterface<TextStepCase> {};

TEST_P(TextStepTest, StepsThroughTheBlock) {
  const TextStepCase& c = GetParam();
  // SetUp does not look for NULL.mvm, so the plug-in of each case is checked here.
  ASSERT_TRUE(test::HavePlugin(c.library)) << c.library << " not loaded";
  Game g(0x40, c.library);
  g.list->PointerSize = 0;
  g.list->Multiply = c.multiply;
  g.Put(0x10, std::string("ABCD\0\0XY\0", 9));
  if (c.import) {
    g.Save();
    g.folder.Write("ranges.txt", "10-17\n");
    // No answers are scripted, because the import gets its path as an argument.
    test::ScriptedUserInterface ui;
    ASSERT_TRUE(
        ImportPointers(g.project, *g.group, *g.list, test::Plugins(), ui, g.folder.File("ranges.txt")));
  } else {
    ASSERT_TRUE(g.Add(0x10, 0x17));
  }
  EXPECT_EQ(g.Positions(), c.positions);
}

// Over the same bytes, Standard.mvm steps 5 on import (0x10 to 0x15) and then 1 for the lone end
// code, but 6 when adding. NULL.mvm steps 1 when adding, which Multiply 4 turns into 4; on import
// it steps 4, 1 and 1, and Multiply has no effect.
const std::vector<TextStepCase> kTextStepCases = {
    {"AddPadsToMultiply", "Standard.mvm", 2, false, {0x10, 0x16}},
    {"ImportDoesNotPad", "Standard.mvm", 2, true, {0x10, 0x15, 0x16}},
    {"AddOfMethod8StepsByNeedEnd", "NULL.mvm", 1, false, {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17}},
    {"AddOfMethod8PadsNeedEnd", "NULL.mvm", 4, false, {0x10, 0x14}},
    {"ImportOfMethod8StepsByItemBytes", "NULL.mvm", 4, true, {0x10, 0x14, 0x15, 0x16}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TextStepTest, ::testing::ValuesIn(kTextStepCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(ExtractionTest, TwoItemsAdvanceByBothSizes) {
  Game g(0x40, "TwinLength.mvm");
  g.list->PointerSize = 0;
  g.list->Multiply = 2;
  // Two strings, each after its length byte. The texts are 2 and 1 bytes long, and with padding to
  // Multiply 2 the next position is 0x14, although the records with their length bytes fill 5
  // bytes.
  g.Put(0x10, B({2, 'A', 'B', 1, 'C'}));
  ASSERT_TRUE(g.Add(0x10, 0x14));
  EXPECT_EQ(g.Positions(), (std::vector<int32_t>{0x10, 0x14}));
  EXPECT_EQ(g.list->Pointers.First()->Strings->Count(), 2);
}

TEST_F(ExtractionTest, FixedLengthTextBlocksReportDuplicates) {
  Game g(0x40);
  g.list->PointerSize = 0;
  g.list->StringLength = 4;
  g.list->Interval = 1;
  // The step is StringLength + Interval = 5, giving 0x10, 0x15 and 0x1A. The string already at
  // 0x15 is reported, and stepping goes on past it.
  g.Put(0x10, "ABCD.EFGH.IJKL");
  AddPointer(*g.list)->Position = 0x15;
  test::ReportCapture reports;
  ASSERT_TRUE(g.Add(0x10, 0x1A));
  EXPECT_EQ(g.Positions(), (std::vector<int32_t>{0x15, 0x10, 0x1A}));
  EXPECT_EQ(g.list->Pointers.At(2)->Strings->First()->Original, "IJKL");
  ASSERT_EQ(reports.reports().size(), 1u);
  EXPECT_EQ(reports.reports()[0].text, u"Строка по адресу 15 уже существует.");
}

TEST_F(ExtractionTest, NothingIsReadOutsideTheImage) {
  Game g(0x108);
  g.Put16(0x100, 0x7FFF);  // a target beyond the image still makes a pointer, without strings
  test::ReportCapture reports;
  // The range runs to 0x1FF but the image ends at 0x108, so the last whole pointer is at 0x106.
  ASSERT_TRUE(g.Add(0x100, 0x1FF));
  EXPECT_EQ(g.Positions(), (std::vector<int32_t>{0x100, 0x102, 0x104, 0x106}));
  EXPECT_EQ(g.list->Pointers.First()->Strings->Count(), 0);
  ASSERT_EQ(reports.reports().size(), 1u);
  EXPECT_EQ(reports.reports()[0].kind, ReportKind::Warning);

  // An inner pointer that would straddle the image end: that position is skipped.
  Game h(0x108);
  h.list->PtrToPtr = true;
  // The inner pointer at 0x107 would need byte 0x108, one past the end. The one at 0x104 is whole
  // and leads to 0x106.
  h.Put16(0x100, 0x107);
  h.Put16(0x102, 0x104);
  h.Put16(0x104, 0x106);
  ASSERT_TRUE(h.Add(0x100, 0x103));
  EXPECT_EQ(h.Positions(), (std::vector<int32_t>{0x102}));

  // Split planes beyond the end.
  Game s(0x108);
  s.list->PunType = true;
  // For position 0x100 the high byte is at 0x107, the last byte of the image; for 0x101 it would
  // be at 0x108, so that position and the later ones are dropped.
  s.list->Interval = 7;
  ASSERT_TRUE(s.Add(0x100, 0x107));
  EXPECT_EQ(s.Positions(), (std::vector<int32_t>{0x100}));
}

TEST_F(ExtractionTest, ImportsRangesAndSkipsExistingSilently) {
  Game g(0x300);
  g.Save();
  // The first line gives eight positions, the second one, and the unreadable third is skipped
  // without a report.
  g.folder.Write("ranges.txt", "100-10F\r\n200\r\nzz\r\n");
  test::ScriptedUserInterface ui({test::OpenFile(g.folder.File("ranges.txt"))});
  test::ReportCapture reports;
  ASSERT_TRUE(ImportPointers(g.project, *g.group, *g.list, test::Plugins(), ui));
  EXPECT_EQ(g.Positions(),
            (std::vector<int32_t>{0x100, 0x102, 0x104, 0x106, 0x108, 0x10A, 0x10C, 0x10E, 0x200}));
  // The path is passed directly this time, so the single scripted answer is enough for both
  // imports. Unlike adding, importing over existing positions reports nothing.
  ASSERT_TRUE(ImportPointers(g.project, *g.group, *g.list, test::Plugins(), ui, g.folder.File("ranges.txt")));
  EXPECT_EQ(g.list->Pointers.Count(), 9);
  EXPECT_TRUE(reports.reports().empty());
  EXPECT_TRUE(ui.ScriptDone());
}

TEST_F(ExtractionTest, ImportSkipsNegativePositionsAndUsesTheLineAsBase) {
  Game g(0x20);
  g.list->AutoStart = true;
  g.Put16(4, 0x0C);
  g.Save();
  // FFFFFFF0 reads as -16, so stepping by 2 passes eight negative positions before it reaches 0.
  g.folder.Write("ranges.txt", "FFFFFFF0-8\n");
  test::ScriptedUserInterface ui;
  test::ReportCapture reports;
  ASSERT_TRUE(ImportPointers(g.project, *g.group, *g.list, test::Plugins(), ui, g.folder.File("ranges.txt")));
  EXPECT_EQ(g.Positions(), (std::vector<int32_t>{0, 2, 4, 6, 8}));
  // With AutoStart the first address of the line is the base, even when negative: 0x0C + (-16) =
  // -4. All five targets fall before the image, yet the import makes a single report.
  EXPECT_EQ(g.list->Pointers.At(2)->Reference, -16);
  EXPECT_EQ(g.list->Pointers.At(2)->StringOffset, 0x0C - 16);
  EXPECT_EQ(reports.reports().size(), 1u);
}

TEST_F(ExtractionTest, ImportOfAnUnreadableFileIsReported) {
  Game g(0x20);
  g.Save();
  test::ScriptedUserInterface ui;
  test::ReportCapture reports;
  EXPECT_FALSE(ImportPointers(g.project, *g.group, *g.list, test::Plugins(), ui, g.folder.File("none.txt")));
  ASSERT_EQ(reports.reports().size(), 1u);
  EXPECT_EQ(reports.reports()[0].text,
            u"Не удалось загрузить файл \"" + Utf8ToUtf16(g.folder.File("none.txt")) + u"\".");
  // A cancelled file dialog returns false, just like an unreadable file.
  test::ScriptedUserInterface cancel({test::OpenFile(std::nullopt)});
  EXPECT_FALSE(ImportPointers(g.project, *g.group, *g.list, test::Plugins(), cancel));
}

// spoil changes an otherwise valid Game, so the message can be traced to that change.
struct PreconditionCase {
  std::string name;
  std::function<void(Game&)> spoil;
  std::u16string message;  // empty: the action goes ahead
};

class PreconditionTest : public ExtractionTest, public ::testing::WithParamInterface<PreconditionCase> {};

TEST_P(PreconditionTest, ReportsTheFirstFailure) {
  Game g(0x300);
  g.Save();
  GetParam().spoil(g);
  test::ReportCapture reports;
  bool asked = false;
  AddPointerBlock(g.project, *g.group, *g.list, test::Plugins(), [&](const AddressDialogTexts&) {
    asked = true;
    return std::optional<AddressRange>();
  });
  // The dialog must open exactly when no message is expected: every precondition is tested before
  // the user is asked for anything.
  EXPECT_EQ(asked, GetParam().message.empty());
  if (GetParam().message.empty()) return;
  ASSERT_EQ(reports.reports().size(), 1u);
  EXPECT_EQ(reports.reports()[0].kind, ReportKind::Error);
  EXPECT_EQ(reports.reports()[0].text, GetParam().message);
}

// Library names match by exact case, so "standard.mvm" is not found. End codes are required only
// when the string length is open and the plug-in relies on them; a fixed StringLength or
// TwinLength.mvm, which reads lengths from the data, lifts the demand.
const std::vector<PreconditionCase> kPreconditionCases = {
    {"MissingRom", [](Game& g) { g.project.InputRom = "/nonexistent/game.bin"; },
     u"Файл \"/nonexistent/game.bin\" не найден."},
    {"NoInputTable", [](Game& g) { g.list->InputTable = nullptr; }, u"Таблица не указана."},
    {"PluginNotLoaded", [](Game& g) { g.group->Library = "standard.mvm"; },
     u"Библиотека \"standard.mvm\" не найдена."},
    {"NoEndCodes",
     [](Game& g) {
       g.table->Ends.Clear();
       UpdateLengths(*g.table);
     },
     u"В таблице \"Ascii\" нет символа окончания строки."},
    {"FixedLengthNeedsNoEndCodes",
     [](Game& g) {
       g.table->Ends.Clear();
       UpdateLengths(*g.table);
       g.list->StringLength = 4;
     },
     u""},
    {"PluginWithoutEndNeed",
     [](Game& g) {
       g.table->Ends.Clear();
       UpdateLengths(*g.table);
       g.group->Library = "TwinLength.mvm";
     },
     u""},
};

INSTANTIATE_TEST_SUITE_P(Cases, PreconditionTest, ::testing::ValuesIn(kPreconditionCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(ExtractionTest, ReturnOriginalTextDecodesOrWritesHex) {
  Game g(0x10);
  TPointer& with = *AddPointer(*g.list);
  with.InputTable = g.table;
  with.Strings.emplace();
  *with.Strings->Add() = {"AB", u"changed"};
  TPointer& without = *AddPointer(*g.list);
  without.Strings.emplace();
  *without.Strings->Add() = {std::string("A\0", 2), u"changed"};
  // Null in place of a table still reaches the pointers of the group. The first has an input table
  // and is decoded; the second has none, so each byte is written as a slash and two hex digits.
  ReturnOriginalText(g.project, *g.group, nullptr);
  EXPECT_EQ(with.Strings->First()->Translation, u"AB");
  EXPECT_EQ(without.Strings->First()->Translation, u"/41/00");
}

TEST_F(ExtractionTest, ReloadKeepsTranslationsOfStringsThatStillExist) {
  Game g(0x40, "TwinLength.mvm");
  g.list->PointerSize = 0;
  g.Put(0x10, B({2, 'A', 'B', 1, 'C'}));
  g.Save();
  TPointer& p = *AddPointer(*g.list);
  p.Position = 0x10;
  p.StringOffset = 0x10;
  p.InputTable = g.table;
  p.Strings.emplace();
  *p.Strings->Add() = {"XY", u"Перевод"};
  TPointer& untouched = *AddPointer(*g.list);  // no input table: left alone
  untouched.Position = 0x20;
  // Translations are carried over by index, not by content: string 0 keeps its translation
  // although its original changes from XY to AB. String 1 had none, so it starts with its decoded
  // text.
  ASSERT_TRUE(ReloadOriginalText(g.project, *g.group, g.list, test::Plugins()));
  ASSERT_EQ(p.Strings->Count(), 2);
  EXPECT_EQ(p.Strings->At(0)->Original, "AB");
  EXPECT_EQ(p.Strings->At(0)->Translation, u"Перевод");
  EXPECT_EQ(p.Strings->At(1)->Original, "C");
  EXPECT_EQ(p.Strings->At(1)->Translation, u"C");
  EXPECT_EQ(p.StringOffset, 0x10);
  EXPECT_FALSE(untouched.Strings.has_value());
  EXPECT_TRUE(g.project.RomImage.empty());
}

TEST_F(ExtractionTest, ReloadReadsPointersAgainWithTheirOwnReference) {
  Game g(0x300);
  g.list->AutoStart = true;
  g.list->Interval = 1;
  // The stored value 0x100 plus the pointer's own Reference 0x100 gives the text at 0x200. The
  // byte after the pointer, 0x5A, is its one variable because Interval is 1.
  g.Put16(0x100, 0x100);
  g.Put(0x102, B({0x5A}));
  g.Put(0x200, std::string("NEW\0", 4));
  g.Save();
  TPointer& p = *AddPointer(*g.list);
  p.Position = 0x100;
  p.Reference = 0x100;
  p.InputTable = g.table;
  p.Strings.emplace();
  *p.Strings->Add() = {"OLD", u"Старый"};
  TPointer& outside = *AddPointer(*g.list);
  // A 2-byte pointer here would need byte 0x300, one past the end of the image.
  outside.Position = 0x2FF;
  outside.InputTable = g.table;
  outside.Strings.emplace();
  *outside.Strings->Add() = {"KEEP", u"KEEP"};
  test::ReportCapture reports;
  ASSERT_TRUE(ReloadOriginalText(g.project, *g.group, nullptr, test::Plugins()));
  EXPECT_EQ(p.Strings->First()->Original, std::string("NEW\0", 4));
  EXPECT_EQ(p.Strings->First()->Translation, u"Старый");
  EXPECT_EQ(p.Variables, B({0x5A}));
  EXPECT_EQ(outside.Strings->First()->Original, "KEEP") << "a pointer past the image end is left alone";
  EXPECT_EQ(reports.reports().size(), 1u);
}

TEST_F(ExtractionTest, AnIntervalWiderThanTheRomCapturesNoVariables) {
  // A damaged project: reloading must not take Interval bytes for every pointer.
  Game g(0x300);
  g.list->Interval = 0x7FFFFFFF;
  g.list->Parameters.Items.Add();
  g.Put16(0x100, 0x200);
  g.Put(0x200, std::string("A\0", 2));
  g.Save();
  TPointer& p = *AddPointer(*g.list);
  p.Position = 0x100;
  p.InputTable = g.table;
  // An earlier capture, set so that the test can see the reload empty it instead of keeping it.
  p.Variables = "\x11";
  ASSERT_TRUE(ReloadOriginalText(g.project, *g.group, g.list, test::Plugins()));
  EXPECT_EQ(p.Strings->First()->Original, std::string("A\0", 2));
  EXPECT_TRUE(p.Variables.empty());
  // First and last address are equal, so one pointer is added however far the huge Interval would
  // step.
  ASSERT_TRUE(g.Add(0x102, 0x102));
  EXPECT_TRUE(g.list->Pointers.At(1)->Variables.empty());
}

TEST_F(ExtractionTest, ReloadReportsMissingRomAndPlugin) {
  Game g(0x10);
  test::ReportCapture reports;
  // Save has not run yet, so the ROM file does not exist. After Save the ROM is found and the
  // unknown plug-in becomes the failure, which is the second report.
  EXPECT_FALSE(ReloadOriginalText(g.project, *g.group, nullptr, test::Plugins()));
  g.Save();
  g.group->Library = "None.mvm";
  EXPECT_FALSE(ReloadOriginalText(g.project, *g.group, nullptr, test::Plugins()));
  ASSERT_EQ(reports.reports().size(), 2u);
  EXPECT_EQ(reports.reports()[1].text, u"Библиотека \"None.mvm\" не найдена.");
}

TEST_F(ExtractionTest, ClearRemovesEveryPointer) {
  Game g(0x10);
  AddPointer(*g.list);
  AddPointer(*g.list);
  // Set again after the pointers are added, so that the false below comes from clearing.
  g.project.Saved = true;
  ClearPointerTable(g.project, *g.list);
  EXPECT_TRUE(g.list->Pointers.Empty());
  EXPECT_FALSE(g.project.Saved);
}

}  // namespace
}  // namespace mv
