// Saving and loading project archives: the stream layout, the older and odd forms, and every
// failure with its message.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

#include "project/archive.h"
#include "project/data_stream.h"
#include "project/project_paths.h"
#include "project/zip_file.h"
#include "support/uniconv.h"
#include "tests/common/scripted_ui.h"
#include "tests/project/project_compare.h"
#include "tests/project/project_fixture.h"

namespace mv::test {
namespace {

// Saves and loads whole archives and compares bytes, fields, messages and reports. Sound projects
// come from the fixture helpers, while older, odd and damaged ones are written word by word with a
// StreamWriter and zipped by ZipOf. The Write helpers follow the order of the data stream: header,
// group count, group, list head, pointer records. Each leaves off where the next one or the caller
// must continue, so their counts have to match what is written after them. Loading goes through
// the fixture's Load, which picks the interface that hears about problems.
std::string Member(const std::string& archive, const std::string& name) {
  ZipReader r;
  EXPECT_TRUE(r.Open(archive));
  std::string out;
  EXPECT_TRUE(r.Extract(r.Find(name), out));
  return out;
}

// Gives the names in the order the archive holds them, which the tests compare as well as the
// names themselves.
std::vector<std::string> MemberNames(const std::string& archive) {
  ZipReader r;
  EXPECT_TRUE(r.Open(archive));
  std::vector<std::string> names;
  for (int64_t i = 0; i < r.Count(); ++i) names.push_back(r.RawName(i));
  return names;
}

class ArchiveTest : public ::testing::Test {
 protected:
  bool Load(TMorvaskProject& p, const std::string& path, bool console, UserInterface* ui = nullptr) {
    return LoadArchive(p, path, plugins_.list, LoadingUi(console, ui));
  }
  // The console's wording (into the newest capture) or the given interface, else nobody to ask.
  UserInterface& LoadingUi(bool console, UserInterface* ui) {
    // A given interface wins over the console flag. Tests that pass neither get the quiet one,
    // where nobody answers, and read the outcome from captured reports instead.
    if (ui) return *ui;
    if (console) return ConsoleCapture::Latest() ? *ConsoleCapture::Latest() : console_;
    return quiet_;
  }
  ConsoleCapture console_;
  QuietUserInterface quiet_;
  LoadedPlugins plugins_;
  TempFolder dir_;
};

TEST_F(ArchiveTest, PluginsAreThere) {
  ASSERT_NE(FindPlugin(plugins_.list, "Standard.mvm"), nullptr);
}

TEST_F(ArchiveTest, EmptyProjectStreamHasFixedSize) {
  TMorvaskProject p;
  p.Folder = dir_.path();
  p.FileName = "empty.mvz";
  auto bytes = BuildArchive(p);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(MemberNames(*bytes), (std::vector<std::string>{"empty.mvb", "Emulator.cfg"}));
  // After the magic come two empty ROM names (one zero byte each), the coding word whose top byte
  // 1 says that flags follow, the flags (1 for a new project), the table count and the group
  // count: 1 + 1 + 4 + 4 + 4 + 4 = 18 bytes.
  EXPECT_EQ(Member(*bytes, "empty.mvb"),
            "MORVASK7" + B({0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Member(*bytes, "Emulator.cfg"), "");
}

TEST_F(ArchiveTest, MembersFollowTablesThenGroupsThenStream) {
  TMorvaskProject p;
  MakeFixtureProject(p, dir_, {"AB"});
  p.Emulator = "/usr/games/эмулятор";
  auto bytes = BuildArchive(p);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(MemberNames(*bytes),
            (std::vector<std::string>{"font.tbl", "Main.txt", "game.mvb", "Emulator.cfg"}));
  EXPECT_EQ(Member(*bytes, "Emulator.cfg"), "/usr/games/эмулятор");
  // The fixture was given no translation, so the decoded original is written in its place, with
  // the end code 00 shown as "/00".
  EXPECT_EQ(Member(*bytes, "Main.txt"), "AB/00\r\n{END}\r\n\r\n");
}

// Offset of the option word of the first pointer table of a project with no tables and one group
// "G" with library "L", no blocks, and a pointer table with an empty name.
constexpr size_t kOptionWordAt = 8 + 1 + 1 + 4 + 4 + 4 + 4 + 2 + 2 + 4 + 4 + 4 + 2 + 12 + 4 + 28;

TEST_F(ArchiveTest, OptionWordAndDictionaryFields) {
  struct Case {
    const char* name;
    void (*change)(TGroup&, TPointerTable&);
    uint32_t option;
    size_t extra;
  };
  // The top bit is set in each current option word and tells it from the older form. The low five
  // bits are the five flags, together 0x1F. Bit 0x20 is inverted: it is set when SeekSame is off,
  // so the default word leaves it clear. A dictionary group adds six words and the prefix bytes
  // ahead of the list, here 24 + 2, which moves the option word on.
  const Case cases[] = {
      {"defaults", [](TGroup&, TPointerTable&) {}, 0x80000000u, 0},
      {"seek same off", [](TGroup&, TPointerTable& t) { t.SeekSame = false; }, 0x80000020u, 0},
      {"every flag",
       [](TGroup&, TPointerTable& t) { t.Motorola = t.Signed = t.PunType = t.AutoStart = t.PtrToPtr = true; },
       0x8000001Fu, 0},
      {"dictionary",
       [](TGroup& g, TPointerTable&) {
         g.IsDictionary = true;
         g.DictPrefix = "ab";
       },
       0x80000000u, 24 + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMorvaskProject p;
    p.Folder = dir_.path();
    p.FileName = "x.mvz";
    TGroup* g = AddGroup(p);
    g->Name = "G";
    g->Library = "L";
    TPointerTable* t = AddPointerTable(*g);
    c.change(*g, *t);
    std::string stream = Member(*BuildArchive(p), "x.mvb");
    ASSERT_GE(stream.size(), kOptionWordAt + c.extra + 4);
    // Without a dictionary the word lies at byte 88: 26 bytes of header and counts, 18 for the
    // group up to and including the empty list name, then 12 + 4 + 28 for the list's leading
    // words.
    StreamReader r(std::string_view(stream).substr(kOptionWordAt + c.extra));
    uint32_t word = 0;
    ASSERT_TRUE(r.U32(word));
    EXPECT_EQ(word, c.option);
  }
}

TEST_F(ArchiveTest, SaveAndLoadKeepEveryField) {
  TMorvaskProject p;
  // The texts cover the awkward cases: one with a line break inside and at its end, and an empty
  // string with an empty translation.
  MakeFixtureProject(p, dir_, {"HELLO", "WORLD", ""}, {u"ПРИВЕТ", u"a\r\nb\r\n", u""});
  p.Coding = codingUnicode;
  p.Flags = 3;
  p.Emulator = "/opt/emu";
  ASSERT_TRUE(SaveArchive(p));
  TMorvaskProject q;
  ConsoleCapture console;
  // The output ROM has to exist, or the load would have something to say and the check for an
  // empty console would fail.
  dir_.Write("out.gba", "");
  ASSERT_TRUE(Load(q, dir_.File("game.mvz"), true)) << console.text();
  EXPECT_EQ(console.text(), "");
  EXPECT_TRUE(q.Named);
  EXPECT_TRUE(q.Saved);
  EXPECT_TRUE(q.RomImage.empty());  // the image is released after loading
  ExpectProjectsEqual(p, q);
}

TEST_F(ArchiveTest, FailedSaveLeavesThePreviousFile) {
  TMorvaskProject p;
  MakeFixtureProject(p, dir_, {"AB"});
  ASSERT_TRUE(SaveArchive(p));
  std::string before = dir_.Read("game.mvz");
  // Makes the new archive differ from the old one, so the comparison of the file's bytes below
  // would notice a replaced file.
  p.Emulator = "changed";
  SetWriteFaultAfter(10);
  std::string error;
  EXPECT_FALSE(SaveArchive(p, &error));
  // The fault is set for the whole process, not for this project. It is cleared before the
  // remaining checks so that it cannot reach later writes or other tests.
  SetWriteFaultAfter(std::nullopt);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(dir_.Read("game.mvz"), before);
}

// An archive with a hand-made data stream beside the fixture's table and ROM.
struct StreamParts {
  uint32_t codingWord = 0x01000000;
  bool withFlags = true;
  std::string text = "AB/00\r\n{END}\r\n\r\n";
};

// Flags a current stream stores; neither 0 (what an older stream loads with) nor 1 (a new project's).
constexpr uint32_t kStoredFlags = 6;

void WriteStreamHeader(StreamWriter& s, uint32_t codingWord, bool withFlags) {
  // The top byte of the coding word announces the flags word, so withFlags has to agree with it.
  // Otherwise a reader would take the table count for the flags or the reverse. One table named
  // "font" is always listed, which obliges the archive to hold font.tbl.
  s.Raw("MORVASK7");
  s.Z8("game.gba");
  s.Z8("");
  s.U32(codingWord);
  if (withFlags) s.U32(kStoredFlags);
  s.U32(1);
  s.Z8("font");
}

// A pointer table's words up to its count of pointers; `option` and the older words.
void WritePointerTableHead(StreamWriter& s, std::u16string_view name, uint32_t option, int32_t dictionary,
                           uint32_t pointers, int32_t shiftLeft = 0) {
  s.Z16(name);
  s.I32(0);
  s.I32(0);
  s.I32(dictionary);
  s.I32(0);
  // The first of these seven words is the fixed string length, where 0 means cutting at end codes.
  // The third is the pointer size and the last the shift.
  for (int32_t v : {0, 0, 2, 1, 1, 0, shiftLeft}) s.I32(v);
  s.U32(option);
  // Without the top bit the option word carries Motorola alone, and three more flags follow as
  // words of their own. A current stream has them packed in the one word, so writing them there
  // would shift all that comes after.
  if (!(option & 0x80000000u)) {
    s.U32(1);  // Signed
    s.U32(0);  // PunType
    s.U32(1);  // AutoStart
  }
  s.U32(0);
  s.I32(0);
  s.I32(0);
  s.I32(0);
  // Only the count is written. The caller owes that many pointer records.
  s.U32(pointers);
}

// A pointer table of one 2-byte pointer at 0x10 using table 0; `option` and the older words.
void WritePointerTable(StreamWriter& s, std::u16string_view name, uint32_t option, int32_t dictionary,
                       uint32_t strings, int32_t shiftLeft = 0) {
  WritePointerTableHead(s, name, option, dictionary, 1, shiftLeft);
  // A pointer's six fixed words end with the indexes of its input and output table, both 0 here.
  // The variables as a c8 and the number of stored strings complete the record, 32 bytes when
  // there are no variables.
  for (int32_t v : {kPointerTable, 0, 0, 0, 0, 0}) s.I32(v);
  s.C8("");
  s.U32(strings);
}

// The group count (one), then group "G" of Standard.mvm, no dictionary, no blocks, and the count
// of its pointer tables, which the caller writes next.
void WriteOneGroupStart(StreamWriter& s, uint32_t pointerTables) {
  s.U32(1);
  s.Z8("G");
  s.Z8("Standard.mvm");
  s.Bool32(false);
  s.U32(0);
  s.U32(pointerTables);
}

// The lists share one name and one pointer position, so they all read the same string of the ROM.
// With tables at 0 the last three arguments go unused.
void WriteGroup(StreamWriter& s, const std::string& name, int tables, int32_t dictionary, uint32_t option,
                uint32_t strings) {
  s.Z8(name);
  s.Z8("Standard.mvm");
  s.Bool32(false);
  s.U32(0);
  s.U32(static_cast<uint32_t>(tables));
  for (int i = 0; i < tables; ++i) WritePointerTable(s, u"L", option, dictionary, strings);
}

std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& members) {
  ZipWriter w;
  for (const auto& [name, bytes] : members) EXPECT_TRUE(w.Add(name, bytes));
  return *w.Finish();
}

TEST_F(ArchiveTest, OlderAndOddFormsLoad) {
  dir_.Write("game.gba", FixtureRom({"AB", "CD"}));
  struct Case {
    const char* name;
    uint32_t codingWord;
    uint32_t option;
    uint32_t strings;
    std::string text;
    std::string streamName;
    std::vector<std::u16string> expect;  // translations of the pointer of group 1
  };
  // The number of strings found in the ROM decides, not the stored number. With none stored the
  // pointer still gets its one string, and the decoded original "AB/00" fills the gap. With three
  // stored and one found, "y" and "z" are dropped. The stream is also found under another name, by
  // its suffix and without regard to case.
  const Case cases[] = {
      {"current form", 0x01000000, 0x80000000u, 1, "x\r\n{END}\r\n\r\n", "game.mvb", {u"x"}},
      {"older coding word", 0x00000000, 0x80000000u, 1, "x\r\n{END}\r\n\r\n", "game.mvb", {u"x"}},
      {"older option word", 0x01000000, 1, 1, "x\r\n{END}\r\n\r\n", "game.mvb", {u"x"}},
      {"stream named otherwise", 0x01000000, 0x80000000u, 1, "x\r\n{END}\r\n\r\n", "old name.MVB", {u"x"}},
      {"fewer stored than found", 0x01000000, 0x80000000u, 0, "", "game.mvb", {u"AB/00"}},
      {"more stored than found",
       0x01000000,
       0x80000000u,
       3,
       "x\r\n{END}\r\n\r\ny\r\n{END}\r\n\r\nz\r\n{END}\r\n\r\n",
       "game.mvb",
       {u"x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StreamWriter s;
    // The flags word is written exactly when the coding word's top byte is 1, so an older stream
    // goes on with the table count at once.
    WriteStreamHeader(s, c.codingWord, (c.codingWord >> 24) == 1);
    s.U32(1);
    WriteGroup(s, "G", 1, -1, c.option, c.strings);
    dir_.Write("game.mvz",
               ZipOf({{"font.tbl", TableFileText()}, {"G.txt", c.text}, {c.streamName, s.Take()}}));
    TMorvaskProject p;
    ASSERT_TRUE(Load(p, dir_.File("game.mvz"), true));
    EXPECT_EQ(p.Flags, (c.codingWord >> 24) == 1 ? kStoredFlags : 0u);
    const TPointerTable& t = *p.Groups.First()->PointerTables.First();
    // Motorola comes from the option word 1, Signed, PunType and AutoStart from the three words
    // after it. The older form has no place for PtrToPtr and SeekSame, so they take their
    // defaults, off and on.
    if (!(c.option & 0x80000000u)) {
      EXPECT_TRUE(t.Motorola);
      EXPECT_TRUE(t.Signed);
      EXPECT_FALSE(t.PunType);
      EXPECT_TRUE(t.AutoStart);
      EXPECT_FALSE(t.PtrToPtr);
      EXPECT_TRUE(t.SeekSame);
    }
    const TPointer& ptr = *t.Pointers.First();
    ASSERT_TRUE(ptr.Strings);
    std::vector<std::u16string> got;
    for (const TString& str : *ptr.Strings) got.push_back(str.Translation);
    EXPECT_EQ(got, c.expect);
  }
}

TEST_F(ArchiveTest, ListWithoutTheEndCodeItsPluginNeedsIsToldOnce) {
  TMorvaskProject saved;
  MakeFixtureProject(saved, dir_, {"HELLO", "WORLD"}, {u"HI/00", u"YO/00"});
  // The table is emptied of end codes before saving, so the archive itself carries the defect. The
  // lengths depend on the codes and have to be renewed after the change.
  saved.Tables.First()->Ends.Clear();
  UpdateLengths(*saved.Tables.First());
  ASSERT_TRUE(SaveArchive(saved));
  dir_.Write("out.gba", "");
  {
    SCOPED_TRACE("the seam's event");
    ScriptedUserInterface ui;
    TMorvaskProject p;
    ASSERT_TRUE(Load(p, dir_.File("game.mvz"), false, &ui));
    // One event for the list and its table, although two pointers are affected.
    EXPECT_EQ(ui.events, std::vector<std::string>{"EndCodeMissing List font"});
  }
  {
    SCOPED_TRACE("the workspace's words");
    ReportCapture reports;
    TMorvaskProject p;
    // No interface is passed, so the quiet one is used and the complaint arrives as a captured
    // report, with the list's name as its source.
    ASSERT_TRUE(Load(p, dir_.File("game.mvz"), false));
    ASSERT_EQ(reports.reports().size(), 1u);
    EXPECT_EQ(reports.reports()[0].kind, ReportKind::Error);
    EXPECT_EQ(reports.reports()[0].source, "List");
    EXPECT_EQ(reports.reports()[0].text, u"В таблице \"font\" нет символа окончания строки.");
  }
}

// The strings of such a list cannot be cut, but its translations are the translator's work: they
// stay in the project, survive a save, and come back with their originals once the table is mended.
TEST_F(ArchiveTest, TranslationsOfAListWithoutItsEndCodeSurviveASave) {
  TMorvaskProject saved;
  MakeFixtureProject(saved, dir_, {"HELLO", "WORLD"}, {u"HI/00", u"YO/00"});
  saved.Tables.First()->Ends.Clear();
  UpdateLengths(*saved.Tables.First());
  ASSERT_TRUE(SaveArchive(saved));
  dir_.Write("out.gba", "");

  TMorvaskProject p;
  ASSERT_TRUE(Load(p, dir_.File("game.mvz"), false));
  std::vector<std::u16string> kept;
  // Each pointer must have a string list even though nothing could be cut from the ROM, because
  // the translations hang on it.
  for (const TPointer& ptr : p.Groups.First()->PointerTables.First()->Pointers)
    for (const TString& s : *ptr.Strings) kept.push_back(s.Translation);
  EXPECT_EQ(kept, (std::vector<std::u16string>{u"HI/00", u"YO/00"}));

  // Mends the table in the loaded project. The next save and load can then cut the strings again,
  // and the stored translations have to meet their originals in the old order.
  AddEnd(*p.Tables.First(), std::string(1, '\0'));
  UpdateLengths(*p.Tables.First());
  ASSERT_TRUE(SaveArchive(p));
  TMorvaskProject q;
  ASSERT_TRUE(Load(q, dir_.File("game.mvz"), false));
  std::vector<std::u16string> back;
  for (const TPointer& ptr : q.Groups.First()->PointerTables.First()->Pointers)
    for (const TString& s : *ptr.Strings) {
      back.push_back(s.Translation);
      EXPECT_FALSE(s.Original.empty());
    }
  EXPECT_EQ(back, (std::vector<std::u16string>{u"HI/00", u"YO/00"}));
}

TEST_F(ArchiveTest, ShiftJisProjectsAreNeverLostWithoutTheConverter) {
  TMorvaskProject p;
  MakeFixtureProject(p, dir_, {"AB"}, {u"あ"});
  p.Coding = codingShiftJis;
  // Saved while the converter still works, so that a good archive exists before the fault is
  // switched on.
  ASSERT_TRUE(SaveArchive(p));
  dir_.Write("out.gba", "");
  SetShiftJisFault(true);
  std::string error;
  const bool saved = SaveArchive(p, &error);
  ReportCapture reports;
  TMorvaskProject loaded;
  const bool ok = Load(loaded, dir_.File("game.mvz"), false);
  // The fault is global, so it is switched off before any check. The last load below needs the
  // converter as well.
  SetShiftJisFault(false);
  EXPECT_FALSE(saved) << "a save would store every text empty";
  EXPECT_NE(error.find("Shift-JIS: "), std::string::npos);
  // A missing converter does not fail the load. It is reported as an error with the project file
  // as its source, so the user learns that the texts are not to be relied on.
  EXPECT_TRUE(ok);
  ASSERT_FALSE(reports.reports().empty());
  EXPECT_EQ(reports.reports()[0].kind, ReportKind::Error);
  EXPECT_EQ(reports.reports()[0].source, "game.mvz");
  TMorvaskProject again;
  // Reading the file once more shows that neither the refused save nor the load without a
  // converter touched the stored text.
  ASSERT_TRUE(Load(again, dir_.File("game.mvz"), false));
  EXPECT_EQ(again.Groups.First()->PointerTables.First()->Pointers.First()->Strings->First()->Translation,
            u"あ")
      << "the archive kept its text";
}

TEST_F(ArchiveTest, NamesStoredInWindows1251AreRead) {
  dir_.Write("game.gba", FixtureRom({"AB"}));
  const std::string table = Utf16ToCp1251(u"Шрифт");
  const std::string group = Utf16ToCp1251(u"Меню");
  StreamWriter s;
  s.Raw("MORVASK7");
  s.Z8("game.gba");
  s.Z8("");
  s.U32(0x01000000);
  s.U32(1);
  s.U32(1);
  s.Z8(table);
  s.U32(1);
  s.Z8(group);
  s.Z8("Standard.mvm");
  s.Bool32(false);
  s.U32(0);
  s.U32(0);
  // The member names are the same Windows-1251 bytes as the names in the stream. A loader has to
  // match table and group to their members by these bytes and still hand out the names in UTF-8.
  dir_.Write("game.mvz",
             ZipOf({{table + ".tbl", TableFileText()}, {group + ".txt", ""}, {"game.mvb", s.Take()}}));
  TMorvaskProject p;
  ConsoleCapture console;
  ASSERT_TRUE(Load(p, dir_.File("game.mvz"), true)) << console.text();
  EXPECT_EQ(p.Tables.First()->Name, "Шрифт");
  EXPECT_EQ(p.Groups.First()->Name, "Меню");
  // Characters are present only if the table's member was found and read, so this checks the match
  // of the names and not just their conversion.
  EXPECT_GT(p.Tables.First()->CharCount(), 0);
}

TEST_F(ArchiveTest, SurplusTranslationsDoNotShiftTheNextPointer) {
  dir_.Write("game.gba", FixtureRom({"AB"}));
  StreamWriter s;
  WriteStreamHeader(s, 0x01000000, true);
  s.U32(1);
  s.Z8("G");
  s.Z8("Standard.mvm");
  s.Bool32(false);
  s.U32(0);
  s.U32(2);
  WritePointerTable(s, u"L1", 0x80000000u, -1, 3);  // three stored, one found
  WritePointerTable(s, u"L2", 0x80000000u, -1, 1);
  // The first list's pointer claims x, y and z but keeps x. The loader must still read past y and
  // z, or the second list would start at y instead of w.
  const std::string text = "x\r\n{END}\r\n\r\ny\r\n{END}\r\n\r\nz\r\n{END}\r\n\r\nw\r\n{END}\r\n\r\n";
  dir_.Write("game.mvz", ZipOf({{"font.tbl", TableFileText()}, {"G.txt", text}, {"game.mvb", s.Take()}}));
  TMorvaskProject p;
  ASSERT_TRUE(Load(p, dir_.File("game.mvz"), true));
  const TGroup& g = *p.Groups.First();
  EXPECT_EQ(g.PointerTables.At(0)->Pointers.First()->Strings->First()->Translation, u"x");
  EXPECT_EQ(g.PointerTables.At(1)->Pointers.First()->Strings->First()->Translation, u"w");
}

TEST_F(ArchiveTest, OutOfRangeShiftIsRepairedWhenLoaded) {
  dir_.Write("game.gba", FixtureRom({"AB"}));
  // A shift of a 32-bit value is defined for 0 to 31. 31 is the last good value and stays, while
  // 32, 40 and -1 are replaced by 0.
  for (int32_t shift : {40, -1, 32, 31}) {
    SCOPED_TRACE(shift);
    StreamWriter s;
    WriteStreamHeader(s, 0x01000000, true);
    WriteOneGroupStart(s, 1);
    WritePointerTable(s, u"L", 0x80000000u, -1, 0, shift);
    dir_.Write("game.mvz", ZipOf({{"font.tbl", TableFileText()}, {"G.txt", ""}, {"game.mvb", s.Take()}}));
    TMorvaskProject p;
    ASSERT_TRUE(Load(p, dir_.File("game.mvz"), true));
    const TPointerTable& t = *p.Groups.First()->PointerTables.First();
    if (shift == 31) {
      EXPECT_EQ(t.ShiftLeft, 31);  // sound: kept as stored
      // The check below holds for unshifted pointers, so the kept shift of 31 skips it.
      continue;
    }
    EXPECT_EQ(t.ShiftLeft, 0);
    // Read as an unshifted pointer, so the string is the fixture's.
    ASSERT_TRUE(t.Pointers.First()->Strings);
    // No translation is stored, so the text is the decoded original. It can be "AB/00" only if the
    // pointer was read with the repaired shift.
    EXPECT_EQ(t.Pointers.First()->Strings->First()->Translation, u"AB/00");
  }
}

TEST_F(ArchiveTest, OlderCodingWordMeansNoFlags) {
  dir_.Write("game.gba", FixtureRom({"AB"}));
  StreamWriter s;
  s.Raw("MORVASK7");
  s.Z8("game.gba");
  s.Z8("");
  s.U32(2);  // Shift-JIS, no mark: no Flags word follows
  // The two zero words are the table count and the group count. A reader that expected flags here
  // would use up the first and find no group count left.
  s.U32(0);
  s.U32(0);
  dir_.Write("game.mvz", ZipOf({{"game.mvb", s.Take()}}));
  TMorvaskProject p;
  ASSERT_TRUE(Load(p, dir_.File("game.mvz"), true));
  EXPECT_EQ(p.Flags, 0u);
  EXPECT_EQ(p.Coding, 2);
}

TEST_F(ArchiveTest, DictionaryMayNameALaterGroupAndBadIndexesBecomeNull) {
  dir_.Write("game.gba", FixtureRom({"AB"}));
  StreamWriter s;
  WriteStreamHeader(s, 0x01000000, true);
  s.U32(3);
  // Index 2 names a group that has not been read yet at this point of the stream, so links can be
  // resolved only after all groups are known. Index 99 becomes null and does not fail the load.
  WriteGroup(s, "G0", 1, 2, 0x80000000u, 1);   // refers to the last group
  WriteGroup(s, "G1", 1, 99, 0x80000000u, 1);  // refers to no group
  WriteGroup(s, "G2", 0, -1, 0, 0);
  const std::string text = "x\r\n{END}\r\n\r\n";
  dir_.Write("game.mvz", ZipOf({{"font.tbl", TableFileText()},
                                {"G0.txt", text},
                                {"G1.txt", text},
                                {"G2.txt", ""},
                                {"game.mvb", s.Take()}}));
  TMorvaskProject p;
  ASSERT_TRUE(Load(p, dir_.File("game.mvz"), true));
  ASSERT_EQ(p.Groups.Count(), 3);
  EXPECT_EQ(p.Groups.At(0)->PointerTables.First()->Dictionary, p.Groups.At(2));
  EXPECT_EQ(p.Groups.At(1)->PointerTables.First()->Dictionary, nullptr);
}

TEST_F(ArchiveTest, StreamWithoutMagicLoadsEmpty) {
  // The first stream is the bare magic with nothing after it, the second is long enough but starts
  // with other bytes. Both give an empty project without a message, and the emulator setting is
  // still read.
  for (const std::string& stream : {std::string("MORVASK7"), std::string("NOTMORVASK7 and more")}) {
    dir_.Write("game.mvz", ZipOf({{"game.mvb", stream}, {"Emulator.cfg", "emu"}}));
    TMorvaskProject p;
    ConsoleCapture console;
    ASSERT_TRUE(Load(p, dir_.File("game.mvz"), true));
    EXPECT_EQ(console.text(), "");
    EXPECT_TRUE(p.Groups.Empty());
    EXPECT_TRUE(p.Named);
    // The bare magic has 8 bytes, so the project counts as unsaved. The other stream has 20 and
    // counts as saved.
    EXPECT_EQ(p.Saved, stream.size() > 8);
    EXPECT_EQ(p.Emulator, "emu");
  }
}

// Damaged archives: each fails with a message and no crash.
TEST_F(ArchiveTest, DamagedArchivesFailWithAMessage) {
  dir_.Write("game.gba", FixtureRom({"AB"}));
  TMorvaskProject good;
  MakeFixtureProject(good, dir_, {"AB"});
  const std::string archive = *BuildArchive(good);
  // Puts a sound header in front, so that reading gets as far as the groups and fails on what the
  // case adds.
  auto stream = [](auto fill) {
    StreamWriter s;
    WriteStreamHeader(s, 0x01000000, true);
    fill(s);
    return s.Take();
  };
  const std::string text = "x\r\n{END}\r\n\r\n";
  struct Case {
    const char* name;
    std::string file;
    std::string console;
  };
  const std::string damaged = "File \"" + dir_.File("game.mvz") + "\" is damaged.\n";
  const Case cases[] = {
      {"not a ZIP", "hello, this is not an archive", damaged},
      {"empty file", "", damaged},
      {"truncated", archive.substr(0, archive.size() / 2), damaged},
      {"group count beyond the stream",
       ZipOf({{"font.tbl", TableFileText()},
              {"game.mvb", stream([](StreamWriter& s) { s.U32(0xFFFFFFFFu); })}}),
       damaged},
      {"pointer count beyond the stream",
       ZipOf({{"font.tbl", TableFileText()}, {"G.txt", text}, {"game.mvb", stream([](StreamWriter& s) {
                                                                 s.U32(1);
                                                                 WriteGroup(s, "G", 1, -1, 0x80000000u, 1);
                                                                 // Take hands over all bytes written so far, which is
                                                                 // why the shortened copy is put back before the new
                                                                 // count.
                                                                 std::string raw = s.Take();
                                                                 // Removes 36 bytes from the end: the string count,
                                                                 // the empty variables' count, six fixed words and
                                                                 // the pointer count. The new count of 0x40000000
                                                                 // then stands where the reader expects it, with no
                                                                 // records behind it.
                                                                 raw.resize(
                                                                     raw.size() - 4 - 4 - 24 -
                                                                     4);  // cut before the pointer count
                                                                 s.Raw(raw);
                                                                 s.U32(0x40000000u);
                                                               })}}),
       damaged},
      {"z8 without terminator",
       ZipOf({{"font.tbl", TableFileText()}, {"game.mvb", stream([](StreamWriter& s) {
                                                s.U32(1);
                                                s.Raw("G");
                                              })}}),
       damaged},
      {"c8 count of 4 billion",
       ZipOf({{"font.tbl", TableFileText()}, {"G.txt", text}, {"game.mvb", stream([](StreamWriter& s) {
                                                                 s.U32(1);
                                                                 s.Z8("G");
                                                                 s.Z8("Standard.mvm");
                                                                 s.Bool32(true);
                                                                 // Five dictionary words precede the prefix. Its
                                                                 // count of 4 billion is followed by two bytes, so it
                                                                 // must be refused by comparing it with what is left,
                                                                 // before memory is taken for it.
                                                                 for (int i = 0; i < 5; ++i) s.U32(0);
                                                                 s.U32(4000000000u);
                                                                 s.Raw("ab");
                                                               })}}),
       damaged},
      {"member claims gigabytes",
       [&] {
         // Sets the uncompressed size to 0xC0000000, 3 GiB, in both the central entry and the
         // local header, so that the two agree with each other.
         std::string zip = archive;
         for (size_t at = 0; (at = zip.find("PK\x01\x02", at)) != std::string::npos; at += 4)
           zip.replace(at + 24, 4, B({0, 0, 0, 0xC0}));
         for (size_t at = 0; (at = zip.find("PK\x03\x04", at)) != std::string::npos; at += 4)
           zip.replace(at + 22, 4, B({0, 0, 0, 0xC0}));
         return zip;
       }(),
       damaged},
      {"no data stream", ZipOf({{"font.tbl", TableFileText()}}), "File \"*.mvb\" not found in project.\n"},
      {"table member missing", ZipOf({{"game.mvb", stream([](StreamWriter& s) { s.U32(0); })}}),
       "File \"font.tbl\" not found in project\n"},
      {"text member missing", ZipOf({{"font.tbl", TableFileText()}, {"game.mvb", stream([](StreamWriter& s) {
                                                                       s.U32(1);
                                                                       // The group has no lists and needs no text, yet its
                                                                       // text member has to be there.
                                                                       WriteGroup(s, "G", 0, -1, 0, 0);
                                                                     })}}),
       "File \"G.txt\" not found in project\n"},
      {"library not loaded",
       ZipOf({{"font.tbl", TableFileText()}, {"G.txt", ""}, {"game.mvb", stream([](StreamWriter& s) {
                                                               s.U32(1);
                                                               s.Z8("G");
                                                               // The stream stops right after the library name. The
                                                               // message must name the library and not call the
                                                               // file damaged, so the library is looked up before
                                                               // the next word is read.
                                                               s.Z8("Missing.mvm");
                                                             })}}),
       "Library \"Missing.mvm\" not found.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.Write("game.mvz", c.file);
    TMorvaskProject p;
    ConsoleCapture console;
    EXPECT_FALSE(Load(p, dir_.File("game.mvz"), true));
    // The whole text is compared, so the punctuation counts: the messages for a missing table or
    // text member end without a full stop, the others with one.
    EXPECT_EQ(console.text(), c.console);
    // The image has to be released on the failing paths too, not just after a good load.
    EXPECT_TRUE(p.RomImage.empty());
  }
}

// A data stream that cannot be read on is reported with the byte offset (from the stream's first
// byte) where reading stopped: in the workspace's words the report's source is the archive and its
// number the offset, the message unchanged. Damage outside the stream has no offset to tell.
TEST_F(ArchiveTest, DamagedStreamTellsTheOffsetWhereReadingStopped) {
  dir_.Write("game.gba", FixtureRom({"AB"}));
  const std::string path = dir_.File("game.mvz");
  const std::u16string message = u"Файл \"" + Utf8ToUtf16(path) + u"\" повреждён.";
  struct Case {
    const char* name;
    std::function<void(StreamWriter&)> good;  // what reads well
    std::function<void(StreamWriter&)> bad;   // what the reading stops at
  };
  // For a name without its end the expected offset is where the name begins, not where the search
  // for the terminator ran out. For a count that is too large it is the byte after the count.
  const Case cases[] = {
      {"name without terminator", [](StreamWriter& s) { s.U32(1); }, [](StreamWriter& s) { s.Raw("G"); }},
      {"count beyond the stream", [](StreamWriter& s) { s.U32(0xFFFFFFFFu); }, [](StreamWriter&) {}},
      {"pointer-table name without terminator", [](StreamWriter& s) { WriteOneGroupStart(s, 1); },
       [](StreamWriter& s) { s.Raw(std::string(100, 'x')); }},
      // The first pointer's long variables leave the second only two of its fixed words.
      {"pointer record cut among its fixed words",
       [](StreamWriter& s) {
         WriteOneGroupStart(s, 1);
         WritePointerTableHead(s, u"L", 0, -1, 2);
         for (int32_t v : {kPointerTable, 0, 0, 0, 0, 0}) s.I32(v);
         // The 80 bytes let the count of two pointers pass a check against what remains. Without
         // them 40 bytes would be left for two records of at least 32 each, and reading would stop
         // at the count instead of inside the second record.
         s.C8(std::string(80, 'v'));
         s.U32(0);
         s.I32(kPointerTable);
         s.I32(0);
       },
       [](StreamWriter&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StreamWriter s;
    WriteStreamHeader(s, 0x01000000, true);
    c.good(s);
    // Taken between the two parts, so it is the length of what reads well and thus the offset at
    // which reading has to stop.
    const int32_t offset = static_cast<int32_t>(s.Data().size());
    c.bad(s);
    dir_.Write("game.mvz", ZipOf({{"font.tbl", TableFileText()}, {"G.txt", ""}, {"game.mvb", s.Take()}}));
    TMorvaskProject p;
    ReportCapture reports;
    QuietUserInterface quiet;
    EXPECT_FALSE(Load(p, path, false, &quiet));
    ASSERT_EQ(reports.reports().size(), 1u);
    EXPECT_EQ(reports.reports()[0].kind, ReportKind::Error);
    EXPECT_EQ(reports.reports()[0].source, path);
    EXPECT_EQ(reports.reports()[0].number, offset);
    EXPECT_EQ(reports.reports()[0].text, message);
    EXPECT_FALSE(reports.reports()[0].toPane);
  }
  dir_.Write("game.mvz", "not an archive");
  TMorvaskProject p;
  ReportCapture reports;
  QuietUserInterface quiet;
  EXPECT_FALSE(Load(p, path, false, &quiet));
  ASSERT_EQ(reports.reports().size(), 1u);
  // The ZIP itself could not be opened, so there is no stream to point into: the source stays
  // empty and the number is -1, with the same message.
  EXPECT_EQ(reports.reports()[0].source, "");
  EXPECT_EQ(reports.reports()[0].number, -1);
  EXPECT_EQ(reports.reports()[0].text, message);
}

// Random damage anywhere in a real archive: loading may succeed or fail, but never crashes, never
// reads outside a buffer (the sanitizer build checks) and always releases the image.
TEST_F(ArchiveTest, RandomlyDamagedArchivesNeverCrash) {
  TMorvaskProject good;
  MakeFixtureProject(good, dir_, {"HELLO", "WORLD", "AGAIN"});
  dir_.Write("out.gba", "");
  const std::string archive = *BuildArchive(good);
  // The fixed seed repeats the same damage in each run, so a failing round can be found again.
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    std::string bytes = archive;
    const int flips = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < flips; ++i) bytes[rng() % bytes.size()] = static_cast<char>(rng());
    // Every fifth round also cuts the file at a random length, which may be 0.
    if (round % 5 == 0) bytes.resize(rng() % bytes.size());
    dir_.Write("game.mvz", bytes);
    TMorvaskProject p;
    ConsoleCapture console;
    // The result is left unchecked on purpose, since a changed byte may or may not matter. What
    // counts is that the call returns and the image is released.
    Load(p, dir_.File("game.mvz"), true);
    EXPECT_TRUE(p.RomImage.empty());
  }
}

TEST_F(ArchiveTest, RandomlyDamagedStreamsNeverCrash) {
  TMorvaskProject good;
  MakeFixtureProject(good, dir_, {"HELLO", "WORLD"});
  dir_.Write("out.gba", "");
  ZipReader reader;
  ASSERT_TRUE(reader.Open(*BuildArchive(good)));
  std::string stream, table, text;
  ASSERT_TRUE(reader.Extract(reader.Find("game.mvb"), stream));
  ASSERT_TRUE(reader.Extract(reader.Find("font.tbl"), table));
  ASSERT_TRUE(reader.Extract(reader.Find("Main.txt"), text));
  std::mt19937 rng(11);
  for (int round = 0; round < 300; ++round) {
    std::string bytes = stream;
    const int flips = 1 + static_cast<int>(rng() % 4);
    // The first 8 bytes are spared, because a stream with a broken magic loads as an empty project
    // and its contents would never be parsed. The damaged stream is then zipped anew, so its
    // checksum is right and the damage reaches the stream reader instead of being stopped by the
    // ZIP layer.
    for (int i = 0; i < flips; ++i) bytes[8 + rng() % (bytes.size() - 8)] = static_cast<char>(rng());
    dir_.Write("game.mvz", ZipOf({{"font.tbl", table}, {"Main.txt", text}, {"game.mvb", bytes}}));
    TMorvaskProject p;
    ConsoleCapture console;
    Load(p, dir_.File("game.mvz"), true);
    EXPECT_TRUE(p.RomImage.empty());
  }
}

TEST_F(ArchiveTest, WorkspaceReportsWhatTheConsolePrints) {
  dir_.Write("game.mvz", ZipOf({{"font.tbl", TableFileText()}}));
  TMorvaskProject p;
  ReportCapture reports;
  ScriptedUserInterface ui;
  EXPECT_FALSE(Load(p, dir_.File("game.mvz"), false, &ui));
  ASSERT_EQ(reports.reports().size(), 1u);
  EXPECT_EQ(reports.reports()[0].kind, ReportKind::Error);
  EXPECT_EQ(reports.reports()[0].text, u"Файл \"*.mvb\" не найден в файле проекта.");

  TMorvaskProject q;
  // A project file that does not exist is reported as not found and not as damaged.
  EXPECT_FALSE(Load(q, dir_.File("none.mvz"), false, &ui));
  EXPECT_EQ(reports.reports().back().text,
            u"Файл \"" + Utf8ToUtf16(dir_.File("none.mvz")) + u"\" не найден.");
}

TEST_F(ArchiveTest, MissingRomsAskInTheWorkspaceAndFailInTheConsole) {
  TMorvaskProject saved;
  MakeFixtureProject(saved, dir_, {"AB"});
  saved.OutputRom = dir_.File("gone-out.gba");
  ASSERT_TRUE(SaveArchive(saved));
  // The copy is made before the input ROM is deleted, so the workspace has a replacement with the
  // same strings to offer.
  dir_.Write("other.gba", dir_.Read("game.gba"));
  std::remove(dir_.File("game.gba").c_str());
  const std::string path = dir_.File("game.mvz");
  {
    TMorvaskProject p;
    ConsoleCapture console;
    EXPECT_FALSE(Load(p, path, true));
    // The output ROM is missing as well, but the console names the input ROM and stops there.
    EXPECT_EQ(console.text(), "File \"" + dir_.File("game.gba") + "\" not found.\n");
  }
  {
    SCOPED_TRACE("No to the input ROM fails");
    TMorvaskProject p;
    ScriptedUserInterface ui({No(u"game.gba\" не найден. Загрузить другой?")});
    EXPECT_FALSE(Load(p, path, false, &ui));
  }
  {
    SCOPED_TRACE("cancelled dialog fails");
    TMorvaskProject p;
    ScriptedUserInterface ui({Yes(), OpenFile(std::nullopt)});
    EXPECT_FALSE(Load(p, path, false, &ui));
  }
  {
    SCOPED_TRACE("another input ROM, the output ROM kept");
    TMorvaskProject p;
    // The answers are used up in order: yes to another input ROM, the file chosen, then no for the
    // output ROM. That last no is no failure and leaves the stored path in place, whereas a no for
    // the input ROM ends the load.
    ScriptedUserInterface ui({Yes(), OpenFile(dir_.File("other.gba")), No(u"gone-out.gba")});
    ASSERT_TRUE(Load(p, path, false, &ui));
    EXPECT_TRUE(ui.ScriptDone());
    EXPECT_EQ(p.InputRom, dir_.File("other.gba"));
    EXPECT_EQ(p.OutputRom, dir_.File("gone-out.gba"));
    // The input path now differs from the one in the file, so the project has to count as changed.
    EXPECT_FALSE(p.Saved);
    ASSERT_TRUE(p.Groups.First()->PointerTables.First()->Pointers.First()->Strings);
  }
}

// A project path given relative to the current folder (as on the command line) resolves stored
// ROM paths from the project's real folder, also where they climb above it.
TEST_F(ArchiveTest, RelativeProjectPathsResolveFromTheRealFolder) {
  TMorvaskProject saved;
  MakeFixtureProject(saved, dir_, {"AB"});
  dir_.Write("out.gba", "");
  std::filesystem::create_directories(dir_.File("a/b"));
  saved.Folder = dir_.File("a/b/");
  ASSERT_TRUE(SaveArchive(saved));  // the ROMs are stored as ..\..\game.gba and ..\..\out.gba
  // The temporary folder may itself be reached through a link. The loader resolves from the real
  // folder, so the expected paths need the canonical form.
  const std::string root = std::filesystem::canonical(dir_.path()).string() + "/";
  // The current folder belongs to the whole process. It is noted before the constructor body
  // changes it and restored when the test is left, also by a failed ASSERT, and that happens
  // before the fixture's folder goes away.
  struct WorkIn {
    std::filesystem::path before = std::filesystem::current_path();
    explicit WorkIn(const std::string& folder) { std::filesystem::current_path(folder); }
    ~WorkIn() { std::filesystem::current_path(before); }
  } workIn(dir_.File("a"));
  for (const char* path : {"b/game.mvz", "./b/game.mvz", "../a/b/game.mvz", "b/../b/game.mvz"}) {
    SCOPED_TRACE(path);
    TMorvaskProject p;
    ConsoleCapture console;
    ASSERT_TRUE(Load(p, path, true)) << console.text();
    EXPECT_EQ(p.Folder, root + "a/b/");
    EXPECT_EQ(p.FileName, "game.mvz");
    EXPECT_EQ(p.InputRom, root + "game.gba");
    EXPECT_EQ(p.OutputRom, root + "out.gba");
  }
}

// ".." after a link leaves the link's target, as the file system has it, so the project is saved
// back where it was loaded from.
TEST_F(ArchiveTest, DotStepsAfterALinkAreTakenLikeTheFileSystem) {
  std::filesystem::create_directories(dir_.File("real/inner"));
  std::filesystem::create_directory_symlink(dir_.File("real/inner"), dir_.File("link"));
  dir_.Write("real/game.mvz", "");
  const std::string root = std::filesystem::canonical(dir_.path()).string() + "/";
  // The link leads to real/inner, so ".." from there is real. Striking out "link/.." as text would
  // give the temporary folder, which holds no game.mvz.
  const ProjectPathParts parts = SplitProjectPath(dir_.File("link/../game.mvz"));
  EXPECT_EQ(parts.Folder, root + "real/");
  EXPECT_TRUE(FileExists(parts.Folder + parts.FileName));
}

// Pointers that each cut the whole image: a few load, but an archive whose pointers would take
// many times the image (and megabytes more) is refused as damaged instead of exhausting memory.
TEST_F(ArchiveTest, PointersThatTakeTheImageOverAndOverAreRefused) {
  dir_.Write("game.gba", FixtureRom({"AB"}));
  struct Case {
    uint32_t pointers;
    bool loads;
  };
  for (const Case& c : {Case{100, true}, Case{17000, false}}) {
    SCOPED_TRACE(c.pointers);
    StreamWriter s;
    WriteStreamHeader(s, 0x01000000, true);
    WriteOneGroupStart(s, 1);
    s.Z16(u"L");
    for (int32_t v : {0, 0, -1, 0}) s.I32(v);
    // The pointer size, the third word, is 0, so a pointer's position is the string's address.
    // With position 0 a string as long as the image just fits.
    for (int32_t v : {kRomSize, 0, 0, 1, 1, 0, 0}) s.I32(v);  // fixed strings as long as the image
    s.U32(0x80000000u);
    for (int32_t v : {0, 0, 0, 0}) s.I32(v);
    s.U32(c.pointers);
    // Each record takes 32 bytes, so 17000 of them make a stream of little more than half a
    // megabyte. The counts are honest and fit the stream, which is why the refusal has to come
    // from the total the strings would take.
    for (uint32_t i = 0; i < c.pointers; ++i) {
      for (int32_t v : {0, 0, 0, 1, 0, 0}) s.I32(v);
      s.C8("");
      s.U32(1);
    }
    dir_.Write("game.mvz", ZipOf({{"font.tbl", TableFileText()}, {"G.txt", ""}, {"game.mvb", s.Take()}}));
    TMorvaskProject p;
    ConsoleCapture console;
    EXPECT_EQ(Load(p, dir_.File("game.mvz"), true), c.loads);
    EXPECT_EQ(console.text(), c.loads ? "" : "File \"" + dir_.File("game.mvz") + "\" is damaged.\n");
  }
}

TEST_F(ArchiveTest, PointerWithoutInputTableFailsSilently) {
  dir_.Write("game.gba", FixtureRom({"AB"}));
  StreamWriter s;
  WriteStreamHeader(s, 0x01000000, true);
  s.U32(1);
  WriteGroup(s, "G", 1, -1, 0x80000000u, 1);
  std::string raw = s.Take();
  // The pointer's input table index sits 4 + 4 + 4 + 4 bytes before its end (c8, S, output index).
  size_t at = raw.size() - 4 - 4 - 4 - 4;
  // The stream lists one table, so index 7 names none and the pointer is left without an input
  // table.
  raw.replace(at, 4, B({7, 0, 0, 0}));
  dir_.Write("game.mvz",
             ZipOf({{"font.tbl", TableFileText()}, {"G.txt", "x\r\n{END}\r\n\r\n"}, {"game.mvb", raw}}));
  TMorvaskProject p;
  ConsoleCapture console;
  EXPECT_FALSE(Load(p, dir_.File("game.mvz"), true));
  // Unlike a bad dictionary index, which becomes null, this fails the load, and it does so without
  // any text on the console.
  EXPECT_EQ(console.text(), "");
}

}  // namespace
}  // namespace mv::test
