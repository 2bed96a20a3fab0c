// Where pointer variables lie in a pointer's bytes, reading and writing them, and taking fresh bytes
// from the ROM after the variables' layout changed.
#include "rom/pointer_variables.h"

#include <gtest/gtest.h>

#include "tests/common/scripted_ui.h"

namespace mv::test {
namespace {

// Adds one variable to the end of the table's list. Within the after group and the before group,
// slots follow the order of these calls.
TParameter* Variable(TPointerTable& table, const char* name, uint8_t type, bool before = false) {
  TParameter* p = AddParameter(table.Parameters);
  p->Name = name;
  p->VarType = type;
  p->Before = before;
  return p;
}

// Interval counts the variable bytes of one pointer, 8 here, and the last 3 belong to the before
// variables. So a takes byte 0, b takes 1 and 2, c takes 5, d takes 6 and 7, and no variable
// covers 3 and 4.
TEST(VariableSlots, AfterVariablesFromZeroThenBeforeVariablesFromTheSplit) {
  TPointerTable table;
  table.Interval = 8;
  table.Parameters.BeforeBytes = 3;
  Variable(table, "a", varByte);
  Variable(table, "b", varWord);
  Variable(table, "c", varShortInt, true);
  Variable(table, "d", varSmallInt, true);
  const std::vector<VariableSlot> slots = VariableSlots(table);
  ASSERT_EQ(slots.size(), 4u);
  EXPECT_EQ(slots[0].offset, 0);
  EXPECT_EQ(slots[1].offset, 1);
  EXPECT_EQ(slots[1].size, 2);
  EXPECT_EQ(slots[2].offset, 5);  // Interval - BeforeBytes
  EXPECT_EQ(slots[3].offset, 6);
  EXPECT_EQ(slots[3].size, 2);
}

// The slot says which bytes to take and the type how to read the sign: FE is 254 as varByte and -2
// as varShortInt.
TEST(VariableSlots, ValuesAreLittleEndianAndSignedByType) {
  const Bytes bytes = B({0xFE, 0xFF, 0x34, 0x12, 0x80});
  EXPECT_EQ(ReadVariable(bytes, {0, 1}, varByte), 0xFE);
  EXPECT_EQ(ReadVariable(bytes, {0, 1}, varShortInt), -2);
  EXPECT_EQ(ReadVariable(bytes, {0, 2}, varWord), 0xFFFE);
  EXPECT_EQ(ReadVariable(bytes, {0, 2}, varSmallInt), -2);
  EXPECT_EQ(ReadVariable(bytes, {2, 2}, varWord), 0x1234);
  // Bytes 1 to 4 are FF 34 12 80, low byte first, and the set top bit makes the result negative.
  EXPECT_EQ(ReadVariable(bytes, {1, 4}, varLongInt), static_cast<int32_t>(0x801234FF));
}

TEST(VariableSlots, NothingIsReadOrWrittenOutsideTheBytes) {
  Bytes bytes = B({1, 2, 3});
  // In three bytes, {2, 2} runs one past the end, {3, 1} starts at the end, {-1, 1} starts too
  // early and {0, 4} is too long. A refusal is whole: {2, 2} must not change byte 2 either.
  for (VariableSlot slot :
       {VariableSlot{2, 2}, VariableSlot{3, 1}, VariableSlot{-1, 1}, VariableSlot{0, 4}}) {
    SCOPED_TRACE(slot.offset);
    EXPECT_FALSE(ReadVariable(bytes, slot, varWord));
    EXPECT_FALSE(WriteVariable(bytes, slot, -1));
  }
  EXPECT_EQ(bytes, B({1, 2, 3}));
  EXPECT_TRUE(WriteVariable(bytes, {1, 2}, 0xABCD));
  EXPECT_EQ(bytes, B({1, 0xCD, 0xAB}));
}

class RereadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pointers of 2 bytes at 0, 8 and 16, each followed by 6 bytes: 10 11 12 13 14 15, 20 21 ...
    Bytes rom(32, '\0');
    // The pointers' own bytes stay 0. For p = 2 and i = 4 this puts 0x34 at address 22.
    for (int p = 0; p < 3; ++p)
      for (int i = 0; i < 6; ++i)
        rom[static_cast<size_t>(p * 8 + 2 + i)] = static_cast<char>(0x10 * (p + 1) + i);
    dir.Write("game.gba", rom);
    project.InputRom = dir.File("game.gba");
    group = AddGroup(project);
    table = AddPointerTable(*group);
    table->PointerSize = 2;
    table->Interval = 4;
    for (int p = 0; p < 3; ++p) {
      TPointer* pointer = AddPointer(*table);
      pointer->Position = p * 8;
      // Four bytes, to match Interval, and different from those in the ROM, so that the tests can
      // tell kept bytes from reread ones.
      pointer->Variables = B({0xA0 + p, 0xB0, 0xC0, 0xD0});  // edited since extraction
    }
  }
  TempFolder dir;
  TMorvaskProject project;
  TGroup* group = nullptr;
  TPointerTable* table = nullptr;
};

