// The variables dialog's working copy without a window: names of new variables, the rule that every
// variable fits into its part, the two linked part sizes and the order of the applied list.
#include "ui/variables_copy.h"

#include <gtest/gtest.h>

#include "tests/common/scripted_ui.h"

namespace mv::test {
namespace {

using ui::VariablePart;
using ui::VariablesCopy;
constexpr VariablePart kAfter = VariablePart::After;
constexpr VariablePart kBefore = VariablePart::Before;

std::string Names(const VariablesCopy& copy, VariablePart part) {
  std::string names;
  for (const ui::WorkingVariable& v : copy.Items(part)) names += (names.empty() ? "" : " ") + v.name;
  return names;
}

TEST(VariablesCopy, FieldsStartFromTheIntervalAndTheSplit) {
  TParameterList list;
  VariablesCopy copy;
  copy.Load(list, 4);
  EXPECT_EQ(copy.PartSize(kAfter), 4);
  EXPECT_EQ(copy.PartSize(kBefore), 0);
  EXPECT_TRUE(copy.Applied());
  EXPECT_FALSE(copy.Changed());
  // Typing 3 into the bytes before the pointer leaves 1 after it.
  EXPECT_TRUE(copy.SetPartSize(kBefore, "3"));
  EXPECT_EQ(copy.PartSize(kAfter), 1);
  EXPECT_EQ(copy.PartSize(kBefore), 3);
  EXPECT_TRUE(copy.Changed());
  EXPECT_FALSE(copy.Applied());
}

TEST(VariablesCopy, NewNamesTakeTheSmallestFreeNumber) {
  TParameterList list;
  VariablesCopy copy;
  copy.Load(list, 8);
  ASSERT_TRUE(copy.Add(kAfter));
  ASSERT_TRUE(copy.Add(kAfter));
  EXPECT_EQ(Names(copy, kAfter), "Value1 Value2");
  int selected = -1;
  ASSERT_TRUE(copy.Remove(kAfter, 0, &selected));
  EXPECT_EQ(selected, 0);
  ASSERT_TRUE(copy.SetPartSize(kBefore, "2"));
  int index = -1;
  ASSERT_TRUE(copy.Add(kBefore, &index));
  EXPECT_EQ(index, 0);
  // Names are unique across both parts.
  EXPECT_EQ(Names(copy, kBefore), "Value1");
  ASSERT_TRUE(copy.Add(kAfter));
  EXPECT_EQ(Names(copy, kAfter), "Value2 Value3");
}

TEST(VariablesCopy, AVariableThatDoesNotFitIsRefused) {
  TParameterList list;
  VariablesCopy copy;
  copy.Load(list, 4);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(copy.Add(kAfter));
  EXPECT_EQ(copy.Used(kAfter), 4);
  EXPECT_FALSE(copy.Add(kAfter));
  EXPECT_EQ(copy.Items(kAfter).size(), 4u);
  // A full part takes no larger type.
  EXPECT_FALSE(copy.SetType(kAfter, 0, varWord));
  EXPECT_EQ(copy.Items(kAfter)[0].type, varByte);
  // Nor is there room before the pointer.
  EXPECT_FALSE(copy.Add(kBefore));
  // A type of the same size fits; after a removal a larger one does too.
  EXPECT_TRUE(copy.SetType(kAfter, 0, varShortInt));
  ASSERT_TRUE(copy.Remove(kAfter, 3));
  EXPECT_TRUE(copy.SetType(kAfter, 0, varWord));
  EXPECT_EQ(copy.Used(kAfter), 4);
  EXPECT_FALSE(copy.SetType(kAfter, 0, varLongInt));
}

TEST(VariablesCopy, PartSizesNeverCutIntoWhatThePartsHold) {
  TParameterList list;
  VariablesCopy copy;
  copy.Load(list, 6);
  ASSERT_TRUE(copy.Add(kAfter));
  ASSERT_TRUE(copy.SetType(kAfter, 0, varWord));
  ASSERT_TRUE(copy.SetPartSize(kBefore, "1"));
  ASSERT_TRUE(copy.Add(kBefore));
  struct Step {
    VariablePart part;
    const char* text;
    int32_t after;
    int32_t before;
  };
  const Step steps[] = {
      {kBefore, "6", 2, 4},   // the after part keeps its two bytes
      {kAfter, "0", 2, 4},    // raised to what the after part holds
      {kAfter, "h5", 5, 1},   // hexadecimal
      {kAfter, "99", 5, 1},   // kept within the interval, the before part keeps its byte
      {kBefore, "x", 5, 1},   // not a number: what the part holds
      {kBefore, "-3", 5, 1},  // raised to what the part holds
      {kAfter, "3", 3, 3},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.text);
    copy.SetPartSize(s.part, s.text);
    EXPECT_EQ(copy.PartSize(kAfter), s.after);
    EXPECT_EQ(copy.PartSize(kBefore), s.before);
  }
}

TEST(VariablesCopy, ARenameToATakenNameIsRefusedWithTheNotice) {
  TParameterList list;
  VariablesCopy copy;
  copy.Load(list, 4);
  ASSERT_TRUE(copy.Add(kAfter));
  ASSERT_TRUE(copy.Add(kAfter));
  ReportCapture reports;
  EXPECT_FALSE(copy.Rename(kAfter, 1, "Value1"));
  ASSERT_EQ(reports.reports().size(), 1u);
  EXPECT_EQ(reports.reports()[0].kind, ReportKind::Notice);
  EXPECT_EQ(reports.reports()[0].text, u"Переменная с таким именем уже существует.");
  EXPECT_EQ(Names(copy, kAfter), "Value1 Value2");
  EXPECT_FALSE(copy.Rename(kAfter, 1, "Value2"));  // unchanged: no notice
  EXPECT_TRUE(copy.Rename(kAfter, 1, "Size"));
  EXPECT_EQ(Names(copy, kAfter), "Value1 Size");
  EXPECT_EQ(reports.reports().size(), 1u);
}

TEST(VariablesCopy, ApplyingPutsTheAfterPartFirst) {
  TParameterList list;
  VariablesCopy copy;
  copy.Load(list, 8);
  ASSERT_TRUE(copy.SetPartSize(kBefore, "4"));
  ASSERT_TRUE(copy.Add(kBefore));
  ASSERT_TRUE(copy.SetType(kBefore, 0, varSmallInt));
  ASSERT_TRUE(copy.SetOption(kBefore, 0, VariablesCopy::kMotorola, true));
  ASSERT_TRUE(copy.Add(kAfter));
  ASSERT_TRUE(copy.Add(kAfter));
  ASSERT_TRUE(copy.SetOption(kAfter, 1, VariablesCopy::kStringSize, true));
  ASSERT_TRUE(copy.Move(kAfter, 1, -1));
  EXPECT_FALSE(copy.Move(kAfter, 0, -1));
  copy.ApplyTo(list);
  EXPECT_TRUE(copy.Applied());
  EXPECT_TRUE(copy.Changed());
  ASSERT_EQ(list.Items.Count(), 3);
  const TParameter* a = list.Items.At(0);
  const TParameter* b = list.Items.At(1);
  const TParameter* c = list.Items.At(2);
  EXPECT_EQ(a->Name, "Value3");
  EXPECT_FALSE(a->Before);
  EXPECT_EQ(a->Options, 2u);
  EXPECT_EQ(b->Name, "Value2");
  EXPECT_EQ(c->Name, "Value1");
  EXPECT_TRUE(c->Before);
  EXPECT_EQ(c->VarType, varSmallInt);
  EXPECT_EQ(c->Options, 1u);
  EXPECT_EQ(list.BeforeBytes, 4);
  EXPECT_EQ(list.AfterUsed, 2);
  EXPECT_EQ(list.BeforeUsed, 2);

  // Loading the applied list gives the same copy back.
  VariablesCopy again;
  again.Load(list, 8);
  EXPECT_EQ(Names(again, kAfter), "Value3 Value2");
  EXPECT_EQ(Names(again, kBefore), "Value1");
  EXPECT_EQ(again.Used(kBefore), 2);
}

TEST(VariablesCopy, CountersComeFromTheVariablesNotFromDamagedStoredCounts) {
  TParameterList list;
  TParameter* p = AddParameter(list);
  p->Name = "Wide";
  p->VarType = varLongInt;
  list.AfterUsed = 0;  // wrong
  list.BeforeBytes = 99;
  VariablesCopy copy;
  copy.Load(list, 6);
  EXPECT_EQ(copy.Used(kAfter), 4);
  EXPECT_EQ(copy.PartSize(kBefore), 6);  // clamped to the interval
  copy.SetPartSize(kBefore, "6");
  EXPECT_EQ(copy.PartSize(kAfter), 4);
  EXPECT_EQ(copy.PartSize(kBefore), 2);
}

}  // namespace
}  // namespace mv::test
