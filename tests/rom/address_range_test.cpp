/*
 * Checks how address text becomes ranges and blocks: the two dialog fields, a single range line,
 * and a whole block list from memory or from a file. The dialog reads decimal unless a number
 * starts with h or H, while the line and list parsers read plain hex and reject that mark. Case
 * tables feed the parameterized tests, and the remaining tests cover captions, the Saved flag and
 * the error report. Addresses are signed 32-bit values throughout, so eight hex digits with the
 * top bit set come out negative.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rom/address_range.h"
#include "rom/block_list.h"
#include "scripted_ui.h"
#include "support/lines.h"
#include "support/text.h"

namespace mv {
namespace {

// Either range is set and message is empty, or range is empty and message holds the exact
// complaint.
struct DialogCase {
  std::string name;
  std::u16string first;
  std::u16string last;
  std::optional<std::pair<int32_t, int32_t>> range;
  std::u16string message;
};

class AddressDialogTest : public ::testing::TestWithParam<DialogCase> {};

TEST_P(AddressDialogTest, ValidatesLikeTheDialog) {
  const DialogCase& c = GetParam();
  RangeCheck check = ValidateAddressRange(c.first, c.last);
  // Stops here on a mismatch, since the lines below dereference the range.
  ASSERT_EQ(check.Range.has_value(), c.range.has_value())
      << std::string(check.Message.begin(), check.Message.end());
  if (c.range) {
    EXPECT_EQ(check.Range->First, c.range->first);
    EXPECT_EQ(check.Range->Last, c.range->second);
    EXPECT_TRUE(check.Message.empty());
  } else {
    EXPECT_EQ(check.Message, c.message);
  }
}

// The cases also fix the order of checks. Both fields are parsed before any sign is looked at, so
// "-1" with "x" complains about x; then come the first sign, the last sign and the order of the
// two. An empty last field repeats the first address.
const std::vector<DialogCase> kDialogCases = {
    {"HexRange", u"h100", u"H10F", std::pair{0x100, 0x10F}, u""},
    {"DecimalRange", u"256", u"300", std::pair{256, 300}, u""},
    {"EmptyLastMeansOneAddress", u"h20", u"", std::pair{0x20, 0x20}, u""},
    {"BadFirst", u"12a", u"h10", std::nullopt, u"\"12a\" - неверное числовое значение."},
    {"BadFirstWithEmptyLast", u"", u"", std::nullopt, u"\"\" - неверное числовое значение."},
    {"BadLast", u"h10", u"h", std::nullopt, u"\"h\" - неверное числовое значение."},
    {"TooManyHexDigits", u"h123456789", u"", std::nullopt, u"\"h123456789\" - неверное числовое значение."},
    {"DecimalBeyond32Bits", u"9999999999", u"", std::nullopt,
     u"\"9999999999\" - неверное числовое значение."},
    {"NegativeFirstAlone", u"-5", u"", std::nullopt, u"Первый адрес меньше нуля."},
    {"HexWithTopBitIsNegative", u"hFFFFFFFF", u"", std::nullopt, u"Первый адрес меньше нуля."},
    {"NegativeFirst", u"-1", u"-2", std::nullopt, u"Первый адрес меньше нуля."},
    {"NegativeLast", u"1", u"-2", std::nullopt, u"Второй адрес меньше нуля."},
    {"LastBelowFirst", u"h10", u"h0F", std::nullopt, u"Второй адрес меньше первого."},
    {"BadLastBeforeSignChecks", u"-1", u"x", std::nullopt, u"\"x\" - неверное числовое значение."},
};

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, AddressDialogTest, ::testing::ValuesIn(kDialogCases),
                         [](const auto& info) { return info.param.name; });

TEST(AddressDialogTexts, PointerAndTextCaptions) {
  // PointerSize 0 marks a table of text blocks, which changes the captions.
  TPointerTable table;
  table.PointerSize = 2;
  EXPECT_EQ(AddBlockDialogTexts(table).Caption, u"Добавить блок пойнтеров");
  EXPECT_EQ(AddBlockDialogTexts(table).LastLabel, u"Адрес последнего пойнтера");
  table.PointerSize = 0;
  EXPECT_EQ(AddBlockDialogTexts(table).Caption, u"Добавить блок текста");
  EXPECT_EQ(AddBlockDialogTexts(table).FirstLabel, u"Адрес первого символа");
}

TEST(RangeLines, ParsedAsPlainHex) {
  struct Case {
    std::string line;
    std::optional<std::pair<int32_t, int32_t>> range;
  };
  // An empty side or line reads as 0, a lone number is a range of one address, and a blank inside
  // is refused. Nine digits fail, while FFFFFFFF fits and becomes -1.
  const std::vector<Case> cases = {
      {"100-10F", std::pair{0x100, 0x10F}}, {"200", std::pair{0x200, 0x200}}, {"", std::pair{0, 0}},
      {"-10", std::pair{0, 0x10}},          {"h100", std::nullopt},           {"100 -10F", std::nullopt},
      {"123456789", std::nullopt},          {"FFFFFFFF", std::pair{-1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::optional<AddressRange> got = ParseRangeLine(c.line);
    ASSERT_EQ(got.has_value(), c.range.has_value());
    if (got) {
      EXPECT_EQ(std::pair(got->First, got->Last), *c.range);
    }
  }
  // CR LF, a lone CR and a lone LF each end one line. Inner empty lines are kept, but the final
  // break adds none.
  EXPECT_EQ(SplitLines("a\r\nb\rc\n\nd\n"), (std::vector<std::string_view>{"a", "b", "c", "", "d"}));
}

struct BlockListCase {
  std::string name;
  std::string file;
  std::vector<std::pair<int32_t, int32_t>> blocks;  // start, length
};

class BlockListTest : public ::testing::TestWithParam<BlockListCase> {};

TEST_P(BlockListTest, AddsOneBlockPerUsefulLine) {
  const BlockListCase& c = GetParam();
  TGroup group;
  // Takes index 0, which is why the loaded blocks are looked up at i + 1.
  AddBlock(group)->Start = 0x77;  // blocks already there stay first
  std::vector<TTextBlock*> added = LoadBlockList(group, c.file);
  ASSERT_EQ(added.size(), c.blocks.size());
  ASSERT_EQ(group.Blocks.Count(), static_cast<int>(c.blocks.size()) + 1);
  for (size_t i = 0; i < c.blocks.size(); ++i) {
    SCOPED_TRACE(i);
    // Compares pointers: the returned list refers to the group's own blocks, not to copies.
    EXPECT_EQ(added[i], group.Blocks.At(static_cast<int>(i) + 1));
    EXPECT_EQ(added[i]->Start, c.blocks[i].first);
    EXPECT_EQ(added[i]->Length, c.blocks[i].second);
    EXPECT_FALSE(added[i]->Used);
  }
}

// Length is last - first + 1 in 32 bits: 8000-80FF gives 0x100, 80FF-8000 gives -0xFE, and
// 0-FFFFFFFF wraps to 0. Unlike ParseRangeLine, blanks around the dash are accepted and a line
// without a dash is skipped. The UTF-16 text needs its explicit size of 18 because of its zero
// bytes, and the literals are split so that a digit does not join the escape before it.
const std::vector<BlockListCase> kBlockListCases = {
    {"OneRange", "8000-80FF\r\n", {{0x8000, 0x100}}},
    {"ReversedRangeIsNegative", "80FF-8000", {{0x80FF, -0xFE}}},
    {"BlanksAroundTheDash", "  1A0 - 1AF\t\r\n", {{0x1A0, 0x10}}},
    {"EmptySideReadsAsZero", "-10", {{0, 0x11}}},
    {"BadLinesSkipped", "123456789-1\nh10-20\n10-12x\nno dash\n\n1-2\n", {{1, 2}}},
    {"LowerCaseAndLoneCr", "a0-af\rB0-BF", {{0xA0, 0x10}, {0xB0, 0x10}}},
    {"Utf16WithMark",
     std::string("\xFF\xFE"
                 "1\0-\0"
                 "2\0\r\0\n\0"
                 "3\0-\0"
                 "3\0",
                 18),
     {{1, 2}, {3, 1}}},
    {"Utf8WithMark",
     "\xEF\xBB\xBF"
     "10-1F",
     {{0x10, 0x10}}},
    {"FullRangeWraps", "0-FFFFFFFF", {{0, 0}}},
    {"EmptyFile", "", {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, BlockListTest, ::testing::ValuesIn(kBlockListCases),
                         [](const auto& info) { return info.param.name; });

TEST(BlockList, FromAFile) {
  test::TempFolder folder;
  folder.Write("blocks.txt", "100-1FF\n300-3FF\n");
  TMorvaskProject project;
  // Set by hand so that the false below shows the load cleared it.
  project.Saved = true;
  TGroup& group = *AddGroup(project);
  test::ReportCapture reports;
  std::vector<TTextBlock*> added;
  ASSERT_TRUE(LoadBlockListFile(project, group, folder.File("blocks.txt"), &added));
  EXPECT_EQ(added.size(), 2u);
  EXPECT_FALSE(project.Saved);
  ASSERT_TRUE(LoadBlockListFile(project, group, folder.File("blocks.txt")));
  EXPECT_EQ(group.Blocks.Count(), 4) << "loading twice doubles every block";
  // A failed load leaves the four blocks alone and makes the only report of the three calls.
  EXPECT_FALSE(LoadBlockListFile(project, group, folder.File("none.txt")));
  EXPECT_EQ(group.Blocks.Count(), 4);
  ASSERT_EQ(reports.reports().size(), 1u);
  EXPECT_EQ(reports.reports()[0].kind, ReportKind::Error);
  EXPECT_EQ(reports.reports()[0].text,
            u"Не удалось загрузить файл \"" + Utf8ToUtf16(folder.File("none.txt")) + u"\".");
}

TEST(BlockList, CaptionHasSevenDigitsAtLeast) {
  // The end shown is inclusive: 0x12340 + 0xC0 - 1 = 0x123FF. The second case has a negative
  // Start, which must print as unsigned.
  EXPECT_EQ(BlockCaption({0x12340, 0xC0, false}), u"0012340-00123FF");
  EXPECT_EQ(BlockCaption({static_cast<int32_t>(0x8FFFFFF0u), 0x10, false}), u"8FFFFFF0-8FFFFFFF");
}

}  // namespace
}  // namespace mv