TEST_F(RereadTest, AWiderIntervalKeepsThePreviousBytesAndAddsFreshOnes) {
  table->Interval = 6;
  ASSERT_TRUE(RereadPointerVariables(project, *table));
  // The four edited bytes stay, and 0x14 and 0x15 come from ROM addresses 6 and 7.
  EXPECT_EQ(table->Pointers.At(0)->Variables, B({0xA0, 0xB0, 0xC0, 0xD0, 0x14, 0x15}));
  EXPECT_EQ(table->Pointers.At(2)->Variables, B({0xA2, 0xB0, 0xC0, 0xD0, 0x34, 0x35}));
  // The reread must not leave the ROM loaded in the project.
  EXPECT_TRUE(project.RomImage.empty());
}

TEST_F(RereadTest, AnUnchangedIntervalLeavesTheBytesAsTheyWere) {
  ASSERT_TRUE(RereadPointerVariables(project, *table));
  EXPECT_EQ(table->Pointers.At(1)->Variables, B({0xA1, 0xB0, 0xC0, 0xD0}));
}

TEST_F(RereadTest, ANarrowerIntervalKeepsTheBeginning) {
  table->Interval = 2;
  ASSERT_TRUE(RereadPointerVariables(project, *table));
  EXPECT_EQ(table->Pointers.At(1)->Variables, B({0xA1, 0xB0}));
}

TEST_F(RereadTest, SplitPointersKeepNoVariableBytes) {
  // In a split table Interval is the distance between the pointer's own bytes, so it leaves no
  // room for variables.
  table->PunType = true;
  ASSERT_TRUE(RereadPointerVariables(project, *table));
  EXPECT_EQ(table->Pointers.At(0)->Variables, "");
}

TEST_F(RereadTest, BytesBeyondTheImageReadAsZero) {
  table->Interval = 16;
  ASSERT_TRUE(RereadPointerVariables(project, *table));
  const Bytes& v = table->Pointers.At(2)->Variables;  // pointer at 16: bytes 18..33, the image ends at 32
  ASSERT_EQ(v.size(), 16u);
  EXPECT_EQ(v.substr(0, 4), B({0xA2, 0xB0, 0xC0, 0xD0}));
  // Offsets 14 and 15 stand for addresses 32 and 33. They are filled with zeros so that the length
  // still equals Interval.
  EXPECT_EQ(v.substr(14), B({0, 0}));
}

TEST_F(RereadTest, AMissingRomIsReportedAndThePointersKeepTheirBytes) {
  project.InputRom = dir.File("gone.gba");
  table->Interval = 6;
  // Must exist before the call, to catch its report.
  ReportCapture reports;
  EXPECT_FALSE(RereadPointerVariables(project, *table));
  ASSERT_EQ(reports.reports().size(), 1u);
  EXPECT_EQ(reports.reports()[0].kind, ReportKind::Error);
  EXPECT_NE(reports.reports()[0].text.find(u"не найден"), std::u16string::npos);
  // Interval is already 6 here, yet a failed reread neither extends nor clears the old four bytes.
  EXPECT_EQ(table->Pointers.At(0)->Variables, B({0xA0, 0xB0, 0xC0, 0xD0}));
}

}  // namespace
}  // namespace mv::test
