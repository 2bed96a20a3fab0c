/*
 * Serves a flat index of string addresses to the view; SetTable must run again after strings are
 * added or removed, while an edited text needs only RowChanged.
 */
#include "ui/string_list_model.h"

namespace mv::ui {

void StringListModel::SetTable(const TPointerTable* table) {
  beginResetModel();
  table_ = table;
  entries_ = table ? IndexStrings(*table) : std::vector<StringEntry>{};
  endResetModel();
}

// A row out of range, such as -1, gives an entry with two null pointers.
StringEntry StringListModel::Entry(int row) const {
  if (row < 0 || static_cast<size_t>(row) >= entries_.size()) return {};
  return entries_[static_cast<size_t>(row)];
}

void StringListModel::RowChanged(int row) {
  const QModelIndex i = index(row);
  if (i.isValid()) Q_EMIT dataChanged(i, i, {Qt::DisplayRole});
}

// The list is flat, so a valid parent has no rows.
int StringListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant StringListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  const StringEntry entry = Entry(index.row());
  if (!entry.string) return {};
  return StringListLine(index.row() + 1, entry.string->Translation);
}

}  // namespace mv::ui
