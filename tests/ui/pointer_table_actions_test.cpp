// When the two actions on a pointer table's own settings are enabled, and where they appear.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "ui/action_rules.h"
#include "ui/action_set.h"

namespace mv::test {
namespace {

using ui::ActionId;

// One row of the rules: what is selected and which of the two actions must then be on. The
// description also becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct RuleCase {
  const char* description;
  ui::NodeKind kind;
  bool withTable;    // the project has a table
  bool withProject;  // a project is selected
  bool changeTables;
  bool changeVariables;
};

class PointerTableActionRules : public ::testing::TestWithParam<RuleCase> {};

// The rules are computed from plain facts, so the test builds a small project and no window.
TEST_P(PointerTableActionRules, Enabled) {
  const RuleCase& c = GetParam();
  ProjectList projects;
  TMorvaskProject* project = AddProject(projects);
  if (c.withTable) AddTable(*project);
  TGroup* group = AddGroup(*project);
  TPointerTable* list = AddPointerTable(*group);
  TPointer* pointer = AddPointer(*list);
  ui::SelectionFacts f;
  f.kind = c.kind;
  // The data pointer is untyped and must fit the node kind, since the kind alone tells what it
  // points to. The casts to void* give the branches a common type.
  f.data = c.kind == ui::nodePointer ? static_cast<void*>(pointer)
           : c.kind == ui::nodeGroup ? static_cast<void*>(group)
                                     : static_cast<void*>(list);
  // Only a pointer node gets its list as the parent.
  f.parentData = c.kind == ui::nodePointer ? list : nullptr;
  // The project stays in the list of projects even when none is selected, so the "no_project" row
  // tests the selection alone.
  f.project = c.withProject ? project : nullptr;
  f.projects = &projects;
  const ui::ActionStates states = ui::ComputeActionStates(f);
  EXPECT_EQ(ui::Enabled(states, ActionId::PointersChangeTables), c.changeTables);
  EXPECT_EQ(ui::Enabled(states, ActionId::PointersChangeVariables), c.changeVariables);
}

// The third row parts the two actions: without a table in the project there are no tables to
// return, but variables can still be changed.
const RuleCase kRuleCases[] = {
    {"pointer_table", ui::nodePointerTable, true, true, true, true},
    {"pointer", ui::nodePointer, true, true, true, true},
    {"project_without_tables", ui::nodePointerTable, false, true, false, true},
    {"group", ui::nodeGroup, true, true, false, false},
    {"no_project", ui::nodePointerTable, true, false, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, PointerTableActionRules, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.description); });

TEST(PointerTableActions, CaptionsShortcutsAndThePointerTablesPopup) {
  ui::ActionSet actions(nullptr);
  EXPECT_EQ(actions[ActionId::PointersChangeTables]->text(), QStringLiteral("Вернуть таблицы списка"));
  EXPECT_EQ(actions[ActionId::PointersChangeTables]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+W")));
  EXPECT_EQ(actions[ActionId::PointersChangeVariables]->text(), QStringLiteral("Переменные..."));
  EXPECT_EQ(actions[ActionId::PointersChangeVariables]->statusTip(), QStringLiteral("Переменные списка"));
  EXPECT_EQ(actions[ActionId::PointersChangeVariables]->shortcut(),
            QKeySequence(QStringLiteral("Ctrl+Alt+V")));
  QStringList entries;
  // Separators become "-", so a single comparison covers the entries, their order and their
  // grouping.
  for (QAction* a : actions.PopupFor(ui::nodePointerTable)->actions())
    entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(
      entries.join(u'|'),
      QStringLiteral("Добавить блок пойнтеров...|Импорт пойнтеров из файла...|Очистить|-|"
                     "Перезагрузить оригинальный текст|Вернуть оригинальный текст|Вернуть таблицы списка|-|"
                     "Переменные...|-|Передвинуть вверх|Передвинуть вниз|Удалить элемент"));
}

}  // namespace
}  // namespace mv::test
