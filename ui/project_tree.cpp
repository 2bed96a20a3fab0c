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

constexpr int kRoleKind = Qt::UserRole;
constexpr int kRoleData = Qt::UserRole + 1;

// Hands the edited caption to the tree instead of writing it into the item, so that the model
// decides what the node shows afterwards.
class CaptionDelegate : public QStyledItemDelegate {
 public:
  explicit CaptionDelegate(ProjectTree* tree) : QStyledItemDelegate(tree), tree_(tree) {}
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) return;
    QTreeWidgetItem* item = tree_->itemFromIndex(index);
    if (item) tree_->CaptionEdited(item, line->text());
  }

 private:
  ProjectTree* tree_;
};

void CollectExpanded(QTreeWidgetItem* item, std::set<void*>& expanded) {
  for (int i = 0; i < item->childCount(); ++i) {
    QTreeWidgetItem* child = item->child(i);
    if (child->isExpanded()) expanded.insert(ProjectTree::DataOf(child));
    if (child->childCount() > 0) CollectExpanded(child, expanded);
  }
}

void RestoreExpanded(QTreeWidgetItem* item, const std::set<void*>& expanded) {
  for (int i = 0; i < item->childCount(); ++i) {
    QTreeWidgetItem* child = item->child(i);
    if (child->childCount() == 0) continue;
    if (expanded.count(ProjectTree::DataOf(child))) child->setExpanded(true);
    RestoreExpanded(child, expanded);
  }
}

}  // namespace

ProjectTree::ProjectTree(WorkspaceContext& ctx, QWidget* parent) : QTreeWidget(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("TreeView"));
  setHeaderHidden(true);
  setIndentation(19);
  setExpandsOnDoubleClick(false);
  setUniformRowHeights(true);
  setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  setItemDelegate(new CaptionDelegate(this));
  setContextMenuPolicy(Qt::DefaultContextMenu);
  connect(this, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current, QTreeWidgetItem*) { TreeViewChange(current); });
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem*, int) { TreeViewClick(); });
}

NodeKind ProjectTree::KindOf(const QTreeWidgetItem* item) {
  return item ? static_cast<NodeKind>(item->data(0, kRoleKind).toInt()) : nodeNone;
}

void* ProjectTree::DataOf(const QTreeWidgetItem* item) {
  return item ? reinterpret_cast<void*>(item->data(0, kRoleData).value<quintptr>()) : nullptr;
}

QTreeWidgetItem* ProjectTree::ProjectNodeOf(QTreeWidgetItem* item) {
  while (item && item->parent()) item = item->parent();
  return item;
}

TMorvaskProject* ProjectTree::CurrentProject() const {
  return static_cast<TMorvaskProject*>(DataOf(currentProjectNode_));
}

QTreeWidgetItem* ProjectTree::RootFor(const TMorvaskProject* project) const {
  for (int i = 0; i < topLevelItemCount(); ++i)
    if (DataOf(topLevelItem(i)) == project) return topLevelItem(i);
  return nullptr;
}

QTreeWidgetItem* ProjectTree::ItemFor(const void* data) const {
  if (!data) return nullptr;
  for (QTreeWidgetItemIterator it(const_cast<ProjectTree*>(this)); *it; ++it)
    if (DataOf(*it) == data) return *it;
  return nullptr;
}

QTreeWidgetItem* ProjectTree::MakeItem(const ShapeNode& shape) {
  auto* item = new QTreeWidgetItem;
  item->setText(0, shape.caption);
  item->setData(0, kRoleKind, static_cast<int>(shape.kind));
  item->setData(0, kRoleData, QVariant::fromValue(reinterpret_cast<quintptr>(shape.data)));
  item->setIcon(0, NodeIconImage(IconOf(shape.kind)));
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (IsEditableInPlace(shape.kind)) flags |= Qt::ItemIsEditable;
  item->setFlags(flags);
  QList<QTreeWidgetItem*> children;
  children.reserve(static_cast<qsizetype>(shape.children.size()));
  for (const ShapeNode& child : shape.children) children.append(MakeItem(child));
  item->addChildren(children);
  return item;
}

