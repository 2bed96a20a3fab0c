// The project tree: one branch per open project, built from the model by the fill operations,
// the selection that makes the current project and object, in-place editing of captions, the
// pop-up menus and the mouse and key rules.
#pragma once

#include <QTreeWidget>
#include <functional>
#include <set>
#include <vector>

#include "ui/node_kind.h"
#include "ui/tree_shape.h"
#include "ui/workspace_context.h"

class QMenu;

namespace mv::ui {

class ProjectTree : public QTreeWidget {
  Q_OBJECT
 public:
  explicit ProjectTree(WorkspaceContext& ctx, QWidget* parent = nullptr);

  // The pop-up menu of a node kind (nullptr: none); set by the window, which owns the actions.
  std::function<QMenu*(NodeKind)> popupFor;
  // Runs the delete action (the Delete key).
  std::function<void()> deleteItem;

  static NodeKind KindOf(const QTreeWidgetItem* item);
  static void* DataOf(const QTreeWidgetItem* item);
  static QTreeWidgetItem* ProjectNodeOf(QTreeWidgetItem* item);
  // The pointer table node of a selection: the node itself, or the table of a pointer; nullptr for
  // other nodes.
  static QTreeWidgetItem* PointerTableNodeOf(QTreeWidgetItem* item);

  QTreeWidgetItem* CurrentProjectNode() const { return currentProjectNode_; }
  TMorvaskProject* CurrentProject() const;
  // The node showing this model object, or nullptr; the branches down to it are made if they were
  // not yet.
  QTreeWidgetItem* ItemFor(const void* data);
  QTreeWidgetItem* RootFor(const TMorvaskProject* project) const;

  void RebuildTree();
  void FillProjectNode(QTreeWidgetItem* node, bool withTabs);
  void FillTablesFolder(QTreeWidgetItem* node);
  void FillTableNode(QTreeWidgetItem* node);
  void FillGroupsFolder(QTreeWidgetItem* node, bool withTabs);
  void FillGroupNode(QTreeWidgetItem* node, bool withTabs);
  void FillTextBlocksFolder(QTreeWidgetItem* node);
  void FillPointerTablesFolder(QTreeWidgetItem* node);
  void FillPointersNode(QTreeWidgetItem* node);
  void UpdateProjectCaption(const TMorvaskProject* project);
  // Rewrites the captions of the branch's nodes from the model (after insertion moved strings).
  void RefreshCaptions(QTreeWidgetItem* node);
  // Makes the children of the node if they were not made yet.
  void EnsureFilled(QTreeWidgetItem* item);
  // Clears the tree without selection events and forgets the current project node.
  void ClearAll();

  // Selects the node and runs the selection logic for it.
  void SelectNode(QTreeWidgetItem* item);
  // Selects without any event (during fills).
  void SelectQuietly(QTreeWidgetItem* item);
  void TreeViewChange(QTreeWidgetItem* item);
  void TreeViewClick();
  // Swaps the node with its neighbour (delta -1 or +1), keeping the expansion of both.
  void SwapWithSibling(QTreeWidgetItem* item, int delta);
  // Applies an edited caption (called by the editing delegate).
  void CaptionEdited(QTreeWidgetItem* item, const QString& text);

  bool Rebuilding() const { return rebuilding_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QTreeWidgetItem* MakeItem(const ShapeNode& shape);
  // Replaces the node's children by the model's, keeping open what was open and selecting the node
  // of CurrentItem when it lies inside.
  void FillFrom(QTreeWidgetItem* node);
  // Opens the nodes of `expanded` below the item again, making the branches on the way.
  void RestoreExpanded(QTreeWidgetItem* item, const std::set<void*>& expanded,
                       const std::set<void*>& onTheWay);
  // Follows the path from the node of path[first - 1], making branches on the way.
  QTreeWidgetItem* Walk(QTreeWidgetItem* from, const std::vector<PathStep>& path, size_t first);
  void DoubleClick(QTreeWidgetItem* item);

  WorkspaceContext& ctx_;
  bool rebuilding_ = false;
  QTreeWidgetItem* currentProjectNode_ = nullptr;
  QTreeWidgetItem* lastProjectNode_ = nullptr;
};

}  // namespace mv::ui
