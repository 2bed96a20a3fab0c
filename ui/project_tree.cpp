/*
 * Keeps a tree of nodes in step with the project model and turns selection, keys, clicks and
 * caption edits into changes of the current object and calls to the string area. A node holds a
 * kind and a raw pointer to its model object, and its children are made from the model when first
 * needed. Refilling a branch deletes its nodes, then restores expansion and selection by comparing
 * model addresses. While rebuilding_ is set, TreeViewChange returns at once, so code that selects
 * during a rebuild must call it afterwards if the current project and object are to follow.
 */
#include "ui/project_tree.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>
#include <set>

#include "ui/icons.h"
#include "ui/string_area.h"
#include "ui/string_index.h"
#include "ui/translation_editors.h"
#include "ui/tree_edit.h"

namespace mv::ui {

namespace {

// A node: its kind is the item's type and its model object a plain field, and its picture comes
// from its kind when painted, so that a branch of 100,000 pointers costs little more than their
// captions.
class NodeItem : public QTreeWidgetItem {
 public:
  // The kind is stored as an offset from UserType, which is 1000 in Qt: kind 3 becomes type 1003,
  // and KindOf subtracts the offset again.
  NodeItem(NodeKind kind, void* data) : QTreeWidgetItem(int{UserType} + int{kind}), data_(data) {}
  void* Data() const { return data_; }
  QVariant data(int column, int role) const override {
    if (role == Qt::DecorationRole && column == 0)
      return NodeIconImage(IconOf(static_cast<NodeKind>(type() - UserType)));
    return QTreeWidgetItem::data(column, role);
  }

 private:
  // Not owned. The model object must keep its address while the node exists, or the branch must be
  // refilled.
  void* data_;
};

// Hands the edited caption to the tree instead of writing it into the item, so that the model
// decides what the node shows afterwards.
class CaptionDelegate : public QStyledItemDelegate {
 public:
  explicit CaptionDelegate(ProjectTree* tree) : QStyledItemDelegate(tree), tree_(tree) {}
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) return;
    QTreeWidgetItem* item = tree_->itemFromIndex(index);
    // Nothing is written to the item here; CaptionEdited sets the caption that results from the
    // edit.
    if (item) tree_->CaptionEdited(item, line->text());
  }

 private:
  ProjectTree* tree_;
};

// The branch of a node is made when the node is first opened (or when a node inside it must be
// shown): a project of 100,000 pointers opens without making 100,000 nodes. The child-indicator
// policy doubles as the mark: a node whose children are not made yet shows the arrow when its model
// object has children, and never makes the arrow depend on its (absent) children.
bool IsFilled(const QTreeWidgetItem* item) {
  // This policy is also Qt's default, so a new item counts as filled until MarkUnfilled has run on
  // it.
  return item->childIndicatorPolicy() == QTreeWidgetItem::DontShowIndicatorWhenChildless;
}

void MarkUnfilled(QTreeWidgetItem* item) {
  // The model is asked whether there are children, so the arrow is right without a single child
  // node being made.
  item->setChildIndicatorPolicy(HasChildren(ProjectTree::KindOf(item), ProjectTree::DataOf(item))
                                    ? QTreeWidgetItem::ShowIndicator
                                    : QTreeWidgetItem::DontShowIndicator);
}

// The open nodes below the item, and the nodes on the way down to them (open or not).
bool CollectExpanded(QTreeWidgetItem* item, std::set<void*>& expanded, std::set<void*>& onTheWay) {
  // Example: a closed group holds an open folder. The folder goes into expanded and the group into
  // onTheWay, so a later restore makes the group's children and opens the folder but leaves the
  // group closed.
  bool any = false;
  for (int i = 0; i < item->childCount(); ++i) {
    QTreeWidgetItem* child = item->child(i);
    bool below = child->childCount() > 0 && CollectExpanded(child, expanded, onTheWay);
    if (below) onTheWay.insert(ProjectTree::DataOf(child));
    if (child->isExpanded()) {
      expanded.insert(ProjectTree::DataOf(child));
      // An open node counts for its parent too, even when nothing below it is open.
      below = true;
    }
    any = any || below;
  }
  return any;
}

}  // namespace

