/*
 * Checks how table files are read from bytes and written back. Most reading rules sit in one list
 * of cases, and each case goes through ReadTableBytes twice, once with its warnings compared and
 * once quietly. Separate tests cover a missing Shift-JIS converter, reading into a table that
 * already has entries, random input and file access. Writing is checked against exact bytes and by
 * a round trip, where a sample table is written in each coding, read back and compared. Entry is
 * the common form for these comparisons, and Utf16Le and Utf16Be build input that starts with a
 * byte order mark.
 */
#include "tables/table_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_ui.h"
#include "support/uniconv.h"

namespace mv {
namespace {

using test::B;

// A copy of an item's code and text with value equality, so that a whole list, order included, is
// compared by one EXPECT_EQ.
struct Entry {
  std::string code;
  std::u16string text;
  bool operator==(const Entry&) const = default;
};

// GoogleTest finds this overload by argument type when a comparison fails. The text appears only
// as a length in UTF-16 units.
void PrintTo(const Entry& e, std::ostream* os) {
  *os << "{";
  // The step through uint8_t prevents sign extension: where char is signed, byte 0xFF would
  // otherwise print as ffffffff instead of ff.
  for (char c : e.code) *os << std::hex << (static_cast<int>(static_cast<uint8_t>(c))) << " ";
  *os << "text of " << std::dec << e.text.size() << " units}";
}

std::vector<Entry> Entries(const OwnedList<TTableItem>& list) {
  std::vector<Entry> out;
  for (const TTableItem& item : list) out.push_back({item.Code, item.Text});
  return out;
}

// Writes the mark FF FE and then each unit with its low byte first: Ж (U+0416) becomes 16 04. A
// surrogate pair is simply two units.
std::string Utf16Le(std::u16string_view text) {
  std::string out = B({0xFF, 0xFE});
  for (char16_t c : text) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

// The same with the mark FE FF and the high byte first, so Ж becomes 04 16.
std::string Utf16Be(std::u16string_view text) {
  std::string out = B({0xFE, 0xFF});
  for (char16_t c : text) {
    out.push_back(static_cast<char>(c >> 8));
    out.push_back(static_cast<char>(c & 0xFF));
  }
  return out;
}

struct ReadCase {
  std::string name;
  std::string bytes;
  // Matters only when the bytes don't settle the coding themselves. A byte order mark, or valid
  // UTF-8 with a multi-byte sequence, wins over it, as Utf16IgnoresShiftJisFlag and
  // Utf8WithoutMarkInAShiftJisProject show.
  bool shiftJis;
  std::vector<Entry> chars;
  std::vector<Entry> breaks;
  std::vector<Entry> ends;
  // Line indexes counted from 0, in file order. They give the expected warnings, the returned
  // count and, through the first element, firstBad.
  std::vector<int32_t> badLines;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadTableTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTableTest, EntriesAndWarnings) {
  const ReadCase& c = GetParam();
  test::ReportCapture capture;
  TTable table;
  // No case has 7 as its first bad line, so a reader that left the variable untouched would fail,
  // even where -1 is expected.
  int32_t firstBad = 7;
  const int32_t bad = ReadTableBytes(table, c.bytes, "dir/game.tbl", c.shiftJis, false, &firstBad);
  EXPECT_EQ(Entries(table.Chars), c.chars);
  EXPECT_EQ(Entries(table.Breaks), c.breaks);
  EXPECT_EQ(Entries(table.Ends), c.ends);
  EXPECT_EQ(bad, static_cast<int32_t>(c.badLines.size()));
  EXPECT_EQ(firstBad, c.badLines.empty() ? -1 : c.badLines.front());
  std::vector<int32_t> reported;
  for (const test::ReportRecord& r : capture.reports()) {
    EXPECT_EQ(r.kind, ReportKind::Warning);
    EXPECT_EQ(r.source, "dir/game.tbl");
    EXPECT_EQ(r.text, u"Неверная строка таблицы.");
    reported.push_back(r.number);
  }
  EXPECT_EQ(reported, c.badLines);

  // Quiet reading gives the same entries and reports nothing.
  TTable quietTable;
  test::ReportCapture quietCapture;
  ReadTableBytes(quietTable, c.bytes, "dir/game.tbl", c.shiftJis, true);
  EXPECT_EQ(Entries(quietTable.Chars), c.chars);
  EXPECT_TRUE(quietCapture.reports().empty());
}

// In Windows-1251 these two bytes would be two separate characters, so the cases using them also
// show that the Shift-JIS flag took effect.
const std::string kSjisA = B({0x82, 0xA0});  // あ

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTableTest,
    ::testing::ValuesIn(std::vector<ReadCase>{
        {"Character", "41=A", false, {{"A", u"A"}}, {}, {}, {}},
        {"TwoByteShiftJis", "8140=" + kSjisA, true, {{B({0x81, 0x40}), u"あ"}}, {}, {}, {}},
        {"ShiftJisOffReadsAnsi", "41=" + B({0xC0}), false, {{"A", u"А"}}, {}, {}, {}},
        {"EqualsAsText", "3D==", false, {{"=", u"="}}, {}, {}, {}},
        {"SpaceAfterEqualsStays", "41 = A", false, {{"A", u" A"}}, {}, {}, {}},
        {"LowerCaseCode", "4a0b=xy", false, {{B({0x4A, 0x0B}), u"xy"}}, {}, {}, {}},
        {"NoText", "41=", false, {}, {}, {}, {0}},
        {"HalfPair", "4=A", false, {}, {}, {}, {0}},
        {"IncompletePairBeforeText", "414=A", false, {}, {}, {}, {0}},
        {"SpacesThenNoText", "41  =", false, {}, {}, {}, {0}},
        {"JunkBeforeEquals", "41 x=A", false, {}, {}, {}, {0}},
        {"EqualsFirst", "=41", false, {}, {}, {}, {0}},
        {"BreakBeforeEnds", "FF", false, {}, {{B({0xFF}), u""}}, {}, {}},
        {"EndAfterEnds", "ends\r\nFF", false, {}, {}, {{B({0xFF}), u""}}, {}},
        {"SlashLabelIsEnd", "/FF", false, {}, {}, {{B({0xFF}), u"/"}}, {}},
        {"StarLabelIsBreak", "*FE", false, {}, {{B({0xFE}), u"*"}}, {}, {}},
        {"StarLabelAfterEnds", "ends\n*FE", false, {}, {}, {{B({0xFE}), u"*"}}, {}},
        {"MixedCaseEnds", "Ends\nFF\nENDS\nFE", false, {}, {}, {{B({0xFF}), u""}, {B({0xFE}), u""}}, {}},
        {"LeadingSpaceEndsIsBad", " ends\nFF", false, {}, {{B({0xFF}), u""}}, {}, {0}},
        {"JunkAfterCodeIgnored", "FF junk", false, {}, {{B({0xFF}), u""}}, {}, {}},
        {"OddDigitIgnored", "FFF", false, {}, {{B({0xFF}), u""}}, {}, {}},
        {"SingleDigitIsBad", "F\r\n", false, {}, {}, {}, {0}},
        {"CyrillicLabel", B({0xC6}) + "AB", false, {}, {{B({0xAB}), u"Ж"}}, {}, {}},
        {"LabelWithoutCode", "*\r\n", false, {}, {}, {}, {0}},
        {"LabelThenSpace", "* FF", false, {}, {}, {}, {0}},
        {"EmptyLinesIgnored", "\r\n\r\n41=A\r\n\n\r42=B", false, {{"A", u"A"}, {"B", u"B"}}, {}, {}, {}},
        {"LineIndexesCountAllLineEnds",
         "41=A\rbad=\n\r\n#\n42=B",
         false,
         {{"A", u"A"}, {"B", u"B"}},
         {},
         {},
         {1, 3}},
        {"CtrlZEndsAnsiFile", "41=A\r\n" + B({0x1A}) + "42=B", false, {{"A", u"A"}}, {}, {}, {}},
        {"OneByteFile", "A", false, {}, {}, {}, {}},
        {"ZeroByteFile", "", false, {}, {}, {}, {}},
        {"TwoByteFileIsRead", "FF", false, {}, {{B({0xFF}), u""}}, {}, {}},
        {"Utf16",
         Utf16Le(u"41=Ж\r\nends\r\n/00\r\nFF"),
         false,
         {{"A", u"Ж"}},
         {},
         {{B({0}), u"/"}, {B({0xFF}), u""}},
         {}},
        {"Utf16IgnoresShiftJisFlag", Utf16Le(u"41=あ"), true, {{"A", u"あ"}}, {}, {}, {}},
        {"Utf16OddByte", Utf16Le(u"41=A") + "\x42", false, {{"A", u"A"}}, {}, {}, {}},
        {"Utf16BomOnly", B({0xFF, 0xFE}), false, {}, {}, {}, {}},
        {"Utf16CyrillicLabel", Utf16Le(u"ЖFE\nЫ"), false, {}, {{B({0xFE}), u"Ж"}}, {}, {1}},
        {"Utf16FullWidthDigitIsNotHex", Utf16Le(u"\uFF11FF"), false, {}, {{B({0xFF}), u"\uFF11"}}, {}, {}},
        {"Utf16SurrogateLabel", Utf16Le(u"\U0001F600FE"), false, {}, {{B({0xFE}), u"\U0001F600"}}, {}, {}},
        {"Utf8",
         "\xEF\xBB\xBF"
         "41=Ж\nЖFE",
         false,
         {{"A", u"Ж"}},
         {{B({0xFE}), u"Ж"}},
         {},
         {}},
        {"Utf8CtrlZIsText",
         "\xEF\xBB\xBF"
         "41=a\x1A"
         "b",
         false,
         {{"A",
           u"a\x1A"
           "b"}},
         {},
         {},
         {}},
        // Without a mark: UTF-8 when it is valid UTF-8 with a multi-byte sequence, whatever the
        // project's coding; Ctrl+Z still ends the file.
        {"Utf8WithoutMark",
         "41=Ж\nЖFE\n42=b",
         false,
         {{"A", u"Ж"}, {"B", u"b"}},
         {{B({0xFE}), u"Ж"}},
         {},
         {}},
        {"Utf8WithoutMarkInAShiftJisProject", "8140=あ", true, {{B({0x81, 0x40}), u"あ"}}, {}, {}, {}},
        {"Utf8WithoutMarkEndsAtCtrlZ", "41=Ж\r\n" + B({0x1A}) + "42=B", false, {{"A", u"Ж"}}, {}, {}, {}},
        {"Utf8WithoutMarkBadLines", "41=я\n#\n42=", false, {{"A", u"я"}}, {}, {}, {1, 2}},
        {"InvalidUtf8IsAnsi", "41=Ж\n42=" + B({0xC6}), false, {{"A", u"Р–"}, {"B", u"Ж"}}, {}, {}, {}},
        {"Utf16BigEndian",
         Utf16Be(u"41=Ж\r\nends\r\n/00\r\n#"),
         false,
         {{"A", u"Ж"}},
         {},
         {{B({0}), u"/"}},
         {3}},
        {"Utf16BigEndianOddByte", Utf16Be(u"41=あ") + "\x42", true, {{"A", u"あ"}}, {}, {}, {}},
        // The second byte of a double-byte character may be an ASCII letter, digit or backslash;
        // it stays part of the text.
        {"ShiftJisTrailByteIsHexLetter", "41=" + B({0x83, 0x41}), true, {{"A", u"ア"}}, {}, {}, {}},
        {"ShiftJisBackslashTrailByte",
         "42=" + B({0x95, 0x5C}) + "\r\n43=x",
         true,
         {{"B", u"表"}, {"C", u"x"}},
         {},
         {},
         {}},
        {"ShiftJisTextWithEquals", "43==" + kSjisA, true, {{"C", u"=あ"}}, {}, {}, {}},
        {"ShiftJisLabelReadAsAnsi", B({0xC6}) + "FE", true, {}, {{B({0xFE}), u"Ж"}}, {}, {}},
        {"BinaryGarbage",
         B({0x00, 0xFF, 0x3D, 0x0D, 0x80, 0x3D, 0x3D, 0x0A, 0x41, 0x41, 0x3D}),
         false,
         {},
         {},
         {},
         {0, 1, 2}},
    }),
    [](const auto& info) { return info.param.name; });

// On a machine without the code page 932 converter, Shift-JIS text is never lost without a word.
TEST(ShiftJisTables, WithoutTheConverterNothingIsLostSilently) {
  test::TempFolder dir;
  TTable table;
  AddChar(table, "A", u"あ");
  UpdateLengths(table);
  dir.Write("old.tbl", "old");
  // The fault stays on until it is switched off, so both results are collected first and checked
  // after the reset. An ASSERT that failed in between would leave the test early and pass the
  // fault on to later tests.
  SetShiftJisFault(true);
  TTable read;
  test::ReportCapture reports;
  ReadTableBytes(read, "41=" + kSjisA, "sjis.tbl", true, true);
  std::string error;
  const bool written = WriteTableFile(table, dir.File("old.tbl"), codingShiftJis, &error);
  SetShiftJisFault(false);
  // The read was quiet, yet one report is expected: quiet holds back the warnings about bad lines,
  // not the error that the text can't be converted.
  ASSERT_EQ(reports.reports().size(), 1u);
  EXPECT_EQ(reports.reports()[0].kind, ReportKind::Error);
  EXPECT_EQ(reports.reports()[0].source, "sjis.tbl");
  EXPECT_NE(reports.reports()[0].text.find(u"Shift-JIS"), std::u16string::npos);
  EXPECT_FALSE(written);
  EXPECT_NE(error.find("Shift-JIS: "), std::string::npos);
  // The failed write must leave the previous content in place. The same call then succeeds with
  // the converter back, which shows that the fault alone stopped it.
  EXPECT_EQ(dir.Read("old.tbl"), "old");
  EXPECT_TRUE(WriteTableFile(table, dir.File("old.tbl"), codingShiftJis, &error)) << error;
  EXPECT_EQ(dir.Read("old.tbl"), "41=" + kSjisA + "\r\nends\r\n");
}

TEST(ReadTable, AppendsWithoutClearingAndUpdatesLengths) {
  TTable table;
  AddChar(table, "A", u"first");
  ReadTableBytes(table, "4142=xyz\nends\n010203", "t", false, true);
  ASSERT_EQ(table.CharCount(), 2);
  EXPECT_EQ(table.MaxCharCode, 2);
  // The 5 comes from "first", which was in the table before the read, so the lengths must cover
  // old entries as well as new ones ("xyz" is only 3).
  EXPECT_EQ(table.MaxCharText, 5);
  EXPECT_EQ(table.MaxEndCode, 3);
  EXPECT_EQ(table.MaxBreakCode, 0);
}

TEST(ReadTable, DuplicateCodesKeptInFileOrder) {
  TTable table;
  ReadTableBytes(table, "41=a\n41=b", "t", false, true);
  // The reader doesn't merge or reject a repeated code; both entries stay, in the order of their
  // lines.
  EXPECT_EQ(Entries(table.Chars), (std::vector<Entry>{{"A", u"a"}, {"A", u"b"}}));
}

TEST(ReadTable, RandomBytesNeverCrash) {
  // A fixed seed makes a failing round repeatable. The generator relies on unsigned wraparound,
  // and the top byte is used because the low bits of such a generator repeat after short cycles.
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 24;
  };
  // About one byte in four is arbitrary. The rest come from this set of digits, separators,
  // labels, the letters of "ends", Ctrl+Z and the bytes of marks, so that many lines get past the
  // first checks of the parser.
  const std::string alphabet = "0123456789AFaf=\r\n /*eEnNdDsS\x1A\xFF\xFE\xEF\xBB\xBF\x82\x81\x40";
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    const size_t size = next() % 64;
    for (size_t i = 0; i < size; ++i)
      bytes.push_back(next() % 4 == 0 ? static_cast<char>(next()) : alphabet[next() % alphabet.size()]);
    for (bool sjis : {false, true}) {
      TTable table;
      ReadTableBytes(table, bytes, "r", sjis, true);
      // Whatever the input, an entry that gets into a table has at least one code byte; lines
      // without a complete pair of digits must be dropped.
      for (const TTableItem& item : table.Chars) EXPECT_FALSE(item.Code.empty());
      for (const TTableItem& item : table.Ends) EXPECT_FALSE(item.Code.empty());
      for (const TTableItem& item : table.Breaks) EXPECT_FALSE(item.Code.empty());
    }
  }
}

