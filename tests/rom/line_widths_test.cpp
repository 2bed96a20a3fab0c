/*
 * Checks the search for lines drawn wider than a limit, from a single text up to a whole group of
 * pointer tables. A table of cases drives the basic search, which takes a text, a width and
 * optionally a table whose break codes also end lines. Further tests cover the reports built on
 * it: one adds a shortened quote and the place of each long line, the other walks a group and
 * takes each list's width from a lookup by group and list name. A missing width comes back as 0,
 * which the search treats as no limit.
 */
#include "rom/line_widths.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/text.h"

namespace mv {

// GoogleTest finds this by argument-dependent lookup, so it stays outside the unnamed namespace
// below; inside it, a failed comparison would no longer print these fields.
void PrintTo(const LongLine& l, std::ostream* os) {
  *os << "{row " << l.Row << ", " << l.Start << ".." << l.End << ", cut " << l.Cut << ", length " << l.Length
      << "}";
}

namespace {

// FE and the two-byte F0 01 break lines; 00 ends strings.
TTable BreakTable() {
  TTable table;
  AddBreak(table, "\xFE");
  AddBreak(table, "\xF0\x01");
  // Built with a length because the literal "\0" would convert to an empty string.
  AddEnd(table, std::string(1, '\0'));
  UpdateLengths(table);
  return table;
}

struct WidthCase {
  std::string name;
  std::u16string text;
  int32_t width;
  bool withTable;  // the break table above, else none
  // In the order row, start, end, cut, length. Start, end and cut are UTF-16 offsets, while length
  // counts drawn characters: three surrogate pairs at width 2 give end 6, cut 4, length 3. The cut
  // is the first character past the width.
  std::vector<LongLine> expected;
};

class FindLongLinesTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(FindLongLinesTest, ListsTheLinesPastTheWidth) {
  const WidthCase& c = GetParam();
  const TTable table = BreakTable();
  EXPECT_EQ(FindLongLines(c.text, c.width, c.withTable ? &table : nullptr), c.expected);
}

// Row counts typed line ends only, so text after a bare break code keeps its row: in abc/FEabcdef
// the long line is row 0, starting at 6. A typed end that follows a break code with no drawn text
// between belongs to the same break, so abc/FE CR LF abcdef has its long line in row 1 at 8. The
// end offset leaves out the break code or CR LF.
const std::vector<WidthCase> kWidthCases = {
    {"Empty", u"", 5, true, {}},
    {"ExactlyAtTheWidth", u"abcde", 5, true, {}},
    {"OnePast", u"abcdef", 5, true, {{0, 0, 6, 5, 6}}},
    {"NoWidthNoLimit", u"abcdef", 0, true, {}},
    {"NegativeWidthNoLimit", u"abcdef", -3, true, {}},
    {"CrLfEndsALine", u"abc\r\nabcdef", 5, false, {{1, 5, 11, 10, 6}}},
    {"LoneLfEndsALine", u"abcdef\nab", 5, false, {{0, 0, 6, 5, 6}}},
    {"CrBeforeTheBreakIsNotInTheLine", u"abcdef\r\nab", 5, false, {{0, 0, 6, 5, 6}}},
    {"LoneCrCountsNothing", u"ab\rcde", 5, false, {}},
    {"SeveralLongLines", u"abcdef\r\nxy\r\nabcdefg", 5, false, {{0, 0, 6, 5, 6}, {2, 12, 19, 17, 7}}},
    {"EmptyLinesNeverLong", u"\r\n\r\n\r\n", 1, false, {}},
    {"EscapesCountNothing", u"ab/00cd/FFe", 5, false, {}},
    {"EscapesBeforeTheCut", u"ab/00cd/FFef", 5, false, {{0, 0, 12, 11, 6}}},
    {"LowerCaseEscape", u"abcd/0ae", 5, false, {}},
    {"SlashBeforeNonHexIsDropped", u"/Gabcd", 4, false, {{0, 0, 6, 5, 5}}},
    {"SlashBeforeOneHexDigitIsDropped", u"abcd/A", 5, false, {}},
    {"SlashAtTheEndIsDrawn", u"abcd/", 4, false, {{0, 0, 5, 4, 5}}},
    {"SurrogatePairCountsOnce", u"\U0001F600\U0001F600\U0001F600", 3, false, {}},
    {"SurrogatePairPastTheWidth", u"\U0001F600\U0001F600\U0001F600", 2, false, {{0, 0, 6, 4, 3}}},
    {"Cyrillic", u"Привет", 5, false, {{0, 0, 6, 5, 6}}},
    {"BreakCodeEndsALine", u"abc/FEabcdef", 5, true, {{0, 6, 12, 11, 6}}},
    {"BreakCodeWithoutTableIsAnEscape", u"abc/FEabcdef", 5, false, {{0, 0, 12, 8, 9}}},
    {"OtherEscapeDoesNotBreak", u"abc/FDabcdef", 5, true, {{0, 0, 12, 8, 9}}},
    {"BreakCodeThenTypedEndIsOneBreak", u"abcdef/FE\r\nabc", 5, true, {{0, 0, 6, 5, 6}}},
    {"LineAfterBreakCodeAndTypedEnd", u"abc/FE\r\nabcdef", 5, true, {{1, 8, 14, 13, 6}}},
    {"EscapeBetweenBreakCodeAndTypedEndStillOneBreak", u"abc/FE/00\r\nabcdef", 5, true, {{1, 11, 17, 16, 6}}},
    {"TextAfterBreakCodeThenTypedEndIsTwoBreaks", u"a/FEbcdefgh\r\nabc", 5, true, {{0, 4, 11, 9, 7}}},
    {"TwoByteBreakCode", u"abc/F0/01abcdef", 5, true, {{0, 9, 15, 14, 6}}},
    {"HalfOfATwoByteBreakCode", u"abcdef/F0ab", 5, true, {{0, 0, 11, 5, 8}}},
    {"DecodedFormWithBreakCodes",
     u"abcdef/FE\r\nabcdefg/FE\r\nab",
     5,
     true,
     {{0, 0, 6, 5, 6}, {1, 11, 18, 16, 7}}},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FindLongLinesTest, ::testing::ValuesIn(kWidthCases),
                         [](const auto& info) { return info.param.name; });

TEST(NoteLongLines, NamesThePlaceAndQuotesTheLineShortWithoutCr) {
  std::vector<LongLineFound> found;
  const std::u16string longLine(100, u'x');
  // Row 0 fits the width of 4. Row 1 draws 7 characters, as its inner CR counts nothing, and row 2
  // has 100, of which the quote keeps 80 and an ellipsis.
  NoteLongLines(found, 2, 0x1234, 7, u"ok\r\nab\rcdefg\r\n" + longLine, 4, nullptr);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].Table, 2u);
  EXPECT_EQ(found[0].Position, 0x1234);
  EXPECT_EQ(found[0].ListIndex, 7);
  EXPECT_EQ(found[0].Row, 1);
  EXPECT_EQ(found[0].Length, 7);
  EXPECT_EQ(found[0].Width, 4);
  EXPECT_EQ(found[0].Text, u"abcdefg") << "a lone CR draws nothing and is left out of the quote";
  EXPECT_EQ(found[1].Row, 2);
  EXPECT_EQ(found[1].Length, 100);
  EXPECT_EQ(found[1].Text, std::u16string(80, u'x') + u"…");
}