ProjectTree::ProjectTree(WorkspaceContext& ctx, QWidget* parent) : QTreeWidget(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("TreeView"));
  setHeaderHidden(true);
  setIndentation(19);
  // Double clicks are handled in mouseDoubleClickEvent, which expands but never collapses.
  setExpandsOnDoubleClick(false);
  // Lets the view take one row's height for all rows instead of measuring them, which matters with
  // very long branches.
  setUniformRowHeights(true);
  // Long captions (a project's path) scroll sideways instead of being cut.
  header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  header()->setStretchLastSection(false);
  setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  setItemDelegate(new CaptionDelegate(this));
  setContextMenuPolicy(Qt::DefaultContextMenu);
  connect(this, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current, QTreeWidgetItem*) { TreeViewChange(current); });
  // Clicking the node that is already current emits no currentItemChanged, so the click signal
  // runs the logic for that case.
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem*, int) { TreeViewClick(); });
  // Children are made here whether the user or the code opened the node.
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { EnsureFilled(item); });
}

NodeKind ProjectTree::KindOf(const QTreeWidgetItem* item) {
  // Null items and items of a type not above UserType both give nodeNone, so callers need no null
  // check of their own.
  return item && item->type() > QTreeWidgetItem::UserType
             ? static_cast<NodeKind>(item->type() - QTreeWidgetItem::UserType)
             : nodeNone;
}

void* ProjectTree::DataOf(const QTreeWidgetItem* item) {
  // The type test is what makes the cast valid: the items created here with a type above UserType
  // are NodeItems.
  return item && item->type() > QTreeWidgetItem::UserType ? static_cast<const NodeItem*>(item)->Data()
                                                          : nullptr;
}

QTreeWidgetItem* ProjectTree::PointerTableNodeOf(QTreeWidgetItem* item) {
  if (KindOf(item) == nodePointer) item = item->parent();
  return KindOf(item) == nodePointerTable && DataOf(item) ? item : nullptr;
}

QTreeWidgetItem* ProjectTree::ProjectNodeOf(QTreeWidgetItem* item) {
  while (item && item->parent()) item = item->parent();
  return item;
}

TMorvaskProject* ProjectTree::CurrentProject() const {
  // Null when no project node is current, because DataOf accepts null.
  return static_cast<TMorvaskProject*>(DataOf(currentProjectNode_));
}

QTreeWidgetItem* ProjectTree::RootFor(const TMorvaskProject* project) const {
  for (int i = 0; i < topLevelItemCount(); ++i)
    if (DataOf(topLevelItem(i)) == project) return topLevelItem(i);
  return nullptr;
}

QTreeWidgetItem* ProjectTree::ItemFor(const void* data) {
  if (!data) return nullptr;
  for (int i = 0; i < topLevelItemCount(); ++i) {
    QTreeWidgetItem* root = topLevelItem(i);
    auto* project = static_cast<TMorvaskProject*>(DataOf(root));
    if (!project) continue;
    // The path is empty when the object is not in this project. Its first step is the project
    // itself, which root already shows, so the walk starts at step 1.
    const std::vector<PathStep> path = PathTo(*project, data);
    if (!path.empty()) return Walk(root, path, 1);
  }
  return nullptr;
}

QTreeWidgetItem* ProjectTree::MakeItem(const ShapeNode& shape) {
  // The item has no parent yet; whoever adds it to the tree or to a node passes it on to Qt's
  // ownership.
  auto* item = new NodeItem(shape.kind, shape.data);
  item->setText(0, shape.caption);
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (IsEditableInPlace(shape.kind)) flags |= Qt::ItemIsEditable;
  item->setFlags(flags);
  MarkUnfilled(item);
  return item;
}

void ProjectTree::EnsureFilled(QTreeWidgetItem* item) {
  if (!item || IsFilled(item)) return;
  // The old value is put back at the end instead of false, because this also runs inside FillFrom,
  // where events must stay suppressed.
  const bool wasRebuilding = rebuilding_;
  rebuilding_ = true;
  // Marked as filled before the children exist, so that a nested call for the same node returns
  // instead of adding them twice.
  item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
  const std::vector<ShapeNode> shapes = ChildShapes(KindOf(item), DataOf(item));
  QList<QTreeWidgetItem*> children;
  children.reserve(static_cast<qsizetype>(shapes.size()));
  for (const ShapeNode& shape : shapes) children.append(MakeItem(shape));
  // Adding them in one call notifies the view once rather than once per child.
  item->addChildren(children);
  rebuilding_ = wasRebuilding;
}

