// The property editor's rows without a window: which rows each kind of object has, how values are
// shown, and what a typed value does to the model, with every refusal message.
#include "ui/property_rows.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/common/scripted_ui.h"

namespace mv::test {
namespace {

using ui::ApplyPropertyEdit;
using ui::BuildPropertyRows;
using ui::PropertyRow;
using ui::PropertyTarget;

// A project with three tables, a dictionary group holding an empty pointer table and a pointer
// table with one pointer, a second dictionary group and a plain group.
struct Fixture {
  // Members are initialised in the order they are declared, and each initialiser uses a pointer
  // set above it: the list before its project, the project before its tables and groups, a group
  // before its pointer tables. Reordering these fields would pass unset pointers to the Add
  // functions.
  ProjectList projects;
  TMorvaskProject* project = AddProject(projects);
  TTable* font = AddTable(*project);
  TTable* kana = AddTable(*project);
  TTable* cyrillic = AddTable(*project);
  TGroup* main = AddGroup(*project);
  TGroup* dict = AddGroup(*project);
  TGroup* plain = AddGroup(*project);
  TPointerTable* empty = AddPointerTable(*main);
  TPointerTable* full = AddPointerTable(*main);
  TPointer* pointer = AddPointer(*full);
  std::vector<Bytes> plugins{"Standard.mvm", "ByteLength.mvm"};

  Fixture() {
    font->Name = "font";
    kana->Name = "kana";
    cyrillic->Name = "шрифт";
    main->Name = "Main";
    main->IsDictionary = true;
    dict->Name = "Dict";
    dict->IsDictionary = true;
    plain->Name = "Plain";
    // Both parameters go into the same table, giving it two one-byte variables. The pointer table
    // with a pointer gets none here, so the tests that need variables for the pointer add their
    // own.
    for (TParameter* p : {AddParameter(empty->Parameters), AddParameter(empty->Parameters)})
      p->VarType = varByte;
    // The byte count is set by hand: two Byte variables take two bytes. It has to be kept in step
    // if the variables above change.
    empty->Parameters.AfterUsed = 2;
    empty->Interval = 4;
    full->PointerSize = 2;
    pointer->Position = 0x1234;
    pointer->Reference = 0x8000000;
  }

