// GetStrings of the eight modules, through the host layer, on small crafted images.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>

#include "plugin_fixture.h"
#include "tests/common/scripted_ui.h"

namespace mv::test {
namespace {

using Strings = std::vector<Bytes>;

// An `expected` of nullopt means that the module gives no list at all, which differs from a list
// holding one empty string. The input's values are, in order, the image, the end codes, the
// alignment, the offset and the fixed length.
struct CutCase {
  std::string name;
  std::string plugin;
  CutInput input;
  std::optional<Strings> expected;
  // Counts the image bytes consumed, terminator included, not the length of the string: a lone 00
  // gives an empty string and 1. It is 0 when a fixed length was asked for, when no terminator was
  // met and when there is no list.
  std::optional<uint32_t> needEnd = std::nullopt;  // checked after the cut when given
};

// Twenty letters, none of which ends a line.
const Bytes kFill20 = "ABCDEFGHIJKLMNOPQRST";

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of CutCase;
// otherwise failures would print the case in a generic form.
void PrintTo(const CutCase& c, std::ostream* os) {
  *os << c.name;
}

// Some cases traced. Standard_AlignmentTwo looks for 00 only at places 0, 2 and 4, so the zeros at
// 1 and 3 are passed over and the string is five bytes long. In SizedEscape_ZeroInsideEscape the
// 04 after 1A counts the 1A and itself too, so the 00 and 07 belong to the escape and only the
// later 00 ends the string. ColumnWrap_TwentyByteLine gains a 0D after sixteen bytes, while
// ColumnWrap_LineFeedRestartsCount starts counting afresh after the 0A, so its 0D comes sixteen
// bytes later.
std::vector<CutCase> Cases() {
  const std::vector<Bytes> zeroEnd{B({0x00})};
  return {
      // Standard
      {"Standard_OffsetAtEnd", "Standard.mvm", {B({0x41, 0x00}), zeroEnd, 1, 2}, std::nullopt},
      {"Standard_NegativeOffset", "Standard.mvm", {B({0x41, 0x00}), zeroEnd, 1, -1}, std::nullopt},
      {"Standard_FixedLengthCutAtImageEnd",
       "Standard.mvm",
       {B({1, 2, 3, 4, 5, 6, 7, 8}), {}, 1, 4, 10},
       Strings{B({5, 6, 7, 8})}},
      {"Standard_EndCodeBelongsToString",
       "Standard.mvm",
       {B({0x41, 0xFF, 0x00, 0x42}), {B({0x00}), B({0xFF, 0x00})}},
       Strings{B({0x41, 0xFF, 0x00})}},
      {"Standard_LongerEndCodeWins",
       "Standard.mvm",
       {B({0x41, 0xFF, 0x00}), {B({0xFF}), B({0xFF, 0x00})}},
       Strings{B({0x41, 0xFF, 0x00})}},
      {"Standard_AlignmentTwo",
       "Standard.mvm",
       {B({0x41, 0x00, 0x42, 0x00, 0x00, 0x43}), zeroEnd, 2},
       Strings{B({0x41, 0x00, 0x42, 0x00, 0x00})}},
      {"Standard_AlignmentZeroActsAsOne",
       "Standard.mvm",
       {B({0x41, 0x00, 0x42}), zeroEnd, 0},
       Strings{B({0x41, 0x00})}},
      {"Standard_NegativeAlignmentActsAsOne",
       "Standard.mvm",
       {B({0x41, 0x00, 0x42}), zeroEnd, -3},
       Strings{B({0x41, 0x00})}},
      {"Standard_NoTerminatorRunsToImageEnd",
       "Standard.mvm",
       {B({0x41, 0x42, 0x43}), zeroEnd},
       Strings{B({0x41, 0x42, 0x43})}},
      {"Standard_EndCodeCrossingImageEndNotMatched",
       "Standard.mvm",
       {B({0x41, 0xFF}), {B({0xFF, 0x00})}},
       Strings{B({0x41, 0xFF})}},
      {"Standard_FirstByteOfAnEndCodeAloneIsPassedOver",
       "Standard.mvm",
       {B({0x41, 0xFF, 0x01, 0xFF, 0xFF, 0x00, 0x42}), {B({0xFF, 0x00})}},
       Strings{B({0x41, 0xFF, 0x01, 0xFF, 0xFF, 0x00})}},
      {"Standard_NoEndCodesNoList", "Standard.mvm", {B({0x41, 0x00}), {}}, std::nullopt},
      {"Standard_EmptyEndCodeIgnored",
       "Standard.mvm",
       {B({0x41, 0x00}), {Bytes(), B({0x00})}},
       Strings{B({0x41, 0x00})}},
      // ByteLength
      {"ByteLength_Plain", "ByteLength.mvm", {B({0x03, 0x41, 0x42, 0x43})}, Strings{B({0x41, 0x42, 0x43})}},
      {"ByteLength_LengthPastImageEnd",
       "ByteLength.mvm",
       {B({0x05, 0x41, 0x42, 0x43})},
       Strings{B({0x41, 0x42, 0x43})}},
      {"ByteLength_LengthByteIsLastByte", "ByteLength.mvm", {B({0x00, 0xFF}), {}, 1, 1}, Strings{Bytes()}},
      {"ByteLength_ZeroLength", "ByteLength.mvm", {B({0x00, 0x41})}, Strings{Bytes()}},
      {"ByteLength_OffsetAtEnd", "ByteLength.mvm", {B({0x01, 0x41}), {}, 1, 2}, std::nullopt},
      // ByteLengthPlus
      {"ByteLengthPlus_Plain",
       "ByteLengthPlus.mvm",
       {B({0x02, 0x41, 0x42, 0x43, 0x44})},
       Strings{B({0x41, 0x42, 0x43})}},
      {"ByteLengthPlus_LengthPastImageEnd", "ByteLengthPlus.mvm", {B({0xFF, 0x41})}, Strings{B({0x41})}},
      {"ByteLengthPlus_LengthByteIsLastByte", "ByteLengthPlus.mvm", {B({0x00})}, Strings{Bytes()}},
      {"ByteLengthPlus_OffsetAtEnd", "ByteLengthPlus.mvm", {B({0x00}), {}, 1, 1}, std::nullopt},
      // TwinLength
      {"TwinLength_TwoParts",
       "TwinLength.mvm",
       {B({0x02, 0x41, 0x42, 0x01, 0x43})},
       Strings{B({0x41, 0x42}), B({0x43})}},
      {"TwinLength_FirstEmpty", "TwinLength.mvm", {B({0x00, 0x01, 0x43})}, Strings{Bytes()}},
      {"TwinLength_SecondEmpty",
       "TwinLength.mvm",
       {B({0x01, 0x41, 0x00, 0x55})},
       Strings{B({0x41}), Bytes()}},
      {"TwinLength_SecondLengthOutsideImage",
       "TwinLength.mvm",
       {B({0x02, 0x41, 0x42})},
       Strings{B({0x41, 0x42}), Bytes()}},
      {"TwinLength_FirstCutSecondOutside",
       "TwinLength.mvm",
       {B({0xF0, 0x41, 0x42})},
       Strings{B({0x41, 0x42}), Bytes()}},
      {"TwinLength_SecondPastImageEnd",
       "TwinLength.mvm",
       {B({0x01, 0x41, 0x09, 0x43})},
       Strings{B({0x41}), B({0x43})}},
      {"TwinLength_OffsetAtEnd", "TwinLength.mvm", {B({0x00}), {}, 1, 5}, std::nullopt},
      // SizedEscape
      {"SizedEscape_ZeroInsideEscape",
       "SizedEscape.mvm",
       {B({0x41, 0x1A, 0x04, 0x00, 0x07, 0x42, 0x00, 0x43})},
       Strings{B({0x41, 0x1A, 0x04, 0x00, 0x07, 0x42})}},
      {"SizedEscape_StartsWithZero", "SizedEscape.mvm", {B({0x00, 0x41})}, Strings{Bytes()}},
      {"SizedEscape_EscapeLengthZero",
       "SizedEscape.mvm",
       {B({0x41, 0x1A, 0x00, 0x42, 0x00})},
       Strings{B({0x41, 0x1A, 0x00, 0x42})}},
      {"SizedEscape_EscapeLengthOne",
       "SizedEscape.mvm",
       {B({0x1A, 0x01, 0x42, 0x00})},
       Strings{B({0x1A, 0x01, 0x42})}},
      {"SizedEscape_EscapePastImageEnd",
       "SizedEscape.mvm",
       {B({0x41, 0x1A, 0x09, 0x00, 0x07})},
       Strings{B({0x41, 0x1A, 0x09, 0x00, 0x07})}},
      {"SizedEscape_EscapeIsLastByte", "SizedEscape.mvm", {B({0x41, 0x1A})}, Strings{B({0x41, 0x1A})}},
      {"SizedEscape_NoTerminator", "SizedEscape.mvm", {B({0x41, 0x42})}, Strings{B({0x41, 0x42})}},
      {"SizedEscape_OffsetAtEnd", "SizedEscape.mvm", {B({0x41}), {}, 1, 1}, std::nullopt},
      // NULL
      {"NULL_Plain", "NULL.mvm", {B({0x41, 0x42, 0x00, 0x43}), zeroEnd}, Strings{B({0x41, 0x42})}},
      {"NULL_StartsWithZero", "NULL.mvm", {B({0x00, 0x43})}, Strings{Bytes()}},
      {"NULL_NoTerminator", "NULL.mvm", {B({0x41, 0x42})}, Strings{B({0x41, 0x42})}},
      {"NULL_IgnoresEndCodes",
       "NULL.mvm",
       {B({0x41, 0xFF, 0x42, 0x00}), {B({0xFF})}},
       Strings{B({0x41, 0xFF, 0x42})}},
      {"NULL_OffsetAtEnd", "NULL.mvm", {B({0x41}), {}, 1, 1}, std::nullopt},
      // ColumnWrap
      {"ColumnWrap_TwentyByteLine",
       "ColumnWrap.mvm",
       {kFill20 + B({0x00}), zeroEnd},
       Strings{kFill20.substr(0, 16) + B({0x0D}) + kFill20.substr(16)},
       21u},
      {"ColumnWrap_ExactlySixteen",
       "ColumnWrap.mvm",
       {kFill20.substr(0, 16) + B({0x00}), zeroEnd},
       Strings{kFill20.substr(0, 16) + B({0x0D})},
       17u},
      {"ColumnWrap_LineFeedRestartsCount",
       "ColumnWrap.mvm",
       {kFill20.substr(0, 4) + B({0x0A}) + kFill20 + B({0x00}), zeroEnd},
       Strings{kFill20.substr(0, 4) + B({0x0A}) + kFill20.substr(0, 16) + B({0x0D}) + kFill20.substr(16)},
       26u},
      {"ColumnWrap_StartsWithZero", "ColumnWrap.mvm", {B({0x00, 0x41}), zeroEnd}, Strings{Bytes()}, 1u},
      {"ColumnWrap_FixedLength",
       "ColumnWrap.mvm",
       {kFill20 + B({0x00}), zeroEnd, 1, 0, 5},
       Strings{kFill20.substr(0, 5)},
       0u},
      {"ColumnWrap_NoTerminator", "ColumnWrap.mvm", {B({0x41, 0x42}), zeroEnd}, Strings{B({0x41, 0x42})}, 0u},
      {"ColumnWrap_NoEndCodesNoList", "ColumnWrap.mvm", {B({0x41, 0x00}), {}}, std::nullopt, 0u},
      {"ColumnWrap_OffsetAtEnd", "ColumnWrap.mvm", {B({0x41, 0x00}), zeroEnd, 1, 2}, std::nullopt, 0u},
  };
}

class CutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutTest, GivesTheStringsOfThePart) {
  const CutCase& c = GetParam();
  TDLL& plugin = RealPlugin(c.plugin);
  // The cut has to come first, because PluginNeedEnd reports on the module's latest call.
  auto strings = Cut(plugin, c.input);
  EXPECT_EQ(Describe(strings), Describe(c.expected));
  // This tests whether a number was given, not whether it is nonzero, so an expected 0 is compared
  // as well.
  if (c.needEnd) {
    EXPECT_EQ(PluginNeedEnd(plugin), *c.needEnd);
  }
}

INSTANTIATE_TEST_SUITE_P(Plugins, CutTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// Plain readings of the formats whose strings are runs of the image's bytes, byte by byte, to compare
// the modules' cuts with over random images.
using Reading = std::function<Strings(const Bytes& image, size_t offset)>;

// The `length` bytes after the length byte at `pos`, shortened to end at the image's last byte.
Bytes PlainPart(const Bytes& image, size_t pos, size_t length) {
  while (length > 0 && pos + length >= image.size()) --length;
  // When `pos` is the last byte the length has already shrunk to 0. With four bytes, `pos` 0 and a
  // length of 5, the loop stops at 3, the bytes that really follow.
  return length > 0 ? image.substr(pos + 1, length) : Bytes();
}

// Each reading expects an offset inside the image, since the length formats read the byte there
// unchecked. ColumnWrap has no entry because it inserts bytes, so its strings are not plain runs
// of the image.
const std::map<std::string, Reading>& PlainReadings() {
  static const std::map<std::string, Reading> kReadings = {
      {"NULL.mvm",
       [](const Bytes& image, size_t offset) {
         Bytes str;
         for (size_t pos = offset; pos < image.size() && image[pos] != 0; ++pos) str.push_back(image[pos]);
         return Strings{str};
       }},
      {"SizedEscape.mvm",
       [](const Bytes& image, size_t offset) {
         Bytes str;
         size_t pos = offset;
         while (pos < image.size() && image[pos] != 0) {
           if (image[pos] != 0x1A) {
             str.push_back(image[pos++]);
             continue;
           }
           // The length covers the 1A and the length byte themselves. If the image ends right
           // after the 1A there is no byte to read, and the 1 is raised to 2 below.
           size_t length = pos + 1 < image.size() ? static_cast<uint8_t>(image[pos + 1]) : 1;
           // Lengths 0 and 1 still take both bytes, so a zero length byte is copied and does not
           // end the string: 1A 00 42 00 gives 1A 00 42.
           if (length < 2) length = 2;
           for (size_t k = 0; k < length && pos + k < image.size(); ++k) str.push_back(image[pos + k]);
           // This may move past the end of the image when the escape is cut short. For 41 1A 09 00
           // 07 it goes from 1 to 10, and the loop condition then ends the string.
           pos += length;
         }
         return Strings{str};
       }},
      {"ByteLength.mvm",
       [](const Bytes& image, size_t offset) {
         // The cast matters where char is signed: FF would become -1 and then a huge size_t.
         return Strings{PlainPart(image, offset, static_cast<uint8_t>(image[offset]))};
       }},
      {"ByteLengthPlus.mvm",
       [](const Bytes& image, size_t offset) {
         // The sum is made in a wider type than the byte, so FF asks for 256 bytes and does not
         // wrap to 0.
         return Strings{PlainPart(image, offset, static_cast<uint8_t>(image[offset]) + size_t{1})};
       }},
      {"TwinLength.mvm",
       [](const Bytes& image, size_t offset) {
         const size_t firstLength = static_cast<uint8_t>(image[offset]);
         Strings strings{PlainPart(image, offset, firstLength)};
         // An empty first part ends the list, so there is one string and not two. This covers a
         // zero length byte as well as a length byte that is the last byte of the image.
         if (strings.front().empty()) return strings;
         // Uses the length as written, not as shortened. With F0 41 42 the second part would start
         // at 241, outside the image, so it comes out empty instead of being read from inside the
         // first.
         const size_t second = offset + 1 + firstLength;
         strings.push_back(
             second < image.size() ? PlainPart(image, second, static_cast<uint8_t>(image[second])) : Bytes());
         return strings;
       }},
  };
  return kReadings;
}

TEST(PlainReading, RunsOfTheImageAreCutAsReadByteByByte) {
  std::mt19937 random(7);
  // Half of the bytes come from here, so that short lengths, zeros and escapes meet often; 1A
  // stands twice to be drawn more often.
  static const uint8_t kSpecial[] = {0x00, 0x01, 0x02, 0x03, 0x1A, 0x1A, 0x04, 0xFF};
  for (const auto& [module, reading] : PlainReadings()) {
    TDLL& plugin = RealPlugin(module);
    for (int round = 0; round < 200; ++round) {
      Bytes image;
      const size_t size = random() % 48;
      for (size_t i = 0; i < size; ++i) {
        const uint32_t r = random();
        // The lowest bit chooses the source and the bits from 8 up choose the value, so the two
        // choices do not influence each other.
        image.push_back(static_cast<char>(r % 2 ? kSpecial[(r >> 8) % sizeof kSpecial] : (r >> 8) & 0xFF));
      }
      // Every offset is tried, so cuts also start in the middle of escapes and length-prefixed
      // parts. An empty image has no offsets and adds no check.
      for (size_t offset = 0; offset < image.size(); ++offset) {
        // The readings take no end codes, so the zero code passed here must make no difference to
        // these modules.
        const auto strings = Cut(plugin, {image, {B({0x00})}, 1, static_cast<int32_t>(offset)});
        ASSERT_EQ(Describe(strings), Describe(reading(image, offset)))
            << module << " at " << offset << " of " << Hex(image);
      }
    }
  }
}

// Standard read place by place: at every aligned place from the offset the codes are tried longest
// first, in table order among equal lengths; the string runs to the end of the first one found.
std::optional<Strings> PlainStandard(const Bytes& image, const CutInput& in) {
  // The offset must lie between 0 and the image size, because substr throws beyond that; the test
  // below draws it from inside the image.
  const size_t offset = static_cast<size_t>(in.offset);
  // A positive length is handled before the codes, so it gives a string even with an empty table.
  // substr shortens it at the image's end: 10 bytes from offset 4 of 8 give 4.
  if (in.length > 0) return Strings{image.substr(offset, static_cast<size_t>(in.length))};
  std::vector<Bytes> codes;
  // An empty code would compare equal at the very first place and cut every string to nothing.
  for (const Bytes& code : in.ends)
    if (!code.empty()) codes.push_back(code);
  if (codes.empty()) return std::nullopt;
  // Longest first lets FF 00 win over FF at the same place, so the 00 stays with the string it
  // ends.
  std::stable_sort(codes.begin(), codes.end(),
                   [](const Bytes& a, const Bytes& b) { return a.size() > b.size(); });
  const size_t align = in.align < 1 ? 1 : static_cast<size_t>(in.align);
  // Places are counted from the offset, not from the start of the image. compare shortens the
  // image side at its end, so a code that would cross the end is unequal and not matched.
  for (size_t pos = offset; pos < image.size(); pos += align)
    for (const Bytes& code : codes)
      if (image.compare(pos, code.size(), code) == 0)
        return Strings{image.substr(offset, pos + code.size() - offset)};
  // With no code found, everything up to the image's end is the string, which is still a list and
  // not nullopt.
  return Strings{image.substr(offset)};
}

TEST(PlainReading, StandardCutsAsReadPlaceByPlace) {
  TDLL& plugin = RealPlugin("Standard.mvm");
  std::mt19937 random(11);
  // The tables cover no codes, single codes, codes of mixed length that share their last byte, and
  // a code that is the beginning of another, where the longest-first rule decides.
  const std::vector<std::vector<Bytes>> tables = {{},
                                                  {B({0x00})},
                                                  {B({0x01})},
                                                  {B({0xFF, 0x00}), B({0x00}), B({0x1A, 0x02, 0x00})},
                                                  {B({0x01}), B({0x01, 0x01})},
                                                  {B({0x0A}), B({0x0D})},
                                                  {B({0x00, 0x01})}};
  static const uint8_t kSpecial[] = {0x00, 0x01, 0x0A, 0x0D, 0x1A, 0x02, 0xFF};
  for (int round = 0; round < 1500; ++round) {
    Bytes image;
    // At least one byte, because the offset below is taken modulo the size.
    const size_t size = 1 + random() % 40;
    for (size_t i = 0; i < size; ++i) {
      const uint32_t r = random();
      image.push_back(static_cast<char>(r % 2 ? kSpecial[(r >> 8) % sizeof kSpecial] : (r >> 8) & 0xFF));
    }
    // Alignment runs from -1 to 3, so the values that act as 1 are included. About one round in
    // eight draws a length from 0 to 5, and the others use 0 so that the end codes decide.
    const CutInput input{image, tables[random() % tables.size()], static_cast<int32_t>(random() % 5) - 1,
                         static_cast<int32_t>(random() % size),
                         random() % 8 == 0 ? static_cast<int32_t>(random() % 6) : 0};
    ASSERT_EQ(Describe(Cut(plugin, input)), Describe(PlainStandard(image, input)))
        << Hex(image) << " from " << input.offset << ", align " << input.align << ", length " << input.length;
  }
}

// A call that finds nothing must not leave the size of an earlier string behind: the program would
// step over bytes that were never read.
TEST(ColumnWrapTest, ConsumedCountIsResetWhenNothingIsFound) {
  TDLL& plugin = RealPlugin("ColumnWrap.mvm");
  ASSERT_TRUE(Cut(plugin, {B({0x41, 0x42, 0x00}), {B({0x00})}}));
  // Two letters and the terminator make 3. Without this nonzero count first, the 0 at the end
  // would not show that anything was reset.
  ASSERT_EQ(PluginNeedEnd(plugin), 3u);
  // The same image with an empty code table gives no list, so the count must not keep the 3.
  EXPECT_FALSE(Cut(plugin, {B({0x41, 0x42, 0x00}), {}}));
  EXPECT_EQ(PluginNeedEnd(plugin), 0u);
}

}  // namespace
}  // namespace mv::test