TEST(NoteLongLines, NeverCutsASurrogatePairInHalf) {
  std::vector<LongLineFound> found;
  // With 79 units in front, a cut at 80 would fall between the halves of the first pair, so the
  // quote stops at 79.
  std::u16string text(79, u'x');
  for (int i = 0; i < 5; ++i) text += u"\U0001F600";
  NoteLongLines(found, 0, 0, 0, text, 10, nullptr);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Text, std::u16string(79, u'x') + u"…");
  EXPECT_TRUE(IsValidUtf8(Utf16ToUtf8(found[0].Text)));
}

TEST(FindGroupLongLines, ListsEveryListWithAWidthInListOrder) {
  TTable output = BreakTable();
  TGroup group;
  group.Name = "Menus";
  const auto addList = [&](std::u16string name, std::vector<std::vector<std::u16string>> pointers) {
    TPointerTable& table = *AddPointerTable(group);
    table.Name = std::move(name);
    for (const auto& texts : pointers) {
      TPointer& pointer = *AddPointer(table);
      pointer.OutputTable = &output;
      // The string list is optional and must exist before strings are added through it.
      pointer.Strings.emplace();
      for (const auto& text : texts) pointer.Strings->Add()->Translation = text;
    }
    return &table;
  };
  addList(u"NoWidth", {{u"abcdefghij"}});
  TPointerTable* items = addList(u"Items", {{u"ok", u"abcdef/FEabcdefg"}, {u"xyz"}, {u"long one"}});
  items->Pointers.At(1)->Strings.reset();  // a pointer without strings has no place in the list
  TPointerTable* raw = addList(u"Raw", {{u"abcdefgh"}});
  raw->Pointers.First()->OutputTable = nullptr;  // its original goes in, the translation is not checked
  LineWidths widths;
  widths.byTable[{"Menus", u"Items"}] = 5;
  widths.byTable[{"Menus", u"Raw"}] = 5;

  // List indexes run on across the pointers of a list: the first pointer's strings take 0 and 1,
  // the second has none, so "long one" gets 2. The string at index 1 yields two results, both in
  // row 0, because only a break code parts them.
  const std::vector<GroupLongLine> found = FindGroupLongLines(group, widths);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].Table, items);
  EXPECT_EQ(found[0].TableIndex, 1);
  EXPECT_EQ(found[0].ListIndex, 1);
  EXPECT_EQ(found[0].String, items->Pointers.First()->Strings->At(1));
  EXPECT_EQ(found[0].Width, 5);
  EXPECT_EQ(found[0].Line, (LongLine{0, 0, 6, 5, 6}));
  EXPECT_EQ(found[1].Line, (LongLine{0, 9, 16, 14, 7}));
  EXPECT_EQ(found[2].ListIndex, 2);
  EXPECT_EQ(found[2].Pointer, items->Pointers.At(2));
  EXPECT_TRUE(FindGroupLongLines(group, LineWidths{}).empty());
}

TEST(LineWidths, LooksUpByGroupAndListName) {
  LineWidths widths;
  widths.byTable[{"Menus", u"Items"}] = 12;
  EXPECT_EQ(widths.Of("Menus", u"Items"), 12);
  EXPECT_EQ(widths.Of("Menus", u"Other"), 0);
  EXPECT_EQ(widths.Of("Other", u"Items"), 0);
}

}  // namespace
}  // namespace mv