void ProjectTree::FillFrom(QTreeWidgetItem* node, ShapeNode shape) {
  if (!node) return;
  const bool wasRebuilding = rebuilding_;
  rebuilding_ = true;
  std::set<void*> expanded;
  CollectExpanded(node, expanded);
  QTreeWidgetItem* selected = currentItem();
  bool selectionInside = false;
  for (QTreeWidgetItem* p = selected; p; p = p->parent())
    if (p == node && p != selected) selectionInside = true;
  if (selectionInside) setCurrentItem(node);  // the old node is about to go
  qDeleteAll(node->takeChildren());
  node->setText(0, shape.caption);
  QList<QTreeWidgetItem*> children;
  for (const ShapeNode& child : shape.children) children.append(MakeItem(child));
  node->addChildren(children);
  RestoreExpanded(node, expanded);
  if (void* wanted = ctx_.State().currentItem) {
    for (QTreeWidgetItemIterator it(node); *it; ++it) {
      if (DataOf(*it) == wanted && (*it != node)) {
        bool inside = false;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) inside = inside || p == node;
        if (!inside) break;
        SelectQuietly(*it);
        break;
      }
    }
  }
  rebuilding_ = wasRebuilding;
}

void ProjectTree::SelectQuietly(QTreeWidgetItem* item) {
  const bool was = rebuilding_;
  rebuilding_ = true;
  setCurrentItem(item);
  if (item) scrollToItem(item);
  rebuilding_ = was;
}

void ProjectTree::ClearAll() {
  rebuilding_ = true;
  clear();
  rebuilding_ = false;
  currentProjectNode_ = nullptr;
  lastProjectNode_ = nullptr;
}

void ProjectTree::RebuildTree() {
  TMorvaskProject* remembered = CurrentProject();
  rebuilding_ = true;
  clear();
  currentProjectNode_ = nullptr;
  lastProjectNode_ = nullptr;
  ctx_.Strings().ClearGroupTabs();
  QTreeWidgetItem* selected = nullptr;
  for (TMorvaskProject& project : ctx_.State().projects) {
    auto* root = new QTreeWidgetItem;
    root->setData(0, kRoleKind, static_cast<int>(nodeProject));
    root->setData(0, kRoleData, QVariant::fromValue(reinterpret_cast<quintptr>(&project)));
    root->setIcon(0, NodeIconImage(iconProject));
    root->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    addTopLevelItem(root);
    if (ctx_.State().currentItem == &project) selected = root;
    FillProjectNode(root, &project == remembered);
    if (!selected) {
      for (QTreeWidgetItemIterator it(root); *it; ++it)
        if (DataOf(*it) == ctx_.State().currentItem) selected = *it;
    }
  }
  if (selected) {
    setCurrentItem(selected);
    selected->setExpanded(true);
    for (QTreeWidgetItem* p = selected->parent(); p; p = p->parent()) p->setExpanded(true);
    scrollToItem(selected);
    rebuilding_ = false;
    TreeViewChange(selected);
  } else {
    rebuilding_ = false;
  }
  if (!currentProjectNode_) ctx_.Strings().GroupsTabControlChange();
}

void ProjectTree::FillProjectNode(QTreeWidgetItem* node, bool withTabs) {
  auto* project = static_cast<TMorvaskProject*>(DataOf(node));
  if (!project) return;
  FillFrom(node, ProjectShape(*project));
  if (withTabs) ctx_.Strings().FillGroupTabs(project);
}

void ProjectTree::FillTablesFolder(QTreeWidgetItem* node) {
  QTreeWidgetItem* root = ProjectNodeOf(node);
  if (auto* project = static_cast<TMorvaskProject*>(DataOf(root)))
    FillFrom(node, TablesFolderShape(*project));
}

void ProjectTree::FillTableNode(QTreeWidgetItem* node) {
  if (auto* table = static_cast<TTable*>(DataOf(node))) FillFrom(node, TableShape(*table));
}

void ProjectTree::FillGroupsFolder(QTreeWidgetItem* node, bool withTabs) {
  QTreeWidgetItem* root = ProjectNodeOf(node);
  auto* project = static_cast<TMorvaskProject*>(DataOf(root));
  if (!project) return;
  FillFrom(node, GroupsFolderShape(*project));
  if (withTabs) ctx_.Strings().FillGroupTabs(project);
}

void ProjectTree::FillGroupNode(QTreeWidgetItem* node, bool withTabs) {
  auto* group = static_cast<TGroup*>(DataOf(node));
  if (!group) return;
  FillFrom(node, GroupShape(*group));
  if (withTabs) ctx_.Strings().FillGroupTabs(static_cast<TMorvaskProject*>(DataOf(ProjectNodeOf(node))));
}

void ProjectTree::FillTextBlocksFolder(QTreeWidgetItem* node) {
  if (QTreeWidgetItem* group = node ? node->parent() : nullptr)
    if (auto* g = static_cast<TGroup*>(DataOf(group))) FillFrom(node, TextBlocksFolderShape(*g));
}

