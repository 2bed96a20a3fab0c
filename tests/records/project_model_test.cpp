/*
 * Checks the in-memory records of a project: a tree of groups, pointer tables and pointers, with
 * character tables held beside it and referred to by plain pointers. The tests build small trees
 * with the Add functions, which return the new record, then look at defaults, lookups, moves,
 * removal and naming. The later ones cover the ROM image, whose bytes and declared size are
 * separate fields that may disagree, and the capture of bytes around a pointer. Each test builds
 * its own records, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <span>
#include <utility>

#include "records/project_model.h"
#include "scripted_ui.h"
#include "support/text.h"

namespace mv {
namespace {

using test::B;

TEST(ModelDefaults, NewRecordsCarryTheirDefaults) {
  ProjectList projects;
  TMorvaskProject* project = AddProject(projects);
  EXPECT_EQ(project->Flags, 1u);
  EXPECT_EQ(project->Coding, 0);
  EXPECT_FALSE(project->Named);
  TGroup* group = AddGroup(*project);
  EXPECT_EQ(group->MaxWordSize, 2);
  EXPECT_EQ(group->DictCodeSize, 1);
  TPointerTable* list = AddPointerTable(*group);
  EXPECT_TRUE(list->SeekSame);
  EXPECT_EQ(list->CurrentString, -1);
  EXPECT_EQ(list->Multiply, 1);
  EXPECT_EQ(list->Align, 1);
  TTextBlock* block = AddBlock(*group);
  EXPECT_EQ(block->Length, 1);
  TPointer* pointer = AddPointer(*list);
  // A new pointer has no string list at all, which is a different state from having an empty one.
  EXPECT_FALSE(pointer->Strings.has_value());
  TTable* table = AddTable(*project);
  UpdateLengths(*table);
  // Lengths are not negative, so a sum of 0 means that all four are 0.
  EXPECT_EQ(table->MaxCharCode + table->MaxEndCode + table->MaxBreakCode + table->MaxCharText, 0);
}

TEST(ModelLists, LookupsAndMoves) {
  TMorvaskProject project;
  TTable* a = AddTable(project);
  TTable* b = AddTable(project);
  TTable* c = AddTable(project);
  // A table outside the project: lookups and moves must turn it down instead of touching the list.
  TTable stranger;
  EXPECT_EQ(TableAt(project, -1), nullptr);
  EXPECT_EQ(TableAt(project, 3), nullptr);
  EXPECT_EQ(TableAt(project, 2), c);
  EXPECT_EQ(IndexOfTable(project, nullptr), -1);
  EXPECT_EQ(IndexOfTable(project, &stranger), -1);

  EXPECT_FALSE(project.Tables.MoveUp(a));  // the first stays
  EXPECT_FALSE(project.Tables.MoveUp(&stranger));
  EXPECT_EQ(IndexOfTable(project, a), 0);
  // The order goes from a, b, c to a, c, b.
  EXPECT_TRUE(project.Tables.MoveUp(c));  // the old last-but-one becomes last
  EXPECT_EQ(project.Tables.Last(), b);
  EXPECT_EQ(IndexOfTable(project, c), 1);

  EXPECT_TRUE(RemoveTable(project, a));
  EXPECT_TRUE(RemoveTable(project, b));
  EXPECT_TRUE(RemoveTable(project, c));
  EXPECT_EQ(project.Tables.Count(), 0);
  EXPECT_FALSE(RemoveTable(project, nullptr));
  // Adding to a list that has been emptied again must give a proper first record, with nothing
  // left of the removed ones.
  TTable* again = AddTable(project);
  EXPECT_EQ(TableAt(project, 0), again);
}

// The table is referred to from three levels, a group, a pointer list and a single pointer. A
// reference missed at any of them would point to a record no longer in the project.
TEST(ModelLists, RemovingATableClearsReferencesToIt) {
  TMorvaskProject project;
  TTable* table = AddTable(project);
  TGroup* group = AddGroup(project);
  group->DictTable = table;
  TPointerTable* list = AddPointerTable(*group);
  list->InputTable = table;
  TPointer* pointer = AddPointer(*list);
  pointer->OutputTable = table;
  Wide where;
  list->Name = u"Menu";
  EXPECT_TRUE(TableInUse(project, table, &where));
  // The place reported is the pointer list's name, although the group refers to the table too.
  EXPECT_EQ(where, u"Menu");
  RemoveTable(project, table);
  EXPECT_EQ(group->DictTable, nullptr);
  EXPECT_EQ(list->InputTable, nullptr);
  EXPECT_EQ(pointer->OutputTable, nullptr);
}

TEST(ModelNames, DefaultNamesTakeTheSmallestFreeNumber) {
  TMorvaskProject project;
  AddTable(project)->Name = "Table1";
  AddTable(project)->Name = "Table3";
  // The gap at 2 is filled; the number does not go on from the highest to 4. Lists are numbered
  // within their own group.
  EXPECT_EQ(NewTableName(project), "Table2");
  EXPECT_EQ(NewGroupName(project), "Group1");
  TGroup group;
  AddPointerTable(group)->Name = u"List1";
  EXPECT_EQ(NewPointerTableName(group), u"List2");
}

TEST(ModelTable, LengthsFollowTheLists) {
  TTable table;
  AddChar(table, B({0x81, 0x40}), u"あい");
  AddChar(table, "A", u"A");
  AddEnd(table, B({0xFF, 0xFF, 0x00}));
  AddBreak(table, B({0xFE}), u"*");
  UpdateLengths(table);
  // Code lengths count bytes, so 81 40 gives 2 and FF FF 00 gives 3. Text length counts UTF-16
  // units, so the two kana give 2.
  EXPECT_EQ(table.MaxCharCode, 2);
  EXPECT_EQ(table.MaxEndCode, 3);
  EXPECT_EQ(table.MaxBreakCode, 1);
  EXPECT_EQ(table.MaxCharText, 2);
  EXPECT_EQ(table.Ends.First()->Kind, kindEnd);
  EXPECT_EQ(FindBreakByLabel(table, u'*'), table.Breaks.First());
  EXPECT_EQ(FindChar(table, "A"), table.Chars.At(1));
  uint64_t revision = table.Revision();
  EXPECT_TRUE(RemoveTableItem(table, table.Breaks.First()));
  // Removing an item must raise the revision, so that a change to the table can be noticed by
  // comparing numbers.
  EXPECT_GT(table.Revision(), revision);
  EXPECT_EQ(table.BreakCount(), 0);
}

TEST(ModelRom, LoadRomPadsToTheMinimumAndReportsMissingFiles) {
  test::TempFolder dir;
  dir.Write("game.gb", "ABC");
  TMorvaskProject project;
  project.InputRom = dir.File("game.gb");
  // The empty path makes LoadRom take the project's InputRom. The 3 bytes of the file are filled
  // up with zeros to the minimum of 6.
  ASSERT_TRUE(LoadRom(project, {}, 6));
  EXPECT_EQ(project.RomSize, 6);
  EXPECT_EQ(std::string(project.RomImage.begin(), project.RomImage.end()), B({'A', 'B', 'C', 0, 0, 0}));
  FreeRom(project);
  EXPECT_EQ(project.RomSize, 0);

  // Capturing starts after the successful load, so the single report expected below belongs to the
  // missing file.
  test::ReportCapture reports;
  EXPECT_FALSE(LoadRom(project, dir.File("missing.gb")));
  EXPECT_EQ(project.RomSize, 0);
  ASSERT_EQ(reports.reports().size(), 1u);
  EXPECT_EQ(reports.reports()[0].kind, ReportKind::Error);
  EXPECT_EQ(reports.reports()[0].text, u"Файл \"" + Utf8ToUtf16(dir.File("missing.gb")) + u"\" не найден.");
}

TEST(ModelRom, RomSpanIsTheImageClampedToRomSize) {
  TMorvaskProject project;
  EXPECT_TRUE(RomSpan(project).empty());
  project.RomImage = {1, 2, 3, 4};
  struct Case {
    int32_t romSize;
    size_t size;
  };
  // The image holds 4 bytes. A RomSize of 9 is cut to 4, and -1 must give an empty span, not a
  // huge unsigned length.
  for (const Case c : {Case{4, 4}, Case{2, 2}, Case{9, 4}, Case{-1, 0}, Case{0, 0}}) {
    SCOPED_TRACE(c.romSize);
    project.RomSize = c.romSize;
    const std::span<uint8_t> image = RomSpan(project);
    // The span views the image itself and is no copy; even an empty one starts at the image's
    // data.
    EXPECT_EQ(image.data(), project.RomImage.data());
    EXPECT_EQ(image.size(), c.size);
    EXPECT_EQ(RomSpan(std::as_const(project)).size(), c.size);
  }
  project.RomSize = 4;
  RomSpan(project)[3] = 9;  // the mutable span writes into the image
  EXPECT_EQ(project.RomImage[3], 9);
}

// The interval counts the captured bytes: with 3 and one before-byte, two come from behind the
// pointer, starting at its position plus PointerSize, and the before-byte is put last.
TEST(ModelVariables, CaptureTakesBytesAfterThenBeforeAndZeroOutside) {
  TPointerTable table;
  table.PointerSize = 2;
  table.Interval = 3;
  table.Parameters.BeforeBytes = 1;
  const uint8_t image[] = {0x10, 0x11, 0x20, 0x21, 0x30, 0x31};
  // Pointer at 1: after-bytes at 3,4; before-byte at 0.
  EXPECT_EQ(CaptureVariables(table, image, 6, 1), B({0x21, 0x30, 0x10}));
  EXPECT_EQ(CaptureVariables(table, std::span<const uint8_t>(image), 1), B({0x21, 0x30, 0x10}));
  // Pointer at 4: after-bytes at 6,7 lie outside.
  EXPECT_EQ(CaptureVariables(table, image, 6, 4), B({0, 0, 0x21}));
  // Pointer at 0: the before-byte at -1 lies outside.
  EXPECT_EQ(CaptureVariables(table, image, 6, 0), B({0x20, 0x21, 0}));
  // A pointer size of 0 captures nothing, even though the interval is still 3.
  table.PointerSize = 0;
  EXPECT_EQ(CaptureVariables(table, image, 6, 1), "");
  // A damaged interval far beyond the accepted range captures nothing rather than gigabytes.
  table.PointerSize = 2;
  table.Interval = 0x7FFFFFFF;
  EXPECT_EQ(CaptureVariables(table, image, 6, 1), "");
  // The limit itself is still accepted: the result has the full length, even though the image has
  // only 6 bytes.
  table.Interval = kMaxInterval;
  EXPECT_EQ(CaptureVariables(table, image, 6, 1).size(), static_cast<size_t>(kMaxInterval));
}

}  // namespace
}  // namespace mv