void ProjectTree::RestoreExpanded(QTreeWidgetItem* item, const std::set<void*>& expanded,
                                  const std::set<void*>& onTheWay) {
  for (int i = 0; i < item->childCount(); ++i) {
    QTreeWidgetItem* child = item->child(i);
    void* data = DataOf(child);
    const bool open = expanded.count(data) > 0;
    // A node on the way gets its children but stays closed; without them the open nodes further
    // down could not be found.
    if (open || onTheWay.count(data)) EnsureFilled(child);
    if (open) child->setExpanded(true);
    if (child->childCount() > 0) RestoreExpanded(child, expanded, onTheWay);
  }
}

QTreeWidgetItem* ProjectTree::Walk(QTreeWidgetItem* from, const std::vector<PathStep>& path, size_t first) {
  QTreeWidgetItem* item = from;
  // With first = 1 and the path project, folder, table, the loop fills the project node and steps
  // to the folder, then fills the folder and steps to the table. A missing node ends the walk with
  // null.
  for (size_t i = first; item && i < path.size(); ++i) {
    EnsureFilled(item);
    QTreeWidgetItem* child = item->child(path[i].index);
    // The index is only a first guess and is confirmed by the object's address.
    if (!child || DataOf(child) != path[i].data) {
      // The branch was not refilled after a change of its list: look the object up.
      child = nullptr;
      for (int c = 0; c < item->childCount() && !child; ++c)
        if (DataOf(item->child(c)) == path[i].data) child = item->child(c);
    }
    item = child;
  }
  return item;
}

void ProjectTree::FillFrom(QTreeWidgetItem* node) {
  if (!node) return;
  const bool wasRebuilding = rebuilding_;
  rebuilding_ = true;
  std::set<void*> expanded;
  std::set<void*> onTheWay;
  // Must come before the children are deleted, as the open state is read from the nodes. The sets
  // keep model addresses, which the new nodes will share.
  CollectExpanded(node, expanded, onTheWay);
  QTreeWidgetItem* selected = currentItem();
  bool selectionInside = false;
  // Looks for the node among the ancestors of the selection; the node being selected itself does
  // not count, since it is not replaced.
  for (QTreeWidgetItem* p = selected; p; p = p->parent())
    if (p == node && p != selected) selectionInside = true;
  if (selectionInside) setCurrentItem(node);  // the old node is about to go
  // takeChildren hands the nodes over to the caller, so they have to be deleted here.
  qDeleteAll(node->takeChildren());
  node->setText(0, NodeCaption(KindOf(node), DataOf(node)));
  // Allows EnsureFilled to make the children again, and corrects the arrow if the list has become
  // empty or gained its first entry.
  MarkUnfilled(node);
  // An open branch is made again at once, with its open nodes; a closed one when it is opened.
  if (node->isExpanded() || !expanded.empty()) {
    EnsureFilled(node);
    RestoreExpanded(node, expanded, onTheWay);
  }
  // The node of CurrentItem is selected again when it lies in this branch.
  if (void* wanted = ctx_.State().currentItem) {
    if (auto* project = static_cast<TMorvaskProject*>(DataOf(ProjectNodeOf(node)))) {
      const std::vector<PathStep> path = PathTo(*project, wanted);
      // The node must lie above the wanted object. For the path project, folder, group and a
      // refilled folder, k is 1 and the walk goes on at step 2. The kind is compared as well,
      // because an object and its first member can share an address.
      for (size_t k = 0; k + 1 < path.size(); ++k)
        if (path[k].data == DataOf(node) && path[k].kind == KindOf(node)) {
          if (QTreeWidgetItem* item = Walk(node, path, k + 1)) SelectQuietly(item);
          break;
        }
    }
  }
  rebuilding_ = wasRebuilding;
}

