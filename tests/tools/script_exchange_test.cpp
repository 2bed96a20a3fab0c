// Script exchange: the exact text written, round trips of translations that look like anything,
// and imports of scripts that do not fit the list.
#include "tools/script_exchange.h"

#include <gtest/gtest.h>

#include "scripted_ui.h"
#include "support/files.h"

namespace mv {
namespace {

using test::No;
using test::ReportCapture;
using test::ScriptedUserInterface;
using test::TempFolder;
using test::Yes;

// A project with one table (41 A, 42 B, end code FF), one group and one pointer list.
struct ListFixture {
  // A pointer size of 0 makes a list of text in place, with no pointers to write. The default
  // names matter: two fixtures built with them count as the same list on import, so a test that
  // wants a foreign list passes its own.
  explicit ListFixture(int32_t pointerSize = 2, Bytes groupName = "Dialogue", Wide listName = u"Main") {
    table = AddTable(*project);
    table->Name = "Main";
    AddChar(*table, "A", u"A");
    AddChar(*table, "B", u"B");
    AddEnd(*table, "\xFF");
    UpdateLengths(*table);
    group = AddGroup(*project);
    group->Name = std::move(groupName);
    list = AddPointerTable(*group);
    list->Name = std::move(listName);
    list->PointerSize = pointerSize;
    list->Reference = 0x8000;
    list->InputTable = table;
    list->OutputTable = table;
  }

  // Adds one pointer with a string for each translation, all with the same original. The target is
  // set 0x10 past the position, which is why scripts show $000100 -> $000110. The returned pointer
  // lets a test change its tables afterwards.
  TPointer* Add(int32_t position, std::vector<Wide> translations, Bytes original = "AB\xFF") {
    TPointer* pointer = AddPointer(*list);
    pointer->Position = position;
    pointer->StringOffset = position + 0x10;
    pointer->InputTable = table;
    pointer->OutputTable = table;
    // Strings is optional and has to exist before strings are added. A pointer given no
    // translations ends up with an empty list, not with none.
    pointer->Strings.emplace();
    for (Wide& t : translations) {
      TString* s = AddString(*pointer);
      s->Original = original;
      s->Translation = std::move(t);
    }
    return pointer;
  }

  // Flattens the list in pointer order, then string order, so one comparison covers every
  // translation and its place. Where one pointer ends and the next begins is lost.
  std::vector<Wide> Translations() const {
    std::vector<Wide> all;
    for (const TPointer& p : list->Pointers)
      if (p.Strings)
        for (const TString& s : *p.Strings) all.push_back(s.Translation);
    return all;
  }
  // Overwrites each translation before an import, so that an import which does nothing can't pass
  // for one that restored the text.
  void SetAll(const Wide& text) {
    for (TPointer& p : list->Pointers)
      if (p.Strings)
        for (TString& s : *p.Strings) s.Translation = text;
  }