  // Builds the address of one object: data is the object itself, and group and pointerTable name
  // the levels above it. The pointer table chosen is the one without pointers, so its layout rows
  // accept input; a test that wants the locked state replaces data with full.
  PropertyTarget Target(ui::NodeKind kind) {
    PropertyTarget t;
    t.kind = kind;
    t.project = project;
    switch (kind) {
      case ui::nodeProject:
        t.data = project;
        break;
      case ui::nodeGroup:
        t.data = main;
        break;
      case ui::nodePointerTable:
        t.data = empty;
        t.group = main;
        break;
      case ui::nodePointer:
        t.data = pointer;
        t.group = main;
        t.pointerTable = full;
        break;
      default:
        break;
    }
    return t;
  }
  // Each call builds a new set of rows from the current model. The rows are a snapshot of the
  // texts, but edits applied to them write through to the fixture's objects.
  std::vector<PropertyRow> Rows(ui::NodeKind kind) { return BuildPropertyRows(Target(kind), plugins); }
};

// Returns a reference into the caller's vector, so an edit made through it can be read back from
// the same vector later. It stays valid only while that vector lives and is not resized.
PropertyRow& Row(std::vector<PropertyRow>& rows, const char* name) {
  for (PropertyRow& row : rows)
    if (row.name == QString::fromUtf8(name)) return row;
  // A missing name is a non-fatal failure, so something must still be returned: a blank row shared
  // by later misses. The test goes on and reports its other mismatches instead of crashing.
  ADD_FAILURE() << "no row " << name;
  static PropertyRow none;
  return none;
}

// The tests join these names into one string, so a missing, extra or misplaced row shows up in a
// single comparison.
QStringList Names(const std::vector<PropertyRow>& rows) {
  QStringList names;
  for (const PropertyRow& row : rows) names << row.name;
  return names;
}

TEST(PropertyRows, EachKindHasItsRowsInOrder) {
  Fixture f;
  EXPECT_EQ(Names(f.Rows(ui::nodeProject)).join(u' '),
            QStringLiteral("mvInputRom mvOutputRom mvCoding mvFlags"));
  EXPECT_EQ(Names(f.Rows(ui::nodeGroup)).join(u' '), QStringLiteral("grLibrary grIsDictionary"));
  EXPECT_EQ(Names(f.Rows(ui::nodePointerTable)).join(u' '),
            QStringLiteral("ptInputTable ptOutputTable ptDictionary ptPointerSize ptReference ptInterval "
                           "ptShiftLeft ptMultiply ptAlign ptStringLength ptMotorola ptSigned ptPunType "
                           "ptAutoStart ptSeekSame ptPtrToPtr"));
  // A variable of the table becomes a row of its pointers, titled with the parameter's name and
  // placed after the five fixed rows.
  TParameter* count = AddParameter(f.full->Parameters);
  count->Name = "Count";
  EXPECT_EQ(Names(f.Rows(ui::nodePointer)).join(u' '),
            QStringLiteral("pnInputTable pnOutputTable pnFixed pnPosition pnReference Count"));
  for (ui::NodeKind kind : {ui::nodeTable, ui::nodeTextBlock, ui::nodeGroupsFolder, ui::nodeTableEntry})
    EXPECT_FALSE(ui::HasPropertyRows(kind));
}

TEST(PropertyRows, ValuesAreShownInTheirKindsForms) {
  Fixture f;
  f.project->InputRom = "/roms/game.gba";
  f.project->Coding = codingShiftJis;
  // All 32 bits set proves that the flags are shown as an unsigned number: eight digits and no
  // minus sign.
  f.project->Flags = 0xFFFFFFFF;
  std::vector<PropertyRow> project = f.Rows(ui::nodeProject);
  EXPECT_EQ(Row(project, "mvInputRom").text, QStringLiteral("/roms/game.gba"));
  EXPECT_EQ(Row(project, "mvInputRom").value.Kind, valFile);
  EXPECT_EQ(Row(project, "mvCoding").text, QStringLiteral("SHIFT-JIS"));
  EXPECT_EQ(Row(project, "mvFlags").text, QStringLiteral("hFFFFFFFF"));

  f.empty->InputTable = f.kana;
  f.empty->Dictionary = f.dict;
  // A one-digit value shows the padding: hexadecimal cells have at least two digits, so 5 becomes
  // h05, while h1234 and h8000000 further down get no extra zeros.
  f.empty->Reference = 0x5;
  // A stored size of -1 is none of the sizes on offer, and the cell shows 0 for it.
  f.empty->PointerSize = -1;
  f.empty->SeekSame = true;
  std::vector<PropertyRow> table = f.Rows(ui::nodePointerTable);
  EXPECT_EQ(Row(table, "ptInputTable").text, QStringLiteral("kana"));
  EXPECT_EQ(Row(table, "ptOutputTable").text, QStringLiteral("[Нет]"));
  // The entry for no table comes first, then the project's tables in the order they were added.
  EXPECT_EQ(Row(table, "ptInputTable").pickList.join(u','), QStringLiteral("[Нет],font,kana,шрифт"));
  EXPECT_EQ(Row(table, "ptDictionary").text, QStringLiteral("Dict"));
  EXPECT_EQ(Row(table, "ptReference").text, QStringLiteral("h05"));
  EXPECT_EQ(Row(table, "ptPointerSize").text, QStringLiteral("0"));
  EXPECT_EQ(Row(table, "ptSeekSame").text, QStringLiteral("TRUE"));
  EXPECT_EQ(Row(table, "ptMotorola").text, QStringLiteral("FALSE"));

  std::vector<PropertyRow> pointer = f.Rows(ui::nodePointer);
  EXPECT_EQ(Row(pointer, "pnPosition").text, QStringLiteral("h1234"));
  EXPECT_EQ(Row(pointer, "pnReference").text, QStringLiteral("h8000000"));
}

TEST(PropertyRows, TheDictionaryListNeverOffersTheTablesOwnGroup) {
  Fixture f;
  std::vector<PropertyRow> rows = f.Rows(ui::nodePointerTable);
  // Of the three groups only Dict remains: Main is a dictionary but owns this pointer table, and
  // Plain is not a dictionary.
  EXPECT_EQ(Row(rows, "ptDictionary").pickList.join(u','), QStringLiteral("[Нет],Dict"));
}

TEST(PropertyRows, ParametersOutsideTheirRangesAreClampedAndKept) {
  Fixture f;
  // The five values each break one limit: 20000 comes down to 16384, -3 up to 0, 0 up to 1, 7 down
  // to 2 and 5000 down to 1024.
  f.empty->Interval = 20000;
  f.empty->ShiftLeft = -3;
  f.empty->Multiply = 0;
  f.empty->Align = 7;
  f.empty->StringLength = 5000;
  // Building the rows is what corrects the model; no edit is applied in this test. The checks on
  // the fields below therefore have to come after this call.
  std::vector<PropertyRow> rows = f.Rows(ui::nodePointerTable);
  EXPECT_EQ(Row(rows, "ptInterval").text, QStringLiteral("16384"));
  EXPECT_EQ(f.empty->Interval, 16384);
  EXPECT_EQ(f.empty->ShiftLeft, 0);
  EXPECT_EQ(f.empty->Multiply, 1);
  EXPECT_EQ(f.empty->Align, 2);
  EXPECT_EQ(f.empty->StringLength, 1024);
}

TEST(PropertyRows, ATableWithPointersLocksItsLayoutRows) {
  Fixture f;
  PropertyTarget target = f.Target(ui::nodePointerTable);
  // Only data changes, because both pointer tables belong to the same group and the rest of the
  // target stays correct.
  target.data = f.full;
  std::vector<PropertyRow> rows = BuildPropertyRows(target, f.plugins);
  QStringList editable;
  for (const PropertyRow& row : rows)
    if (ui::RowEditable(row)) editable << row.name;
  // These six rows stay open while the table has a pointer; the other ten, among them the pointer
  // size, the reference and the shift, are locked.
  EXPECT_EQ(editable.join(u' '),
            QStringLiteral("ptInputTable ptOutputTable ptDictionary ptInterval ptMultiply ptSeekSame"));

  // A locked row puts the model's value back whatever was typed.
  ReportCapture reports;
  PropertyRow& size = Row(rows, "ptPointerSize");
  EXPECT_FALSE(ApplyPropertyEdit(size, QStringLiteral("3"), *f.project).changed);
  EXPECT_EQ(f.full->PointerSize, 2);
  EXPECT_EQ(size.text, QStringLiteral("2"));
  // The locked row refuses silently. The text 3 is a size the row accepts once unlocked, as shown
  // below, so the refusal comes from the lock and not from the value.
  EXPECT_TRUE(reports.reports().empty());

  // The lock follows the pointers live: without them the row takes input again.
  RemovePointer(*f.full, f.pointer);
  // The row is the one built while the pointer still existed. It is not rebuilt, so the lock must
  // be worked out from the model at the time of the edit and not stored in the row.
  EXPECT_TRUE(ApplyPropertyEdit(size, QStringLiteral("3"), *f.project).changed);
  EXPECT_EQ(f.full->PointerSize, 3);
}

TEST(PropertyRows, TheGroupsPluginIsLockedByAnyPointerOfTheGroup) {
  Fixture f;
  // The group's other pointer table is empty, so the single pointer in one table is enough to lock
  // the plug-in for the whole group. The dictionary switch does not depend on pointers.
  std::vector<PropertyRow> rows = f.Rows(ui::nodeGroup);
  EXPECT_FALSE(ui::RowEditable(Row(rows, "grLibrary")));
  EXPECT_TRUE(ui::RowEditable(Row(rows, "grIsDictionary")));
  RemovePointer(*f.full, f.pointer);
  // Asked again on the same rows, the answer has changed, so a caller need not rebuild them after
  // removing a pointer.
  EXPECT_TRUE(ui::RowEditable(Row(rows, "grLibrary")));
}

TEST(PropertyRows, AnEmptyPluginShowsTheFirstOfferedOneUntilApplied) {
  Fixture f;
  // The plug-in row is locked while the group has a pointer, so it has to go before any edit of
  // the library can succeed.
  RemovePointer(*f.full, f.pointer);
  std::vector<PropertyRow> rows = f.Rows(ui::nodeGroup);
  PropertyRow& library = Row(rows, "grLibrary");
  EXPECT_EQ(library.text, QStringLiteral("Standard.mvm"));
  // The default exists only in the cell; showing the rows must not write a plug-in into the model.
  EXPECT_EQ(f.main->Library, "");
  // The typed text equals the cell's, yet it counts as a change, because the comparison that
  // matters is with the model, where the library is still empty.
  EXPECT_TRUE(ApplyPropertyEdit(library, library.text, *f.project).changed);
  EXPECT_EQ(f.main->Library, "Standard.mvm");
  // Typed in another case, the list's own spelling is stored: plug-ins are found by exact name.
  EXPECT_TRUE(ApplyPropertyEdit(library, QStringLiteral("BYTELENGTH.MVM"), *f.project).changed);
  EXPECT_EQ(f.main->Library, "ByteLength.mvm");
  EXPECT_EQ(library.text, QStringLiteral("ByteLength.mvm"));
}

TEST(PropertyRows, WithoutPluginsTheLibraryIsTypedFreely) {
  Fixture f;
  RemovePointer(*f.full, f.pointer);
  // With no plug-ins to offer there is no list to check against: the cell starts empty and a name
  // that matches nothing is stored as typed.
  std::vector<PropertyRow> rows = BuildPropertyRows(f.Target(ui::nodeGroup), {});
  PropertyRow& library = Row(rows, "grLibrary");
  EXPECT_EQ(library.text, QString());
  EXPECT_TRUE(ApplyPropertyEdit(library, QStringLiteral("Mine.mvm"), *f.project).changed);
  EXPECT_EQ(f.main->Library, "Mine.mvm");
}

// One typed value into a row of the empty pointer table (two Byte variables: the interval is at
// least 2).
struct EditCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* description;
  const char* row;
  QString typed;
  std::u16string message;  // the refusal (kind 3), empty when none
  // The expected result of ApplyPropertyEdit. It is false for a refusal and also for an accepted
  // value equal to the stored one; the message tells the two apart.
  bool changed;
  QString cell;  // what the cell shows afterwards
  // An optional look at the model after the edit; nullptr where the cell and the result say
  // enough.
  std::function<void(const Fixture&)> check;
};

class PointerTableEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(PointerTableEditTest, TypedValue) {
  const EditCase& c = GetParam();
  Fixture f;
  std::vector<PropertyRow> rows = f.Rows(ui::nodePointerTable);
  ReportCapture reports;
  const ui::PropertyApply result = ApplyPropertyEdit(Row(rows, c.row), c.typed, *f.project);
  EXPECT_EQ(result.changed, c.changed);
  if (c.message.empty()) {
    EXPECT_TRUE(reports.reports().empty());
  } else {
    // A fatal check, because the lines below index the first report and would read past the end if
    // there were none.
    ASSERT_EQ(reports.reports().size(), 1u);
    EXPECT_EQ(reports.reports()[0].kind, ReportKind::Error);
    EXPECT_EQ(reports.reports()[0].text, c.message);
  }
  // The cell is checked after refusals too: the typed text must be gone and the model's value back
  // in its place.
  EXPECT_EQ(Row(rows, c.row).text, c.cell);
  if (c.check) c.check(f);
}

// The cases start from the fixture's interval of 4 and a new table's defaults, such as a
// multiplier of 1 and SeekSame on. Either notation works in a number row: h10 in a decimal one
// stores 16 and shows 16. After unreadable hexadecimal the old value comes back in hexadecimal,
// h00 instead of 0. Names match without regard to case for Latin letters only, so FONT finds font
// but ШРИФТ does not find шрифт. A reference is a signed 32-bit value shown unsigned: -1 reads
// hFFFFFFFF, and nine digits are refused.
const EditCase kEditCases[] = {
    {"true_in_a_switch_stores_1", "ptMotorola", "true", u"", true, "TRUE",
     [](const Fixture& f) { EXPECT_TRUE(f.empty->Motorola); }},
    {"yes_in_a_switch_is_not_in_the_list", "ptMotorola", "yes", u"Строки \"yes\" нет в списке.", false,
     "FALSE", [](const Fixture& f) { EXPECT_FALSE(f.empty->Motorola); }},
    {"false_in_a_set_switch", "ptSeekSame", "False", u"", true, "FALSE",
     [](const Fixture& f) { EXPECT_FALSE(f.empty->SeekSame); }},
    {"pointer_size_from_the_list", "ptPointerSize", "3", u"", true, "3",
     [](const Fixture& f) { EXPECT_EQ(f.empty->PointerSize, 3); }},
    {"pointer_size_5_is_not_in_the_list", "ptPointerSize", "5", u"Строки \"5\" нет в списке.", false, "0",
     [](const Fixture& f) { EXPECT_EQ(f.empty->PointerSize, 0); }},
    {"interval_above_16384", "ptInterval", "16385", u"Число вне диапазона 2..16384.", false, "4",
     [](const Fixture& f) { EXPECT_EQ(f.empty->Interval, 4); }},
    {"interval_below_the_variables", "ptInterval", "1", u"Число вне диапазона 2..16384.", false, "4",
     nullptr},
    {"interval_in_range", "ptInterval", "16384", u"", true, "16384",
     [](const Fixture& f) { EXPECT_EQ(f.empty->Interval, 16384); }},
    {"hexadecimal_into_a_decimal_row", "ptStringLength", "h10", u"", true, "16",
     [](const Fixture& f) { EXPECT_EQ(f.empty->StringLength, 16); }},
    {"bad_hexadecimal_shows_the_value_in_hexadecimal", "ptStringLength", "hZZ",
     u"Неверное шеснадцатиричное значение.", false, "h00", nullptr},
    {"bad_decimal", "ptMultiply", "two", u"Неверное числовое значение.", false, "1", nullptr},
    {"empty_number", "ptShiftLeft", "", u"Неверное числовое значение.", false, "0", nullptr},
    {"the_same_value_changes_nothing", "ptMultiply", "1", u"", false, "1", nullptr},
    {"multiply_above_8", "ptMultiply", "9", u"Число вне диапазона 1..8.", false, "1", nullptr},
    {"shift_left_negative", "ptShiftLeft", "-1", u"Число вне диапазона 0..31.", false, "0", nullptr},
    {"align_2", "ptAlign", "2", u"", true, "2", [](const Fixture& f) { EXPECT_EQ(f.empty->Align, 2); }},
    {"reference_in_hexadecimal", "ptReference", "h8000000", u"", true, "h8000000",
     [](const Fixture& f) { EXPECT_EQ(f.empty->Reference, 0x8000000); }},
    {"reference_negative", "ptReference", "-1", u"", true, "hFFFFFFFF",
     [](const Fixture& f) { EXPECT_EQ(f.empty->Reference, -1); }},
    {"reference_nine_digits", "ptReference", "h123456789", u"Неверное шеснадцатиричное значение.", false,
     "h00", nullptr},
    {"table_by_name_in_another_case", "ptInputTable", "FONT", u"", true, "font",
     [](const Fixture& f) { EXPECT_EQ(f.empty->InputTable, f.font); }},
    {"table_cyrillic_is_not_folded", "ptOutputTable", "ШРИФТ", u"Строки \"ШРИФТ\" нет в списке.", false,
     "[Нет]", [](const Fixture& f) { EXPECT_EQ(f.empty->OutputTable, nullptr); }},
    {"table_cyrillic_exact", "ptOutputTable", "шрифт", u"", true, "шрифт",
     [](const Fixture& f) { EXPECT_EQ(f.empty->OutputTable, f.cyrillic); }},
    {"table_none", "ptInputTable", "[Нет]", u"", false, "[Нет]", nullptr},
    {"dictionary_of_another_group", "ptDictionary", "dict", u"", true, "Dict",
     [](const Fixture& f) { EXPECT_EQ(f.empty->Dictionary, f.dict); }},
    {"dictionary_own_group_refused", "ptDictionary", "Main", u"Строки \"Main\" нет в списке.", false, "[Нет]",
     nullptr},
    {"dictionary_plain_group_refused", "ptDictionary", "Plain", u"Строки \"Plain\" нет в списке.", false,
     "[Нет]", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, PointerTableEditTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.description); });