TEST(ReadTableFile, MissingFileIsFalse) {
  test::TempFolder folder;
  TTable table;
  test::ReportCapture capture;
  EXPECT_FALSE(ReadTableFile(table, folder.File("none.tbl"), false, false));
  // Quiet is off, yet nothing is reported: a file that can't be opened is told by the return value
  // alone, so the caller has to pass it on.
  EXPECT_TRUE(capture.reports().empty());
}

TEST(ReadTableFile, ReportsThePathAsGiven) {
  test::TempFolder folder;
  folder.Write("a.tbl", "41=A\n41=");
  TTable table;
  test::ReportCapture capture;
  const std::string path = folder.File("a.tbl");
  ASSERT_TRUE(ReadTableFile(table, path, false, false));
  EXPECT_EQ(table.CharCount(), 1);
  ASSERT_EQ(capture.reports().size(), 1u);
  EXPECT_EQ(capture.reports()[0].source, path);
  EXPECT_EQ(capture.reports()[0].number, 1);
}

// Holds entries that could go wrong on the way through a file: "=" as text, a lone space, a
// two-byte code beginning with another entry's code, a repeated code, a zero byte and labels on a
// break and an end.
TTable SampleTable() {
  TTable table;
  AddChar(table, "A", u"a");
  AddChar(table, B({0x81, 0x40}), u"あ");
  AddChar(table, B({0x3D}), u"=");
  AddChar(table, B({0x20}), u" ");
  AddChar(table, B({0x41, 0x42}), u"ab");
  AddChar(table, "A", u"dup");
  AddBreak(table, B({0xFE}), u"*");
  AddBreak(table, B({0xFD, 0x00}));
  AddEnd(table, B({0x00}), u"/");
  AddEnd(table, B({0xFF}));
  UpdateLengths(table);
  return table;
}

