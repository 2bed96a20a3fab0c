// The property grid's model and cell editors: two columns (name, value) over the rows of the
// selected object. The model never checks or writes values itself: typed text goes to `apply`.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <functional>
#include <vector>

#include "ui/property_rows.h"

namespace mv::ui {

class PropertyModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Replaces every row (closing any cell editor).
  void Reset(std::vector<PropertyRow> rows);
  std::vector<PropertyRow>& Rows() { return rows_; }
  const PropertyRow* RowAt(int row) const;
  // The row's cell text and editability were recomputed: repaint it.
  void RowChanged(int row);
  // Recomputes the cell texts and editability of every row from the model; repaints what changed.
  void RefreshAll();

  // Receives the text committed in a value cell.
  std::function<void(int row, const QString& text)> apply;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  std::vector<PropertyRow> rows_;
  // Whether each row takes input, kept so that painting never reads the model objects.
  std::vector<bool> editable_;
};

// Cell editors: a combo box with the pick list (typing allowed; the typed text is checked), a line
// edit with an ellipsis button for file rows, a plain line edit otherwise.
class PropertyDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  PropertyDelegate(PropertyModel* model, QObject* parent);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 Q_SIGNALS:
  // The ellipsis button of a file row was pressed.
  void ellipsisClicked(int row) const;

 private:
  PropertyModel* model_;
};

}  // namespace mv::ui
