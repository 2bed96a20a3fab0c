/*
 * Runs the commands for a dictionary group: editing its parameters, finding its words and copying
 * those words into a table. Each command looks up the project and group anew from the context and
 * returns without a change when either is missing. The work itself is done on the records by the
 * dictionary functions. After a change the command marks the project unsaved, redraws the view
 * concerned and updates the actions.
 */
#include "ui/dictionary_commands.h"

#include <tuple>

#include "dictionary/dictionary_generator.h"
#include "dictionary/dictionary_params.h"
#include "dictionary/dictionary_table.h"
#include "ui/project_tree.h"
#include "ui/string_area.h"
#include "ui/workspace_ui.h"

namespace mv::ui {

namespace {

// Copies six fields by value, so a tuple taken before an edit still holds the old values
// afterwards. A parameter left out here could change without the project being marked unsaved.
auto Parameters(const TGroup& g) {
  return std::make_tuple(g.DictTable, g.MaxWordSize, g.DictCodeSize, g.DictMotorola, g.DictPrefix,
                         g.DictFirstCode);
}

TGroup* SelectedDictionaryGroup(WorkspaceContext& ctx) {
  TGroup* group = SelectedGroup(ctx);
  return group && group->IsDictionary ? group : nullptr;
}

}  // namespace

TGroup* SelectedGroup(WorkspaceContext& ctx) {
  if (!ctx.CurrentProject()) return nullptr;
  // The walk starts at the selected node itself, so a selected group is found at once and a node
  // two levels below it on the third step.
  for (QTreeWidgetItem* node = ctx.Tree().currentItem(); node; node = node->parent())
    if (ProjectTree::KindOf(node) == nodeGroup) return static_cast<TGroup*>(ProjectTree::DataOf(node));
  return nullptr;
}

void DictionaryParametersCommand(WorkspaceContext& ctx) {
  TMorvaskProject* project = ctx.CurrentProject();
  TGroup* group = SelectedDictionaryGroup(ctx);
  if (!project || !group) return;
  DictionaryParameters fields = DictionaryParametersOf(*group);
  if (!ctx.Ui().EditDictionaryParameters(*project, fields)) return;
  const auto before = Parameters(*group);
  if (!ApplyDictionaryParameters(*group, fields)) return;
  if (before != Parameters(*group)) ctx.SetProjectSaved(false);
  ctx.UpdateActions();
}

void GenerateDictionaryCommand(WorkspaceContext& ctx) {
  TMorvaskProject* project = ctx.CurrentProject();
  TGroup* group = SelectedDictionaryGroup(ctx);
  if (!project || !group) return;
  const int32_t slotCount = CountDictionarySlots(*group);
  if (slotCount == 0) return;
  WorkspaceUserInterface& ui = ctx.Ui();
  ui.BeginWordSearch(slotCount);
  const std::optional<std::vector<TWord>> words = GenerateDictionary(*project, *group, &ui);
  // Closed before the result is looked at, so the display also goes away when the search yields
  // nothing, and before ConfirmWords asks its question.
  ui.EndWordSearch();
  // An empty optional ends the command here, while an empty word list still counts as a result and
  // goes to ConfirmWords.
  if (!words) return;
  if (ui.ConfirmWords(*words)) {
    AssignDictionaryWords(*project, *group, *words);
    ctx.SetProjectSaved(false);
    // The strings of the group changed: a view of them is shown anew.
    if (ctx.State().currentGroup == group) ctx.Strings().ShowPointerTable();
  }
  ctx.UpdateActions();
}

void DictionaryToTableCommand(WorkspaceContext& ctx) {
  TMorvaskProject* project = ctx.CurrentProject();
  TGroup* group = SelectedDictionaryGroup(ctx);
  if (!project || !group || !group->DictTable) return;
  TTable* table = DictionaryToTable(*project, *group);
  if (!table) return;
  ctx.SetProjectSaved(false);
  ctx.State().currentItem = table;
  ProjectTree& tree = ctx.Tree();
  if (QTreeWidgetItem* root = tree.RootFor(project)) {
    for (int i = 0; i < root->childCount(); ++i)
      if (ProjectTree::KindOf(root->child(i)) == nodeTablesFolder) tree.FillTablesFolder(root->child(i));
  }
  // The rebuild selected the table's node quietly: make it the selection the actions follow.
  if (QTreeWidgetItem* node = tree.ItemFor(table)) tree.SelectNode(node);
  ctx.UpdateActions();
}

}  // namespace mv::ui
