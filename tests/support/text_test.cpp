/*
 * Checks upper-casing that touches only a to z in each character width, and the packing of UTF-16
 * text into little-endian bytes and back.
 */
#include "support/text.h"

#include <gtest/gtest.h>

#include <string>

namespace mv {
namespace {

TEST(AsciiUpper, OnlyLatinLettersChange) {
  // '`' and '{' are the neighbours of a and z and must stay as they are.
  EXPECT_EQ(AsciiUpper("abz{`AZ09 жё"), "ABZ{`AZ09 жё");
  EXPECT_EQ(AsciiUpper(u"[stringend] жё"), u"[STRINGEND] жё");
  EXPECT_EQ(AsciiUpper(u'q'), u'Q');
  EXPECT_EQ(AsciiUpper(U'\U00010061'), U'\U00010061');  // not 'a' in a wider unit
  EXPECT_EQ(AsciiUpper('@'), '@');
}

TEST(Utf16Le, PacksAndUnpacksLittleEndian) {
  std::string bytes(kUtf16LeBom);
  AppendUtf16Le(bytes, u"A\u0416\uFFFF");
  EXPECT_EQ(bytes, std::string("\xFF\xFE"
                               "A\x00"
                               "\x16\x04"
                               "\xFF\xFF",
                               8));
  // The byte order mark is not dropped by the conversion; the caller skips its two bytes.
  EXPECT_EQ(Utf16LeToText(std::string_view(bytes).substr(2)), u"A\u0416\uFFFF");
  EXPECT_EQ(Utf16LeToText(std::string("A\x00"
                                      "B",
                                      3)),
            u"A");  // a trailing odd byte is ignored
  EXPECT_EQ(Utf16LeToText(""), u"");
}

}  // namespace
}  // namespace mv