void ProjectTree::SelectQuietly(QTreeWidgetItem* item) {
  const bool was = rebuilding_;
  // Suppresses TreeViewChange, so State().currentItem and the current project node keep their
  // values. The flag is restored, not cleared, since FillFrom calls this too.
  rebuilding_ = true;
  setCurrentItem(item);
  if (item) scrollToItem(item);
  rebuilding_ = was;
}

void ProjectTree::ClearAll() {
  // clear() changes the current item, which would otherwise run the selection logic on nodes being
  // deleted. Both remembered project nodes die with the tree and are reset below.
  rebuilding_ = true;
  clear();
  rebuilding_ = false;
  currentProjectNode_ = nullptr;
  lastProjectNode_ = nullptr;
}

void ProjectTree::RebuildTree() {
  // Read before clearing, because the current project is known only through its node.
  TMorvaskProject* remembered = CurrentProject();
  rebuilding_ = true;
  clear();
  currentProjectNode_ = nullptr;
  lastProjectNode_ = nullptr;
  ctx_.Strings().ClearGroupTabs();
  for (TMorvaskProject& project : ctx_.State().projects) {
    // Takes the address of the element in the list of projects, so the tree must be rebuilt if
    // that container moves its elements. The caption is empty until the fill below sets it.
    QTreeWidgetItem* root = MakeItem({nodeProject, &project, {}, {}});
    addTopLevelItem(root);
    FillProjectNode(root, &project == remembered);
  }
  QTreeWidgetItem* selected = ItemFor(ctx_.State().currentItem);
  if (selected) {
    setCurrentItem(selected);
    EnsureFilled(selected);
    selected->setExpanded(true);
    for (QTreeWidgetItem* p = selected->parent(); p; p = p->parent()) p->setExpanded(true);
    scrollToItem(selected);
    // Must be cleared first, or TreeViewChange would return without doing anything.
    rebuilding_ = false;
    TreeViewChange(selected);
  } else {
    rebuilding_ = false;
  }
  // With a selected node TreeViewClick has already done this, because lastProjectNode_ was reset
  // to null above.
  if (!currentProjectNode_) ctx_.Strings().GroupsTabControlChange();
}

void ProjectTree::FillProjectNode(QTreeWidgetItem* node, bool withTabs) {
  auto* project = static_cast<TMorvaskProject*>(DataOf(node));
  if (!project) return;
  FillFrom(node);
  if (withTabs) ctx_.Strings().FillGroupTabs(project);
}

// Like the fills of a table, the text blocks, the pointer tables and the pointers, this is a plain
// FillFrom, which ignores a null node.
void ProjectTree::FillTablesFolder(QTreeWidgetItem* node) {
  FillFrom(node);
}

void ProjectTree::FillTableNode(QTreeWidgetItem* node) {
  FillFrom(node);
}

void ProjectTree::FillGroupsFolder(QTreeWidgetItem* node, bool withTabs) {
  auto* project = static_cast<TMorvaskProject*>(DataOf(ProjectNodeOf(node)));
  if (!project) return;
  FillFrom(node);
  if (withTabs) ctx_.Strings().FillGroupTabs(project);
}

void ProjectTree::FillGroupNode(QTreeWidgetItem* node, bool withTabs) {
  if (!DataOf(node)) return;
  FillFrom(node);
  if (withTabs) ctx_.Strings().FillGroupTabs(static_cast<TMorvaskProject*>(DataOf(ProjectNodeOf(node))));
}

void ProjectTree::FillTextBlocksFolder(QTreeWidgetItem* node) {
  FillFrom(node);
}

void ProjectTree::FillPointerTablesFolder(QTreeWidgetItem* node) {
  FillFrom(node);
}

void ProjectTree::FillPointersNode(QTreeWidgetItem* node) {
  FillFrom(node);
}

void ProjectTree::RefreshCaptions(QTreeWidgetItem* node) {
  if (!node) return;
  const QString caption = NodeCaption(KindOf(node), DataOf(node));
  // Only changed captions are written, which spares the view needless updates. Children not made
  // yet are skipped and get their caption when they are made. The objects of the existing nodes
  // must still be alive.
  if (node->text(0) != caption) node->setText(0, caption);
  for (int i = 0; i < node->childCount(); ++i) RefreshCaptions(node->child(i));
}