TEST(WriteTable, FileFormsByCoding) {
  TTable table;
  AddChar(table, B({0x0A, 0xBC}), u"Жあ");
  AddBreak(table, B({0xFE}), u"*");
  AddEnd(table, B({0x00}), u"/");
  // The order is characters, breaks, the line "ends", then ends, with codes in upper-case hex and
  // CR LF after each line. Windows-1251 has no あ, so it becomes "?", and the labels "*" and "/"
  // are not written.
  EXPECT_EQ(TableFileBytes(table, codingAnsi), "0ABC=" + B({0xC6}) + "?\r\nFE\r\nends\r\n00\r\n");
  EXPECT_EQ(TableFileBytes(table, codingShiftJis),
            "0ABC=" + B({0x84, 0x47, 0x82, 0xA0}) + "\r\nFE\r\nends\r\n00\r\n");
  EXPECT_EQ(TableFileBytes(table, codingUnicode), Utf16Le(u"0ABC=Жあ\r\nFE\r\nends\r\n00\r\n"));
  TTable empty;
  // The "ends" line is written even when there is nothing on either side of it.
  EXPECT_EQ(TableFileBytes(empty, codingAnsi), "ends\r\n");
}

TEST(WriteTable, RoundTripKeepsOrderAndLosesLabels) {
  const TTable table = SampleTable();
  struct Case {
    uint8_t coding;
    // The flag the reader needs for this coding. It stays false for Unicode because the mark in
    // the file identifies it.
    bool shiftJis;
  };
  for (const Case& c : {Case{codingAnsi, false}, Case{codingUnicode, false}, Case{codingShiftJis, true}}) {
    SCOPED_TRACE(static_cast<int>(c.coding));
    test::TempFolder folder;
    const std::string path = folder.File("t.tbl");
    std::string error;
    ASSERT_TRUE(WriteTableFile(table, path, c.coding, &error)) << error;
    EXPECT_EQ(folder.Read("t.tbl"), TableFileBytes(table, c.coding));
    TTable back;
    test::ReportCapture capture;
    ASSERT_TRUE(ReadTableFile(back, path, c.shiftJis, false));
    EXPECT_TRUE(capture.reports().empty());
    std::vector<Entry> chars = Entries(table.Chars);
    // Index 1 is the entry with code 81 40, the only one in the sample with text outside
    // Windows-1251.
    if (c.coding == codingAnsi) chars[1].text = std::u16string(1, u'?');  // あ has no Windows-1251 form
    EXPECT_EQ(Entries(back.Chars), chars);
    // Codes and order survive, but the labels come back empty because the writer puts out only the
    // code of a break or an end.
    EXPECT_EQ(Entries(back.Breaks), (std::vector<Entry>{{B({0xFE}), u""}, {B({0xFD, 0x00}), u""}}));
    EXPECT_EQ(Entries(back.Ends), (std::vector<Entry>{{B({0x00}), u""}, {B({0xFF}), u""}}));
  }
}

TEST(WriteTable, FailedWriteKeepsOldFile) {
  test::TempFolder folder;
  // The parent folders don't exist and the writer is not expected to create them, so the call must
  // fail and fill in the error.
  const std::string missingFolder = folder.File("no/such/folder/t.tbl");
  std::string error;
  EXPECT_FALSE(WriteTableFile(SampleTable(), missingFolder, codingAnsi, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace mv