  // Members are built in order of declaration and project is made from projects, so projects must
  // stay above it. The other three pointers are set in the constructor's body.
  ProjectList projects;
  TMorvaskProject* project = AddProject(projects);
  TTable* table;
  TGroup* group;
  TPointerTable* list;
};

TEST(ScriptExchange, WritesTheDocumentedDialect) {
  ListFixture f;
  f.Add(0x100, {u"Привет\r\nМир"});
  // Two strings under one pointer: the first is addressed by the pointer alone, the second carries
  // its number as a third argument. The first also begins with #, which has to be escaped, and the
  // second is empty and still takes a blank line of its own.
  f.Add(0x102, {u"#1", u""});
  TTable* other = AddTable(*f.project);
  other->Name = "Menu";
  // A different output table on the last pointer forces a second #ADDTBL at the top and an
  // #ACTIVETBL just before the entry. The two entries before it share the first table and need no
  // switch between them.
  f.Add(0x104, {u"a\\b"})->OutputTable = other;
  // The whole text is compared, line ends included, so any change of the format has to be made
  // here too. The 16 in #CREATEPTR is the pointer size in bits: 2 bytes * 8.
  EXPECT_EQ(
      WriteScript(*f.project, *f.group, *f.list),
      "// Morvask 7 script of the list \"Main\" of the group \"Dialogue\".\r\n"
      "// Pointers: 2 bytes, little-endian, reference $008000, shift left 0, signed no, split no, pointer to "
      "pointer no, automatic start no, interval 0, multiply 1.\r\n"
      "// Input table \"Main\", output table \"Main\".\r\n"
      "// Each entry: the address, the original as // lines, the translation, #END(). In a translation\r\n"
      "// line write \\\\ for \\, and \\# or \\/ for a # or / that begins the line.\r\n"
      "#LIST(\"Dialogue\", \"Main\")\r\n"
      "#VAR(Table1, TABLE)\r\n"
      "#ADDTBL(\"Main.tbl\", Table1)\r\n"
      "#VAR(Table2, TABLE)\r\n"
      "#ADDTBL(\"Menu.tbl\", Table2)\r\n"
      "#ACTIVETBL(Table1)\r\n"
      "#VAR(Pointer, CUSTOMPOINTER)\r\n"
      "#CREATEPTR(Pointer, \"LINEAR\", $008000, 16)\r\n"
      "\r\n"
      "// $000100 -> $000110\r\n"
      "#WRITE(Pointer, $000100)\r\n"
      "//AB/FF\r\n"
      "Привет\r\n"
      "Мир\r\n"
      "#END()\r\n"
      "\r\n"
      "// $000102 -> $000112\r\n"
      "#WRITE(Pointer, $000102)\r\n"
      "//AB/FF\r\n"
      "\\#1\r\n"
      "#END()\r\n"
      "#WRITE(Pointer, $000102, 2)\r\n"
      "//AB/FF\r\n"
      "\r\n"
      "#END()\r\n"
      "\r\n"
      "#ACTIVETBL(Table2)\r\n"
      "// $000104 -> $000114\r\n"
      "#WRITE(Pointer, $000104)\r\n"
      "//AB/FF\r\n"
      "a\\\\b\r\n"
      "#END()\r\n");
}

TEST(ScriptExchange, TextInPlaceIsAddressedByJumps) {
  ListFixture f(0);
  // Add gives each pointer a table of its own, so the input table is taken from the list and from
  // the pointer separately.
  f.list->InputTable = nullptr;
  f.Add(0x2000, {u"x"})->InputTable = nullptr;
  // The original "AB" and its end byte come out as /41/42/FF. After the // that marks an original
  // line this makes three slashes in a row.
  const std::string script = WriteScript(*f.project, *f.group, *f.list);
  EXPECT_NE(script.find("// Text in place: no pointers; each entry's address is where its string lies.\r\n"),
            std::string::npos);
  EXPECT_EQ(script.find("CREATEPTR"), std::string::npos);
  // Without an input table the original is shown byte by byte.
  EXPECT_NE(script.find("// $002000\r\n#JMP($002000)\r\n///41/42/FF\r\nx\r\n#END()\r\n"), std::string::npos);
}

// A translation that could be mistaken for script syntax or damaged by the file's encoding.
struct RoundTripCase {
  const char* name;
  Wide translation;
};

class ScriptRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Export, clear, import: every translation comes back unit for unit, the others around it too.
TEST_P(ScriptRoundTrip, GivesBackTheSameTranslation) {
  const Wide& tricky = GetParam().translation;
  ListFixture f;
  f.Add(0x100, {u"before"});
  // The tricky text is used twice: alone, and with more text after it as the second string of the
  // same pointer. The plain neighbours before and after show whether it breaks out of its entry or
  // swallows the next one.
  f.Add(0x102, {tricky, tricky + u"|second"});
  f.Add(0x104, {u"after"});
  // Taken before SetAll overwrites the list, since the list itself is the source of the expected
  // values.
  const std::vector<Wide> expected = f.Translations();

  TempFolder dir;
  // The export returns the number of strings written, not of pointers: 1 + 2 + 1.
  ASSERT_EQ(ExportScript(*f.project, *f.group, *f.list, dir.File("s.txt")), 4);
  const std::string bytes = dir.Read("s.txt");
  // Must hold for lone surrogates too, which have no valid UTF-8 form and therefore can't be
  // written as they are.
  EXPECT_TRUE(IsValidUtf8(bytes));
  const ParsedScript parsed = ParseScript(bytes);
  // The message after << is evaluated just when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(parsed.problems.empty()) << Utf16ToUtf8(parsed.problems.front().text);
  ASSERT_EQ(parsed.entries.size(), 4u);
  EXPECT_EQ(parsed.entries[1].translation, tricky);

  // No case in the table is the text "old", so all four strings differ and the outcome has to be
  // Applied, not Unchanged.
  f.SetAll(u"old");
  ReportCapture reports;
  ScriptedUserInterface ui;
  const ScriptImportResult result = ImportScript(*f.project, *f.group, *f.list, dir.File("s.txt"), {}, ui);
  EXPECT_EQ(result.outcome, ScriptImportOutcome::Applied);
  EXPECT_EQ(result.matched, 4);
  EXPECT_EQ(f.Translations(), expected);
}

const RoundTripCase kRoundTrips[] = {
    {"Plain", u"Hello"},
    {"Empty", u""},
    {"LineBreaks", u"one\r\ntwo\r\nthree"},
    {"TrailingLineBreak", u"end\r\n"},
    {"OnlyLineBreaks", u"\r\n\r\n"},
    {"LoneCarriageReturn", u"a\rb"},
    {"LoneLineFeed", u"a\nb"},
    {"ReturnBeforePair", u"\r\r\n\n"},
    {"TableEscapes", u"/FE/00Hero/0A\r\n/FF"},
    {"EndCommand", u"#END()"},
    {"WriteCommand", u"#WRITE(Pointer, $000104)\r\n#JMP($0)"},
    {"CommentLike", u"// not a comment\r\n//"},
    {"SlashStart", u"/\r\n/X"},
    {"Backslashes", u"\\\\u0041\\r\\n\\#\\"},
    {"DollarsAndQuotes", u"$8000 \"quoted\" (a, b)"},
    {"SpacesAndTabs", u"  #x\t\r\n\t//y  "},
    {"Cyrillic", u"Съешь же ещё этих мягких булок"},
    {"Kana", u"ひらがな カタカナ"},
    {"SurrogatePair", u"\U0001F600 smile"},
    {"LoneHighSurrogate", Wide(u"x") + char16_t(0xD800) + u"y"},
    {"LoneLowSurrogateAtStart", Wide(1, char16_t(0xDC00)) + u"z"},
    {"ControlCharacters", Wide(u"a\0b", 3) + u"\x01\x1F\x7F"},
    {"ByteOrderMarkAndSeparators", u"\uFEFFa\u2028b\u0085c"},
    {"BlankLinesInside", u"\r\n\r\nmiddle\r\n\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScriptRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptExchange, NamesThatNeedEscapesStillIdentifyTheList) {
  // The list's name holds a line break, quotes and a no-break space, and the group's a trailing
  // backslash. Both must fit into one #LIST line, where an unescaped quote or backslash would end
  // or extend the argument.
  ListFixture f(2, "Grp \"q\"\\", u"Li\r\nst\u00A0\"x\"");
  f.Add(0x100, {u"t"});
  TempFolder dir;
  ASSERT_TRUE(ExportScript(*f.project, *f.group, *f.list, dir.File("s.txt")));
  const ParsedScript parsed = ParseScript(dir.Read("s.txt"));
  ASSERT_TRUE(parsed.list && parsed.group);
  EXPECT_EQ(*parsed.group, u"Grp \"q\"\\");
  EXPECT_EQ(*parsed.list, f.list->Name);
  // The same list: no question is asked.
  f.SetAll(u"");
  ScriptedUserInterface ui;
  EXPECT_EQ(ImportScript(*f.project, *f.group, *f.list, dir.File("s.txt"), {}, ui).outcome,
            ScriptImportOutcome::Applied);
}

TEST(ScriptExchange, DuplicatePointersAndTextInPlaceRoundTrip) {
  // Runs once as text in place and once with two-byte pointers, since the two write their entries
  // with different commands, #JMP and #WRITE.
  for (int32_t size : {0, 2}) {
    SCOPED_TRACE(size);
    ListFixture f(size);
    f.Add(0x100, {u"first"});
    // Three pointers share $000100, so an address alone doesn't tell whose entry it is. The uneven
    // number of strings makes a mix-up between the three visible in the flattened list.
    f.Add(0x100, {u"second", u"second b"});
    f.Add(0x100, {u"third"});
    const std::vector<Wide> expected = f.Translations();
    TempFolder dir;
    ASSERT_TRUE(ExportScript(*f.project, *f.group, *f.list, dir.File("s.txt")));
    f.SetAll(u"-");
    ScriptedUserInterface ui;
    const ScriptImportResult result = ImportScript(*f.project, *f.group, *f.list, dir.File("s.txt"), {}, ui);
    EXPECT_TRUE(result.problems.empty());
    EXPECT_EQ(f.Translations(), expected);
  }
}

TEST(ScriptExchange, ReadsEditedLineEndsAndOtherEncodings) {
  // Packs many hand edits into one file: a UTF-8 byte order mark, LF and CR line ends side by
  // side, commands in lower case, spaces around them and their arguments, #END without brackets
  // and a different pointer name.
  const std::string script =
      "\xEF\xBB\xBF#WRITE(Pointer, $100)\n//orig\nline 1\nline 2\n#END\r"
      "  #write(P, $000102 , 2)  \r// a comment inside\rx\r#end()  \n";
  ParsedScript parsed = ParseScript(script);
  EXPECT_TRUE(parsed.problems.empty());
  ASSERT_EQ(parsed.entries.size(), 2u);
  EXPECT_EQ(parsed.entries[0].address, 0x100);
  // Line breaks inside a translation come back as CR LF whatever the file used, because that is
  // the form the list keeps.
  EXPECT_EQ(parsed.entries[0].translation, u"line 1\r\nline 2");
  // Lines are counted from 1, and the entry is known by the line of its command.
  EXPECT_EQ(parsed.entries[0].line, 1);
  EXPECT_EQ(parsed.entries[1].address, 0x102);
  EXPECT_EQ(parsed.entries[1].stringNumber, 2);
  EXPECT_EQ(parsed.entries[1].translation, u"x");

  // The same script saved as UTF-16, little- and big-endian.
  const Wide text = u"#JMP($FFFFFFFF)\r\nЁж \U0001F600\r\n#END()\r\n";
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  // Works on 16-bit units, so the emoji goes out as two units, each in the byte order of its file.
  // Ё, U+0401, becomes 01 04 in the little-endian text and 04 01 in the big-endian one.
  for (char16_t c : text) {
    le += static_cast<char>(c & 0xFF);
    le += static_cast<char>(c >> 8);
    be += static_cast<char>(c >> 8);
    be += static_cast<char>(c & 0xFF);
  }
  for (const std::string& bytes : {le, be}) {
    parsed = ParseScript(bytes);
    EXPECT_TRUE(parsed.problems.empty());
    ASSERT_EQ(parsed.entries.size(), 1u);
    // An address takes up to eight hex digits and is kept in a signed 32-bit number, so $FFFFFFFF
    // reads as -1. Nine digits are refused, as the BadArguments case below shows.
    EXPECT_EQ(parsed.entries[0].address, -1);
    EXPECT_EQ(parsed.entries[0].translation, u"Ёж \U0001F600");
  }
}

// A faulty script with the messages it must give, each with its line number from 1, and in order
// of lines.
struct MalformedCase {
  const char* name;
  std::string script;
  std::vector<std::pair<int32_t, Wide>> problems;
  std::vector<int32_t> entryAddresses;  // of the entries still read
};

class ScriptMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(ScriptMalformed, ReportsTheLinesAndTakesOnlyWholeEntries) {
  const MalformedCase& c = GetParam();
  const ParsedScript parsed = ParseScript(c.script);
  std::vector<std::pair<int32_t, Wide>> problems;
  // Copies line and text into pairs so that one comparison checks the messages, their number and
  // their order.
  for (const ScriptProblem& p : parsed.problems) problems.emplace_back(p.line, p.text);
  EXPECT_EQ(problems, c.problems);
  std::vector<int32_t> addresses;
  for (const ScriptEntry& e : parsed.entries) addresses.push_back(e.address);
  EXPECT_EQ(addresses, c.entryAddresses);
}

const MalformedCase kMalformed[] = {
    {"UnknownCommandOutside",
     "#HDR($10)\n#JMP($1)\nok\n#END()\n",
     {{1, u"Неизвестная команда \"#HDR\"."}},
     {1}},
    {"UnknownCommandInside",
     "#JMP($1)\n#SMA(\"x\")\n#END()\n#JMP($2)\nok\n#END()\n",
     {{1, u"Запись по адресу $000001 не перенесена: в ней есть ошибки."},
      {2, u"Неизвестная команда \"#SMA\"."}},
     {2}},
    {"KnownCommandInside",
     "#JMP($1)\n#ACTIVETBL(T)\n#END()\n",
     {{1, u"Запись по адресу $000001 не перенесена: в ней есть ошибки."},
      {2, u"Команда \"#ACTIVETBL\" внутри записи."}},
     {}},
    {"BadEscape",
     "#JMP($1)\nfine\\x\n#END()\n#JMP($2)\n\\u12G4\n#END()\n#JMP($3)\nend\\\n#END()\n",
     {{1, u"Запись по адресу $000001 не перенесена: в ней есть ошибки."},
      {2, u"Неверная последовательность после \"\\\"."},
      {4, u"Запись по адресу $000002 не перенесена: в ней есть ошибки."},
      {5, u"Неверная последовательность после \"\\\"."},
      {7, u"Запись по адресу $000003 не перенесена: в ней есть ошибки."},
      {8, u"Неверная последовательность после \"\\\"."}},
     {}},
    {"TextOutsideIsToldOncePerRun",
     "stray\nmore\n\nagain\n#JMP($1)\nok\n#END()\n",
     {{1, u"Текст вне записи."}, {4, u"Текст вне записи."}},
     {1}},
    {"UnclosedBeforeNextEntry",
     "#JMP($1)\nlost\n#JMP($2)\nok\n#END()\n",
     {{1, u"Запись по адресу $000001 не закрыта командой \"#END\"."}},
     {2}},
    {"UnclosedAtTheEnd",
     "#JMP($1)\nok\n",
     {{1, u"Запись по адресу $000001 не закрыта командой \"#END\"."}},
     {}},
    {"EndOutside", "#END()\n", {{1, u"Команда \"#END\" вне записи."}}, {}},
    {"BadHeaderSkipsItsBodyQuietly",
     "#WRITE(Pointer, $XYZ)\nbody\n#END()\n#WRITE(Pointer, $4, 0)\nbody\n#END()\n#JMP($5)\nok\n#END()\n",
     {{1, u"Неверные аргументы команды \"#WRITE\"."}, {4, u"Неверные аргументы команды \"#WRITE\"."}},
     {5}},
    {"BadArguments",
     "#VAR(Table)\n#LIST(\"a\", b)\n#JMP($123456789)\n#END()\n#CREATEPTR(P, \"LINEAR\", $0, 16\n",
     {{1, u"Неверные аргументы команды \"#VAR\"."},
      {2, u"Неверные аргументы команды \"#LIST\"."},
      {3, u"Неверные аргументы команды \"#JMP\"."},
      {5, u"Неверные аргументы команды \"#CREATEPTR\"."}},
     {}},
    {"QuoteOpenToTheEnd",
     "#LIST(\"a\", \"b\", \"c\\)\n",
     {{1, u"Неверные аргументы команды \"#LIST\"."}},
     {}},
    {"NamelessCommand", "#\n# JMP($1)\n", {{1, u"Неверная команда."}, {2, u"Неверная команда."}}, {}},
    {"NotUtf8",
     "#JMP($1)\nbad \xC3\x28 byte\n#END()\n\xFF\n",
     {{1, u"Запись по адресу $000001 не перенесена: в ней есть ошибки."},
      {2, u"Строка не в кодировке UTF-8."},
      {4, u"Строка не в кодировке UTF-8."}},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScriptMalformed, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

// Gives each test a fresh list of three pointers with one string each, at $000100, $000102 and
// $000104, and a folder for its files. Reports gather in one capture for the whole test, so a test
// that imports twice sees those of both runs.
class ScriptImport : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Add(0x100, {u"one"});
    f.Add(0x102, {u"two"});
    f.Add(0x104, {u"three"});
  }
  // ImportScript reads from a path, so the text is put on disk first. A test that uses the same
  // name again replaces the earlier script.
  std::string Script(const std::string& name, const std::string& text) {
    dir.Write(name, text);
    return dir.File(name);
  }

  ListFixture f;
  TempFolder dir;
  ReportCapture reports;
};

TEST_F(ScriptImport, UnknownPointersAreReportedAndTheRestIsTakenWhenTheUserAgrees) {
  const std::string path = Script("s.txt",
                                  "#WRITE(Pointer, $000100)\nONE\n#END()\n"
                                  "#WRITE(Pointer, $000999)\nnine\n#END()\n"
                                  "#WRITE(Pointer, $000102, 2)\nsecond\n#END()\n"
                                  "#WRITE(Pointer, $000100)\nagain\n#END()\n");
  {
    // A refusal has to leave no trace: the translations stay and no copy of them is written.
    ScriptedUserInterface ui({No(u"Ошибок в скрипте: 3")});
    const ScriptImportResult result =
        ImportScript(*f.project, *f.group, *f.list, path, dir.File("b.txt"), ui);
    EXPECT_EQ(result.outcome, ScriptImportOutcome::Cancelled);
    EXPECT_EQ(f.Translations(), (std::vector<Wide>{u"one", u"two", u"three"}));
    EXPECT_FALSE(FileExists(dir.File("b.txt")));
  }
  ScriptedUserInterface ui({Yes(u"Перенести переводы, прочитанные без ошибок (1)?")});
  // The cancelled run has already left its reports in the capture, so the comparison starts after
  // them.
  const size_t before = reports.reports().size();
  const ScriptImportResult result = ImportScript(*f.project, *f.group, *f.list, path, dir.File("b.txt"), ui);
  EXPECT_EQ(result.outcome, ScriptImportOutcome::Applied);
  EXPECT_EQ(result.matched, 1);
  EXPECT_EQ(result.changed, 1);
  // Counts strings, not pointers. The script names $000102, but for a string it doesn't have, so
  // its real string counts as missing along with the one at $000104.
  EXPECT_EQ(result.notInScript, 2);
  // The first entry for $000100 wins; "again" is reported and dropped.
  EXPECT_EQ(f.Translations(), (std::vector<Wide>{u"ONE", u"two", u"three"}));

  std::vector<std::u16string> lines;
  for (size_t k = before; k < reports.reports().size(); ++k) {
    const auto& r = reports.reports()[k];
    EXPECT_TRUE(r.toPane);
    lines.push_back(BuildReportLine(r.kind, r.source, r.number, r.text));
  }
  const Wide source = Utf8ToUtf16(path);
  // Warnings come first, in order of script lines, and the summary after them. Each warning
  // carries the script's path and line, so the user can go to the place.
  EXPECT_EQ(lines,
            (std::vector<std::u16string>{
                u"[Предупреждение] " + source + u"(4): Нет пойнтера по адресу $000999.",
                u"[Предупреждение] " + source + u"(7): У пойнтера по адресу $000102 нет строки 2.",
                u"[Предупреждение] " + source +
                    u"(10): Строка 1 пойнтера по адресу $000100 уже задана выше (строка скрипта 1).",
                u"[Совет] Переводов перенесено из скрипта: 1, изменено: 1. Прежние переводы сохранены в "
                u"файле \"" +
                    Utf8ToUtf16(dir.File("b.txt")) + u"\".",
                u"[Совет] Строк списка нет в скрипте: 2; их переводы не изменены.",
            }));
}

TEST_F(ScriptImport, TheBackupGivesThePreviousTranslationsBack) {
  // A second list with the default names, so its script passes for one of the list under test and
  // no question comes up. Two of its three texts differ, one of them by being empty.
  ListFixture other;
  other.Add(0x100, {u"новый\r\n#1"});
  other.Add(0x102, {u""});
  other.Add(0x104, {u"three"});
  ASSERT_TRUE(ExportScript(*other.project, *other.group, *other.list, dir.File("new.txt")));

  const std::string backup = ScriptBackupPath(dir.File("new.txt"));
  EXPECT_EQ(backup, dir.File("new.previous.txt"));
  ScriptedUserInterface ui;
  ScriptImportResult result = ImportScript(*f.project, *f.group, *f.list, dir.File("new.txt"), backup, ui);
  EXPECT_EQ(result.outcome, ScriptImportOutcome::Applied);
  EXPECT_EQ(result.changed, 2);
  EXPECT_EQ(result.backupPath, backup);
  // Equal to the other list in full: an empty translation in the script clears the old one and is
  // not passed over.
  EXPECT_EQ(f.Translations(), other.Translations());

  // A second import keeps the first copy and writes the next one beside it.
  EXPECT_EQ(ScriptBackupPath(dir.File("new.txt")), dir.File("new.previous-2.txt"));
  // The copy is now the script being read, so its own backup gets another name,
  // new.previous.previous.txt. Writing over the file in use would lose the translations it is
  // meant to bring back.
  result = ImportScript(*f.project, *f.group, *f.list, backup, ScriptBackupPath(backup), ui);
  EXPECT_EQ(result.outcome, ScriptImportOutcome::Applied);
  EXPECT_EQ(f.Translations(), (std::vector<Wide>{u"one", u"two", u"three"}));
  EXPECT_TRUE(FileExists(dir.File("new.previous.previous.txt")));
  EXPECT_EQ(ScriptBackupPath(dir.File("noext")), dir.File("noext.previous.txt"));
}

TEST_F(ScriptImport, NothingChangesWhenTheScriptAlreadyAgrees) {
  ASSERT_TRUE(ExportScript(*f.project, *f.group, *f.list, dir.File("s.txt")));
  ScriptedUserInterface ui;
  const ScriptImportResult result =
      ImportScript(*f.project, *f.group, *f.list, dir.File("s.txt"), dir.File("b.txt"), ui);
  // All three strings are matched but none differs, so there is nothing to save and no backup
  // appears.
  EXPECT_EQ(result.outcome, ScriptImportOutcome::Unchanged);
  EXPECT_EQ(result.matched, 3);
  EXPECT_FALSE(FileExists(dir.File("b.txt")));
}

TEST_F(ScriptImport, AScriptOfAnotherListIsTakenOnlyWhenTheUserSaysSo) {
  // Both names differ from those of the list under test, and of the two addresses just $000100
  // exists there.
  ListFixture other(2, "Menus", u"Items");
  other.Add(0x100, {u"Файл"});
  other.Add(0x200, {u"Правка"});
  ASSERT_TRUE(ExportScript(*other.project, *other.group, *other.list, dir.File("menus.txt")));
  const std::u16string question =
      u"Скрипт записан для списка \"Items\" группы \"Menus\". Перенести переводы в список \"Main\"?";
  {
    ScriptedUserInterface ui({No(question)});
    EXPECT_EQ(ImportScript(*f.project, *f.group, *f.list, dir.File("menus.txt"), {}, ui).outcome,
              ScriptImportOutcome::Cancelled);
    EXPECT_EQ(f.Translations(), (std::vector<Wide>{u"one", u"two", u"three"}));
    // The question about the list comes before the entries are judged: after a No not even the
    // missing $000200 is reported.
    EXPECT_TRUE(reports.reports().empty());
  }
  // The answers are given in the order of the questions: first the foreign list, then the one
  // error left in its script.
  ScriptedUserInterface ui({Yes(question), Yes(u"Ошибок в скрипте: 1")});
  const ScriptImportResult result =
      ImportScript(*f.project, *f.group, *f.list, dir.File("menus.txt"), {}, ui);
  EXPECT_EQ(result.outcome, ScriptImportOutcome::Applied);
  EXPECT_EQ(f.Translations(), (std::vector<Wide>{u"Файл", u"two", u"three"}));
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_EQ(result.problems[0].text, u"Нет пойнтера по адресу $000200.");
}

TEST_F(ScriptImport, AScriptWithNothingForTheListChangesNothing) {
  // Three ways to hold nothing of use: an entry for an unknown address with stray text after it,
  // an empty file, and a UTF-16 byte order mark with nothing behind it. No answers are prepared,
  // because with no entry to take there is nothing to ask.
  for (const std::string& text :
       {std::string("#JMP($5)\nx\n#END()\nstray\n"), std::string(), std::string("\xFF\xFE")}) {
    SCOPED_TRACE(text);
    ScriptedUserInterface ui;
    const ScriptImportResult result =
        ImportScript(*f.project, *f.group, *f.list, Script("s.txt", text), dir.File("b.txt"), ui);
    EXPECT_EQ(result.outcome, ScriptImportOutcome::Failed);
    EXPECT_EQ(f.Translations(), (std::vector<Wide>{u"one", u"two", u"three"}));
    ASSERT_FALSE(reports.reports().empty());
    // Looks at the last report, since the capture keeps those of the earlier turns of the loop and
    // the first script also gives warnings of its own.
    EXPECT_EQ(reports.reports().back().kind, ReportKind::Error);
    EXPECT_NE(reports.reports().back().text.find(u"нет переводов для строк этого списка"),
              std::u16string::npos);
  }
  EXPECT_FALSE(FileExists(dir.File("b.txt")));
}

TEST_F(ScriptImport, AMissingFileIsReportedAndChangesNothing) {
  ScriptedUserInterface ui;
  const std::string path = dir.File("missing.txt");
  const ScriptImportResult result = ImportScript(*f.project, *f.group, *f.list, path, dir.File("b.txt"), ui);
  EXPECT_EQ(result.outcome, ScriptImportOutcome::Failed);
  ASSERT_EQ(reports.reports().size(), 1u);
  EXPECT_EQ(reports.reports()[0].kind, ReportKind::Error);
  // rfind with position 0 tests for a prefix. The reason for the failure follows it and is left
  // out of the comparison.
  EXPECT_EQ(reports.reports()[0].text.rfind(u"Не удалось загрузить файл \"" + Utf8ToUtf16(path) + u"\". ", 0),
            0u);
  EXPECT_EQ(f.Translations(), (std::vector<Wide>{u"one", u"two", u"three"}));
  // A folder is no script either.
  EXPECT_EQ(ImportScript(*f.project, *f.group, *f.list, dir.path(), {}, ui).outcome,
            ScriptImportOutcome::Failed);
}

TEST_F(ScriptImport, ABackupThatCannotBeWrittenIsAskedAbout) {
  const std::string path = Script("s.txt", "#WRITE(Pointer, $000100)\nNEW\n#END()\n");
  // The folder doesn't exist, so the copy can't be created there.
  const std::string backup = dir.File("no folder/b.txt");
  {
    ScriptedUserInterface ui({No(u"Перенести переводы без копии?")});
    EXPECT_EQ(ImportScript(*f.project, *f.group, *f.list, path, backup, ui).outcome,
              ScriptImportOutcome::Cancelled);
    // The copy is tried before anything in the list changes, which is why a No at this point can
    // still leave the old translations whole.
    EXPECT_EQ(f.Translations(), (std::vector<Wide>{u"one", u"two", u"three"}));
  }
  // Both runs meet the same question; each names a different part of its text.
  ScriptedUserInterface ui({Yes(u"Не удалось сохранить прежние переводы в файл \"" + Utf8ToUtf16(backup))});
  const ScriptImportResult result = ImportScript(*f.project, *f.group, *f.list, path, backup, ui);
  EXPECT_EQ(result.outcome, ScriptImportOutcome::Applied);
  // An empty path tells the caller that the import went ahead without a copy.
  EXPECT_TRUE(result.backupPath.empty());
  EXPECT_EQ(f.Translations(), (std::vector<Wide>{u"NEW", u"two", u"three"}));
}

TEST_F(ScriptImport, ManyProblemsAreCountedNotListed) {
  std::string text = "#WRITE(Pointer, $000100)\nx\n#END()\n";
  for (int k = 0; k < 150; ++k) text += "#BAD\n";
  ScriptedUserInterface ui({No()});
  const ScriptImportResult result =
      ImportScript(*f.project, *f.group, *f.list, Script("s.txt", text), {}, ui);
  // The result keeps all 150 problems. The reports stop at 100 and add one line for the other 50,
  // which makes 101.
  EXPECT_EQ(result.problems.size(), 150u);
  ASSERT_EQ(reports.reports().size(), 101u);
  EXPECT_EQ(reports.reports().back().text, u"Ещё ошибок в скрипте: 50.");
}

TEST(ScriptExchange, AFailedExportKeepsTheFileThatWasThere) {
  ListFixture f;
  f.Add(0x100, {u"t"});
  TempFolder dir;
  dir.Write("s.txt", "old");
  // The fault is set through a free function and not through the fixture, so it would stay on for
  // whatever runs next. Until it is cleared the test uses EXPECT and not ASSERT, which would leave
  // the function early with the fault still in place.
  SetWriteFaultAfter(4);
  std::string error;
  EXPECT_FALSE(ExportScript(*f.project, *f.group, *f.list, dir.File("s.txt"), &error));
  SetWriteFaultAfter(std::nullopt);
  EXPECT_FALSE(error.empty());
  // The old text survives in full, so a failed export must not have emptied or partly overwritten
  // the file.
  EXPECT_EQ(dir.Read("s.txt"), "old");
}

}  // namespace
}  // namespace mv
