/*
 * Adds, moves and deletes what the tree's selected node stands for, keeping the model, the tree
 * and the string area in step. A command returns early when it has nothing to act on; otherwise it
 * changes the list that owns the object, adjusts the nodes and finishes with UpdateActions. Nodes
 * carry raw pointers to model objects and State().currentItem is another such pointer, so a
 * deletion turns both away before the object is removed. Which views are refreshed afterwards
 * depends on the kind of node.
 */
#include "ui/tree_commands.h"

#include <QCoreApplication>

#include "ui/project_tree.h"
#include "ui/qt_text.h"
#include "ui/string_area.h"
#include "ui/tree_shape.h"
#include "ui/workspace_ui.h"

namespace mv::ui {

namespace {

QString Tr(const char* text) {
  return QCoreApplication::translate("ProjectTree", text);
}

// The cast is unchecked: T has to be the type that belongs to the node's kind. A folder node
// carries the list itself, so there T is an OwnedList and not the list's owner.
template <class T>
T* As(QTreeWidgetItem* item) {
  return static_cast<T*>(ProjectTree::DataOf(item));
}

// Where the selection goes when the item is deleted: the parent for an only child, the previous
// sibling for the last one, else the next sibling.
QTreeWidgetItem* SelectionAfterDelete(QTreeWidgetItem* item) {
  // The item needs a parent, which DeleteItemCommand checks first. Of three siblings, deleting
  // index 2 selects index 1, and deleting index 0 selects the one now at index 1.
  QTreeWidgetItem* parent = item->parent();
  const int index = parent->indexOfChild(item);
  // Has to precede the next test: an only child has index 0, which is also childCount() - 1, and
  // child(-1) would give null instead of the parent.
  if (parent->childCount() == 1) return parent;
  if (index == parent->childCount() - 1) return parent->child(index - 1);
  return parent->child(index + 1);
}

// Moves the selection away, removes the node and runs the selection logic for the new node.
void DropNode(WorkspaceContext& ctx, QTreeWidgetItem* item, QTreeWidgetItem* next) {
  ProjectTree& tree = ctx.Tree();
  // The selection moves before the delete, otherwise Qt would pick a new current item by itself.
  // The model object still exists here; callers remove it next and then call TreeViewChange.
  tree.SelectQuietly(next);
  ctx.State().currentItem = ProjectTree::DataOf(next);
  delete item;
}

// Moving down is done by moving the next neighbour up: in A B C, moving B down takes C at index 1
// + 1 and moves it up, giving A C B. The item must have a neighbour on the chosen side.
template <class T>
void Swap(OwnedList<T>& list, T* item, int delta) {
  if (delta < 0)
    list.MoveUp(item);
  else
    list.MoveUp(list.At(list.IndexOf(item) + 1));
}

// A pointer table's node lies in the pointers folder, and that folder lies in the group's node,
// hence two steps up.
TGroup* GroupOfPointerTableNode(QTreeWidgetItem* node) {
  return As<TGroup>(node->parent()->parent());
}

}  // namespace

void AddGroupCommand(WorkspaceContext& ctx) {
  TMorvaskProject* project = ctx.CurrentProject();
  if (!project) return;
  // The name is chosen while the new group is not yet in the project's list.
  const Bytes name = NewGroupName(*project);
  TGroup* group = AddGroup(*project);
  group->Name = name;
  group->Library.clear();
  // Set ahead of the refill below, which leaves the new group's node selected.
  ctx.State().currentItem = group;
  ctx.SetProjectSaved(false);
  ctx.Strings().ClearGroupTabs();
  ProjectTree& tree = ctx.Tree();
  tree.FillGroupsFolder(tree.ItemFor(&project->Groups), true);
  // The new group's node was selected by the fill: its properties are shown.
  tree.TreeViewChange(tree.currentItem());
  if (QTreeWidgetItem* selected = tree.currentItem()) selected->setExpanded(true);
  ctx.Strings().GroupsTabControlChange();
  ctx.UpdateActions();
}

void AddItemCommand(WorkspaceContext& ctx) {
  ProjectTree& tree = ctx.Tree();
  QTreeWidgetItem* node = tree.currentItem();
  TMorvaskProject* project = ctx.CurrentProject();
  if (!node || !project) return;
  NodeKind kind = ProjectTree::KindOf(node);
  // With a block, a pointer table or a table entry selected, the new item goes into the folder
  // that holds it, so the selection acts as if it were the folder.
  if (kind == nodeTextBlock || kind == nodePointerTable || kind == nodeTableEntry) node = node->parent();
  // The cases below take the owner from the folder's parent, so a node without one cannot be used.
  if (!node || !node->parent()) return;
  kind = ProjectTree::KindOf(node);
  switch (kind) {
    case nodeTextBlocksFolder: {
      TTextBlock* block = AddBlock(*As<TGroup>(node->parent()));
      ctx.State().currentItem = block;
      tree.FillTextBlocksFolder(node);
      node->setExpanded(true);
      ctx.SetProjectSaved(false);
      tree.TreeViewChange(tree.currentItem());
      break;
    }
    case nodePointersFolder: {
      TGroup& group = *As<TGroup>(node->parent());
      const Wide name = NewPointerTableName(group);
      // Has to be read before AddPointerTable, after which Last() would be the new table itself.
      // It is null for a group without tables, and the new table then keeps its own defaults.
      const TPointerTable* last = group.PointerTables.Last();
      TPointerTable* table = AddPointerTable(group);
      if (last) {
        // The new table takes over the previous one's settings; its name is set separately and the
        // pointers are not copied.
        table->InputTable = last->InputTable;
        table->OutputTable = last->OutputTable;
        table->Dictionary = last->Dictionary;
        table->PointerSize = last->PointerSize;
        table->Reference = last->Reference;
        table->Interval = last->Interval;
        table->ShiftLeft = last->ShiftLeft;
        table->Multiply = last->Multiply;
        table->Align = last->Align;
        table->StringLength = last->StringLength;
        table->Motorola = last->Motorola;
        table->Signed = last->Signed;
        table->PunType = last->PunType;
        table->AutoStart = last->AutoStart;
        table->SeekSame = last->SeekSame;
        table->PtrToPtr = last->PtrToPtr;
      }
      table->Name = name;
      ctx.State().currentItem = table;
      tree.FillPointerTablesFolder(node);
      node->setExpanded(true);
      ctx.SetProjectSaved(false);
      ctx.Strings().GroupsTabControlChange();
      tree.TreeViewChange(tree.currentItem());
      break;
    }
    case nodeEndCodesFolder:
    case nodeBreakCodesFolder:
    case nodeCharactersFolder: {
      TTable& table = *As<TTable>(node->parent());
      auto& list = *As<OwnedList<TTableItem>>(node);
      // The starting code is one byte made from the number of entries: the fourth entry gets 03,
      // and with 258 entries present the next gets 02.
      const Bytes code(1, static_cast<char>(list.Count() % 256));
      TTableItem* item = kind == nodeEndCodesFolder     ? AddEnd(table, code)
                         : kind == nodeBreakCodesFolder ? AddBreak(table, code)
                                                        : AddChar(table, code, {});
      // Runs once the list holds the new code and before ListBoxClick refreshes the string.
      // Deleting an entry keeps the same order.
      UpdateLengths(table);
      ctx.State().currentItem = item;
      tree.FillTableNode(node->parent());
      ctx.SetProjectSaved(false);
      tree.TreeViewChange(tree.currentItem());
      ctx.Strings().ListBoxClick();
      break;
    }
    default:
      return;
  }
  ctx.UpdateActions();
}

void MoveItemCommand(WorkspaceContext& ctx, int delta) {
  ProjectTree& tree = ctx.Tree();
  QTreeWidgetItem* item = tree.currentItem();
  if (!item) return;
  void* data = ProjectTree::DataOf(item);
  // A folder's data is its list, so for blocks, pointer tables and entries this is the very list
  // to reorder. A pointer's parent is its table, whose Pointers list is reordered instead.
  void* parentData = ProjectTree::DataOf(item->parent());
  const NodeKind kind = ProjectTree::KindOf(item);
  TMorvaskProject* project = ctx.CurrentProject();
  switch (kind) {
    case nodeProject:
      Swap(ctx.State().projects, static_cast<TMorvaskProject*>(data), delta);
      break;
    case nodeGroup:
      Swap(project->Groups, static_cast<TGroup*>(data), delta);
      break;
    case nodeTable:
      Swap(project->Tables, static_cast<TTable*>(data), delta);
      break;
    case nodeTextBlock:
      Swap(*static_cast<OwnedList<TTextBlock>*>(parentData), static_cast<TTextBlock*>(data), delta);
      break;
    case nodePointerTable:
      Swap(*static_cast<OwnedList<TPointerTable>*>(parentData), static_cast<TPointerTable*>(data), delta);
      break;
    case nodePointer:
      Swap(static_cast<TPointerTable*>(parentData)->Pointers, static_cast<TPointer*>(data), delta);
      break;
    case nodeTableEntry:
      Swap(*static_cast<OwnedList<TTableItem>*>(parentData), static_cast<TTableItem*>(data), delta);
      break;
    default:
      return;
  }
  // The model has been reordered by now, and the tree follows with the same delta, so that node
  // positions keep matching list positions. Kinds that cannot move have already returned.
  tree.SwapWithSibling(item, delta);
  // A moved project falls to the default: the order of projects belongs to State().projects and
  // not to a project, so nothing becomes unsaved.
  switch (kind) {
    case nodeGroup:
      ctx.SetProjectSaved(false);
      ctx.Strings().FillGroupTabs(project);
      ctx.Strings().GroupsTabControlChange();
      break;
    case nodeTable:
    case nodeTextBlock:
    case nodeTableEntry:
      ctx.SetProjectSaved(false);
      break;
    case nodePointerTable:
      ctx.SetProjectSaved(false);
      ctx.Strings().GroupsTabControlChange();
      break;
    case nodePointer: {
      ctx.SetProjectSaved(false);
      // The strings are shown again only if the pointer's table is the current one of the current
      // group; otherwise the move does not touch what is displayed.
      TGroup* group = GroupOfPointerTableNode(item->parent());
      if (group->CurrentPointerTable == parentData && group == ctx.State().currentGroup)
        ctx.Strings().ShowPointerTable();
      break;
    }
    default:
      break;
  }
  ctx.UpdateActions();
}

QString TableUsage(const TMorvaskProject& project, const TTable* table) {
  for (const TGroup& group : project.Groups)
    for (const TPointerTable& list : group.PointerTables) {
      // For a match on the list the place reads "Group->List"; for a match on a pointer its offset
      // follows in eight digits, so 1A2B0 gives "Group->List->0001A2B0".
      const QString where = QUtf8(group.Name) + QStringLiteral("->") + Q(list.Name);
      if (list.InputTable == table || list.OutputTable == table)
        return Tr("Эта таблица используется в [%1].").arg(where);
      // Pointers have tables of their own, so a table that no list names can still be in use.
      // DeleteItemCommand relies on this to avoid removing a table that is still referred to.
      for (const TPointer& pointer : list.Pointers)
        if (pointer.InputTable == table || pointer.OutputTable == table)
          return Tr("Эта таблица используется в [%1].")
              .arg(where + QStringLiteral("->") + Hex(static_cast<uint32_t>(pointer.StringOffset), 8));
    }
  return {};
}

void DeleteItemCommand(WorkspaceContext& ctx) {
  ProjectTree& tree = ctx.Tree();
  QTreeWidgetItem* item = tree.currentItem();
  TMorvaskProject* project = ctx.CurrentProject();
  if (!item || !item->parent() || !project) return;
  WorkspaceUserInterface& ui = ctx.Ui();
  StringArea& strings = ctx.Strings();
  void* data = ProjectTree::DataOf(item);
  void* parentData = ProjectTree::DataOf(item->parent());
  // Worked out while the item is still among its siblings.
  QTreeWidgetItem* next = SelectionAfterDelete(item);
  switch (ProjectTree::KindOf(item)) {
    case nodeGroup: {
      if (!ui.AskYesNo(W(Tr("Всё содержимое группы будет потеряно. Удалить?")))) return;
      auto* group = static_cast<TGroup*>(data);
      ctx.DropPropertyRows();
      // Kept across ClearAll and put back after the removal, or replaced by null if it was the
      // deleted group. By then the pointer to the deleted group is only compared.
      TGroup* shown = ctx.State().currentGroup;
      strings.ClearAll();
      DropNode(ctx, item, next);
      RemoveGroup(*project, group);
      // Another group's tab stays the shown one.
      ctx.State().currentGroup = shown == group ? nullptr : shown;
      ctx.SetProjectSaved(false);
      tree.TreeViewChange(next);
      strings.FillGroupTabs(project);
      strings.GroupsTabControlChange();
      next->setExpanded(true);
      break;
    }
    case nodeTable: {
      auto* table = static_cast<TTable*>(data);
      // Checked before the question, so that nobody confirms a deletion that is then refused.
      const QString usage = TableUsage(*project, table);
      if (!usage.isEmpty()) {
        ui.Inform(W(usage));
        return;
      }
      if (!ui.AskYesNo(W(Tr("Всё содержимое таблицы будет потеряно. Удалить?")))) return;
      DropNode(ctx, item, next);
      RemoveTable(*project, table);
      ctx.SetProjectSaved(false);
      tree.TreeViewChange(next);
      next->setExpanded(true);
      break;
    }
    case nodeTextBlock: {
      // The owner is read through the item, so this has to happen before DropNode deletes it. The
      // other cases that need an owner do likewise.
      TGroup* group = As<TGroup>(item->parent()->parent());
      DropNode(ctx, item, next);
      RemoveBlock(*group, static_cast<TTextBlock*>(data));
      ctx.SetProjectSaved(false);
      tree.TreeViewChange(next);
      break;
    }
    case nodePointerTable: {
      if (!ui.AskYesNo(W(Tr("Всё содержимое списка будет потеряно. Удалить?")))) return;
      QTreeWidgetItem* folder = item->parent();
      TGroup* group = As<TGroup>(folder->parent());
      ctx.DropPropertyRows();
      strings.ClearStrings();
      DropNode(ctx, item, next);
      RemovePointerTable(*group, static_cast<TPointerTable*>(data));
      ctx.SetProjectSaved(false);
      tree.FillPointerTablesFolder(folder);
      // The folder has just been refilled, so the selection is read afresh and `next` is not used
      // again.
      QTreeWidgetItem* selected = tree.currentItem();
      // A selected list becomes the group's current one. With another node selected, such as the
      // folder after the only list is gone, the group has none. This is settled before
      // GroupsTabControlChange runs.
      group->CurrentPointerTable =
          ProjectTree::KindOf(selected) == nodePointerTable ? As<TPointerTable>(selected) : nullptr;
      strings.GroupsTabControlChange();
      tree.TreeViewChange(selected);
      if (selected) selected->setExpanded(true);
      break;
    }
    case nodePointer: {
      auto* table = static_cast<TPointerTable*>(parentData);
      ctx.DropPropertyRows();
      strings.ClearStrings();
      DropNode(ctx, item, next);
      RemovePointer(*table, static_cast<TPointer*>(data));
      ctx.SetProjectSaved(false);
      tree.TreeViewChange(next);
      strings.GroupsTabControlChange();
      break;
    }
    case nodeTableEntry: {
      // An entry lies in a codes folder and that folder in the table: parentData is the list to
      // remove from, while the lengths belong to the table one level higher.
      TTable* table = As<TTable>(item->parent()->parent());
      auto& list = *static_cast<OwnedList<TTableItem>*>(parentData);
      DropNode(ctx, item, next);
      list.Remove(static_cast<TTableItem*>(data));
      UpdateLengths(*table);
      tree.TreeViewChange(next);
      ctx.SetProjectSaved(false);
      strings.ListBoxClick();
      break;
    }
    default:
      return;
  }
  ctx.UpdateActions();
}

}  // namespace mv::ui
