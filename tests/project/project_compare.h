// Field-by-field comparison of two projects, for round-trip tests.
#pragma once

#include <gtest/gtest.h>

#include "records/project_model.h"

namespace mv::test {

// Compares two projects field by field and records differences as test failures, with traces
// naming the table, group or pointer concerned. The project comparison walks from the tables
// through groups and pointer tables down to single strings, and hands each pair of tables to the
// function here. Lists are matched by position, so the same items in another order count as
// different. Counts are checked with ASSERT before items are indexed, which keeps the loops from
// reading past the shorter list.
inline void ExpectTablesEqual(const TTable& a, const TTable& b) {
  SCOPED_TRACE("table " + a.Name);
  EXPECT_EQ(a.Name, b.Name);
  // An ASSERT in a lambda leaves only the lambda, so a count mismatch in one list does not keep
  // the other two from being compared.
  auto same = [](const OwnedList<TTableItem>& x, const OwnedList<TTableItem>& y, bool withText) {
    ASSERT_EQ(x.Count(), y.Count());
    for (int i = 0; i < x.Count(); ++i) {
      EXPECT_EQ(x.At(i)->Code, y.At(i)->Code);
      if (withText) {
        EXPECT_EQ(x.At(i)->Text, y.At(i)->Text);
      }
    }
  };
  same(a.Chars, b.Chars, true);
  // For ends and breaks only the codes count; a difference in Text passes unnoticed.
  same(a.Ends, b.Ends, false);
  same(a.Breaks, b.Breaks, false);
}

// A failed ASSERT here ends the whole comparison, so what follows a count mismatch goes
// unreported. Saved and Named are not compared, so a project with unsaved changes can equal its
// reloaded copy.
inline void ExpectProjectsEqual(const TMorvaskProject& a, const TMorvaskProject& b) {
  EXPECT_EQ(a.InputRom, b.InputRom);
  EXPECT_EQ(a.OutputRom, b.OutputRom);
  EXPECT_EQ(a.Emulator, b.Emulator);
  // The location is part of equality: a copy stored under another folder or name differs unless
  // the caller first sets these fields alike.
  EXPECT_EQ(a.Folder, b.Folder);
  EXPECT_EQ(a.FileName, b.FileName);
  EXPECT_EQ(a.Coding, b.Coding);
  EXPECT_EQ(a.Flags, b.Flags);
  ASSERT_EQ(a.Tables.Count(), b.Tables.Count());
  for (int i = 0; i < a.Tables.Count(); ++i) ExpectTablesEqual(*a.Tables.At(i), *b.Tables.At(i));
  ASSERT_EQ(a.Groups.Count(), b.Groups.Count());
  for (int gi = 0; gi < a.Groups.Count(); ++gi) {
    const TGroup& x = *a.Groups.At(gi);
    const TGroup& y = *b.Groups.At(gi);
    SCOPED_TRACE("group " + x.Name);
    EXPECT_EQ(x.Name, y.Name);
    EXPECT_EQ(x.Library, y.Library);
    EXPECT_EQ(x.IsDictionary, y.IsDictionary);
    // Dictionary settings are looked at only when the group in a is a dictionary; for other groups
    // they may differ without a failure.
    if (x.IsDictionary) {
      EXPECT_EQ(x.MaxWordSize, y.MaxWordSize);
      // The two projects own separate table objects, so addresses can never match. Each link is
      // looked up in its own project and the positions are compared: links to the third table on
      // both sides are equal.
      EXPECT_EQ(IndexOfTable(a, x.DictTable), IndexOfTable(b, y.DictTable));
      EXPECT_EQ(x.DictMotorola, y.DictMotorola);
      EXPECT_EQ(x.DictFirstCode, y.DictFirstCode);
      EXPECT_EQ(x.DictCodeSize, y.DictCodeSize);
      EXPECT_EQ(x.DictPrefix, y.DictPrefix);
    }
    ASSERT_EQ(x.Blocks.Count(), y.Blocks.Count());
    for (int i = 0; i < x.Blocks.Count(); ++i) {
      EXPECT_EQ(x.Blocks.At(i)->Start, y.Blocks.At(i)->Start);
      EXPECT_EQ(x.Blocks.At(i)->Length, y.Blocks.At(i)->Length);
    }
    ASSERT_EQ(x.PointerTables.Count(), y.PointerTables.Count());
    for (int ti = 0; ti < x.PointerTables.Count(); ++ti) {
      const TPointerTable& s = *x.PointerTables.At(ti);
      const TPointerTable& t = *y.PointerTables.At(ti);
      EXPECT_EQ(s.Name, t.Name);
      EXPECT_EQ(IndexOfTable(a, s.InputTable), IndexOfTable(b, t.InputTable));
      EXPECT_EQ(IndexOfTable(a, s.OutputTable), IndexOfTable(b, t.OutputTable));
      // A dictionary is itself a group, so this link is compared by its place among the groups.
      EXPECT_EQ(IndexOfGroup(a, s.Dictionary), IndexOfGroup(b, t.Dictionary));
      EXPECT_EQ(s.CurrentString, t.CurrentString);
      EXPECT_EQ(s.StringLength, t.StringLength);
      EXPECT_EQ(s.Reference, t.Reference);
      EXPECT_EQ(s.PointerSize, t.PointerSize);
      EXPECT_EQ(s.Multiply, t.Multiply);
      EXPECT_EQ(s.Align, t.Align);
      EXPECT_EQ(s.Interval, t.Interval);
      EXPECT_EQ(s.ShiftLeft, t.ShiftLeft);
      EXPECT_EQ(s.Motorola, t.Motorola);
      EXPECT_EQ(s.Signed, t.Signed);
      EXPECT_EQ(s.PunType, t.PunType);
      EXPECT_EQ(s.AutoStart, t.AutoStart);
      EXPECT_EQ(s.PtrToPtr, t.PtrToPtr);
      EXPECT_EQ(s.SeekSame, t.SeekSame);
      EXPECT_EQ(s.Parameters.BeforeBytes, t.Parameters.BeforeBytes);
      EXPECT_EQ(s.Parameters.AfterUsed, t.Parameters.AfterUsed);
      EXPECT_EQ(s.Parameters.BeforeUsed, t.Parameters.BeforeUsed);
      ASSERT_EQ(s.Parameters.Items.Count(), t.Parameters.Items.Count());
      for (int i = 0; i < s.Parameters.Items.Count(); ++i) {
        const TParameter& p = *s.Parameters.Items.At(i);
        const TParameter& q = *t.Parameters.Items.At(i);
        EXPECT_EQ(p.Name, q.Name);
        EXPECT_EQ(p.Before, q.Before);
        EXPECT_EQ(p.VarType, q.VarType);
        EXPECT_EQ(p.Options, q.Options);
      }
      ASSERT_EQ(s.Pointers.Count(), t.Pointers.Count());
      for (int i = 0; i < s.Pointers.Count(); ++i) {
        const TPointer& p = *s.Pointers.At(i);
        const TPointer& q = *t.Pointers.At(i);
        SCOPED_TRACE("pointer " + std::to_string(i));
        EXPECT_EQ(p.Position, q.Position);
        EXPECT_EQ(p.StringOffset, q.StringOffset);
        EXPECT_EQ(p.Reference, q.Reference);
        EXPECT_EQ(p.Fixed, q.Fixed);
        EXPECT_EQ(IndexOfTable(a, p.InputTable), IndexOfTable(b, q.InputTable));
        EXPECT_EQ(IndexOfTable(a, p.OutputTable), IndexOfTable(b, q.OutputTable));
        EXPECT_EQ(p.Variables, q.Variables);
        // A pointer without a string list differs from one whose list is empty. Once this check
        // has passed, both sides have a list or neither has, so testing p alone below is enough
        // before both are dereferenced.
        ASSERT_EQ(p.Strings.has_value(), q.Strings.has_value());
        if (!p.Strings) continue;
        ASSERT_EQ(p.Strings->Count(), q.Strings->Count());
        for (int k = 0; k < p.Strings->Count(); ++k) {
          EXPECT_EQ(p.Strings->At(k)->Original, q.Strings->At(k)->Original);
          EXPECT_EQ(p.Strings->At(k)->Translation, q.Strings->At(k)->Translation);
        }
      }
    }
  }
}

}  // namespace mv::test
