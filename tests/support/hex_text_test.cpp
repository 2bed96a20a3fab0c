/*
 * Checks text helpers that write bytes as upper-case hexadecimal pairs or as slash escapes, and
 * that find such escapes and read them back. The writers append to what the string holds. The
 * value of an escape is asked for only where IsEscapeAt has said yes.
 */
#include "support/hex_text.h"

#include <gtest/gtest.h>

#include <string>

namespace mv {
namespace {

TEST(HexText, PairsAndDigitsAreUpperCase) {
  std::u16string out = u"x";
  AppendHexPairs(out, std::string("\x00\x1F\xAB\xFF", 4));
  EXPECT_EQ(out, u"x001FABFF");
  EXPECT_EQ(HexDigit(0x3C), u'C');  // only the low four bits count
  EXPECT_EQ(HexPairValue(u'a', u'F'), 0xAF);
  EXPECT_EQ(HexPairValue(u'0', u'9'), 0x09);
}

TEST(HexText, EscapesEveryByte) {
  // The slash is itself escaped, to /2F. The length 3 is given because the first byte is zero and
  // would otherwise end the literal.
  EXPECT_EQ(Escaped(std::string("\x00\xfe/", 3)), u"/00/FE/2F");
  EXPECT_EQ(Escaped(""), u"");
  std::u16string out = u"ab";
  AppendEscape(out, 0x0A);
  EXPECT_EQ(out, u"ab/0A");
}

TEST(HexText, FindsEscapesOnlyWhereTheyAreWhole) {
  struct Case {
    const char16_t* text;
    size_t at;
    bool escape;
    uint8_t value;
  };
  // Positions 3 and 99 lie at and past the end and must simply be refused.
  const Case cases[] = {
      {u"/41", 0, true, 0x41},
      {u"x/fe", 1, true, 0xFE},
      {u"/4", 0, false, 0},
      {u"/", 0, false, 0},
      {u"/4G", 0, false, 0},
      {u"41", 0, false, 0},
      {u"/41", 3, false, 0},
      {u"/41", 99, false, 0},
      {u"/\uFF10\uFF11", 0, false, 0},  // full-width digits are no hexadecimal digits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at << " in " << std::u16string_view(c.text).size() << " units");
    EXPECT_EQ(IsEscapeAt(c.text, c.at), c.escape);
    if (c.escape) {
      EXPECT_EQ(EscapeValueAt(c.text, c.at), c.value);
    }
  }
}

}  // namespace
}  // namespace mv
