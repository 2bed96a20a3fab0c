/*
 * Checks the conversions between a group's dictionary settings and the text fields and list item
 * that edit them. DictionaryParametersOf fills the fields from a group, and
 * ApplyDictionaryParameters parses them back and writes to the group only if the first code can be
 * read. The parsers are also checked one by one, since bad prefix characters and word sizes are
 * replaced by usable values instead of being refused.
 */
#include "dictionary/dictionary_params.h"

#include <gtest/gtest.h>

#include "scripted_ui.h"

namespace mv {
namespace {

using test::B;

TEST(DictionaryParameters, CodeSizeItemsMapBothWays) {
  struct Case {
    uint8_t size;
    bool motorola;
    int item;
  };
  // Above one byte the item is 2 * size - 3, plus 1 for Motorola order, so size 3 gives 3 or 4.
  // One byte has no order, and the damaged sizes 0 and 9 fall to item 0.
  const Case cases[] = {{1, false, 0}, {2, false, 1}, {2, true, 2}, {3, false, 3}, {3, true, 4},
                        {4, false, 5}, {4, true, 6},  {1, true, 0}, {0, false, 0}, {9, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.size} << " " << c.motorola);
    EXPECT_EQ(CodeSizeItem(c.size, c.motorola), c.item);
  }
  for (int item = 0; item < 7; ++item) {
    const auto [size, motorola] = CodeSizeOfItem(item);
    EXPECT_EQ(CodeSizeItem(size, motorola), item);
  }
  EXPECT_EQ(CodeSizeOfItem(-1), (std::pair<uint8_t, bool>{1, false}));
  EXPECT_EQ(CodeSizeOfItem(7), (std::pair<uint8_t, bool>{1, false}));
}

TEST(DictionaryParameters, TextFieldsAreCleanedAndParsed) {
  struct Case {
    const char* name;
    std::u16string text;
    std::u16string cleanPrefix;
    std::string prefix;
  };
  // Parsing cleans the text itself, so "fe" gives the byte FE. An odd last digit stays in the
  // cleaned text but is left out of the bytes: "ABC" gives AB alone.
  const Case cases[] = {{"upper case pairs", u"FE01", u"FE01", B({0xFE, 0x01})},
                        {"lower case is raised", u"fe", u"FE", B({0xFE})},
                        {"other characters become 0", u"G1zЖ", u"0100", B({0x01, 0x00})},
                        {"odd last digit is ignored", u"ABC", u"ABC", B({0xAB})},
                        {"one digit is no byte", u"A", u"A", ""},
                        {"empty", u"", u"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CleanPrefixText(c.text), c.cleanPrefix);
    EXPECT_EQ(PrefixFromText(c.text), c.prefix);
  }
  EXPECT_EQ(PrefixToText(B({0xFE, 0x0A, 0x00})), u"FE0A00");
}

TEST(DictionaryParameters, NumbersInTheFields) {
  struct Case {
    std::u16string text;
    int32_t maxWordSize;
    std::optional<int32_t> firstCode;
  };
  // The word size is held to 2..64 and falls back to 2 when unreadable, while the first code then
  // has no value. After h the digits are hex and may fill 32 bits, so hFFFFFFFF is -1, whereas
  // 4294967295 in decimal is refused.
  const Case cases[] = {{u"10", 10, 10},
                        {u"h10", 16, 16},
                        {u"H3f", 63, 63},
                        {u"100", 64, 100},
                        {u"1", 2, 1},
                        {u"abc", 2, std::nullopt},
                        {u"", 2, std::nullopt},
                        {u"-5", 2, std::nullopt},
                        {u"h", 2, std::nullopt},
                        {u"hFFFFFFFF", 2, -1},
                        {u"2147483647", 64, 2147483647},
                        {u"4294967295", 2, std::nullopt},
                        {u"9999999999", 2, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(MaxWordSizeFromText(c.text), c.maxWordSize);
    EXPECT_EQ(FirstCodeFromText(c.text), c.firstCode);
  }
  EXPECT_EQ(FirstCodeToText(0), u"h00");
  EXPECT_EQ(FirstCodeToText(0x10), u"h10");
  EXPECT_EQ(FirstCodeToText(0xABC), u"hABC");
  EXPECT_EQ(FirstCodeToText(-1), u"hFFFFFFFF");
}

TEST(DictionaryParameters, OkStoresEverythingOrNothing) {
  TMorvaskProject project;
  TTable* table = AddTable(project);
  TGroup group;
  group.IsDictionary = true;
  DictionaryParameters fields = DictionaryParametersOf(group);
  EXPECT_EQ(fields.Table, nullptr);
  EXPECT_EQ(fields.MaxWordSizeText, u"2");
  EXPECT_EQ(fields.CodeSizeItem, 0);
  EXPECT_EQ(fields.PrefixText, u"");
  EXPECT_EQ(fields.FirstCodeText, u"h00");

  fields = {table, u"h0C", 4, u"fe8", u"h80"};
  ASSERT_TRUE(ApplyDictionaryParameters(group, fields));
  EXPECT_EQ(group.DictTable, table);
  EXPECT_EQ(group.MaxWordSize, 12);
  EXPECT_EQ(group.DictCodeSize, 3);
  EXPECT_TRUE(group.DictMotorola);
  EXPECT_EQ(group.DictPrefix, B({0xFE}));
  EXPECT_EQ(group.DictFirstCode, 0x80);

  // The text "bad" lacks the h and is no number. The other fields could be read, yet none is
  // stored, so the group keeps its table and its size of 12.
  fields = {nullptr, u"5", 0, u"", u"bad"};
  EXPECT_FALSE(ApplyDictionaryParameters(group, fields));
  EXPECT_EQ(group.DictTable, table);
  EXPECT_EQ(group.MaxWordSize, 12);
}

}  // namespace
}  // namespace mv
