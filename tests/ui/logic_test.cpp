// The workspace's plain logic, without a window: which actions are enabled, the shape and captions
// of the tree, the checks of in-place edits, the list lines and what typing a translation stores.
#include <gtest/gtest.h>

#include "tests/common/scripted_ui.h"
#include "ui/action_rules.h"
#include "ui/string_index.h"
#include "ui/tree_edit.h"
#include "ui/tree_shape.h"

namespace mv::test {
namespace {

using ui::ActionId;
using ui::ComputeActionStates;
using ui::Enabled;
using ui::SelectionFacts;

// A project with one table (two characters, an end code), one group with a block and a pointer
// table of two pointers.
struct Fixture {
  // Members are initialised in the order of declaration, and each of these is built from an
  // earlier one: projects, then project, then table and group, then list. Reordering them would
  // use a member before it is set.
  ProjectList projects;
  TMorvaskProject* project = AddProject(projects);
  TTable* table = AddTable(*project);
  TGroup* group = AddGroup(*project);
  TPointerTable* list = AddPointerTable(*group);
  TPointer* first;
  TPointer* second;
  Fixture() {
    // Starts as saved and named, the state in which saving is disabled, so a test has to clear a
    // mark to see it enabled.
    project->Named = project->Saved = true;
    project->FileName = "game.mvz";
    project->Folder = "/games/";
    table->Name = "font";
    AddChar(*table, "A", u"A");
    AddChar(*table, B({0x41, 0x42}), u"AB");
    AddEnd(*table, B({0xFF}));
    UpdateLengths(*table);
    group->Name = "Main";
    AddBlock(*group)->Start = 0x100;
    list->Name = u"List";
    list->PointerSize = 2;
    list->OutputTable = table;
    first = AddPointer(*list);
    first->StringOffset = 0x1234;
    // Set on the pointer as well as on the list: StoreTranslation measures the text with the
    // pointer's own table, as the Translation test shows by clearing it.
    first->OutputTable = table;
    AddString(*first)->Translation = u"A";
    // The second pointer gets two strings and the first one, so that indexes of strings and of
    // pointers differ.
    second = AddPointer(*list);
    AddString(*second);
    AddString(*second);
  }
  // Fills in only the selection and the project. Sibling flags, the current group and the presence
  // of the output ROM keep their defaults until a test sets them.
  SelectionFacts Facts(ui::NodeKind kind, void* data, void* parentData = nullptr) {
    SelectionFacts f;
    f.kind = kind;
    f.data = data;
    f.parentData = parentData;
    f.project = project;
    f.projects = &projects;
    return f;
  }
};

TEST(ActionRules, WithNoProjectOnlyTheAlwaysActionsAreEnabled) {
  ProjectList none;
  SelectionFacts f;
  f.projects = &none;
  const ui::ActionStates s = ComputeActionStates(f);
  std::vector<ActionId> enabled;
  // Walks the action numbers upwards, so the expected list below has to be in the order of the
  // ActionId values.
  for (size_t i = 0; i < ui::kActionCount; ++i)
    if (s[i]) enabled.push_back(static_cast<ActionId>(i));
  EXPECT_EQ(enabled, (std::vector<ActionId>{ActionId::FileNew, ActionId::FileOpen, ActionId::FileCloseAll,
                                            ActionId::FileExit, ActionId::OtherClear, ActionId::About,
                                            ActionId::Libraries}));
}

// Save is enabled when either mark is missing: unsaved but named, or saved but never named. Only
// with both marks set is it disabled.
TEST(ActionRules, SaveFollowsTheSavedAndNamedMarks) {
  Fixture fx;
  SelectionFacts f = fx.Facts(ui::nodeProject, fx.project);
  EXPECT_FALSE(Enabled(ComputeActionStates(f), ActionId::FileSave));
  EXPECT_FALSE(Enabled(ComputeActionStates(f), ActionId::FileSaveAll));
  fx.project->Saved = false;
  EXPECT_TRUE(Enabled(ComputeActionStates(f), ActionId::FileSave));
  EXPECT_TRUE(Enabled(ComputeActionStates(f), ActionId::FileSaveAll));
  fx.project->Saved = true;
  fx.project->Named = false;
  EXPECT_TRUE(Enabled(ComputeActionStates(f), ActionId::FileSave));
}

// GroupDoAll needs both the ROM file and a current group, so each is taken away in turn.
// RecalcInsertAll stays enabled without a current group.
TEST(ActionRules, InsertingTheCurrentGroupNeedsTheOutputRomFile) {
  Fixture fx;
  SelectionFacts f = fx.Facts(ui::nodeGroup, fx.group);
  f.currentGroup = fx.group;
  EXPECT_FALSE(Enabled(ComputeActionStates(f), ActionId::GroupDoAll));
  f.outputRomExists = true;
  EXPECT_TRUE(Enabled(ComputeActionStates(f), ActionId::GroupDoAll));
  f.currentGroup = nullptr;
  EXPECT_FALSE(Enabled(ComputeActionStates(f), ActionId::GroupDoAll));
  EXPECT_TRUE(Enabled(ComputeActionStates(f), ActionId::RecalcInsertAll));
}

// The second pointer is the last one, so only a previous sibling is set and ItemDown stays
// disabled. A PointerSize of 0 means text kept in place, with no pointers to rearrange; clearing
// the pointers is still allowed.
TEST(ActionRules, PointersOfInPlaceTextCannotBeMovedDeletedOrAddedTo) {
  Fixture fx;
  SelectionFacts f = fx.Facts(ui::nodePointer, fx.second, fx.list);
  f.hasPreviousSibling = true;
  ui::ActionStates s = ComputeActionStates(f);
  EXPECT_TRUE(Enabled(s, ActionId::ItemUp));
  EXPECT_FALSE(Enabled(s, ActionId::ItemDown));
  EXPECT_TRUE(Enabled(s, ActionId::ItemDelete));
  EXPECT_TRUE(Enabled(s, ActionId::PointersAdd));
  EXPECT_TRUE(Enabled(s, ActionId::PointersClear));
  fx.list->PointerSize = 0;
  // The facts hold the address of the list, not a copy, so the new size is seen without building
  // them again.
  s = ComputeActionStates(f);
  EXPECT_FALSE(Enabled(s, ActionId::ItemUp));
  EXPECT_FALSE(Enabled(s, ActionId::ItemDelete));
  EXPECT_FALSE(Enabled(s, ActionId::PointersAdd));
  EXPECT_FALSE(Enabled(s, ActionId::PointersImport));
  EXPECT_TRUE(Enabled(s, ActionId::PointersClear));
}

// The group is asked about while its only list has pointers; the empty list is added afterwards
// and asked about by itself.
TEST(ActionRules, ReloadAndReturnNeedPointers) {
  Fixture fx;
  EXPECT_TRUE(Enabled(ComputeActionStates(fx.Facts(ui::nodeGroup, fx.group)), ActionId::GroupReload));
  TPointerTable* empty = AddPointerTable(*fx.group);
  EXPECT_FALSE(Enabled(ComputeActionStates(fx.Facts(ui::nodePointerTable, empty)), ActionId::GroupReturn));
  EXPECT_FALSE(Enabled(ComputeActionStates(fx.Facts(ui::nodeTable, fx.table)), ActionId::GroupReload));
  EXPECT_TRUE(Enabled(ComputeActionStates(fx.Facts(ui::nodeTable, fx.table)), ActionId::TablesLoad));
  EXPECT_FALSE(Enabled(ComputeActionStates(fx.Facts(ui::nodeTable, fx.table)), ActionId::TablesAnsiFill));
}

// The project's children are the tables folder and then the groups folder. Each table has three
// folders in a fixed order: end codes, line break codes, characters. The order matters because the
// checks reach nodes by index.
TEST(TreeShape, ProjectBranchHasItsKindsCaptionsAndOrder) {
  Fixture fx;
  const ui::ShapeNode root = ui::ProjectShape(*fx.project);
  EXPECT_EQ(root.caption, QStringLiteral("/games/game.mvz"));
  ASSERT_EQ(root.children.size(), 2u);
  const ui::ShapeNode& tables = root.children[0];
  EXPECT_EQ(tables.kind, ui::nodeTablesFolder);
  EXPECT_EQ(tables.caption, QStringLiteral("Таблицы"));
  const ui::ShapeNode& table = tables.children.at(0);
  EXPECT_EQ(table.caption, QStringLiteral("font"));
  ASSERT_EQ(table.children.size(), 3u);
  EXPECT_EQ(table.children[0].kind, ui::nodeEndCodesFolder);
  EXPECT_EQ(table.children[0].children.at(0).caption, QStringLiteral("FF"));
  EXPECT_EQ(table.children[1].caption, QStringLiteral("Коды разрыва строки"));
  EXPECT_EQ(table.children[2].children.at(1).caption, QStringLiteral("4142=AB"));
  const ui::ShapeNode& group = root.children[1].children.at(0);
  EXPECT_EQ(group.kind, ui::nodeGroup);
  EXPECT_EQ(group.children[0].caption, QStringLiteral("Блоки для текста"));
  // The second address is inclusive, Start + Length - 1, so the same address twice means a block
  // of one byte. Both are padded to seven hexadecimal digits.
  EXPECT_EQ(group.children[0].children.at(0).caption, QStringLiteral("0000100-0000100"));
  const ui::ShapeNode& pointers = group.children[1];
  EXPECT_EQ(pointers.caption, QStringLiteral("Пойнтеры"));
  EXPECT_EQ(pointers.children.at(0).children.at(0).caption, QStringLiteral("0001234"));
  // A node carries the address of its model object, which is how a selected node leads back to the
  // pointer it shows.
  EXPECT_EQ(pointers.children.at(0).children.at(0).data, fx.first);

  // The shape is a snapshot: root keeps its old caption, and the star shows only in a shape built
  // after the change.
  fx.project->Saved = false;
  EXPECT_EQ(ui::ProjectShape(*fx.project).caption, QStringLiteral("* /games/game.mvz"));
  EXPECT_EQ(ui::IconOf(ui::nodeTextBlock), ui::IconOf(ui::nodeTableEntry));
}

// One edit and its outcome. The caption is what the node must show afterwards: the normalised new
// text if the edit is accepted, the old caption if it is refused. The name also selects the object
// for table entries.
struct EditCase {
  const char* name;
  ui::NodeKind kind;
  const char16_t* text;
  bool changed;
  const char16_t* caption;
  const char16_t* report;  // text of the one report expected, or nullptr
};

class CaptionEditTest : public ::testing::TestWithParam<EditCase> {};

// Each row gets its own fixture, so an accepted edit can't affect the next one. The switch finds
// the object and its container by kind, then the result and the reports are compared.
TEST_P(CaptionEditTest, ChecksAndAppliesTheText) {
  const EditCase& c = GetParam();
  Fixture fx;
  // These two names are taken so that the duplicate rows have something to collide with.
  AddGroup(*fx.project)->Name = "Other";
  AddPointerTable(*fx.group)->Name = u"Second";
  void* data = nullptr;
  void* parent = nullptr;
  ui::NodeKind parentKind = ui::nodeNone;
  switch (c.kind) {
    case ui::nodeTextBlock:
      data = fx.group->Blocks.First();
      parent = &fx.group->Blocks;
      break;
    case ui::nodeGroup:
      data = fx.group;
      parent = &fx.project->Groups;
      break;
    case ui::nodeTable:
      data = fx.table;
      parent = &fx.project->Tables;
      break;
    case ui::nodePointerTable:
      data = fx.list;
      parent = &fx.group->PointerTables;
      break;
    // Here the parent is the pointer table itself, while the other kinds pass the address of the
    // container that holds the object.
    case ui::nodePointer:
      data = fx.first;
      parent = fx.list;
      break;
    case ui::nodeTableEntry:
      data = fx.table->Ends.First();
      parent = &fx.table->Ends;
      parentKind = ui::nodeEndCodesFolder;
      break;
    default:
      break;
  }
  // End codes and characters share one node kind, so the row's name decides: rfind from position 0
  // is a prefix test for "char". A character row named otherwise would be run on the end code FF.
  if (c.kind == ui::nodeTableEntry && std::string(c.name).rfind("char", 0) == 0) {
    data = fx.table->Chars.First();
    parent = &fx.table->Chars;
    parentKind = ui::nodeCharactersFolder;
  }
  // Has to exist before the edit, so that it is in place when a report is made.
  ReportCapture reports;
  const ui::CaptionEdit edit =
      ui::ApplyCaptionEdit(*fx.project, c.kind, data, parentKind, parent, QString::fromUtf16(c.text));
  EXPECT_EQ(edit.changed, c.changed);
  EXPECT_EQ(edit.caption, QString::fromUtf16(c.caption));
  // A refusal need not be reported: a colon or an empty text in a group name just restores the old
  // caption. Such rows have changed false and no report.
  if (c.report) {
    ASSERT_EQ(reports.reports().size(), 1u);
    EXPECT_EQ(reports.reports()[0].text, c.report);
  } else {
    EXPECT_TRUE(reports.reports().empty());
  }
}

// Reversed block ends are swapped and an empty first end counts as 0, but eight digits are too
// many. A colon is refused for groups and tables yet allowed for lists. "FFF" fails because codes
// are whole bytes of two digits. In "41 = A" the space before the equals sign is dropped, while
// the one after it belongs to the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionEditTest,
    ::testing::Values(
        EditCase{"block_reversed", ui::nodeTextBlock, u"100-20", true, u"0000020-0000100", nullptr},
        EditCase{"block_eight_digits", ui::nodeTextBlock, u"12345678-FF", false, u"0000100-0000100",
                 u"Неверный ввод. Шаблон \"[HexCode]-[HexCode]\"."},
        EditCase{"block_empty_first", ui::nodeTextBlock, u"-FF", true, u"0000000-00000FF", nullptr},
        EditCase{"block_bad_digit", ui::nodeTextBlock, u"10-2G", false, u"0000100-0000100",
                 u"\"2G\" - неверное шеснадцатиричное значение."},
        EditCase{"group_colon", ui::nodeGroup, u"a:b", false, u"Main", nullptr},
        EditCase{"group_empty", ui::nodeGroup, u"", false, u"Main", nullptr},
        EditCase{"group_duplicate", ui::nodeGroup, u"Other", false, u"Main",
                 u"Группа с таким именем уже существует."},
        EditCase{"group_cyrillic", ui::nodeGroup, u"Меню", true, u"Меню", nullptr},
        EditCase{"table_colon", ui::nodeTable, u"x:y", false, u"font", nullptr},
        EditCase{"list_colon", ui::nodePointerTable, u"a:b", true, u"a:b", nullptr},
        EditCase{"list_duplicate", ui::nodePointerTable, u"Second", false, u"List",
                 u"Список с таким именем уже существует."},
        EditCase{"pointer_hex", ui::nodePointer, u"abc", true, u"0000ABC", nullptr},
        EditCase{"pointer_bad", ui::nodePointer, u"xyz", false, u"0001234",
                 u"Неверное шеснадцатиричное значение."},
        EditCase{"end_three_digits", ui::nodeTableEntry, u"FFF", false, u"FF",
                 u"Неверное шеснадцатиричное значение."},
        EditCase{"end_two_bytes", ui::nodeTableEntry, u"ff00", true, u"FF00", nullptr},
        EditCase{"char_spaced", ui::nodeTableEntry, u"41 = A", true, u"41= A", nullptr},
        EditCase{"char_no_equals", ui::nodeTableEntry, u"41", false, u"41=A", u"Неверная строка таблицы."}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// Both ends belong to the block: after the swap, 0x100 - 0x20 + 1 = 0xE1.
TEST(CaptionEdit, TextBlockRangeIsStoredAsStartAndLength) {
  Fixture fx;
  TTextBlock* block = fx.group->Blocks.First();
  ui::ApplyCaptionEdit(*fx.project, ui::nodeTextBlock, block, ui::nodeTextBlocksFolder, &fx.group->Blocks,
                       QStringLiteral("100-20"));
  EXPECT_EQ(block->Start, 0x20);
  EXPECT_EQ(block->Length, 0xE1);
}

// The number is padded but never cut, so 1000000 keeps seven digits. CR and LF become one space
// each, which keeps the entry on one line.
TEST(StringList, LinesArePaddedToSixDigitsAndCutAt256Characters) {
  EXPECT_EQ(ui::StringListLine(1, u"Hello"), QStringLiteral("000001 Hello"));
  EXPECT_EQ(ui::StringListLine(1000000, u"x"), QStringLiteral("1000000 x"));
  EXPECT_EQ(ui::StringListLine(2, u"a\r\nb"), QStringLiteral("000002 a  b"));
  // Six digits and a space come before the cut text: 7 + 256 = 263, not 307.
  EXPECT_EQ(ui::StringListLine(3, Wide(300, u'z')).size(), 7 + 256);
}

// The index is flat: 0 is the string of the first pointer, 1 and 2 are those of the second, so the
// second pointer's first string is 1.
TEST(StringList, StringsOfAPointerTableFollowThePointers) {
  Fixture fx;
  const std::vector<ui::StringEntry> entries = ui::IndexStrings(*fx.list);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].pointer, fx.second);
  EXPECT_EQ(ui::FirstStringOf(*fx.list, fx.second), 1);
}

// Variables takes Interval bytes, here four: the word at 0 and 1, the plain byte at 2, and the
// Before byte at 4 - BeforeBytes = 3. Options 2 marks a variable that holds the string size.
TEST(Translation, TypingStoresTheEncodedLengthInEveryStringSizeVariable) {
  Fixture fx;
  fx.list->Interval = 4;
  fx.list->Parameters.BeforeBytes = 1;
  TParameter* word = AddParameter(fx.list->Parameters);
  word->VarType = varWord;
  word->Options = 2;
  TParameter* plain = AddParameter(fx.list->Parameters);
  plain->VarType = varByte;
  TParameter* before = AddParameter(fx.list->Parameters);
  before->Before = true;
  before->VarType = varByte;
  before->Options = 2;
  // The 0xEE bytes are filler that must be overwritten; 0x77 belongs to the plain variable and
  // must survive.
  fx.first->Variables = B({0xEE, 0xEE, 0x77, 0xEE});
  TString& s = *fx.first->Strings->First();
  const ui::TranslationUpdate u = ui::StoreTranslation(*fx.project, *fx.list, *fx.first, s, u"ABABA/FF");
  EXPECT_EQ(s.Translation, u"ABABA/FF");
  ASSERT_TRUE(u.encodedSize.has_value());
  EXPECT_EQ(*u.encodedSize, 6);  // 41 42, 41 42, 41, FF
  // The size 6 is written low byte first into the word, and again into the Before byte.
  EXPECT_EQ(fx.first->Variables, B({0x06, 0x00, 0x77, 0x06}));
  EXPECT_TRUE(u.sizeVariableChanged);
  // The same text gives the same bytes, so the second call reports no change.
  EXPECT_FALSE(ui::StoreTranslation(*fx.project, *fx.list, *fx.first, s, u"ABABA/FF").sizeVariableChanged);

  // Without the pointer's output table there is no length to give, even though the list still has
  // one, but the text is stored all the same.
  fx.first->OutputTable = nullptr;
  EXPECT_FALSE(ui::StoreTranslation(*fx.project, *fx.list, *fx.first, s, u"A").encodedSize.has_value());
  EXPECT_EQ(s.Translation, u"A");
}

}  // namespace
}  // namespace mv::test
