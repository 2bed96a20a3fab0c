// The console inserter's lines for pointers that cannot hold their value and for lines longer
// than their list's width (kept in the settings file beside the project); the output ROM and the
// exit status are what they would be without them.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/console_insert.h"
#include "project/archive.h"
#include "tests/common/scripted_ui.h"
#include "tests/project/project_fixture.h"
#include "tools/line_width_settings.h"
#include "tools/tool_settings.h"

namespace mv::test {
namespace {

TEST(ConsoleReportLines, PointerOverflowAndLongLine) {
  PointerOverflow o;
  o.group = "Меню";
  o.list = u"Items";
  o.position = 0x1A2B;
  o.size = 2;
  o.address = 0x22345;
  o.value = 0x12345;
  o.readBack = 0x2345;
  EXPECT_EQ(ConsolePointerOverflowLine(o),
            "\"Меню\" group, \"Items\" string list: the pointer at $1A2B (2 bytes) cannot hold $12345: the "
            "game will read $2345 instead of the string at $22345.");
  o.size = 1;
  o.value = -4;
  o.readBack = -4;
  EXPECT_EQ(ConsolePointerOverflowLine(o),
            "\"Меню\" group, \"Items\" string list: the pointer at $1A2B (1 byte) cannot hold -$4: the game "
            "will read $FFFFFFFC instead of the string at $22345.");

  LongLineNote l;
  l.list = u"Диалоги";
  l.string = 12;
  l.position = 0x10;
  l.row = 2;
  l.length = 31;
  l.width = 28;
  l.text = u"Привет";
  EXPECT_EQ(
      ConsoleLongLine(l),
      "\"Диалоги\" string list, string 12 (pointer at $10), line 2: 31 characters, 28 allowed: \"Привет\"");

  ConsoleCapture console;
  console.OnPointerOverflowsMore("G", u"L", 1);
  console.OnPointerOverflowsMore("G", u"L", 3);
  EXPECT_EQ(console.text(),
            "\"G\" group, \"L\" string list: 1 more pointer cannot hold its value.\n"
            "\"G\" group, \"L\" string list: 3 more pointers cannot hold their values.\n");
}

class ConsoleReportTest : public ::testing::Test {
 protected:
  std::string Save(TMorvaskProject& p) {
    EXPECT_TRUE(SaveArchive(p));
    dir_.Write("out.gba", dir_.Read("game.gba"));
    return p.Folder + p.FileName;
  }
  std::string Expected(const std::string& path, const std::string& rest) {
    return "Loading libraries... Done.\nLoading \"" + path + "\"... Done.\nInserting text...\n" +
           "Working with \"Main\" group...\nInserting \"List\" string list...\n" + rest;
  }
  TempFolder dir_;
};

TEST_F(ConsoleReportTest, LinesPastTheWidthKeptBesideTheProjectAreListed) {
  TMorvaskProject p;
  MakeFixtureProject(p, dir_, {"HELLO", "WORLD"}, {u"HELLO WORLD/00", u"HI\r\nLONG LINE/00"});
  const std::string path = Save(p);

  ConsoleCapture plain;
  ASSERT_EQ(RunConsoleInsert(PluginProgramFolder(), path, plain), insertDone);
  EXPECT_EQ(plain.text(), Expected(path, ""));
  const std::string unchecked = dir_.Read("out.gba");

  ASSERT_TRUE(SaveLineWidth(path, "Main", u"List", 5));
  dir_.Write("out.gba", dir_.Read("game.gba"));
  ConsoleCapture console;
  EXPECT_EQ(RunConsoleInsert(PluginProgramFolder(), path, console), insertDone) << "the status is kept";
  // The quote is the line as typed, escapes and all, so that it can be found again.
  EXPECT_EQ(console.text(),
            Expected(path,
                     "\"List\" string list, string 1 (pointer at $10), line 0: 11 characters, 5 allowed: "
                     "\"HELLO WORLD/00\"\n"
                     "\"List\" string list, string 2 (pointer at $12), line 1: 9 characters, 5 allowed: "
                     "\"LONG LINE/00\"\n"));
  EXPECT_EQ(dir_.Read("out.gba"), unchecked) << "the check changes no byte";
}

TEST_F(ConsoleReportTest, AnUnreadableSettingsFileIsSaidAndTheRunGoesOn) {
  TMorvaskProject p;
  MakeFixtureProject(p, dir_, {"HELLO"}, {u"HELLO WORLD/00"});
  const std::string path = Save(p);
  std::filesystem::create_directory(ToolSettingsPath(path));  // a folder where the file should be
  ConsoleCapture console;
  // The run goes on; whether a patch was asked for is not known, so it does not end as a success.
  EXPECT_EQ(RunConsoleInsert(PluginProgramFolder(), path, console), insertPatchNotWritten);
  const std::string start = "Loading libraries... Done.\nUnable to read \"" + ToolSettingsPath(path) + "\" (";
  EXPECT_EQ(console.text().substr(0, start.size()), start);
  EXPECT_NE(console.text().find("): line widths are not checked and no patch is written.\nLoading \"" + path +
                                "\"... Done.\n"),
            std::string::npos)
      << console.text();
  EXPECT_NE(console.text().find("Inserting \"List\" string list...\n"), std::string::npos);
}

TEST_F(ConsoleReportTest, PointersThatCannotHoldTheirValueAreNamed) {
  // One-byte pointers counted from 0x100: the strings at 0x100 and 0x106 are reached, the free
  // block at 0x300 is not.
  TMorvaskProject p;
  MakeFixtureProject(p, dir_, {"HELLO", "WORLD"}, {u"HI/00", u"YO/00"});
  std::string rom = dir_.Read("game.gba");
  rom[kPointerTable] = 0x00;
  rom[kPointerTable + 1] = 0x06;
  dir_.Write("game.gba", rom);
  TPointerTable& list = *p.Groups.First()->PointerTables.First();
  list.PointerSize = 1;
  list.Reference = 0x100;
  int32_t position = kPointerTable;
  for (TPointer& ptr : list.Pointers) {
    ptr.Position = position++;
    ptr.Reference = 0x100;
  }
  const std::string path = Save(p);
  ConsoleCapture console;
  EXPECT_EQ(RunConsoleInsert(PluginProgramFolder(), path, console), insertDone);
  EXPECT_EQ(
      console.text(),
      Expected(path,
               "\"Main\" group, \"List\" string list: the pointer at $10 (1 byte) cannot hold $200: the "
               "game will read $100 instead of the string at $300.\n"
               "\"Main\" group, \"List\" string list: the pointer at $11 (1 byte) cannot hold $203: the "
               "game will read $103 instead of the string at $303.\n"));
  const std::string out = dir_.Read("out.gba");
  EXPECT_EQ(out.substr(kPointerTable, 2), B({0x00, 0x03})) << "the low bytes are written as before";
  EXPECT_EQ(out.substr(kFreeStart, 6), std::string("HI\0YO\0", 6));
}

}  // namespace
}  // namespace mv::test