void ProjectTree::UpdateProjectCaption(const TMorvaskProject* project) {
  if (QTreeWidgetItem* root = RootFor(project)) root->setText(0, ProjectNodeCaption(*project));
}

void ProjectTree::SelectNode(QTreeWidgetItem* item) {
  if (!item) return;
  // Qt emits no signal when the current item is set again, so the logic is called directly.
  if (currentItem() == item) {
    TreeViewChange(item);
  } else {
    setCurrentItem(item);  // runs TreeViewChange through the signal
  }
  scrollToItem(item);
}

void ProjectTree::TreeViewChange(QTreeWidgetItem* item) {
  if (rebuilding_) return;
  // Reset first, so that a null node or one without data leaves no project and no object current.
  // TreeViewClick then reads the tree's own current item, not the argument.
  currentProjectNode_ = nullptr;
  ctx_.State().currentItem = nullptr;
  if (item && DataOf(item))
    TreeViewClick();
  else
    ctx_.UpdateActions();
  ctx_.BuildPropertyRows(item && DataOf(item) ? item : nullptr);
}

void ProjectTree::TreeViewClick() {
  QTreeWidgetItem* item = currentItem();
  if (!item) return;
  ctx_.State().currentItem = DataOf(item);
  currentProjectNode_ = ProjectNodeOf(item);
  // Selecting within one project leaves the tabs alone. Project nodes are compared, not projects,
  // so a rebuilt tree counts as a change.
  if (lastProjectNode_ != currentProjectNode_) {
    // The selection moved into another project: its groups take the tabs.
    ctx_.Strings().FillGroupTabs(CurrentProject());
    ctx_.Strings().GroupsTabControlChange();
  }
  lastProjectNode_ = currentProjectNode_;
  ctx_.UpdateActions();
}

void ProjectTree::SwapWithSibling(QTreeWidgetItem* item, int delta) {
  QTreeWidgetItem* parent = item->parent();
  const int index = parent ? parent->indexOfChild(item) : indexOfTopLevelItem(item);
  const int target = index + delta;
  const int count = parent ? parent->childCount() : topLevelItemCount();
  // Moving the first node up gives target -1 and moving the last one down gives count; both do
  // nothing.
  if (target < 0 || target >= count) return;
  std::set<void*> expanded;
  std::set<void*> onTheWay;
  // CollectExpanded looks only below the item, so its own state is added here. The view forgets
  // the open state of a node that is taken out.
  if (item->isExpanded()) expanded.insert(DataOf(item));
  CollectExpanded(item, expanded, onTheWay);
  // Cleared at the end rather than restored, so this must not be called during a fill. Only nodes
  // move here; the order in the model is the caller's part.
  rebuilding_ = true;
  QTreeWidgetItem* taken = parent ? parent->takeChild(index) : takeTopLevelItem(index);
  if (parent)
    parent->insertChild(target, taken);
  else
    insertTopLevelItem(target, taken);
  if (expanded.count(DataOf(taken))) taken->setExpanded(true);
  RestoreExpanded(taken, expanded, onTheWay);
  setCurrentItem(taken);
  rebuilding_ = false;
  // A top-level node is a project. With the signal suppressed both pointers are set by hand, and
  // since they are equal the next click does not refill the tabs.
  if (!parent) currentProjectNode_ = lastProjectNode_ = taken;
}

void ProjectTree::CaptionEdited(QTreeWidgetItem* item, const QString& text) {
  QTreeWidgetItem* parent = item->parent();
  auto* project = static_cast<TMorvaskProject*>(DataOf(ProjectNodeOf(item)));
  // A project node has no parent, so its caption cannot be changed this way.
  if (!parent || !project || !DataOf(item) || !DataOf(parent)) return;
  const NodeKind kind = KindOf(item);
  const CaptionEdit edit =
      ApplyCaptionEdit(*project, kind, DataOf(item), KindOf(parent), DataOf(parent), text);
  // Shows the caption returned by ApplyCaptionEdit, which need not be the text that was typed.
  item->setText(0, edit.caption);
  if (edit.markUnsaved) ctx_.SetProjectSaved(false);
  if (edit.changed && kind == nodeGroup) ctx_.Strings().RenameGroupTab(static_cast<TGroup*>(DataOf(item)));
  if (edit.changed && kind == nodePointerTable) ctx_.Strings().GroupsTabControlChange();
  if (edit.redisplay) ctx_.Strings().ListBoxClick();
  ctx_.UpdateActions();
}

