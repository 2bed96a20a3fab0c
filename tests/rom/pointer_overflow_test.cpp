// A pointer whose value does not fit in its bytes: the writers say so and write all the same, and
// what they say agrees with what the readers then give.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rom/pointers.h"

namespace mv {
namespace {

// One pointer format, the address to store and what is expected of it. The defaults describe a
// plain two-byte little-endian pointer that fits, so a case names just the fields that differ.
struct OverflowCase {
  std::string name;
  int32_t size = 2;
  bool motorola = false;
  bool isSigned = false;
  int32_t shift = 0;
  bool split = false;
  int32_t reference = 0;
  int32_t address = 0;
  bool truncated = false;
  int64_t value = 0;  // what the pointer had to hold
};

class PointerOverflowTest : public ::testing::TestWithParam<OverflowCase> {};

// Where the pointer lies, and also the base of the signed cases: address 0x40 + 127 is stored as
// 127.
constexpr int32_t kPosition = 0x40;

TEST_P(PointerOverflowTest, WritersTellTruncationAndReadersAgree) {
  const OverflowCase& c = GetParam();
  TPointerTable table;
  table.PointerSize = c.size;
  table.Motorola = c.motorola;
  table.Signed = c.isSigned;
  table.ShiftLeft = c.shift;
  table.PunType = c.split;
  // A split pointer keeps its bytes Interval apart, so two bytes land at 0x40 and 0x50.
  table.Interval = c.split ? 0x10 : 0;
  table.Reference = c.reference;
  std::vector<uint8_t> image(0x100, 0xEE);
  // Starts as the opposite of the expected answer, so a writer that leaves the flag alone fails
  // the check below.
  bool truncated = !c.truncated;
  const bool written =
      c.split ? WriteSplitPointer(table, image, kPosition, c.address, c.reference, &truncated)
              : WritePointer(table, image, kPosition, kPosition, c.address, c.reference, &truncated);
  ASSERT_TRUE(written) << "an overflowing pointer is written all the same";
  EXPECT_EQ(truncated, c.truncated);

  const std::optional<PointerTarget> read =
      c.split ? ReadSplitPointer(table, image, kPosition, 0) : ReadPointer(table, image, kPosition, 0);
  ASSERT_TRUE(read);
  const int32_t readAddress = read->Address;
  // The address must come back unchanged exactly when no truncation is expected. For 0x12345 in
  // two bytes the reader gives 0x2345.
  EXPECT_EQ(readAddress == c.address, !c.truncated);

  // Works without the image: Value is the full number before it is cut to the pointer's size,
  // ReadBack the address that the cut bytes give.
  const PointerValue value = PointerValueOf(table, kPosition, c.address, c.reference);
  EXPECT_EQ(value.ReadBack, readAddress) << "the address told is the one the game reads";
  EXPECT_EQ(value.Value, c.value);
}

// In these cases the stored value is the address less the reference, or less the position when
// signed, then shifted right. 0x7FFF less 0x8000 is -1, which an unsigned pointer cannot hold.
// 0x101 shifted by 1 is 0x80 and reads back as 0x100, so a lost low bit counts as truncation even
// in four bytes.
const std::vector<OverflowCase> kOverflowCases = {
    {.name = "TwoBytesFit", .address = 0xFFFF, .value = 0xFFFF},
    {.name = "TwoBytesOverflow", .address = 0x12345, .truncated = true, .value = 0x12345},
    {.name = "OneByteOverflow", .size = 1, .address = 0x100, .truncated = true, .value = 0x100},
    {.name = "ThreeBytesFit", .size = 3, .address = 0xFFFFFF, .value = 0xFFFFFF},
    {.name = "ThreeBytesOverflow", .size = 3, .address = 0x1000000, .truncated = true, .value = 0x1000000},
    {.name = "FourBytesAlwaysFit", .size = 4, .address = 0x7FFFFFFF, .value = 0x7FFFFFFF},
    {.name = "MotorolaOverflow", .motorola = true, .address = 0x12345, .truncated = true, .value = 0x12345},
    {.name = "ReferenceBringsItInRange", .reference = 0x10000, .address = 0x1FFFF, .value = 0xFFFF},
    {.name = "BelowTheReference", .reference = 0x8000, .address = 0x7FFF, .truncated = true, .value = -1},
    {.name = "ShiftFitsEvenAddress", .shift = 1, .address = 0x1FFFE, .value = 0xFFFF},
    {.name = "ShiftOverflow", .shift = 1, .address = 0x20000, .truncated = true, .value = 0x10000},
    {.name = "ShiftDropsOddBit", .shift = 1, .address = 0x101, .truncated = true, .value = 0x80},
    {.name = "FourBytesShiftDropsOddBit",
     .size = 4,
     .shift = 2,
     .address = 0x102,
     .truncated = true,
     .value = 0x40},
    {.name = "SignedForwardFits", .size = 1, .isSigned = true, .address = kPosition + 127, .value = 127},
    {.name = "SignedForwardOverflow",
     .size = 1,
     .isSigned = true,
     .address = kPosition + 128,
     .truncated = true,
     .value = 128},
    {.name = "SignedBackwardFits", .size = 1, .isSigned = true, .address = kPosition - 64, .value = -64},
    {.name = "SignedTwoBytesBackwardOverflow",
     .size = 2,
     .isSigned = true,
     .address = kPosition - 0x8001,
     .truncated = true,
     .value = -0x8001},
    {.name = "SplitFits", .split = true, .address = 0xFFFF, .value = 0xFFFF},
    {.name = "SplitOverflow", .split = true, .address = 0x10000, .truncated = true, .value = 0x10000},
};

// Google Test builds the test names from these, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PointerOverflowTest, ::testing::ValuesIn(kOverflowCases),
                         [](const auto& info) { return info.param.name; });

// 0x12345 keeps 45 23, low byte first, and the two bytes after the pointer stay 0.
TEST(PointerOverflow, TruncatedBytesAreTheLowBytesAsBefore) {
  TPointerTable table;
  table.PointerSize = 2;
  std::vector<uint8_t> image(4, 0);
  bool truncated = false;
  ASSERT_TRUE(WritePointer(table, image, 0, 0, 0x12345, 0, &truncated));
  EXPECT_TRUE(truncated);
  EXPECT_EQ(image, (std::vector<uint8_t>{0x45, 0x23, 0, 0}));
}

}  // namespace
}  // namespace mv
