/*
 * Checks how pointers of many formats are turned into addresses and back. A Format is copied into
 * a TPointerTable by Apply, and the tables of cases then run the plain or the split functions on
 * small images and compare addresses, bytes and refusals. Round trips join the two directions. The
 * random tests hold PointerWriter and PointerReader to the results of the general functions, so a
 * change of pointer arithmetic has to be made on both sides alike. The last tests cover shifts out
 * of range and pointers to pointers.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "rom/pointers.h"

namespace mv {
namespace {

// The table fields that decide how a pointer is stored. The defaults give a plain two-byte
// little-endian pointer. Cases fill it with designated initialisers, which must keep the order of
// declaration, so moving a field breaks them.
struct Format {
  int32_t size = 2;
  bool motorola = false;
  bool isSigned = false;
  int32_t shift = 0;
  int32_t reference = 0;
  bool autoStart = false;
  bool split = false;
  int32_t interval = 0;
  bool ptrToPtr = false;
};

// Sets all nine fields, also those a Format leaves at their defaults, so a table can be used again
// for another format with nothing left over from the last one.
void Apply(TPointerTable& table, const Format& f) {
  table.PointerSize = f.size;
  table.Motorola = f.motorola;
  table.Signed = f.isSigned;
  table.ShiftLeft = f.shift;
  table.Reference = f.reference;
  table.AutoStart = f.autoStart;
  table.PunType = f.split;
  table.Interval = f.interval;
  table.PtrToPtr = f.ptrToPtr;
}

// An image of `size` zero bytes with some bytes placed at given addresses.
std::vector<uint8_t> Image(size_t size, std::vector<std::pair<size_t, std::vector<uint8_t>>> placed) {
  // Each placed run must end within `size`, as the copy below does not check its index.
  std::vector<uint8_t> image(size, 0);
  for (auto& [at, bytes] : placed)
    for (size_t i = 0; i < bytes.size(); ++i) image[at + i] = bytes[i];
  return image;
}

// The swap works on the low `size` bytes and drops those above: 0xAABB1234 with size 2 gives
// 0x3412. Sizes outside 2 to 4 return the value whole, upper bytes included.
TEST(SwapPointerBytes, SizesTwoThreeFourAndOthers) {
  EXPECT_EQ(SwapPointerBytes(0xAABB1234u, 2), 0x3412u);
  EXPECT_EQ(SwapPointerBytes(0xAA341208u, 3), 0x081234u);
  EXPECT_EQ(SwapPointerBytes(0x12345678u, 4), 0x78563412u);
  EXPECT_EQ(SwapPointerBytes(0x12345678u, 1), 0x12345678u);
  EXPECT_EQ(SwapPointerBytes(0x12345678u, 0), 0x12345678u);
}

// Filled by position in kReadCases, so the order of the fields matters.
struct ReadCase {
  std::string name;
  Format format;
  std::vector<uint8_t> image;
  int32_t position;
  // The address that an autoStart table counts from in place of its own Reference.
  int32_t autoStartBase;
  std::optional<int32_t> address;  // nullopt: not readable
  // The reference the reader must report; not looked at when the read is refused.
  int32_t reference;
};

class ReadPointerTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadPointerTest, ReadsTheAddress) {
  const ReadCase& c = GetParam();
  TPointerTable table;
  Apply(table, c.format);
  // The caller chooses the function: the format says whether the bytes lie side by side or
  // Interval apart.
  std::optional<PointerTarget> got = c.format.split
                                         ? ReadSplitPointer(table, c.image, c.position, c.autoStartBase)
                                         : ReadPointer(table, c.image, c.position, c.autoStartBase);
  ASSERT_EQ(got.has_value(), c.address.has_value());
  // Both sides are empty here, since the assertion above stops the test when they differ. The
  // lines below may then dereference both.
  if (!got) return;
  EXPECT_EQ(got->Address, *c.address);
  // With autoStart this is the base that was really used, 0x300 in AutoStartIgnoresReference, and
  // not the 0x5000 of the table.
  EXPECT_EQ(got->Reference, c.reference);
}

// The address is the stored value shifted left, plus the reference, or plus the position when
// signed. In SignedShiftedSignFromBit14, FE FF is -2, shifted -4, and 0x100 - 4 is 0xFC. One byte
// F0 at 0x10 is -16 and gives 0. Three signed bytes FF FF FF stay 0xFFFFFF. 0xF7654321 shifted by
// 4 loses its top digit and gives 0x76543210. In SplitUpperPlaneBeyondEnd the bytes would be at 0,
// 4 and 8, and 8 is the first address outside the image.
const std::vector<ReadCase> kReadCases = {
    {"LittleEndianWithReference", {.size = 2, .reference = 0x10000}, {0x34, 0x12}, 0, 0, 0x11234, 0x10000},
    {"ThreeBytesMotorola", {.size = 3, .motorola = true}, {0x08, 0x12, 0x34}, 0, 0, 0x081234, 0},
    {"SignedShiftedSignFromBit14",
     {.size = 2, .isSigned = true, .shift = 1},
     Image(0x102, {{0x100, {0xFE, 0xFF}}}),
     0x100,
     0,
     0xFC,
     0},
    {"OneByteMotorolaLikePlain", {.size = 1, .motorola = true}, {0x00, 0x9A}, 1, 0, 0x9A, 0},
    {"OneByteSignedExtends", {.size = 1, .isSigned = true}, Image(0x11, {{0x10, {0xF0}}}), 0x10, 0, 0x0, 0},
    {"ThreeBytesSignedNotExtended", {.size = 3, .isSigned = true}, {0xFF, 0xFF, 0xFF}, 0, 0, 0xFFFFFF, 0},
    {"FourBytesShiftLosesTopBits", {.size = 4, .shift = 4}, {0x21, 0x43, 0x65, 0xF7}, 0, 0, 0x76543210, 0},
    {"AutoStartIgnoresReference",
     {.size = 2, .reference = 0x5000, .autoStart = true},
     {0x10, 0x00},
     0,
     0x300,
     0x310,
     0x300},
    {"WrapsModulo32Bits", {.size = 4, .reference = 0x10}, {0xF8, 0xFF, 0xFF, 0xFF}, 0, 0, 0x8, 0x10},
    {"SplitLowPlaneFirst",
     {.size = 2, .split = true, .interval = 0x100},
     Image(0x4101, {{0x4000, {0x34}}, {0x4100, {0x12}}}),
     0x4000,
     0,
     0x1234,
     0},
    {"SplitMotorolaHighPlaneFirst",
     {.size = 2, .motorola = true, .split = true, .interval = 0x100},
     Image(0x4101, {{0x4000, {0x34}}, {0x4100, {0x12}}}),
     0x4000,
     0,
     0x3412,
     0},
    {"SplitIgnoresSigned",
     {.size = 2, .isSigned = true, .split = true, .interval = 2},
     Image(0x20, {{0x10, {0xFE}}, {0x12, {0xFF}}}),
     0x10,
     0,
     0xFFFE,
     0},
    // Out of the image: nothing is read past either end.
    {"LastByteBeyondEnd", {.size = 2}, {0x01, 0x02, 0x03}, 2, 0, std::nullopt, 0},
    {"PositionAtEnd", {.size = 1}, {0x01}, 1, 0, std::nullopt, 0},
    {"NegativePosition", {.size = 2}, {0x01, 0x02}, -1, 0, std::nullopt, 0},
    {"HugePosition", {.size = 4}, {0x01, 0x02}, 0x7FFFFFFE, 0, std::nullopt, 0},
    {"EmptyImage", {.size = 1}, {}, 0, 0, std::nullopt, 0},
    {"SplitUpperPlaneBeyondEnd",
     {.size = 3, .split = true, .interval = 4},
     Image(8, {}),
     0,
     0,
     std::nullopt,
     0},
    {"SplitHugeInterval",
     {.size = 2, .split = true, .interval = 0x7FFFFFFF},
     Image(4, {}),
     1,
     0,
     std::nullopt,
     0},
    {"SplitNegativeInterval",
     {.size = 2, .split = true, .interval = -4},
     Image(4, {}),
     2,
     0,
     std::nullopt,
     0},
    {"SizeZeroIsNotAPointer", {.size = 0}, {0x01, 0x02}, 0, 0, std::nullopt, 0},
    {"SizeFiveIsNotAPointer", {.size = 5}, Image(8, {}), 0, 0, std::nullopt, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReadPointerTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return info.param.name; });

// Filled by position like ReadCase. A case with `written` false lists no bytes, because the whole
// image must then stay as it was.
struct WriteCase {
  std::string name;
  Format format;
  size_t imageSize;
  int32_t position;
  int32_t address;
  int32_t reference;
  bool written;
  std::vector<std::pair<size_t, uint8_t>> expected;  // bytes that must hold these values afterwards
};

class WritePointerTest : public ::testing::TestWithParam<WriteCase> {};

// Checks the stored bytes and, for a refused write, that nothing was stored.
TEST_P(WritePointerTest, StoresTheBytes) {
  const WriteCase& c = GetParam();
  TPointerTable table;
  Apply(table, c.format);
  // A filler other than 0, so that a stored zero byte shows as a change.
  std::vector<uint8_t> image(c.imageSize, 0xEE);
  // The plain writer takes the position twice: where the bytes go and what a signed pointer counts
  // from. The split writer has no such base. The truncation flag is left out, so
  // TruncatesWideValues also shows that a cut value is still written and answered with true.
  const bool ok = c.format.split ? WriteSplitPointer(table, image, c.position, c.address, c.reference)
                                 : WritePointer(table, image, c.position, c.position, c.address, c.reference);
  EXPECT_EQ(ok, c.written);
  size_t changed = 0;
  for (uint8_t b : image) changed += b != 0xEE;
  // A refusal must come before the first byte is stored. In SplitPlaneBeyondEndNotWritten the
  // first byte would fit at 1 while the second, at 1 + 8, lies outside the 8 bytes, and byte 1
  // must stay 0xEE.
  if (!c.written) {
    EXPECT_EQ(changed, 0u) << "a refused write touched the image";
    return;
  }
  for (auto& [at, value] : c.expected) EXPECT_EQ(image[at], value) << "at " << at;
}

// The reader's arithmetic backwards. SignedShifted: 0xFC - 0x100 is -4, shifted right -2, stored
// as FE FF. LittleEndianWithReference stores 0x11234 - 0x10000 = 0x1234 and expects 0xEE at 2, so
// nothing after the pointer is touched. SplitSignedHasNoPositionTerm stores 0x30 as it is; less
// the position 0x10 it would be 0x20.
const std::vector<WriteCase> kWriteCases = {
    {"LittleEndianWithReference",
     {.size = 2},
     4,
     0,
     0x11234,
     0x10000,
     true,
     {{0, 0x34}, {1, 0x12}, {2, 0xEE}}},
    {"SignedShifted",
     {.size = 2, .isSigned = true, .shift = 1},
     0x102,
     0x100,
     0xFC,
     0,
     true,
     {{0x100, 0xFE}, {0x101, 0xFF}}},
    {"TruncatesWideValues", {.size = 2}, 2, 0, 0x12345, 0, true, {{0, 0x45}, {1, 0x23}}},
    {"ThreeBytesMotorola",
     {.size = 3, .motorola = true},
     3,
     0,
     0x081234,
     0,
     true,
     {{0, 0x08}, {1, 0x12}, {2, 0x34}}},
    {"OneByteMotorolaLikePlain", {.size = 1, .motorola = true}, 1, 0, 0x9A, 0, true, {{0, 0x9A}}},
    {"FourBytesMotorola",
     {.size = 4, .motorola = true},
     4,
     0,
     0x12345678,
     0,
     true,
     {{0, 0x12}, {1, 0x34}, {2, 0x56}, {3, 0x78}}},
    {"SplitPlanes",
     {.size = 2, .split = true, .interval = 0x100},
     0x4101,
     0x4000,
     0x1234,
     0,
     true,
     {{0x4000, 0x34}, {0x4100, 0x12}}},
    {"SplitMotorolaPlanes",
     {.size = 2, .motorola = true, .split = true, .interval = 0x100},
     0x4101,
     0x4000,
     0x1234,
     0,
     true,
     {{0x4000, 0x12}, {0x4100, 0x34}}},
    {"SplitSignedHasNoPositionTerm",
     {.size = 2, .isSigned = true, .split = true, .interval = 2},
     0x20,
     0x10,
     0x30,
     0,
     true,
     {{0x10, 0x30}, {0x12, 0x00}}},
    {"BeyondEndNotWritten", {.size = 2}, 3, 2, 0x1234, 0, false, {}},
    {"NegativeNotWritten", {.size = 4}, 8, -2, 0x1234, 0, false, {}},
    {"SplitPlaneBeyondEndNotWritten", {.size = 2, .split = true, .interval = 8}, 8, 1, 0x1234, 0, false, {}},
    {"SizeZeroNotWritten", {.size = 0}, 8, 0, 0x1234, 0, false, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, WritePointerTest, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return info.param.name; });

// Covers byte order, shift, sign and split bytes together, where a mistake made alike in the
// expected bytes of a read case and a write case could hide.
TEST(PointerRoundTrip, WriteThenReadGivesTheAddressBack) {
  const std::vector<Format> formats = {
      {.size = 2, .reference = 0x8000},
      {.size = 3, .motorola = true, .shift = 1},
      {.size = 2, .isSigned = true},
      {.size = 4, .motorola = true, .isSigned = true},
      {.size = 2, .split = true, .interval = 0x10},
      {.size = 3, .motorola = true, .split = true, .interval = 3, .ptrToPtr = false},
  };
  for (size_t i = 0; i < formats.size(); ++i) {
    // The formats have no names, so a failure is told by its index.
    SCOPED_TRACE(i);
    TPointerTable table;
    Apply(table, formats[i]);
    std::vector<uint8_t> image(0x100, 0);
    // The distance 0x1468 has to survive each format: it is even, for the shift by 1, and it fits
    // two bytes, also as a signed distance from 0x20 (0x1448).
    const int32_t address = table.Reference + 0x1468;
    const bool ok = table.PunType ? WriteSplitPointer(table, image, 0x20, address, table.Reference)
                                  : WritePointer(table, image, 0x20, 0x20, address, table.Reference);
    ASSERT_TRUE(ok);
    // The base 0 plays no part, as none of these formats sets autoStart. Both directions use
    // table.Reference.
    auto back = table.PunType ? ReadSplitPointer(table, image, 0x20, 0) : ReadPointer(table, image, 0x20, 0);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Address, address);
  }
}

// Picks one of the values with equal chance, so a value listed more than once comes up more often.
// The list must not be empty: size() - 1 would wrap to the largest size_t.
int32_t Pick(std::mt19937& random, const std::vector<int32_t>& values) {
  return values[std::uniform_int_distribution<size_t>(0, values.size() - 1)(random)];
}

// Any format, sound or not: sizes outside 1..4, shifts outside 0..31 and odd intervals included.
Format RandomFormat(std::mt19937& random) {
  // Size 4 is listed three times to make it more frequent. The members of a braced list are
  // evaluated in order, so the draws from `random` come in a fixed order; a new or moved field
  // changes the formats of all later rounds.
  return {.size = Pick(random, {-1, 0, 1, 2, 3, 4, 4, 4, 5}),
          .motorola = random() % 3 == 0,
          .isSigned = random() % 3 == 0,
          .shift = random() % 2 ? 0 : Pick(random, {-1, 1, 2, 3, 8, 31, 32}),
          .reference = random() % 2 ? 0 : static_cast<int32_t>(random()),
          .autoStart = random() % 3 == 0,
          .split = random() % 5 == 0,
          .interval = Pick(random, {-3, 0, 1, 2, 5}),
          .ptrToPtr = random() % 4 == 0};
}

// The writer of a table gives what the general writers give, for any format, value and place:
// the same answer, the same bytes and the same `truncated`.
TEST(PointerWriter, WritesAsTheGeneralWritersOverRandomFormats) {
  // A fixed seed, so that the round named by a failure can be run again.
  std::mt19937 random(11);
  const auto pick = [&](const std::vector<int32_t>& values) { return Pick(random, values); };
  const auto value = [&] {
    // Small values, values near the limits of each size and any 32-bit value.
    switch (random() % 4) {
      // One draw in four is small, one lies within 2 of a limit, and the other two are any 32-bit
      // value.
      case 0:
        return std::uniform_int_distribution<int32_t>(-0x300, 0x300)(random);
      case 1: {
        // Wrapping, as the pointer arithmetic does.
        const uint32_t limit =
            static_cast<uint32_t>(pick({0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF, 0x10000, 0xFFFFFF,
                                        0x1000000, INT32_MAX, INT32_MIN, -1}));
        // Added as unsigned, because INT32_MAX + 1 would overflow a signed integer, which is
        // undefined. Here it wraps to INT32_MIN.
        return static_cast<int32_t>(
            limit + static_cast<uint32_t>(std::uniform_int_distribution<int32_t>(-2, 2)(random)));
      }
      default:
        return static_cast<int32_t>(random());
    }
  };
  for (int round = 0; round < 20000; ++round) {
    TPointerTable table;
    Apply(table, RandomFormat(random));
    // Built after Apply, from the finished table.
    const PointerWriter writer(table);
    // Images of 0 to 12 bytes with positions from -2 to 12 meet both ends often, and the empty
    // image too.
    const size_t imageSize = std::uniform_int_distribution<size_t>(0, 12)(random);
    std::vector<uint8_t> general(imageSize);
    for (uint8_t& b : general) b = static_cast<uint8_t>(random());
    // Both writers start from the same random bytes, so comparing whole images also finds a byte
    // written outside the pointer or during a refused write.
    std::vector<uint8_t> written = general;
    const int32_t position = std::uniform_int_distribution<int32_t>(-2, 12)(random);
    // Half the time the base differs from the position, which shows whether the writer mixes up
    // the two. For a split table the general function takes no base, so the writer must give the
    // same whatever is passed.
    const int32_t signedBase = random() % 2 ? position : value();
    // Drawn apart from table.Reference: the reference passed in is the one that counts.
    const int32_t address = value(), reference = random() % 2 ? 0 : value();
    bool generalTruncated = false, writtenTruncated = false;
    const bool generalOk =
        table.PunType
            ? WriteSplitPointer(table, general, position, address, reference, &generalTruncated)
            : WritePointer(table, general, position, signedBase, address, reference, &generalTruncated);
    const bool writtenOk = writer.Write(written, position, signedBase, address, reference, &writtenTruncated);
    ASSERT_EQ(writtenOk, generalOk) << "round " << round;
    ASSERT_EQ(written, general) << "round " << round;
    ASSERT_EQ(writtenTruncated, generalTruncated) << "round " << round;
    // Writing the same value again without asking for truncation must give the same answer and
    // change nothing.
    std::vector<uint8_t> unasked = written;
    ASSERT_EQ(writer.Write(unasked, position, signedBase, address, reference), generalOk)
        << "round " << round;
    ASSERT_EQ(unasked, general) << "round " << round;
  }
}

// The reader of a table gives what ReadStringTarget gives, for any format, bytes and place: the
// same answer and, when it reads, the same target.
TEST(PointerReader, ReadsAsReadStringTargetOverRandomFormats) {
  std::mt19937 random(12);
  for (int round = 0; round < 20000; ++round) {
    TPointerTable table;
    Apply(table, RandomFormat(random));
    const PointerReader reader(table);
    // Small images, so that inner pointers often land inside and the edges are met.
    std::vector<uint8_t> image(std::uniform_int_distribution<size_t>(0, 12)(random));
    for (uint8_t& b : image) b = static_cast<uint8_t>(random() % 3 == 0 ? random() % 12 : random());
    const int32_t position = std::uniform_int_distribution<int32_t>(-2, 12)(random);
    // Used when the table has autoStart, as the start the address is counted from.
    const int32_t base = random() % 2 ? position : static_cast<int32_t>(random());
    // Both targets start from the same marks, so a refused read is compared too: it must leave the
    // target as ReadStringTarget leaves it.
    const PointerTarget untouched{-7, -7};
    PointerTarget general = untouched, read = untouched;
    // This overload fills a target and returns bool, while the one used in the last test returns
    // an optional.
    const bool generalOk = ReadStringTarget(table, image, position, base, general);
    ASSERT_EQ(reader.Read(image, position, base, read), generalOk) << "round " << round;
    ASSERT_EQ(read.Address, general.Address) << "round " << round;
    ASSERT_EQ(read.Reference, general.Reference) << "round " << round;
  }
}

TEST(ShiftNormalisation, OutOfRangeShiftCountsAsZeroAndIsRepairedInTheTable) {
  // Just outside 0..31 on both sides, and far above. C++ leaves a shift of a 32-bit value by such
  // a count undefined, so it must not reach the shift itself.
  for (int32_t shift : {40, -1, 32}) {
    SCOPED_TRACE(shift);
    TPointerTable table;
    Apply(table, {.size = 1, .shift = shift});
    std::vector<uint8_t> image = {0x05};
    // Readers and writers take the table as it is and use no shift at all.
    ASSERT_EQ(ReadPointer(table, image, 0, 0)->Address, 5);
    ASSERT_TRUE(WritePointer(table, image, 0, 0, 7, 0));
    EXPECT_EQ(image[0], 7);
    // The table still holds the bad shift: reading and writing do not repair it.
    EXPECT_EQ(table.ShiftLeft, shift);
    // The repair, done once where a table is made from stored data, makes the table sound.
    RepairPointerTable(table);
    EXPECT_EQ(table.ShiftLeft, 0);
  }
  TPointerTable sound;
  Apply(sound, {.size = 1, .shift = 31});
  RepairPointerTable(sound);
  // 31 is the largest shift that counts as sound, so the repair leaves it.
  EXPECT_EQ(sound.ShiftLeft, 31);
}

TEST(ReadStringTarget, FollowsInnerPointerAndRefusesOutOfImage) {
  TPointerTable table;
  Apply(table, {.size = 2, .ptrToPtr = true});
  // Outer pointer at 0 -> 4; inner pointer at 4 -> 0x10 (relative to nothing).
  std::vector<uint8_t> image = Image(0x20, {{0, {0x04, 0x00}}, {4, {0x10, 0x00}}});
  auto target = ReadStringTarget(table, image, 0, 0);
  ASSERT_TRUE(target);
  EXPECT_EQ(target->Address, 0x10);
  // Outer readable but its inner pointer would straddle the end.
  image[0] = 0x1F;
  // The outer pointer now gives 0x1F, the last address of the 0x20 bytes, so the second byte of
  // the inner pointer would lie at 0x20.
  EXPECT_FALSE(ReadStringTarget(table, image, 0, 0));
  // A split table ignores the pointer-to-pointer flag.
  Apply(table, {.size = 1, .split = true, .ptrToPtr = true});
  image[0] = 0x1F;
  // The result is the outer address itself. Following it would read the zero byte at 0x1F instead.
  EXPECT_EQ(ReadStringTarget(table, image, 0, 0)->Address, 0x1F);
}

}  // namespace
}  // namespace mv
