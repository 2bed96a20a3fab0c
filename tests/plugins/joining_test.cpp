// GetData of the eight modules, through the host layer.
#include <gtest/gtest.h>

#include "plugin_fixture.h"
#include "tests/common/scripted_ui.h"

namespace mv::test {
namespace {

using Strings = std::vector<Bytes>;

// One row of the joining table: the strings handed to a plug-in's GetData and the exact bytes that
// must come out. Cases() builds the rows, and GivesTheBytesOfThePart runs once for each of them.
struct JoinCase {
  std::string name;
  std::string plugin;
  // A missing list and a list without items are separate inputs: TwinLength gives 00 00 for the
  // first and nothing for the second, so the two must not be merged.
  std::optional<Strings> list;  // none: the plug-in is given no list at all
  Bytes expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// JoinCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const JoinCase& c, std::ostream* os) {
  *os << c.name;
}

// Longer than the 255 that a length byte can hold, so the cut cases have something to lose. The
// letters repeat every 26 places: the last byte kept, at index 254, is U and the first one dropped
// is V.
const Bytes kLetters300 = [] {
  Bytes s;
  for (int i = 0; i < 300; ++i) s.push_back(static_cast<char>('A' + i % 26));
  return s;
}();
// Four letters more than the 16 columns of ColumnWrap, so a break falls inside the text with a
// remainder after it.
const Bytes kFill20 = "ABCDEFGHIJKLMNOPQRST";

// Names become parts of test names, so they must be unique and use only letters, digits and
// underscores.
std::vector<JoinCase> Cases() {
  // ByteLengthPlus stores the length less one: three bytes give 02 and 255 give FE. An empty item
  // also gives 00, the same byte as a single character would. In the ColumnWrap line-feed case 16
  // letters precede the 0D, but only six of them follow the 0A, so the break does not count as
  // automatic and stays.
  return {
      {"Standard_Concatenates", "Standard.mvm", Strings{B({0x41, 0x00}), B({0x42, 0x00})},
       B({0x41, 0x00, 0x42, 0x00})},
      {"Standard_NoList", "Standard.mvm", std::nullopt, Bytes()},
      {"ByteLength_Plain", "ByteLength.mvm", Strings{B({0x41, 0x42, 0x43})}, B({0x03, 0x41, 0x42, 0x43})},
      {"ByteLength_Empty", "ByteLength.mvm", Strings{Bytes()}, B({0x00})},
      {"ByteLength_NoList", "ByteLength.mvm", std::nullopt, B({0x00})},
      {"ByteLength_ItemsJoined", "ByteLength.mvm", Strings{B({0x41}), B({0x42})}, B({0x02, 0x41, 0x42})},
      {"ByteLength_CutTo255", "ByteLength.mvm", Strings{kLetters300}, B({0xFF}) + kLetters300.substr(0, 255)},
      {"ByteLengthPlus_Plain", "ByteLengthPlus.mvm", Strings{B({0x41, 0x42, 0x43})},
       B({0x02, 0x41, 0x42, 0x43})},
      {"ByteLengthPlus_Empty", "ByteLengthPlus.mvm", Strings{Bytes()}, B({0x00})},
      {"ByteLengthPlus_NoList", "ByteLengthPlus.mvm", std::nullopt, B({0x00, 0x00})},
      {"ByteLengthPlus_CutTo255", "ByteLengthPlus.mvm", Strings{kLetters300},
       B({0xFE}) + kLetters300.substr(0, 255)},
      {"TwinLength_TwoParts", "TwinLength.mvm", Strings{B({0x41, 0x42}), B({0x43})},
       B({0x02, 0x41, 0x42, 0x01, 0x43})},
      {"TwinLength_OneItem", "TwinLength.mvm", Strings{B({0x41})}, B({0x01, 0x41, 0x00})},
      {"TwinLength_ThirdItemDropped", "TwinLength.mvm", Strings{B({0x41}), B({0x42}), B({0x43})},
       B({0x01, 0x41, 0x01, 0x42})},
      {"TwinLength_EmptyList", "TwinLength.mvm", Strings{}, Bytes()},
      {"TwinLength_NoList", "TwinLength.mvm", std::nullopt, B({0x00, 0x00})},
      {"TwinLength_EachCutTo255", "TwinLength.mvm", Strings{kLetters300, B({0x41})},
       B({0xFF}) + kLetters300.substr(0, 255) + B({0x01, 0x41})},
      {"SizedEscape_Terminated", "SizedEscape.mvm", Strings{B({0x41, 0x1A, 0x04, 0x00, 0x07, 0x42})},
       B({0x41, 0x1A, 0x04, 0x00, 0x07, 0x42, 0x00})},
      {"SizedEscape_Empty", "SizedEscape.mvm", Strings{Bytes()}, B({0x00})},
      {"SizedEscape_TwoItems", "SizedEscape.mvm", Strings{B({0x41}), B({0x42})}, B({0x41, 0x00, 0x42, 0x00})},
      {"SizedEscape_NoList", "SizedEscape.mvm", std::nullopt, Bytes()},
      {"NULL_Terminated", "NULL.mvm", Strings{B({0x41, 0x42})}, B({0x41, 0x42, 0x00})},
      {"NULL_TwoItems", "NULL.mvm", Strings{B({0x41}), Bytes()}, B({0x41, 0x00, 0x00})},
      {"NULL_NoList", "NULL.mvm", std::nullopt, Bytes()},
      {"ColumnWrap_AutomaticBreakRemoved", "ColumnWrap.mvm",
       Strings{kFill20.substr(0, 16) + B({0x0D}) + kFill20.substr(16)}, kFill20 + B({0x00})},
      {"ColumnWrap_TrailingBreakRemoved", "ColumnWrap.mvm", Strings{kFill20.substr(0, 16) + B({0x0D})},
       kFill20.substr(0, 16) + B({0x00})},
      {"ColumnWrap_OwnBreakKept", "ColumnWrap.mvm", Strings{B({0x41, 0x0D, 0x42})},
       B({0x41, 0x0D, 0x42, 0x00})},
      {"ColumnWrap_BreakAfterLineFeedKept", "ColumnWrap.mvm",
       Strings{kFill20.substr(0, 10) + B({0x0A}) + kFill20.substr(0, 6) + B({0x0D})},
       kFill20.substr(0, 10) + B({0x0A}) + kFill20.substr(0, 6) + B({0x0D, 0x00})},
      // EF takes no column when writing, so the break that reading put after 16 bytes comes one
      // column early for the writer and stays in the output.
      {"ColumnWrap_EFTakesNoColumn", "ColumnWrap.mvm", Strings{B({0xEF}) + kFill20.substr(0, 15) + B({0x0D})},
       B({0xEF}) + kFill20.substr(0, 15) + B({0x0D, 0x00})},
      {"ColumnWrap_Empty", "ColumnWrap.mvm", Strings{Bytes(), Bytes()}, B({0x00, 0x00})},
      {"ColumnWrap_NoList", "ColumnWrap.mvm", std::nullopt, Bytes()},
      {"TreeCoded_NoList", "TreeCoded.mvm", std::nullopt, Bytes()},
      {"TreeCoded_OnlyEmptyStrings", "TreeCoded.mvm", Strings{Bytes(), Bytes()}, Bytes()},
      {"TreeCoded_OneString", "TreeCoded.mvm", Strings{B({0x41, 0x42})},
       B({0x0C, 0, 0, 0, 0x01, 0x01, 0x00, 0x00, 0x41, 0x00, 0x42, 0x00, 0x10, 0, 0, 0, 0x18})},
  };
}

// The parameterised tests run as Plugins/JoinTest; the plain TEST below that is also named
// JoinTest forms a suite of its own and does not use this class.
class JoinTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinTest, GivesTheBytesOfThePart) {
  const JoinCase& c = GetParam();
  TDLL& plugin = RealPlugin(c.plugin);
  // The address of the contained vector keeps an empty list distinct from the null pointer that
  // stands for no list.
  Bytes data = PluginGetData(plugin, c.list ? &*c.list : nullptr);
  // Compared as hex so that zero and control bytes show up in a failure message.
  EXPECT_EQ(Hex(data), Hex(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Plugins, JoinTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// Pieces are copied by fixed-size moves up to a few dozen bytes and by the library beyond: every
// length, one piece or two, joined into a reused output or a grown one, gives exactly the bytes.
TEST(JoinTest, StandardJoinsPiecesOfEveryLengthExactly) {
  TDLL& plugin = RealPlugin("Standard.mvm");
  for (size_t first = 0; first <= 40; ++first) {
    // Going back to zero for each new first length makes a short result follow a longer one: 33
    // bytes, then 1. Bytes left over from the earlier join would show.
    for (size_t second : {size_t{0}, size_t{1}, size_t{7}, size_t{16}, size_t{33}}) {
      SCOPED_TRACE(std::to_string(first) + " " + std::to_string(second));
      // The second piece starts at index 100, a W, while the first starts at A, so swapped or
      // misplaced pieces generally differ from the expected text.
      Strings pieces = {kLetters300.substr(0, first), kLetters300.substr(100, second)};
      EXPECT_EQ(Hex(PluginGetData(plugin, &pieces)), Hex(pieces[0] + pieces[1]));
      // The views borrow from pieces, which must stay alive and unchanged through the call.
      const std::vector<std::string_view> views = {pieces[0], pieces[1]};
      EXPECT_EQ(Hex(Bytes(PluginGetData(plugin, views))), Hex(pieces[0] + pieces[1]));
    }
  }
}

// What a plug-in writes, it reads back as the same strings.
struct RoundTripCase {
  std::string name;
  std::string plugin;
  Strings strings;
  // End codes for the reading half only; when empty, Cut passes no table at all.
  std::vector<Bytes> ends;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
  *os << c.name;
}

class RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, ReadsBackWhatItWrote) {
  const RoundTripCase& c = GetParam();
  TDLL& plugin = RealPlugin(c.plugin);
  // Joined before Cut sets any end codes, so the written bytes do not depend on them.
  Bytes data = PluginGetData(plugin, &c.strings);
  auto back = Cut(plugin, {data, c.ends});
  // Describe brackets each string separately and prints "no list" for a refused cut, so a wrong
  // split or a missing result fails as clearly as a wrong byte.
  EXPECT_EQ(Describe(back), Describe(c.strings));
}

// The strings carry bytes that could be mistaken for structure. Standard adds no terminator, so
// its string already ends in FF, which the cut returns with it. The zeros in the SizedEscape
// string must not end it. ColumnWrap has two breaks after 16 letters: one is dropped on writing
// and put back on reading, the other is the text's own.
INSTANTIATE_TEST_SUITE_P(
    Plugins, RoundTripTest,
    ::testing::ValuesIn(std::vector<RoundTripCase>{
        {"Standard", "Standard.mvm", {B({0x41, 0x42, 0xFF})}, {B({0xFF})}},
        {"ByteLength", "ByteLength.mvm", {B({0x00, 0x41, 0xFF})}, {}},
        {"ByteLengthPlus", "ByteLengthPlus.mvm", {B({0x00, 0x41, 0xFF})}, {}},
        {"TwinLength", "TwinLength.mvm", {B({0x41, 0x42}), B({0x00, 0x43})}, {}},
        {"SizedEscape", "SizedEscape.mvm", {B({0x41, 0x1A, 0x05, 0x00, 0x00, 0x00, 0x42})}, {}},
        {"NULL", "NULL.mvm", {B({0x41, 0x42})}, {}},
        {"ColumnWrap",
         "ColumnWrap.mvm",
         {kFill20.substr(0, 16) + B({0x0D, 0x0D}) + kFill20.substr(0, 16) + B({0x0D}) + kFill20.substr(16)},
         {B({0x00})}},
        {"TreeCoded", "TreeCoded.mvm", {B({0x41, 0x42, 0x41}), Bytes(), B({0xFF, 0x01, 0x41})}, {}},
    }),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace mv::test