TEST(PropertyRows, ProjectRowsTakeCodingFlagsAndExistingFiles) {
  Fixture f;
  TempFolder dir;
  // The file has to exist on disk, because a path typed into a file row is checked before it is
  // stored.
  dir.Write("out.gba", "ROM");
  std::vector<PropertyRow> rows = f.Rows(ui::nodeProject);
  ReportCapture reports;
  EXPECT_TRUE(ApplyPropertyEdit(Row(rows, "mvCoding"), QStringLiteral("unicode"), *f.project).changed);
  EXPECT_EQ(f.project->Coding, codingUnicode);
  EXPECT_TRUE(ApplyPropertyEdit(Row(rows, "mvFlags"), QStringLiteral("h3"), *f.project).changed);
  EXPECT_EQ(f.project->Flags, 3u);
  EXPECT_EQ(Row(rows, "mvFlags").text, QStringLiteral("h03"));

  const QString out = QString::fromStdString(dir.File("out.gba"));
  EXPECT_TRUE(ApplyPropertyEdit(Row(rows, "mvOutputRom"), out, *f.project).changed);
  EXPECT_EQ(f.project->OutputRom, dir.File("out.gba"));
  EXPECT_TRUE(reports.reports().empty());

  const QString missing = QString::fromStdString(dir.File("missing.gba"));
  EXPECT_FALSE(ApplyPropertyEdit(Row(rows, "mvOutputRom"), missing, *f.project).changed);
  // The capture collects reports for the rest of the test, so this one is still counted when the
  // number is checked again at the end.
  ASSERT_EQ(reports.reports().size(), 1u);
  EXPECT_EQ(reports.reports()[0].text, u"Файл \"" + missing.toStdU16String() + u"\" не найден.");
  EXPECT_EQ(Row(rows, "mvOutputRom").text, out);

  // An empty path is put back silently; so is a stored path whose file is missing.
  EXPECT_FALSE(ApplyPropertyEdit(Row(rows, "mvOutputRom"), QString(), *f.project).changed);
  // Written straight to the model after the rows were built, so the text typed next equals the
  // stored path although no such file exists.
  f.project->InputRom = "/nowhere/game.gba";
  EXPECT_FALSE(
      ApplyPropertyEdit(Row(rows, "mvInputRom"), QStringLiteral("/nowhere/game.gba"), *f.project).changed);
  // Still the single report from the missing file above: neither of the last two edits added one.
  EXPECT_EQ(reports.reports().size(), 1u);
  EXPECT_EQ(Row(rows, "mvOutputRom").text, out);
}