void ProjectTree::resizeEvent(QResizeEvent* event) {
  QTreeWidget::resizeEvent(event);
  // The column is as wide as its captions, and never narrower than the tree, so that the
  // selection runs across.
  header()->setMinimumSectionSize(viewport()->width());
}

void ProjectTree::keyPressEvent(QKeyEvent* event) {
  // During in-place editing, Backspace, Space and Delete must not act on nodes.
  if (state() == QAbstractItemView::EditingState) {
    QTreeWidget::keyPressEvent(event);
    return;
  }
  QTreeWidgetItem* item = currentItem();
  switch (event->key()) {
    case Qt::Key_Backspace:
      if (item) {
        if (QTreeWidgetItem* parent = item->parent()) {
          // The parent is closed and then selected, so repeated presses climb to the root, where
          // the key just closes the project.
          parent->setExpanded(false);
          SelectNode(parent);
        } else {
          item->setExpanded(false);
        }
      }
      return;
    case Qt::Key_Space:
      if (item) item->setExpanded(true);
      return;
    case Qt::Key_Delete:
      if (deleteItem) deleteItem();
      return;
    default:
      QTreeWidget::keyPressEvent(event);
  }
}

void ProjectTree::contextMenuEvent(QContextMenuEvent* event) {
  QTreeWidgetItem* item = itemAt(event->pos());
  if (!item) return;
  if (currentItem() != item) setCurrentItem(item);
  // Runs before the menu appears, so that the actions are updated for the node under the pointer
  // even if it was current already.
  TreeViewClick();
  if (!popupFor) return;
  // popup() returns at once, so the menu must outlive this call. It opens 4 pixels right and down
  // of the pointer: a click at (100, 50) places it at (104, 54) in the viewport.
  if (QMenu* menu = popupFor(KindOf(item))) menu->popup(viewport()->mapToGlobal(event->pos() + QPoint(4, 4)));
}

void ProjectTree::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeWidgetItem* item = itemAt(event->position().toPoint());
  if (!item) return;
  // A double click expands a collapsed node and never collapses an expanded one.
  if (!item->isExpanded()) item->setExpanded(true);
  DoubleClick(item);
}

void ProjectTree::DoubleClick(QTreeWidgetItem* item) {
  // The cases below rely on the selection logic having run for this very node.
  if (!currentProjectNode_ || item != currentItem()) return;
  StringArea& strings = ctx_.Strings();
  TMorvaskProject* project = CurrentProject();
  switch (KindOf(item)) {
    case nodeGroup:
      strings.SelectGroup(static_cast<TGroup*>(DataOf(item)));
      break;
    case nodePointerTable: {
      auto* group = static_cast<TGroup*>(DataOf(item->parent()->parent()));
      // Set before SelectGroup, so that the group is shown with this table.
      group->CurrentPointerTable = static_cast<TPointerTable*>(DataOf(item));
      strings.SelectGroup(group);
      break;
    }
    case nodePointer: {
      auto* pointer = static_cast<TPointer*>(DataOf(item));
      auto* table = static_cast<TPointerTable*>(DataOf(item->parent()));
      // Three steps up: pointer table, folder, group.
      auto* group = static_cast<TGroup*>(DataOf(item->parent()->parent()->parent()));
      const int n = FirstStringOf(*table, pointer);
      // When the table is already on show, moving to the string is enough. Otherwise the table and
      // string are stored first and SelectGroup brings up the group.
      if (ctx_.State().currentGroup == group && group->CurrentPointerTable == table) {
        table->CurrentString = n;
        strings.SelectString(n);
      } else {
        group->CurrentPointerTable = table;
        table->CurrentString = n;
        strings.SelectGroup(group);
      }
      break;
    }
    default:
      break;
  }
  (void)project;
}

}  // namespace mv::ui
