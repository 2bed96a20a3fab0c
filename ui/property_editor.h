// The property editor under the project tree: a two-column grid of the selected project's, group's,
// pointer table's or pointer's parameters. A value typed or picked in a cell is checked and written
// into the project straight away; nodes of other kinds hide the grid.
#pragma once

#include <QTableView>

#include "ui/property_rows.h"
#include "ui/workspace_context.h"

class QTreeWidgetItem;

namespace mv::ui {

class PropertyModel;

class PropertyEditor : public QTableView {
  Q_OBJECT
 public:
  explicit PropertyEditor(WorkspaceContext& ctx, QWidget* parent = nullptr);

  // Shows the rows of the node, or hides the grid for a node without rows (or none). A pending
  // edit of the rows shown so far is applied first.
  void BuildPropertyRows(QTreeWidgetItem* node);
  // Checks and writes the current row's value (the open cell editor's text, else the cell's).
  void ApplyPropertyEdit();
  // Forgets the rows without applying them: their object is about to go or to change under them.
  void DropRows();
  // After any operation: the cells follow the model, and rows of an object that went are dropped.
  void Refresh();

  // PropertyRowsLive: the grid shows rows of a live object that can be applied.
  bool Live() const { return live_; }
  PropertyModel* Model() const { return model_; }
  // The row of that name, or -1.
  int RowOf(const QString& name) const;

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Apply(int row, const QString& text);
  void ChooseFile(int row);
  PropertyTarget TargetOf(QTreeWidgetItem* node) const;
  bool TargetAlive() const;

  WorkspaceContext& ctx_;
  PropertyModel* model_;
  PropertyTarget target_;
  bool live_ = false;
  bool applying_ = false;
};

}  // namespace mv::ui