TEST(PropertyRows, AFileChosenByTheEllipsisGoesIntoCellAndModel) {
  Fixture f;
  std::vector<PropertyRow> rows = f.Rows(ui::nodeProject);
  // The test creates no file at this path and it is stored all the same: a path set this way skips
  // the existence check that typed paths go through.
  ui::SetFileRow(Row(rows, "mvInputRom"), "/roms/new.gba");
  EXPECT_EQ(f.project->InputRom, "/roms/new.gba");
  EXPECT_EQ(Row(rows, "mvInputRom").text, QStringLiteral("/roms/new.gba"));
}

TEST(PropertyRows, PointerRowsWriteTablesAndFixedButNeverPositionOrReference) {
  Fixture f;
  std::vector<PropertyRow> rows = f.Rows(ui::nodePointer);
  EXPECT_TRUE(ApplyPropertyEdit(Row(rows, "pnInputTable"), QStringLiteral("kana"), *f.project).changed);
  EXPECT_EQ(f.pointer->InputTable, f.kana);
  EXPECT_TRUE(ApplyPropertyEdit(Row(rows, "pnFixed"), QStringLiteral("TRUE"), *f.project).changed);
  EXPECT_TRUE(f.pointer->Fixed);
  ReportCapture reports;
  EXPECT_FALSE(ApplyPropertyEdit(Row(rows, "pnPosition"), QStringLiteral("h10"), *f.project).changed);
  // This text is not even a number, yet no report follows. A read-only row drops the input without
  // judging it, unlike an editable row, which would complain.
  EXPECT_FALSE(ApplyPropertyEdit(Row(rows, "pnReference"), QStringLiteral("zz"), *f.project).changed);
  EXPECT_EQ(f.pointer->Position, 0x1234);
  EXPECT_EQ(Row(rows, "pnPosition").text, QStringLiteral("h1234"));
  EXPECT_EQ(Row(rows, "pnReference").text, QStringLiteral("h8000000"));
  EXPECT_TRUE(reports.reports().empty());
}

