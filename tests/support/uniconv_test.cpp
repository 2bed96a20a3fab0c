#include "support/uniconv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_ui.h"

namespace mv {
namespace {

using test::B;

struct RoundCase {
  std::string name;
  std::u16string wide;
  std::string bytes;
};

TEST(ShiftJis, BothDirections) {
  const std::vector<RoundCase> cases = {
      {"Ascii", u"AZ09", "AZ09"},
      {"Hiragana", u"\u3042", B({0x82, 0xA0})},
      {"KatakanaWithHexTrailByte", u"\u30A2", B({0x83, 0x41})},
      {"BackslashTrailByte", u"\u8868", B({0x95, 0x5C})},
      {"BackslashStaysBackslash", u"\\~", "\\~"},
      {"HalfWidthKatakana", u"\uFF71", B({0xB1})},
      {"NecExtension", u"\u2460", B({0x87, 0x40})},
      {"Mixed", u"a\u3042=b", B({'a', 0x82, 0xA0, '=', 'b'})},
      // Single bytes the code page gives characters of their own although Shift-JIS leaves them free.
      {"WindowsSingleBytes", u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3", B({0x80, 0xA0, 0xFD, 0xFE, 0xFF})},
      {"SingleBytesAmongText", u"a\u0080\u3042\uF8F3", B({'a', 0x80, 0x82, 0xA0, 0xFF})},
      {"EightyAsTrailByte", u"\u00F7", B({0x81, 0x80})},
  };
  for (const RoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WideToShiftJis(c.wide), c.bytes);
    EXPECT_EQ(ShiftJisToWide(c.bytes), c.wide);
  }
}

TEST(ShiftJis, AMissingConverterIsToldWithTheSystemsReason) {
  std::string error;
  EXPECT_TRUE(ShiftJisAvailable(&error));
  SetShiftJisFault(true);
  EXPECT_FALSE(ShiftJisAvailable(&error));
  const std::u16string wide = ShiftJisToWide("\x82\xA0");
  const std::string bytes = WideToShiftJis(u"あ");
  SetShiftJisFault(false);
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(wide.empty());
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(ShiftJisToWide("\x82\xA0"), u"あ");
}

TEST(ShiftJis, EmptyGivesEmpty) {
  EXPECT_EQ(WideToShiftJis(u""), "");
  EXPECT_EQ(ShiftJisToWide(""), u"");
}

TEST(ShiftJis, UnmappableCharactersBecomeDefaults) {
  // Cyrillic Ж is in code page 932; the Latin ŧ and an emoji (a surrogate pair) are not.
  EXPECT_EQ(WideToShiftJis(u"a\u0167b"), "a?b");
  EXPECT_EQ(WideToShiftJis(u"a\U0001F600b"), "a?b");
  EXPECT_EQ(WideToShiftJis(std::u16string(u"a") + char16_t(0xD800) + u"b"), "a?b");  // lone surrogate
  EXPECT_EQ(ShiftJisToWide(B({'a', 0x82})), u"a\u30FB");                             // cut-off lead byte
  EXPECT_EQ(ShiftJisToWide(B({0x82, 0x0A, 'b'})), u"\u30FB\nb");  // a line end is never swallowed
  EXPECT_EQ(ShiftJisToWide(B({0x85, 0x40, 'b'})), u"\u30FBb");    // an undefined pair is one character
}

TEST(ShiftJis, LongInputDoesNotStop) {
  std::u16string text;
  for (int i = 0; i < 5000; ++i) text += u"\u3042\u0167x";
  const std::string bytes = WideToShiftJis(text);
  EXPECT_EQ(bytes.size(), 5000u * 4);
  EXPECT_EQ(ShiftJisToWide(bytes).size(), 5000u * 3);
}

TEST(ShiftJis, RandomInputNeverFails) {
  uint32_t seed = 99;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 16;
  };
  for (int round = 0; round < 500; ++round) {
    std::string bytes;
    std::u16string wide;
    const size_t size = next() % 40;
    for (size_t i = 0; i < size; ++i) {
      bytes.push_back(static_cast<char>(next()));
      wide.push_back(static_cast<char16_t>(next()));
    }
    // Every input byte gives at most one unit; every unit at most two bytes.
    EXPECT_LE(ShiftJisToWide(bytes).size(), bytes.size());
    EXPECT_LE(WideToShiftJis(wide).size(), wide.size() * 2);
  }
}

}  // namespace
}  // namespace mv
