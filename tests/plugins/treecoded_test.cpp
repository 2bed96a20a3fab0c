// TreeCoded: the block layout it writes, and blocks that lead outside the image or nowhere.
#include <gtest/gtest.h>

#include <random>

#include "plugin_fixture.h"
#include "tests/common/scripted_ui.h"

namespace mv::test {
namespace {

using Strings = std::vector<Bytes>;

TDLL& TreeCoded() {
  return RealPlugin("TreeCoded.mvm");
}

// The one-string example: leaves 00, 41, 42; 41 = 00, 42 = 01, end = 1.
const Bytes kExampleBlock =
    B({0x0C, 0, 0, 0, 0x01, 0x01, 0x00, 0x00, 0x41, 0x00, 0x42, 0x00, 0x10, 0, 0, 0, 0x18});

struct BlockCase {
  std::string name;
  Strings strings;
  Bytes block;       // expected block, or empty when not checked
  Strings readBack;  // what GetStrings gives for the block
};

void PrintTo(const BlockCase& c, std::ostream* os) {
  *os << c.name;
}

class TreeCodedBlockTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(TreeCodedBlockTest, WritesAndReadsBack) {
  const BlockCase& c = GetParam();
  Bytes block = PluginGetData(TreeCoded(), &c.strings);
  if (!c.block.empty()) {
    EXPECT_EQ(Hex(block), Hex(c.block));
  }
  EXPECT_EQ(Describe(Cut(TreeCoded(), {block})), Describe(c.readBack));
}

INSTANTIATE_TEST_SUITE_P(
    TreeCoded, TreeCodedBlockTest,
    ::testing::ValuesIn(std::vector<BlockCase>{
        {"OneString", {B({0x41, 0x42})}, kExampleBlock, {B({0x41, 0x42})}},
        // Counts 00:2, 41:1: 41 is taken first and becomes the child for bit 1; 00 = 0, 41 = 1.
        // Stream 1: 41 then end = bits 1,0 -> 01; stream 2: end = bit 0 -> 00.
        {"TwoStringsOneEmpty",
         {B({0x41}), Bytes()},
         B({0x08, 0, 0, 0, 0x00, 0x00, 0x41, 0x00, 0x10, 0, 0, 0, 0x11, 0, 0, 0, 0x01, 0x00}),
         {B({0x41}), Bytes()}},
        // Counts 00:1, 41:1, 42:1, 43:2. Among the equal counts 42 lies nearest the front: it is taken
        // first and becomes the bit-1 child of 41; then 00 joins that pair, and 43 joins last.
        // Codes 43 = 1, end = 01, 41 = 000, 42 = 001; entries 0..5 = pair1, 43, pair2, 00, 41, 42.
        {"TieTakesHigherByteFirst",
         {B({0x41, 0x42, 0x43, 0x43})},
         B({0x10, 0,    0,    0,    0x01, 0x01, 0x43, 0x00, 0x02, 0x01, 0x00,
            0x00, 0x41, 0x00, 0x42, 0x00, 0x14, 0,    0,    0,    0xE0, 0x02}),
         {B({0x41, 0x42, 0x43, 0x43})}},
        {"CarriageReturnLeftOut", {B({0x41, 0x0D, 0x42})}, Bytes(), {B({0x41, 0x42})}},
        {"ZeroByteEndsTheString", {B({0x41, 0x00, 0x42})}, Bytes(), {B({0x41})}},
        // Only the end symbol occurs: the tree is the pair (00, 00) and every string is one zero byte.
        {"OnlyCarriageReturns",
         {B({0x0D}), B({0x0D, 0x0D})},
         B({0x08, 0, 0, 0, 0x00, 0x00, 0x00, 0x00, 0x10, 0, 0, 0, 0x11, 0, 0, 0, 0x00, 0x00}),
         {Bytes(), Bytes()}},
        {"OnlyZeroBytes",
         {B({0x00, 0x00})},
         B({0x08, 0, 0, 0, 0x00, 0x00, 0x00, 0x00, 0x0C, 0, 0, 0, 0x00}),
         {Bytes()}},
        // 41 = 0, end = 1: eight bits exactly, and the stream still closes with a zero byte of its own.
        {"StreamEndingOnByteBoundary",
         {B({0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41})},
         B({0x08, 0, 0, 0, 0x41, 0x00, 0x00, 0x00, 0x0C, 0, 0, 0, 0x80, 0x00}),
         {B({0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41})}},
    }),
    [](const auto& info) { return info.param.name; });

// Blocks that point outside the image, into a cycle or into a stream without end: the scan ends at
// the first such place and nothing outside the image is read.
struct BadBlockCase {
  std::string name;
  Bytes image;
  int32_t offset;
  std::optional<Strings> expected;
};

void PrintTo(const BadBlockCase& c, std::ostream* os) {
  *os << c.name;
}

class TreeCodedBadBlockTest : public ::testing::TestWithParam<BadBlockCase> {};

TEST_P(TreeCodedBadBlockTest, EndsTheScanInsideTheImage) {
  const BadBlockCase& c = GetParam();
  EXPECT_EQ(Describe(Cut(TreeCoded(), {c.image, {}, 1, c.offset})), Describe(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    TreeCoded, TreeCodedBadBlockTest,
    ::testing::ValuesIn(std::vector<BadBlockCase>{
        {"ExampleBlock", kExampleBlock, 0, Strings{B({0x41, 0x42})}},
        {"ExampleBlockCutShort", kExampleBlock.substr(0, 16), 0, Strings{}},
        {"HeaderCutShort", B({0x0C, 0x00, 0x00}), 0, std::nullopt},
        {"HeaderPastImage", B({0x0C, 0, 0, 0, 0x01, 0x01, 0x00, 0x00, 0x41}), 0, std::nullopt},
        {"HeaderHuge", B({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}), 0, std::nullopt},
        {"FirstOffsetCutShort", B({0x08, 0, 0, 0, 0x00, 0x00, 0x41, 0x00, 0x10, 0x00}), 0, std::nullopt},
        {"OffsetTableRunsPastImage", B({0x08, 0, 0, 0, 0x00, 0x00, 0x41, 0x00, 0x40, 0, 0, 0, 0x02}), 0,
         Strings{}},
        {"SecondStreamOutsideImage",
         B({0x08, 0, 0, 0, 0x00, 0x00, 0x41, 0x00, 0x10, 0, 0, 0, 0x00, 0x10, 0, 0, 0x01, 0x00}), 0,
         Strings{B({0x41})}},
        {"InnerEntryPastTreeTable", B({0x08, 0, 0, 0, 0x05, 0x01, 0x41, 0x00, 0x0C, 0, 0, 0, 0x00}), 0,
         Strings{Bytes()}},
        {"TreeCycle", B({0x08, 0, 0, 0, 0x00, 0x01, 0x00, 0x01, 0x0C, 0, 0, 0, 0x00, 0xFF}), 0,
         Strings{Bytes()}},
        {"NoTreeAtAll", B({0x04, 0, 0, 0, 0x08, 0, 0, 0, 0x00}), 0, Strings{Bytes()}},
        {"StreamWithoutEnd", B({0x08, 0, 0, 0, 0x41, 0x00, 0x00, 0x00, 0x0C, 0, 0, 0, 0x00}), 0,
         Strings{Bytes(8, 'A')}},
        // The count wraps to a huge number; the offset table ends with the image. The one string
        // starts at the block's first byte: 08 = bits 0 0 0 1, three 41 and the end.
        {"FirstOffsetBelowHeader", B({0x08, 0, 0, 0, 0x41, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0x00}), 0,
         Strings{B({0x41, 0x41, 0x41})}},
        {"BlockInsideImage", B({0xEE, 0xEE}) + kExampleBlock, 2, Strings{B({0x41, 0x42})}},
    }),
    [](const auto& info) { return info.param.name; });

// Every prefix and many one-byte changes of real blocks: whatever the result, the scan ends inside
// the image (the sanitizer build checks every read).
TEST(TreeCodedTest, DamagedBlocksNeverReadOutsideTheImage) {
  std::mt19937 random(7);
  Strings strings;
  for (int i = 0; i < 12; ++i) {
    Bytes s;
    for (uint32_t n = random() % 20; n > 0; --n) s.push_back(static_cast<char>('A' + random() % 40));
    strings.push_back(s);
  }
  Bytes block = PluginGetData(TreeCoded(), &strings);
  ASSERT_EQ(Describe(Cut(TreeCoded(), {block})), Describe(strings));
  for (size_t size = 1; size <= block.size(); ++size) Cut(TreeCoded(), {block.substr(0, size)});
  for (int round = 0; round < 2000; ++round) {
    Bytes damaged = block;
    for (int k = 0; k < 3; ++k) damaged[random() % damaged.size()] = static_cast<char>(random());
    Cut(TreeCoded(), {damaged});
  }
}

// A block of many strings, one of them long, between blocks of a few short ones: each cut gives its
// own strings, whatever the cuts before it held.
TEST(TreeCodedTest, CutsOfManyAndOfFewStringsFollowEachOther) {
  Strings many;
  for (int i = 0; i < 100; ++i)
    many.push_back(Bytes(static_cast<size_t>(1 + i % 7), static_cast<char>('A' + i % 26)));
  many[50] = Bytes(5000, 'Z');
  const Strings few{"AB", "C", "DEF"};
  const Bytes manyBlock = PluginGetData(TreeCoded(), &many);
  const Bytes fewBlock = PluginGetData(TreeCoded(), &few);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Describe(Cut(TreeCoded(), {fewBlock})), Describe(few));
    EXPECT_EQ(Describe(Cut(TreeCoded(), {manyBlock})), Describe(many));
  }
  EXPECT_EQ(Describe(Cut(TreeCoded(), {fewBlock})), Describe(few));
}

// Strings with many symbols and lengths come back unchanged (0D and 00 aside, which the format drops
// or treats as the end).
TEST(TreeCodedTest, ManyStringsRoundTrip) {
  std::mt19937 random(11);
  for (int round = 0; round < 50; ++round) {
    Strings strings;
    for (uint32_t i = random() % 30 + 1; i > 0; --i) {
      Bytes s;
      for (uint32_t n = random() % 60; n > 0; --n) {
        uint8_t b = static_cast<uint8_t>(random() % 256);
        if (b == 0x00 || b == 0x0D) b = 0x20;
        s.push_back(static_cast<char>(b));
      }
      strings.push_back(s);
    }
    Bytes block = PluginGetData(TreeCoded(), &strings);
    bool allEmpty = true;
    for (const Bytes& s : strings) allEmpty = allEmpty && s.empty();
    if (allEmpty) {
      EXPECT_TRUE(block.empty());
      continue;
    }
    ASSERT_EQ(Describe(Cut(TreeCoded(), {block})), Describe(strings)) << "round " << round;
  }
}

}  // namespace
}  // namespace mv::test