// One variable row of a pointer whose table keeps 6 bytes: Byte and SmallInt after the pointer,
// ShortInt, Word... before it.
struct VariableCase {
  const char* description;
  uint8_t type;
  const char* typed;
  std::u16string message;
  // All six bytes are compared, so a write that is too wide or at the wrong offset shows up next
  // to the tested variable.
  Bytes expectedBytes;  // the pointer's Variables afterwards
  QString cell;
};

class VariableRowTest : public ::testing::TestWithParam<VariableCase> {};

TEST_P(VariableRowTest, TypedValue) {
  const VariableCase& c = GetParam();
  Fixture f;
  // Six bytes with two kept for the part before the pointer put the split at offset 4.
  f.full->Interval = 6;
  f.full->Parameters.BeforeBytes = 2;
  // Its type is left at the default, which takes one byte, so the tested variable begins at offset
  // 1.
  TParameter* first = AddParameter(f.full->Parameters);
  first->Name = "First";
  TParameter* tested = AddParameter(f.full->Parameters);
  tested->Name = "Tested";
  tested->VarType = c.type;
  // Six different bytes, so the value read back tells which offset and width were used.
  f.pointer->Variables = B({0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
  std::vector<PropertyRow> rows = f.Rows(ui::nodePointer);
  ReportCapture reports;
  ApplyPropertyEdit(Row(rows, "Tested"), QString::fromUtf8(c.typed), *f.project);
  if (c.message.empty()) {
    EXPECT_TRUE(reports.reports().empty());
  } else {
    ASSERT_EQ(reports.reports().size(), 1u);
    EXPECT_EQ(reports.reports()[0].text, c.message);
  }
  EXPECT_EQ(f.pointer->Variables, c.expectedBytes);
  EXPECT_EQ(Row(rows, "Tested").text, c.cell);
  // 17 is 0x11, the first byte: editing the second variable must leave its neighbour alone.
  EXPECT_EQ(Row(rows, "First").text, QStringLiteral("17"));
}

// Values are stored little-endian from offset 1 and shown in decimal: h1234 into a Word writes 34
// 12 and reads 4660. After a refusal the cell shows the old bytes in the type's own width, 0x22 as
// 34 for a Byte and 0x3322 as 13090 for a Word. Negative numbers are stored in two's complement,
// so -2 as a ShortInt is FE and -32768 as a SmallInt is 00 80.
const VariableCase kVariableCases[] = {
    {"byte", varByte, "255", u"", B({0x11, 0xFF, 0x33, 0x44, 0x55, 0x66}), "255"},
    {"byte_above_255", varByte, "256", u"Число вне диапазона 0..255.",
     B({0x11, 0x22, 0x33, 0x44, 0x55, 0x66}), "34"},
    {"word_little_endian", varWord, "h1234", u"", B({0x11, 0x34, 0x12, 0x44, 0x55, 0x66}), "4660"},
    {"word_negative", varWord, "-1", u"Число вне диапазона 0..65535.",
     B({0x11, 0x22, 0x33, 0x44, 0x55, 0x66}), "13090"},
    {"shortint_negative", varShortInt, "-2", u"", B({0x11, 0xFE, 0x33, 0x44, 0x55, 0x66}), "-2"},
    {"shortint_128", varShortInt, "128", u"Число вне диапазона -128..127.",
     B({0x11, 0x22, 0x33, 0x44, 0x55, 0x66}), "34"},
    {"smallint_negative", varSmallInt, "-32768", u"", B({0x11, 0x00, 0x80, 0x44, 0x55, 0x66}), "-32768"},
    {"longint_fills_four_bytes", varLongInt, "-1", u"", B({0x11, 0xFF, 0xFF, 0xFF, 0xFF, 0x66}), "-1"},
};

INSTANTIATE_TEST_SUITE_P(Cases, VariableRowTest, ::testing::ValuesIn(kVariableCases),
                         [](const auto& info) { return std::string(info.param.description); });

TEST(PropertyRows, VariablesBeforeThePointerStartAtTheSplit) {
  Fixture f;
  f.full->Interval = 6;
  f.full->Parameters.BeforeBytes = 2;
  TParameter* after = AddParameter(f.full->Parameters);
  after->Name = "After";
  TParameter* before = AddParameter(f.full->Parameters);
  before->Name = "Before";
  before->Before = true;
  before->VarType = varWord;
  // Motorola is shown in the dialog only: the row reads little-endian.
  before->Options = 1;
  // After reads offset 0. Before starts at 6 - 2 = 4 and not behind After, so it takes 34 12,
  // which is 0x1234 or 4660; read the other way round it would be 13330.
  f.pointer->Variables = B({1, 2, 3, 4, 0x34, 0x12});
  std::vector<PropertyRow> rows = f.Rows(ui::nodePointer);
  EXPECT_EQ(Row(rows, "After").text, QStringLiteral("1"));
  EXPECT_EQ(Row(rows, "Before").text, QStringLiteral("4660"));
}

TEST(PropertyRows, AVariableBeyondThePointersBytesIsShownEmptyAndNeverWritten) {
  Fixture f;
  f.full->Interval = 4;
  TParameter* wide = AddParameter(f.full->Parameters);
  wide->Name = "Wide";
  wide->VarType = varLongInt;
  // The LongInt needs four bytes and the table's interval has room for them, but this pointer
  // holds only two. The pointer's own bytes decide, not the interval.
  f.pointer->Variables = B({1, 2});
  std::vector<PropertyRow> rows = f.Rows(ui::nodePointer);
  PropertyRow& row = Row(rows, "Wide");
  EXPECT_EQ(row.text, QString());
  EXPECT_FALSE(ui::RowEditable(row));
  ReportCapture reports;
  EXPECT_FALSE(ApplyPropertyEdit(row, QStringLiteral("7"), *f.project).changed);
  EXPECT_EQ(f.pointer->Variables, B({1, 2}));
  EXPECT_TRUE(reports.reports().empty());
}

TEST(PropertyRows, OddTextNeverWritesOutsideTheVariables) {
  Fixture f;
  f.full->Interval = 3;
  // Laid end to end the five types need 1 + 2 + 1 + 2 + 4 = 10 bytes, while the pointer holds
  // three. Only the first two variables fit; the others start at or beyond the end.
  for (uint8_t type : {varByte, varWord, varShortInt, varSmallInt, varLongInt}) {
    TParameter* p = AddParameter(f.full->Parameters);
    p->Name = "V" + std::to_string(type);
    p->VarType = type;
  }
  f.pointer->Variables = B({9, 9, 9});
  std::vector<PropertyRow> rows = f.Rows(ui::nodePointer);
  ReportCapture reports;
  // Bare prefixes, values too large for 32 bits, the lowest 32-bit number, leading blanks, other
  // hexadecimal prefixes, a thousand digits and a non-Latin letter. Which of them are accepted is
  // not pinned down here.
  const QString texts[] = {
      QStringLiteral("h"),          QStringLiteral("-"),     QStringLiteral("99999999999"),
      QStringLiteral("hFFFFFFFFF"), QStringLiteral("  -5"),  QStringLiteral("0x7FFFFFFF"),
      QString(1000, u'9'),          QStringLiteral("Ж"),     QStringLiteral("-2147483648"),
      QStringLiteral("$FF"),        QStringLiteral("h7FFF"), QStringLiteral("\t1")};
  // The loop covers the pointer's fixed rows as well as its variables.
  for (PropertyRow& row : rows)
    for (const QString& text : texts) ApplyPropertyEdit(row, text, *f.project);
  // Some texts may be valid for the first two variables, so the contents may change; the number of
  // bytes must not.
  EXPECT_EQ(f.pointer->Variables.size(), 3u);
}

TEST(PropertyRows, TheTargetIsAliveOnlyWhileItsProjectHoldsIt) {
  Fixture f;
  // The targets are made once and never updated, as a caller would hold them while the model
  // changes. The objects are then removed from the inside out, so each step ends one target while
  // its parents stay alive.
  const PropertyTarget pointer = f.Target(ui::nodePointer);
  const PropertyTarget table = f.Target(ui::nodePointerTable);
  const PropertyTarget group = f.Target(ui::nodeGroup);
  EXPECT_TRUE(ui::TargetAlive(f.projects, pointer));
  RemovePointer(*f.full, f.pointer);
  EXPECT_FALSE(ui::TargetAlive(f.projects, pointer));
  EXPECT_TRUE(ui::TargetAlive(f.projects, table));
  RemovePointerTable(*f.main, f.empty);
  EXPECT_FALSE(ui::TargetAlive(f.projects, table));
  EXPECT_TRUE(ui::TargetAlive(f.projects, group));
  const PropertyTarget project = f.Target(ui::nodeProject);
  RemoveProject(f.projects, f.project);
  // The group was never removed on its own; it goes with its project, so a target is alive only if
  // its project is still in the list.
  EXPECT_FALSE(ui::TargetAlive(f.projects, group));
  EXPECT_FALSE(ui::TargetAlive(f.projects, project));
}

}  // namespace
}  // namespace mv::test
