/*
 * Runs the commands that act on character tables, pointer tables, groups and block lists of the
 * current project. Apart from adding a table, a command finds its model objects through the
 * selected tree node, casting the node's data pointer by its kind, and returns without doing
 * anything when the selection does not fit. The model work is left to the table and extraction
 * functions. The code here then refills the changed branch, which happens without selection
 * events, and brings the string area and the actions up to date. Displayed strings are cleared
 * before an operation that destroys them and shown again afterwards.
 */
#include "ui/project_commands.h"

#include <QCoreApplication>

#include "rom/block_list.h"
#include "rom/extraction.h"
#include "tables/table_edit.h"
#include "tables/table_file.h"
#include "ui/project_tree.h"
#include "ui/qt_text.h"
#include "ui/string_area.h"
#include "ui/workspace_ui.h"

namespace mv::ui {

namespace {

// The context name is part of the key under which Qt looks up a translation, so changing it would
// leave these texts untranslated.
QString Tr(const char* text) {
  return QCoreApplication::translate("Workspace", text);
}

// Captions and patterns alternate between the bars, so a translation must keep the bars and their
// order.
std::u16string TableFilter() {
  return W(Tr("Таблицы (*.tbl)|*.tbl|Все файлы (*.*)|*.*"));
}
std::u16string TextFilter() {
  return W(Tr("Текстовый файл (*.txt)|*.txt|Все файл (*.*)|*.*"));
}

// The table node of a table, one of its lists or one of their entries.
QTreeWidgetItem* TableNodeOf(QTreeWidgetItem* node) {
  // The number of parent steps follows the tree's depth: a list folder lies one level below its
  // table, an entry two. A null node has the kind nodeNone and ends in the default case.
  switch (ProjectTree::KindOf(node)) {
    case nodeTable:
      return node;
    case nodeEndCodesFolder:
    case nodeBreakCodesFolder:
    case nodeCharactersFolder:
      return node->parent();
    case nodeTableEntry:
      return node->parent()->parent();
    default:
      return nullptr;
  }
}

// The node of the selected pointer table, or of the table of a selected pointer when allowed.
QTreeWidgetItem* PointerTableNodeOf(QTreeWidgetItem* node, bool fromPointer) {
  // Adding and importing pass false, so they need the table node itself; clearing passes true and
  // also works from one of the table's pointers.
  if (ProjectTree::KindOf(node) == nodePointerTable) return node;
  if (fromPointer && ProjectTree::KindOf(node) == nodePointer) return node->parent();
  return nullptr;
}

// The group node above any node inside a group.
QTreeWidgetItem* GroupNodeOf(QTreeWidgetItem* node) {
  while (node && ProjectTree::KindOf(node) != nodeGroup) node = node->parent();
  // Null when the climb passes the root without meeting a group.
  return node;
}

// A null table asks about the group alone. The group comparison comes first, so with a non-null
// group the current one is dereferenced only when it exists.
bool Shown(WorkspaceContext& ctx, const TGroup* group, const TPointerTable* table) {
  const TGroup* current = ctx.State().currentGroup;
  return current == group && (!table || current->CurrentPointerTable == table);
}

// The node itself survives the refill, since only its children are replaced, so callers may pass
// the node they found before the change.
void AfterTableChange(WorkspaceContext& ctx, QTreeWidgetItem* tableNode) {
  ctx.Tree().FillTableNode(tableNode);
  ctx.SetProjectSaved(false);
  ctx.Strings().ListBoxClick();
  ctx.UpdateActions();
}

// Adds or imports pointers into the selected pointer table and shows the result.
template <class Run>
void ExtractInto(WorkspaceContext& ctx, Run run) {
  QTreeWidgetItem* node = PointerTableNodeOf(ctx.Tree().currentItem(), false);
  TMorvaskProject* project = ctx.CurrentProject();
  if (!node || !project) return;
  auto* table = static_cast<TPointerTable*>(ProjectTree::DataOf(node));
  // A pointer table lies in a folder of its group, hence two steps up.
  auto* group = static_cast<TGroup*>(ProjectTree::DataOf(node->parent()->parent()));
  // Checked before run, which may open dialogs. When run returns false, the tree and the unsaved
  // mark stay as they were.
  if (!CheckExtractionPreconditions(*project, *group, *table, ctx.State().plugins)) return;
  if (!run(*project, *group, *table)) return;
  ctx.Tree().FillPointersNode(node);
  ctx.SetProjectSaved(false);
  if (Shown(ctx, group, table)) ctx.Strings().ShowPointerTable();
  ctx.UpdateActions();
}

}  // namespace

void AddTableCommand(WorkspaceContext& ctx) {
  TMorvaskProject* project = ctx.CurrentProject();
  if (!project) return;
  TTable* table = AddNewTable(*project);
  // Set before the fill, because the refill looks for the node of this object and selects it.
  ctx.State().currentItem = table;
  ProjectTree& tree = ctx.Tree();
  // A folder node carries the address of the model's list, so the list's address finds the folder.
  QTreeWidgetItem* folder = tree.ItemFor(&project->Tables);
  tree.FillTablesFolder(folder);
  folder->setExpanded(true);
  if (QTreeWidgetItem* selected = tree.currentItem()) selected->setExpanded(true);
  ctx.SetProjectSaved(false);
  // The refill selected the new node with events suppressed, so the selection logic has to be run
  // by hand.
  tree.TreeViewChange(tree.currentItem());
}

void LoadTableCommand(WorkspaceContext& ctx) {
  QTreeWidgetItem* node = TableNodeOf(ctx.Tree().currentItem());
  TMorvaskProject* project = ctx.CurrentProject();
  if (!node || !project) return;
  auto* table = static_cast<TTable*>(ProjectTree::DataOf(node));
  const std::optional<std::string> path = ctx.Ui().ChooseOpenFile(TableFilter(), project->Folder);
  // No path means that the dialog was cancelled; the table is still untouched here.
  if (!path) return;
  if (!LoadTableFromFile(*project, *table, *path)) {
    ctx.Ui().Inform(W(Tr("Не удалось загрузить файл \"%1\".").arg(QUtf8(*path))));
    return;
  }
  AfterTableChange(ctx, node);
}

void SaveTableCommand(WorkspaceContext& ctx) {
  QTreeWidgetItem* node = TableNodeOf(ctx.Tree().currentItem());
  TMorvaskProject* project = ctx.CurrentProject();
  if (!node || !project) return;
  auto* table = static_cast<TTable*>(ProjectTree::DataOf(node));
  // The parts are joined without a separator, so the folder must end in one: "C:/game/" and "main"
  // propose "C:/game/main.tbl".
  const std::optional<std::string> path =
      ctx.Ui().ChooseSaveFile(TableFilter(), project->Folder + table->Name + ".tbl", ".tbl");
  if (!path) return;
  std::string error;
  if (!WriteTableFile(*table, *path, project->Coding, &error))
    ctx.Ui().Inform(W(Tr("Не удалось сохранить файл \"%1\".").arg(QUtf8(*path)) + u'\n' + QUtf8(error)));
}

void AnsiFillCommand(WorkspaceContext& ctx) {
  QTreeWidgetItem* selected = ctx.Tree().currentItem();
  const NodeKind kind = ProjectTree::KindOf(selected);
  // For these two kinds TableNodeOf climbs to an ancestor, which is why its result is used without
  // a null check.
  if (kind != nodeCharactersFolder && kind != nodeTableEntry) return;
  QTreeWidgetItem* node = TableNodeOf(selected);
  FillAnsi(*static_cast<TTable*>(ProjectTree::DataOf(node)));
  AfterTableChange(ctx, node);
}

void AddPointersCommand(WorkspaceContext& ctx) {
  ExtractInto(ctx, [&ctx](TMorvaskProject& project, TGroup& group, TPointerTable& table) {
    // The address dialog is passed in as a callback, so that AddPointerBlock decides when to ask
    // and with which texts.
    return AddPointerBlock(
        project, group, table, ctx.State().plugins,
        [&ctx](const AddressDialogTexts& texts) { return ctx.Ui().AskAddressRange(texts); });
  });
}

void ImportPointersCommand(WorkspaceContext& ctx) {
  ExtractInto(ctx, [&ctx](TMorvaskProject& project, TGroup& group, TPointerTable& table) {
    return ImportPointers(project, group, table, ctx.State().plugins, ctx.Ui());
  });
}

void ClearPointersCommand(WorkspaceContext& ctx) {
  QTreeWidgetItem* node = PointerTableNodeOf(ctx.Tree().currentItem(), true);
  TMorvaskProject* project = ctx.CurrentProject();
  if (!node || !project) return;
  auto* table = static_cast<TPointerTable*>(ProjectTree::DataOf(node));
  auto* group = static_cast<TGroup*>(ProjectTree::DataOf(node->parent()->parent()));
  // Determined once, before anything changes, so that clearing and showing again stay paired.
  const bool shown = Shown(ctx, group, table);
  if (shown) ctx.Strings().ClearStrings();
  // The selected node may be a pointer that is about to go, so the remembered object and the
  // tree's selection both move to the table first.
  ctx.State().currentItem = table;
  ctx.Tree().SelectQuietly(node);
  ClearPointerTable(*project, *table);
  // The old pointer nodes still hold the addresses of cleared pointers. The refill merely compares
  // those addresses and never reads through them.
  ctx.Tree().FillPointersNode(node);
  ctx.SetProjectSaved(false);
  ctx.Tree().TreeViewChange(node);
  if (shown) ctx.Strings().ShowPointerTable();
  ctx.UpdateActions();
}

namespace {

// The group, and the pointer table when one is selected, that a text command works on; no group
// when the selected node is neither.
struct TextTarget {
  TMorvaskProject* project = nullptr;
  TGroup* group = nullptr;
  TPointerTable* table = nullptr;
};

TextTarget SelectedTextTarget(WorkspaceContext& ctx) {
  QTreeWidgetItem* node = ctx.Tree().currentItem();
  TMorvaskProject* project = ctx.CurrentProject();
  const NodeKind kind = ProjectTree::KindOf(node);
  // The target is empty without a project, so callers that have tested the group may use the
  // project as well.
  if (!project || (kind != nodeGroup && kind != nodePointerTable)) return {};
  TPointerTable* table =
      kind == nodePointerTable ? static_cast<TPointerTable*>(ProjectTree::DataOf(node)) : nullptr;
  // The group is two levels above a pointer table; a selected group is its own node.
  TGroup* group = static_cast<TGroup*>(ProjectTree::DataOf(table ? node->parent()->parent() : node));
  return {project, group, table};
}

}  // namespace

void ReloadTextCommand(WorkspaceContext& ctx) {
  const auto [project, group, table] = SelectedTextTarget(ctx);
  if (!group) return;
  // The strings are made anew: nothing may show the old ones meanwhile.
  const bool shown = Shown(ctx, group, table);
  if (shown) ctx.Strings().ClearStrings();
  // A null table stands for the whole group, here as in the test for what is shown.
  ReloadOriginalText(*project, *group, table, ctx.State().plugins);
  if (shown) ctx.Strings().ShowPointerTable();
  ctx.UpdateActions();
}

void ReturnTextCommand(WorkspaceContext& ctx) {
  const auto [project, group, table] = SelectedTextTarget(ctx);
  if (!group) return;
  ReturnOriginalText(*project, *group, table);
  if (Shown(ctx, group, table)) {
    ctx.Strings().ShowPointerTable();
    ctx.SetProjectSaved(false);
  }
  ctx.UpdateActions();
}

void LoadBlockListCommand(WorkspaceContext& ctx) {
  QTreeWidgetItem* groupNode = GroupNodeOf(ctx.Tree().currentItem());
  TMorvaskProject* project = ctx.CurrentProject();
  if (!groupNode || !project) return;
  auto* group = static_cast<TGroup*>(ProjectTree::DataOf(groupNode));
  const std::optional<std::string> path = ctx.Ui().ChooseOpenFile(TextFilter(), project->Folder);
  if (!path) return;
  std::vector<TTextBlock*> added;
  if (!LoadBlockListFile(*project, *group, *path, &added)) return;
  // The last block added becomes the current object, and the refill of the folder below selects
  // its node.
  if (!added.empty()) ctx.State().currentItem = added.back();
  QTreeWidgetItem* folder = ctx.Tree().ItemFor(&group->Blocks);
  ctx.Tree().FillTextBlocksFolder(folder);
  if (!added.empty()) folder->setExpanded(true);
  ctx.SetProjectSaved(false);
  // Runs the selection logic that the quiet refill left out, for whichever node is now selected.
  ctx.Tree().TreeViewChange(ctx.Tree().currentItem());
}

}  // namespace mv::ui