void ProjectTree::FillPointerTablesFolder(QTreeWidgetItem* node) {
  if (QTreeWidgetItem* group = node ? node->parent() : nullptr)
    if (auto* g = static_cast<TGroup*>(DataOf(group))) FillFrom(node, PointersFolderShape(*g));
}

void ProjectTree::FillPointersNode(QTreeWidgetItem* node) {
  if (auto* table = static_cast<TPointerTable*>(DataOf(node))) FillFrom(node, PointerTableShape(*table));
}

void ProjectTree::UpdateProjectCaption(const TMorvaskProject* project) {
  if (QTreeWidgetItem* root = RootFor(project)) root->setText(0, ProjectNodeCaption(*project));
}

void ProjectTree::SelectNode(QTreeWidgetItem* item) {
  if (!item) return;
  if (currentItem() == item) {
    TreeViewChange(item);
  } else {
    setCurrentItem(item);  // runs TreeViewChange through the signal
  }
  scrollToItem(item);
}

void ProjectTree::TreeViewChange(QTreeWidgetItem* item) {
  if (rebuilding_) return;
  currentProjectNode_ = nullptr;
  ctx_.State().currentItem = nullptr;
  if (item && DataOf(item))
    TreeViewClick();
  else
    ctx_.UpdateActions();
}

void ProjectTree::TreeViewClick() {
  QTreeWidgetItem* item = currentItem();
  if (!item) return;
  ctx_.State().currentItem = DataOf(item);
  currentProjectNode_ = ProjectNodeOf(item);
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
  if (target < 0 || target >= count) return;
  std::set<void*> expanded;
  if (item->isExpanded()) expanded.insert(DataOf(item));
  CollectExpanded(item, expanded);
  rebuilding_ = true;
  QTreeWidgetItem* taken = parent ? parent->takeChild(index) : takeTopLevelItem(index);
  if (parent)
    parent->insertChild(target, taken);
  else
    insertTopLevelItem(target, taken);
  if (expanded.count(DataOf(taken))) taken->setExpanded(true);
  RestoreExpanded(taken, expanded);
  setCurrentItem(taken);
  rebuilding_ = false;
  if (!parent) currentProjectNode_ = lastProjectNode_ = taken;
}

void ProjectTree::CaptionEdited(QTreeWidgetItem* item, const QString& text) {
  QTreeWidgetItem* parent = item->parent();
  auto* project = static_cast<TMorvaskProject*>(DataOf(ProjectNodeOf(item)));
  if (!parent || !project || !DataOf(item) || !DataOf(parent)) return;
  const NodeKind kind = KindOf(item);
  const CaptionEdit edit =
      ApplyCaptionEdit(*project, kind, DataOf(item), KindOf(parent), DataOf(parent), text);
  item->setText(0, edit.caption);
  if (edit.markUnsaved) ctx_.SetProjectSaved(false);
  if (edit.changed && kind == nodeGroup) ctx_.Strings().RenameGroupTab(static_cast<TGroup*>(DataOf(item)));
  if (edit.changed && kind == nodePointerTable) ctx_.Strings().GroupsTabControlChange();
  if (edit.redisplay) ctx_.Strings().ListBoxClick();
  ctx_.UpdateActions();
}

void ProjectTree::keyPressEvent(QKeyEvent* event) {
  if (state() == QAbstractItemView::EditingState) {
    QTreeWidget::keyPressEvent(event);
    return;
  }
  QTreeWidgetItem* item = currentItem();
  switch (event->key()) {
    case Qt::Key_Backspace:
      if (item) {
        if (QTreeWidgetItem* parent = item->parent()) {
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
  TreeViewClick();
  if (!popupFor) return;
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
  if (!currentProjectNode_ || item != currentItem()) return;
  StringArea& strings = ctx_.Strings();
  TMorvaskProject* project = CurrentProject();
  switch (KindOf(item)) {
    case nodeGroup:
      strings.SelectGroup(static_cast<TGroup*>(DataOf(item)));
      break;
    case nodePointerTable: {
      auto* group = static_cast<TGroup*>(DataOf(item->parent()->parent()));
      group->CurrentPointerTable = static_cast<TPointerTable*>(DataOf(item));
      strings.SelectGroup(group);
      break;
    }
    case nodePointer: {
      auto* pointer = static_cast<TPointer*>(DataOf(item));
      auto* table = static_cast<TPointerTable*>(DataOf(item->parent()));
      auto* group = static_cast<TGroup*>(DataOf(item->parent()->parent()->parent()));
      const int n = FirstStringOf(*table, pointer);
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
