// The strings of one pointer table as a list model: the list lines are made when the view asks
// for them, so that a table of 100,000 strings is shown at once.
#pragma once

#include <QAbstractListModel>
#include <vector>

#include "ui/string_index.h"

namespace mv::ui {

class StringListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  // Shows the strings of the table (nullptr: none).
  void SetTable(const TPointerTable* table);
  const TPointerTable* Table() const { return table_; }
  StringEntry Entry(int row) const;
  // The line of the row was changed by an edit of its translation.
  void RowChanged(int row);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const TPointerTable* table_ = nullptr;
  std::vector<StringEntry> entries_;
};

}  // namespace mv::ui
