// Import of legacy text projects: key lines, the whole structure, the string-text notation, and
// every structural error ending the import.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "project/archive.h"
#include "project/legacy_import.h"
#include "project/legacy_lines.h"
#include "tests/common/scripted_ui.h"
#include "tests/project/project_fixture.h"

namespace mv::test {
namespace {

// The key comes back in upper case with its brackets, and text before the bracket is dropped.
// Spaces around "=" disappear, but a trailing space in the value stays, so "  x[Type]=1 " gives "1
// ". The character after the closing bracket counts as the separator whatever it is, which is why
// "[InputROM]game.gba" gives "ame.gba".
TEST(LegacyLines, KeyLinesAreSplitAtTheSeparator) {
  struct Case {
    const char* name;
    std::u16string line;
    bool key;
    std::u16string expectKey, expectValue;
  };
  const Case cases[] = {
      {"spaces around the separator", u"[inputrom] = game.gba", true, u"[INPUTROM]", u"game.gba"},
      {"plain", u"[InputROM]=game.gba", true, u"[INPUTROM]", u"game.gba"},
      {"no separator loses a character", u"[InputROM]game.gba", true, u"[INPUTROM]", u"ame.gba"},
      {"text before the key", u"  x[Type]=1 ", true, u"[TYPE]", u"1 "},
      {"empty value", u"[GroupEnd]", true, u"[GROUPEND]", u""},
      {"no closing bracket", u"[Type=1", false, u"", u""},
      {"no key", u"Hello", false, u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyLine k;
    ASSERT_EQ(ParseKeyLine(c.line, k), c.key);
    // A line that is not a key line promises nothing about k, so its fields are compared only
    // after a successful parse.
    if (!c.key) continue;
    EXPECT_EQ(k.Key, c.expectKey);
    EXPECT_EQ(k.Value, c.expectValue);
  }
}

TEST(LegacyLines, FilesAreReadInTheirEncoding) {
  // Without a byte order mark the bytes are read as Windows-1251, where 0xC6 is "Ж". CR LF and a
  // lone CR each end one line, so the three reads give three lines with no blank one between them.
  LegacyLines ansi(B({'a', '\r', '\n', 0xC6, '\r', 'b', 0x1A, 'c'}));
  EXPECT_EQ(*ansi.ReadRawLine(), u"a");
  EXPECT_EQ(*ansi.ReadRawLine(), u"Ж");
  EXPECT_EQ(*ansi.ReadRawLine(), u"b");  // Ctrl+Z ends the file
  EXPECT_FALSE(ansi.ReadRawLine());
  // At the end of the file a key line is an empty key rather than an error, so callers recognise
  // the end by the empty key.
  EXPECT_TRUE(ansi.ReadKeyLine().Key.empty());
  // FF FE marks little-endian UTF-16: the bytes 16 04 form 0x0416, which is "Ж".
  LegacyLines wide(B({0xFF, 0xFE, '[', 0, 'k', 0, ']', 0, '=', 0, 0x16, 0x04}));
  KeyLine k = wide.ReadKeyLine();
  EXPECT_EQ(k.Key, u"[K]");
  EXPECT_EQ(k.Value, u"Ж");
}

// Chars A-Z and space; "*" labels the first line-break code FD, "~" the second FE; "/" labels the
// end code FF; 00 is an unlabelled end code.
std::string LegacyTable() {
  std::string t;
  const char* hex = "0123456789ABCDEF";
  // Each line is the code in two hex digits, "=" and the character: 0x41 splits into the digits 4
  // and 1 and gives "41=A".
  for (int c = 0x41; c <= 0x5A; ++c)
    t += std::string{hex[c >> 4], hex[c & 15], '=', static_cast<char>(c)} + "\r\n";
  return t + "20= \r\n*FD\r\n~FE\r\nends\r\n/FF\r\n00\r\n";
}

std::string LegacyRom() {
  // The 0xEE filler is neither a letter of the table nor one of its end codes, so a string cut at
  // a wrong place shows up in the comparison.
  std::string rom(0x400, '\xEE');
  // The third literal is built from a C string and stops at its zero byte, so it holds 2
  // characters instead of 3. The special case for i == 2 below puts the zero end code back and
  // counts it.
  const std::string strings[] = {"HELLO\xFF", "ABC\xFF", "XY\x00"};
  int at = 0x100;
  // The strings lie back to back from 0x100, and their addresses go low byte first into two-byte
  // pointers from 0x10. Lengths of 6, 4 and 3 bytes give the addresses 0x100, 0x106 and 0x10A, at
  // 0x10, 0x12 and 0x14.
  for (int i = 0; i < 3; ++i) {
    rom[0x10 + 2 * i] = static_cast<char>(at & 0xFF);
    rom[0x11 + 2 * i] = static_cast<char>(at >> 8);
    rom.replace(at, strings[i].size() + (i == 2 ? 1 : 0), i == 2 ? std::string("XY\0", 3) : strings[i]);
    at += static_cast<int>(strings[i].size()) + (i == 2 ? 1 : 0);
  }
  return rom;
}

// The good file that the other tests damage or alter. They find their place by exact text and
// change the first match only, so rewording a line, changing a line end or adding an earlier
// duplicate here changes what those tests do. Numbers with a leading "h" are hexadecimal, tables
// come in pairs with the input table first, and the three strings belong to the three pointers of
// LegacyRom().
const char* const kLegacyProject =
    "; a legacy project\r\n"
    "[MorvaskProject]=6\r\n"
    "[inputrom] = game.gba\r\n"
    "[OutputROM]=out.gba\r\n"
    "[Emulator]=/usr/bin/emu\r\n"
    "[DefineGroup]=Dialog\r\n"
    "[PointerUse]=true\r\n"
    "[PointerSize]=2\r\n"
    "[Method]=0\r\n"
    "[Interval]=0\r\n"
    "[Difference]=h0\r\n"
    "[TablesStart]\r\n"
    "font.tbl\r\n"
    "sub\\font.tbl\r\n"
    "[TablesEnd]\r\n"
    "[BlocksStart]\r\n"
    "h300\r\n"
    "h3FF\r\n"
    "[BlocksEnd]\r\n"
    "[DefineTextBlock]=Lines\r\n"
    "[UsedTableSet]=0\r\n"
    "[PtrTableStart]=h10\r\n"
    "[StringPointer]=0\r\n"
    "[StringStart]\r\n"
    "Hello/\r\n"
    "[StringEnd]\r\n"
    "[StringPointer]=1\r\n"
    "[StringStart]\r\n"
    "A*B~C[#0a][#G1]/\r\n"
    "[StringEnd]\r\n"
    "[StringPointer]=2\r\n"
    "[StringStart]\r\n"
    "Last\r\n"
    "[StringEnd]\r\n"
    "[PtrTableEnd]\r\n"
    "[GroupEnd]\r\n"
    "[ProjectEnd]\r\n";

class LegacyTest : public ::testing::Test {
 protected:
  // Every file the project names must exist before an import, or the import turns to the user
  // about the missing one. The two tables share a file name in different folders, so the import
  // has to make their names distinct.
  void SetUp() override {
    std::filesystem::create_directories(dir_.path() + "sub");
    dir_.Write("game.gba", LegacyRom());
    dir_.Write("out.gba", "");
    dir_.Write("font.tbl", LegacyTable());
    dir_.Write("sub/font.tbl", LegacyTable());
  }
  // Writes the text over old.mvl and loads it, so each call in a test replaces the previous file.
  // A given ui takes precedence over the console flag; without one, the flag chooses between the
  // latest console capture and a quiet interface.
  bool Import(TMorvaskProject& p, const std::string& text, bool console = true, UserInterface* ui = nullptr) {
    dir_.Write("old.mvl", text);
    if (ui) return LoadArchive(p, dir_.File("old.mvl"), plugins_.list, *ui);
    if (console) return LoadArchive(p, dir_.File("old.mvl"), plugins_.list, *ConsoleCapture::Latest());
    QuietUserInterface quiet;
    return LoadArchive(p, dir_.File("old.mvl"), plugins_.list, quiet);
  }
  ConsoleCapture console_;  // console lines of tests that keep no capture of their own
  LoadedPlugins plugins_;
  TempFolder dir_;
};

TEST_F(LegacyTest, TableLinesThatCannotBeReadAreTold) {
  // Both added lines, "#" and "41=", have no usable meaning, hence the 2 in the event. The import
  // still succeeds, and the untouched table in "sub" causes no event.
  dir_.Write("font.tbl", "#\r\n" + LegacyTable() + "41=\r\n");
  ScriptedUserInterface ui;
  TMorvaskProject p;
  ASSERT_TRUE(Import(p, kLegacyProject, false, &ui));
  EXPECT_EQ(ui.events, std::vector<std::string>{"TableLinesSkipped " + dir_.File("font.tbl") + " 2 0"});
}

TEST_F(LegacyTest, WholeProjectIsImported) {
  TMorvaskProject p;
  ReportCapture reports;
  ASSERT_TRUE(Import(p, kLegacyProject));
  EXPECT_FALSE(p.Named);
  EXPECT_FALSE(p.Saved);
  EXPECT_EQ(p.Flags, 1u);
  EXPECT_EQ(p.FileName, "old.mvl");
  EXPECT_EQ(p.InputRom, dir_.File("game.gba"));
  EXPECT_EQ(p.OutputRom, dir_.File("out.gba"));
  EXPECT_EQ(p.Emulator, "/usr/bin/emu");
  // The ROM image is needed only while strings are cut and is released once the import is done.
  EXPECT_TRUE(p.RomImage.empty());
  ASSERT_EQ(p.Tables.Count(), 2);
  EXPECT_EQ(p.Tables.At(0)->Name, "font");
  // Both files are called font.tbl, so the second table gets a number appended to keep the names
  // apart.
  EXPECT_EQ(p.Tables.At(1)->Name, "font1");
  ASSERT_EQ(p.Groups.Count(), 1);
  const TGroup& g = *p.Groups.First();
  EXPECT_EQ(g.Name, "Dialog");
  EXPECT_EQ(g.Library, "Standard.mvm");
  ASSERT_EQ(g.Blocks.Count(), 1);
  EXPECT_EQ(g.Blocks.First()->Start, 0x300);
  // The end address of a block is inclusive: 0x3FF - 0x300 + 1 = 0x100.
  EXPECT_EQ(g.Blocks.First()->Length, 0x100);
  ASSERT_EQ(g.PointerTables.Count(), 1);
  const TPointerTable& t = *g.PointerTables.First();
  EXPECT_EQ(t.Name, u"Lines");
  EXPECT_EQ(t.PointerSize, 2);
  // The legacy file has no key for the alignment, the current string or SeekSame, so these three
  // checks fix the values the import gives by itself.
  EXPECT_EQ(t.Align, 1);
  EXPECT_EQ(t.CurrentString, 0);
  EXPECT_TRUE(t.SeekSame);
  EXPECT_EQ(t.InputTable, p.Tables.At(0));
  EXPECT_EQ(t.OutputTable, p.Tables.At(1));
  ASSERT_EQ(t.Pointers.Count(), 3);
  // Labels become the notation of the project: "*" turns into a plain line break, "~" into "/FE"
  // plus a line break, and "/" into "/FF". The escape "[#0a]" becomes "/0A", while "[#G1]" is not
  // hexadecimal and stays as text. "Last" has no end label and gets no end code.
  const std::u16string expect[] = {u"Hello/FF", u"A\r\nB/FE\r\nC/0A[#G1]/FF", u"Last"};
  // Originals keep their end code. The third needs an explicit length because its end code is a
  // zero byte.
  const std::string originals[] = {"HELLO\xFF", "ABC\xFF", std::string("XY\0", 3)};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TPointer& ptr = *t.Pointers.At(i);
    // With an interval of 0 each pointer follows the last after PointerSize bytes: 0x10, 0x12,
    // 0x14.
    EXPECT_EQ(ptr.Position, 0x10 + 2 * i);
    EXPECT_EQ(ptr.StringOffset, i);
    EXPECT_FALSE(ptr.Fixed);
    // Strings can be null, as for a pointer outside the ROM, so it is asserted before it is
    // followed.
    ASSERT_TRUE(ptr.Strings);
    ASSERT_EQ(ptr.Strings->Count(), 1);
    EXPECT_EQ(ptr.Strings->First()->Original, originals[i]);
    EXPECT_EQ(ptr.Strings->First()->Translation, expect[i]);
  }
}

TEST_F(LegacyTest, ImportedProjectSavesAsAnArchive) {
  TMorvaskProject p;
  ASSERT_TRUE(Import(p, kLegacyProject));
  // SaveArchive takes no path, so the name set in the project decides which file is written. The
  // load below expects it in the folder of the imported file.
  p.FileName = "old.mvz";
  ASSERT_TRUE(SaveArchive(p));
  TMorvaskProject q;
  ASSERT_TRUE(LoadArchive(q, dir_.File("old.mvz"), plugins_.list, *ConsoleCapture::Latest()));
  // The second string is compared because it holds a line break, codes and an escape left as text,
  // all of which must survive saving and loading.
  EXPECT_EQ(q.Groups.First()->PointerTables.First()->Pointers.At(1)->Strings->First()->Translation,
            u"A\r\nB/FE\r\nC/0A[#G1]/FF");
}

// Changes the first occurrence only. A missing `from` fails the test and returns the text as it
// was, so a case cannot quietly run on an unaltered project.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(LegacyTest, StructuralErrorsEndTheImport) {
  const std::string base = kLegacyProject;
  struct Case {
    const char* name;
    std::string text;
  };
  // Each edited case changes one place of a file that otherwise imports, so that change is what
  // ends the import. Some depend on context: "h0" is fine for an address but not for a table set,
  // set 1 is out of range because there is one pair, and [BlockStart] is refused because
  // [PointerUse] is true. Split pointers need a number from the user, which console mode cannot
  // ask for.
  const Case cases[] = {
      {"another first key", Replace(base, "[MorvaskProject]=6", "[Project]=6")},
      {"output ROM key missing", Replace(base, "[OutputROM]=out.gba", "[Other]=1")},
      {"no section start", Replace(base, "[PointerUse]=true", "[PointerUsed]=true")},
      {"pointer size 5", Replace(base, "[PointerSize]=2", "[PointerSize]=5")},
      {"division not a number", Replace(base, "[Interval]=0", "[Division]=x")},
      {"type 3", Replace(base, "[Interval]=0", "[Type]=3")},
      {"method 9", Replace(base, "[Method]=0", "[Method]=9")},
      {"method without a plug-in", Replace(base, "[Method]=0", "[Method]=6")},
      {"string length not a number", Replace(base, "[Interval]=0", "[StringLength]=abc")},
      {"no table pair", Replace(base, "font.tbl\r\nsub\\font.tbl\r\n", "")},
      {"half a table pair", Replace(base, "sub\\font.tbl\r\n", "")},
      {"end of file in the settings", base.substr(0, base.find("[TablesStart]"))},
      {"bad block address", Replace(base, "h3FF", "x3FF")},
      {"table set in hexadecimal", Replace(base, "[UsedTableSet]=0", "[UsedTableSet]=h0")},
      {"table set out of range", Replace(base, "[UsedTableSet]=0", "[UsedTableSet]=1")},
      {"block start where pointers start", Replace(base, "[PtrTableStart]=h10", "[BlockStart]=h10")},
      {"no string start", Replace(base, "[StringStart]\r\nHello/", "[Strings]\r\nHello/")},
      {"end of file inside a text", base.substr(0, base.find("[StringEnd]"))},
      {"split pointers in console mode", Replace(base, "[Interval]=0", "[Type]=1")},
      {"interval wider than the ROM", Replace(base, "[Interval]=0", "[Interval]=h7FFFFFFF")},
      {"binary garbage", B({0, 1, 2, '[', 0xFF, ']', 0x1A, 0xFE})},
      {"empty file", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMorvaskProject p;
    ConsoleCapture console;
    EXPECT_FALSE(Import(p, c.text));
    // A failed import has to release the image too, at whatever point it stopped.
    EXPECT_TRUE(p.RomImage.empty());
  }
}

// The line (from 1) of the first occurrence of `needle`.
int64_t LineOf(const std::string& text, const std::string& needle) {
  const size_t at = text.find(needle);
  EXPECT_NE(at, std::string::npos) << needle;
  int64_t line = 1;
  for (size_t i = 0; i < at && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

// A malformed file is reported with the line where reading stopped: in the workspace's words as a
// pane report whose source is the file and whose number is the line, the message unchanged; the
// console keeps to its fixed lines and prints nothing of its own.
TEST_F(LegacyTest, MalformedFilesTellTheLineWhereTheyFailed) {
  const std::string base = kLegacyProject;
  struct Case {
    const char* name;
    std::string from, to;
  };
  // Each `to` begins on the line where reading is expected to stop, because LineOf() searches for
  // it to get the expected number.
  const Case cases[] = {
      {"another first key", "[MorvaskProject]=6", "[Project]=6"},
      {"pointer size 5", "[PointerSize]=2", "[PointerSize]=5"},
      {"method without a plug-in", "[Method]=0", "[Method]=6"},
      {"table set in hexadecimal", "[UsedTableSet]=0", "[UsedTableSet]=h0"},
      {"no string start", "[StringStart]\r\nHello/", "[Strings]\r\nHello/"},
  };
  const std::string path = dir_.File("old.mvl");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = Replace(base, c.from, c.to);
    {
      // The same text is imported twice: here with a quiet interface, where one report must
      // appear, and after this block in console mode, where nothing may be printed. The block ends
      // the report capture before the second run.
      TMorvaskProject p;
      ReportCapture reports;
      QuietUserInterface quiet;
      EXPECT_FALSE(Import(p, text, false, &quiet));
      ASSERT_EQ(reports.reports().size(), 1u);
      const ReportRecord& r = reports.reports()[0];
      EXPECT_EQ(r.kind, ReportKind::Error);
      EXPECT_EQ(r.source, path);
      EXPECT_EQ(r.number, LineOf(text, c.to));
      EXPECT_EQ(r.text, u"Файл \"" + Utf8ToUtf16(path) + u"\" повреждён.");
      EXPECT_TRUE(r.toPane);
    }
    TMorvaskProject p;
    ConsoleCapture console;
    EXPECT_FALSE(Import(p, text));
    EXPECT_EQ(console.text(), "");
  }
  // A failure already told (a missing ROM the user did not replace) is not told again as malformed.
  TMorvaskProject p;
  ReportCapture reports;
  // The user confirms the message and then cancels the file dialog, which ends the import.
  ScriptedUserInterface ui({InformOk(), OpenFile(std::nullopt)});
  EXPECT_FALSE(Import(p, Replace(base, "[inputrom] = game.gba", "[inputrom] = gone.gba"), false, &ui));
  EXPECT_TRUE(reports.reports().empty());
}

// Random damage to a good legacy file: the import may succeed or fail, but never crashes and
// always releases the image.
TEST_F(LegacyTest, RandomlyDamagedFilesNeverCrash) {
  const std::string base = kLegacyProject;
  // Most of these characters carry meaning in the format: brackets, separators, labels, digits,
  // line ends and the Ctrl+Z that ends a file. Damage therefore tends to hit the structure instead
  // of only altering plain text.
  const char pieces[] = "[]=#^/*~h0123456789ABCDEF\r\n\x1A\xFF";
  // The fixed seed makes the 300 rounds the same on every run, so a failing round can be repeated.
  std::mt19937 rng(5);
  for (int round = 0; round < 300; ++round) {
    std::string text = base;
    const int flips = 1 + static_cast<int>(rng() % 6);
    // sizeof counts the terminating zero of the array, and the - 1 keeps it out of the choice.
    for (int i = 0; i < flips; ++i) text[rng() % text.size()] = pieces[rng() % (sizeof pieces - 1)];
    // Every seventh round, starting with the first, also cuts the file at a random length, which
    // may be zero.
    if (round % 7 == 0) text.resize(rng() % text.size());
    TMorvaskProject p;
    ConsoleCapture console;
    // The result is ignored on purpose, since some damage leaves a file that still imports.
    Import(p, text);
    EXPECT_TRUE(p.RomImage.empty());
  }
}

TEST_F(LegacyTest, MissingFilesAreReportedOrChosenAgain) {
  const std::string text = Replace(kLegacyProject, "[inputrom] = game.gba", "[inputrom] = gone.gba");
  {
    TMorvaskProject p;
    ConsoleCapture console;
    // Console mode cannot offer another file, so it prints one line and fails. The interactive
    // cases below get a message and then a file dialog.
    EXPECT_FALSE(Import(p, text));
    EXPECT_EQ(console.text(), "File \"" + dir_.File("gone.gba") + "\" not found.\n");
  }
  {
    TMorvaskProject p;
    ScriptedUserInterface ui({InformOk(u"gone.gba\" не найден. Загрузите другой."), OpenFile(std::nullopt)});
    EXPECT_FALSE(Import(p, text, false, &ui));
  }
  {
    TMorvaskProject p;
    ScriptedUserInterface ui({InformOk(), OpenFile(dir_.File("game.gba"))});
    EXPECT_TRUE(Import(p, text, false, &ui));
    // The chosen file replaces the name from the project, so later work uses the ROM that was
    // really read.
    EXPECT_EQ(p.InputRom, dir_.File("game.gba"));
  }
  {
    TMorvaskProject p;
    // The replacement chosen for the missing output table is the file already loaded as the input
    // table.
    ScriptedUserInterface ui({InformOk(u"none.tbl"), OpenFile(dir_.File("font.tbl"))});
    EXPECT_TRUE(Import(p, Replace(kLegacyProject, "sub\\font.tbl", "none.tbl"), false, &ui));
    EXPECT_EQ(p.Tables.Count(), 1);  // both sides of the pair share the chosen table
  }
}

TEST_F(LegacyTest, SplitPointersAskHowMany) {
  std::string text = Replace(kLegacyProject, "[Interval]=0", "[Type]=1");
  {
    TMorvaskProject p;
    // Cancelling the question for the number of pointers ends the import.
    ScriptedUserInterface ui({Number(std::nullopt)});
    EXPECT_FALSE(Import(p, text, false, &ui));
  }
  // Split pointers: low bytes at 0x10.., high bytes three bytes further on.
  std::string rom = LegacyRom();
  // The addresses 0x100, 0x106 and 0x10A become the low bytes 00 06 0A at 0x20 and the high bytes
  // 01 01 01 at 0x23. The second pointer is then read from 0x21 and 0x24 and gives 0x106.
  for (int i = 0; i < 3; ++i) {
    char low = rom[0x10 + 2 * i], high = rom[0x11 + 2 * i];
    rom[0x20 + i] = low;
    rom[0x23 + i] = high;
  }
  dir_.Write("game.gba", rom);
  text = Replace(text, "[PtrTableStart]=h10", "[PtrTableStart]=h20");
  TMorvaskProject p;
  ScriptedUserInterface ui({Number(3)});
  ASSERT_TRUE(Import(p, text, false, &ui));
  const TPointerTable& t = *p.Groups.First()->PointerTables.First();
  EXPECT_TRUE(t.PunType);
  // The number the user entered becomes the distance between the low and the high byte of a
  // pointer: with 3 pointers the high bytes start 3 bytes after the low ones.
  EXPECT_EQ(t.Interval, 3);
  ASSERT_EQ(t.Pointers.Count(), 3);
  EXPECT_EQ(t.Pointers.At(1)->Position, 0x21);  // split pointers advance by one byte
  EXPECT_EQ(t.Pointers.At(1)->Strings->First()->Original, "ABC\xFF");
  // For split pointers the interval leads to the high byte, so no bytes are kept as variables for
  // it.
  EXPECT_TRUE(t.Pointers.At(1)->Variables.empty());
}

TEST_F(LegacyTest, PointerOutsideTheRomSkipsItsText) {
  std::string rom = LegacyRom();
  // This is the high byte of the second pointer, which changes from 0x0106 to 0x7F06 in an image
  // of 0x400 bytes.
  rom[0x13] = '\x7F';  // the second pointer now leads far beyond the image
  dir_.Write("game.gba", rom);
  TMorvaskProject p;
  ASSERT_TRUE(Import(p, kLegacyProject));
  const TPointerTable& t = *p.Groups.First()->PointerTables.First();
  ASSERT_EQ(t.Pointers.Count(), 3);
  EXPECT_FALSE(t.Pointers.At(1)->Strings);
  // The text of the bad pointer is read past without being stored, so the next text still goes to
  // its own pointer.
  EXPECT_EQ(t.Pointers.At(2)->Strings->First()->Translation, u"Last");
}

TEST_F(LegacyTest, TwinStringsEndAtCarets) {
  std::string rom = LegacyRom();
  // Method 3 puts a length byte before each string: 2 is followed by "AB" and 1 by "C". The
  // originals checked below come without these length bytes.
  rom.replace(0x100, 5, B({2, 'A', 'B', 1, 'C'}));  // the first pointer's two strings
  dir_.Write("game.gba", rom);
  std::string text = Replace(kLegacyProject, "[Method]=0", "[Method]=3");
  text = Replace(text, "Hello/\r\n", "One^\r\nTwo^\r\n");
  {
    TMorvaskProject p;
    ASSERT_TRUE(Import(p, text));
    EXPECT_EQ(p.Groups.First()->Library, "TwinLength.mvm");
    const TPointer& first = *p.Groups.First()->PointerTables.First()->Pointers.First();
    ASSERT_EQ(first.Strings->Count(), 2);
    EXPECT_EQ(first.Strings->At(0)->Original, "AB");
    EXPECT_EQ(first.Strings->At(0)->Translation, u"One");
    EXPECT_EQ(first.Strings->At(1)->Original, "C");
    EXPECT_EQ(first.Strings->At(1)->Translation, u"Two");
  }
  {
    TMorvaskProject p;
    // A caret starts a new entry only when it ends its line. With both on one line the carets are
    // dropped and the texts run together.
    ASSERT_TRUE(Import(p, Replace(text, "One^\r\nTwo^\r\n", "One^Two^\r\n")));
    const TPointer& first = *p.Groups.First()->PointerTables.First()->Pointers.First();
    ASSERT_EQ(first.Strings->Count(), 1);  // the second string gets no entry of its own
    EXPECT_EQ(first.Strings->At(0)->Translation, u"OneTwo");
  }
}

// A "[" that has at least four characters after it and is no "[#XY]" escape is plain text, even
// when it is the label of an end code; nearer the end of a line it is looked up like any label.
TEST_F(LegacyTest, BracketIsALabelOnlyNearTheEndOfALine) {
  std::string table = LegacyTable();
  table.replace(table.find("00\r\n"), 2, "[00");  // the end code 00 gets the label "["
  // Only the output table gets the new label, since translations are read with the output table of
  // the pair.
  dir_.Write("sub/font.tbl", table);
  struct Case {
    const char* name;
    std::string line;
    std::u16string translation;
  };
  // In "A[BCD[" the first bracket is followed by the four characters "BCD[" and stays text, while
  // the last has nothing after it and becomes "/00". In "A[BCD" only three follow, so the bracket
  // itself becomes "/00". In "[#1f][" the escape is taken first and the closing bracket is again a
  // label.
  const Case cases[] = {
      {"four characters after it", "A[BCD[", u"A[BCD/00"},
      {"three characters after it", "A[BCD", u"A/00BCD"},
      {"escape", "[#1f][", u"/1F/00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMorvaskProject p;
    ConsoleCapture console;
    ASSERT_TRUE(Import(p, Replace(kLegacyProject, "Hello/\r\n", c.line + "\r\n")));
    const TPointer& first = *p.Groups.First()->PointerTables.First()->Pointers.First();
    ASSERT_TRUE(first.Strings);
    EXPECT_EQ(first.Strings->First()->Translation, c.translation);
  }
}

TEST_F(LegacyTest, ShiftJisTextsAreConvertedFromCodePage932) {
  std::string text = Replace(kLegacyProject, "[Method]=0", "[Method]=0\r\n[CharSet]=SHIFT-JIS");
  // The second byte of the second character is 0x5C, the code of a backslash in ASCII, so the text
  // comes out right only if byte pairs are decoded as a whole. The "/" after it must still be
  // found as a label.
  text = Replace(text, "Hello/\r\n", "\x82\xA0\x83\x5C/\r\n");  // "a" and "so" in kana
  TMorvaskProject p;
  ConsoleCapture console;
  ASSERT_TRUE(Import(p, text));
  EXPECT_EQ(p.Coding, codingUnicode);
  const TPointer& first = *p.Groups.First()->PointerTables.First()->Pointers.First();
  EXPECT_EQ(first.Strings->First()->Translation, u"\u3042\u30BD/FF");
}

// Pointers each keeping an image-wide gap as their variables: a few import, but a file whose
// pointers would keep many times the image (and megabytes more) fails instead of exhausting memory.
TEST_F(LegacyTest, VariablesThatTakeTheImageOverAndOverFail) {
  struct Case {
    int entries;
    bool imports;
  };
  // The gap of 0x400 bytes is the size of the whole image. 100 pointers would keep about 100 KB,
  // 17000 about 17 MB; the limit lies somewhere between.
  for (const Case& c : {Case{100, true}, Case{17000, false}}) {
    SCOPED_TRACE(c.entries);
    std::string entries;
    for (int i = 0; i < c.entries; ++i) entries += "[StringPointer]=0\r\n";
    std::string text = Replace(kLegacyProject, "[Interval]=0", "[Interval]=h400");
    text = Replace(text, "[PtrTableStart]=h10", "[PtrTableStart]=h1000");  // beyond the image
    // The entries carry no texts and bring their own closing keys, so the rest of the original
    // file ends up behind [ProjectEnd], where it does not hinder the import.
    text =
        Replace(text, "[StringPointer]=0\r\n", entries + "[PtrTableEnd]\r\n[GroupEnd]\r\n[ProjectEnd]\r\n");
    TMorvaskProject p;
    ConsoleCapture console;
    EXPECT_EQ(Import(p, text), c.imports);
    EXPECT_TRUE(p.RomImage.empty());
  }
}

// An empty input ROM has nothing to cut: the import goes through without strings and without
// reading outside the (empty) image.
TEST_F(LegacyTest, EmptyRomGivesPointersWithoutStrings) {
  dir_.Write("game.gba", "");
  // The same project with text blocks instead of pointers, so that both ways of finding strings
  // meet the empty image.
  const std::string textBlocks = Replace(
      Replace(kLegacyProject, "[PointerUse]=true\r\n[PointerSize]=2\r\n[Method]=0", "[PointerUse]=false"),
      "[PtrTableStart]=h10", "[BlockStart]=h10");
  for (const std::string& text : {std::string(kLegacyProject), textBlocks}) {
    TMorvaskProject p;
    ConsoleCapture console;
    ASSERT_TRUE(Import(p, text));
    const TPointerTable& t = *p.Groups.First()->PointerTables.First();
    ASSERT_EQ(t.Pointers.Count(), 3);
    // A pointer may have no string list or an empty one; both count as having no strings.
    for (const TPointer& ptr : t.Pointers) EXPECT_FALSE(ptr.Strings && !ptr.Strings->Empty());
  }
}

TEST_F(LegacyTest, CharSetAndTextBlocks) {
  std::string text = Replace(kLegacyProject, "[PointerUse]=true\r\n[PointerSize]=2\r\n[Method]=0",
                             "[PointerUse]=false\r\n[CharSet]=SHIFT-JIS");
  // Without pointers the start address is that of the first string itself, so it moves from the
  // pointer table at 0x10 to the strings at 0x100.
  text = Replace(text, "[PtrTableStart]=h10", "[BlockStart]=h100");
  TMorvaskProject p;
  ASSERT_TRUE(Import(p, text));
  EXPECT_EQ(p.Coding, codingUnicode);
  const TPointerTable& t = *p.Groups.First()->PointerTables.First();
  EXPECT_EQ(t.PointerSize, 0);
  ASSERT_EQ(t.Pointers.Count(), 3);
  // Text blocks lie one after another, each advancing by the length of its string.
  EXPECT_EQ(t.Pointers.At(0)->Position, 0x100);
  // "HELLO" and its end code take 6 bytes, so the second block starts at 0x100 + 6.
  EXPECT_EQ(t.Pointers.At(1)->Position, 0x106);
  EXPECT_TRUE(t.Pointers.At(1)->Fixed);
  // For a text block the offset is the address of the string, whereas in the pointer table of the
  // whole-project test it is 0, 1 and 2.
  EXPECT_EQ(t.Pointers.At(1)->StringOffset, 0x106);
}

}  // namespace
}  // namespace mv::test
