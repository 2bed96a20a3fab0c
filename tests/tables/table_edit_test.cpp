/*
 * Checks table editing on small projects built in memory: replacing a table's characters with the
 * single-byte set, picking a free name from a file path, loading a file into an existing table and
 * adding a numbered table. Every test makes its own table or project, so nothing carries over from
 * one to the next. The loading tests use a temporary folder and also watch the project's Saved
 * flag, which drops after a successful load and stays set after a failed one.
 */
#include "tables/table_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_ui.h"

namespace mv {
namespace {

using test::B;

TEST(FillAnsi, ReplacesCharactersKeepsCodes) {
  TTable table;
  AddChar(table, "A", u"x");
  AddChar(table, "B", u"y");
  AddChar(table, "C", u"z");
  AddEnd(table, B({0}), u"/");
  UpdateLengths(table);
  FillAnsi(table);
  // One entry for each byte from 0x20 to 0xFF, so byte b stands at index b - 32: 0xC0 - 32 = 160
  // is the Cyrillic А.
  ASSERT_EQ(table.CharCount(), 224);
  EXPECT_EQ(table.EndCount(), 1);
  EXPECT_EQ(table.Chars.At(0)->Code, " ");
  EXPECT_EQ(table.Chars.At(0)->Text, u" ");
  EXPECT_EQ(table.Chars.At(0xC0 - 32)->Text, u"А");
  // Windows-1251 assigns no character to 0x98. Its entry keeps the byte value as text, because
  // leaving it out would shift all later indexes.
  EXPECT_EQ(table.Chars.At(0x98 - 32)->Code, B({0x98}));
  EXPECT_EQ(table.Chars.At(0x98 - 32)->Text, std::u16string(1, char16_t(0x98)));
  EXPECT_EQ(table.Chars.At(0xB9 - 32)->Text, u"№");
  EXPECT_EQ(table.Chars.At(223)->Code, B({0xFF}));
  EXPECT_EQ(table.Chars.At(223)->Text, u"я");
  EXPECT_EQ(table.MaxCharCode, 1);
  EXPECT_EQ(table.MaxCharText, 1);
}

struct NameCase {
  std::string name;
  std::vector<std::string> others;
  std::string own;
  std::string path;
  std::string expected;
};

TEST(TableNameForFile, FirstFreeName) {
  const std::vector<NameCase> cases = {
      {"Free", {"Table1"}, "Table2", "/x/game.tbl", "game"},
      {"Taken", {"game"}, "Table2", "/x/game.tbl", "game1"},
      {"TakenTwice", {"game", "game1"}, "T", "/x/game.tbl", "game2"},
      {"OwnNameIsFree", {"other"}, "game", "/x/game.tbl", "game"},
      {"ExactComparison", {"Game"}, "T", "/x/game.tbl", "game"},
      {"LastExtensionOnly", {}, "T", "/x/a.b.tbl", "a.b"},
      {"NoExtension", {}, "T", "/x/plain", "plain"},
      {"Cyrillic", {"меню"}, "T", "/x/меню.tbl", "меню1"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMorvaskProject project;
    for (const std::string& n : c.others) AddTable(project)->Name = n;
    // The table being renamed is in the project too, so its present name must not count as taken:
    // in OwnNameIsFree "game" stays "game".
    TTable* own = AddTable(project);
    own->Name = c.own;
    EXPECT_EQ(TableNameForFile(project, *own, c.path), c.expected);
  }
}

TEST(LoadTableFromFile, ClearsReadsAndRenames) {
  test::TempFolder folder;
  folder.Write("font.tbl", "8140=" + B({0x82, 0xA0}) + "\r\nFE\r\nends\r\n00\r\n41=\r\n");
  TMorvaskProject project;
  project.Coding = codingShiftJis;
  project.Saved = true;
  AddTable(project)->Name = "font";
  TTable* table = AddTable(project);
  table->Name = "Table2";
  AddChar(*table, "Z", u"old");
  AddEnd(*table, "Y");
  AddBreak(*table, "X");
  test::ReportCapture capture;
  ASSERT_TRUE(LoadTableFromFile(project, *table, folder.File("font.tbl")));
  EXPECT_EQ(table->Name, "font1");
  ASSERT_EQ(table->CharCount(), 1);
  EXPECT_EQ(table->Chars.First()->Text, u"あ");
  EXPECT_EQ(table->BreakCount(), 1);
  EXPECT_EQ(table->EndCount(), 1);
  EXPECT_EQ(table->MaxCharCode, 2);
  EXPECT_FALSE(project.Saved);
  ASSERT_EQ(capture.reports().size(), 1u);
  EXPECT_EQ(capture.reports()[0].number, 4);
  EXPECT_EQ(capture.reports()[0].source, folder.File("font.tbl"));
}

TEST(LoadTableFromFile, MissingFileLeavesTableAlone) {
  test::TempFolder folder;
  TMorvaskProject project;
  project.Saved = true;
  TTable* table = AddTable(project);
  table->Name = "keep";
  AddChar(*table, "A", u"a");
  EXPECT_FALSE(LoadTableFromFile(project, *table, folder.File("missing.tbl")));
  EXPECT_EQ(table->Name, "keep");
  EXPECT_EQ(table->CharCount(), 1);
  EXPECT_TRUE(project.Saved);
}

TEST(AddNewTable, SmallestFreeNumber) {
  TMorvaskProject project;
  project.Saved = true;
  EXPECT_EQ(AddNewTable(project)->Name, "Table1");
  AddTable(project)->Name = "Table3";
  EXPECT_EQ(AddNewTable(project)->Name, "Table2");
  // Table2 filled the gap and Table3 was named by hand, so 4 is the next free number.
  EXPECT_EQ(AddNewTable(project)->Name, "Table4");
  EXPECT_EQ(project.Tables.Count(), 4);
  EXPECT_FALSE(project.Saved);
}

}  // namespace
}  // namespace mv
