/*
 * Presents a list of property rows to the grid as name and value cells and builds the widgets that
 * edit the values. Committed text goes from the editor widget through setModelData and setData to
 * the `apply` callback; the callback's owner updates the row and then calls RowChanged to have it
 * repainted. The editability flags are a cache parallel to the rows, read by painting and by the
 * flags, so whatever changes a row's lock state must be followed by RowChanged or RefreshAll. The
 * ellipsis button stays outside this path and just emits the row number.
 */
#include "ui/property_model.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>

namespace mv::ui {

namespace {

// The picture of the ellipsis button: three dots.
QIcon EllipsisIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x35, 0x4A, 0x5F));
  // The dots are centred at x = 7, 16 and 25 on the line y = 22.
  for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(7 + 9 * i, 22), 2.6, 2.6);
  return QIcon(pixmap);
}

}  // namespace

void PropertyModel::Reset(std::vector<PropertyRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  // Both vectors change between the begin and end calls, so a view never reads an editability flag
  // for a row that has none yet.
  editable_.assign(rows_.size(), false);
  for (size_t i = 0; i < rows_.size(); ++i) editable_[i] = RowEditable(rows_[i]);
  endResetModel();
}

const PropertyRow* PropertyModel::RowAt(int row) const {
  // An invalid index has row -1 and gives null here, which data, flags and setData rely on. The
  // pointer goes stale at the next Reset.
  return row >= 0 && static_cast<size_t>(row) < rows_.size() ? &rows_[static_cast<size_t>(row)] : nullptr;
}

void PropertyModel::RowChanged(int row) {
  if (!RowAt(row)) return;
  editable_[static_cast<size_t>(row)] = RowEditable(rows_[static_cast<size_t>(row)]);
  // Both cells are announced for the reason given in RefreshAll: a view refills an open editor
  // when the change covers exactly one cell.
  Q_EMIT dataChanged(index(row, 0), index(row, 1));
}

void PropertyModel::RefreshAll() {
  int first = -1;
  int last = -1;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const bool editable = RowEditable(rows_[i]);
    // RefreshRow must stand first: after a true left side `||` would skip it, and the row would
    // keep its old text.
    const bool changed = RefreshRow(rows_[i]) || editable != editable_[i];
    editable_[i] = editable;
    if (!changed) continue;
    // The changes are merged into one span: if rows 2 and 5 changed, rows 2 to 5 are repainted.
    if (first < 0) first = static_cast<int>(i);
    last = static_cast<int>(i);
  }
  // A range of two columns: an open cell editor keeps what is being typed.
  if (first >= 0) Q_EMIT dataChanged(index(first, 0), index(last, 1));
}

int PropertyModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int PropertyModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 2;
}

QVariant PropertyModel::data(const QModelIndex& index, int role) const {
  const PropertyRow* row = RowAt(index.row());
  if (!row) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return index.column() == 0 ? row->name : row->text;
    case Qt::ToolTipRole:
      return index.column() == 1 ? row->text : QVariant();
    case Qt::ForegroundRole:
      if (index.column() == 1 && !editable_[static_cast<size_t>(index.row())])
        return QPalette().brush(QPalette::Disabled, QPalette::Text);
      return {};
    default:
      return {};
  }
}

Qt::ItemFlags PropertyModel::flags(const QModelIndex& index) const {
  if (!RowAt(index.row())) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == 1 && editable_[static_cast<size_t>(index.row())]) flags |= Qt::ItemIsEditable;
  return flags;
}

bool PropertyModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || index.column() != 1 || !RowAt(index.row())) return false;
  // The result is true even when `apply` refuses the text; the cell then shows whatever text the
  // row was left with.
  if (apply) apply(index.row(), value.toString());
  return true;
}

PropertyDelegate::PropertyDelegate(PropertyModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

QWidget* PropertyDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
  const PropertyRow* row = model_->RowAt(index.row());
  if (!row) return nullptr;
  // A pick list takes precedence over the row's kind, so the ellipsis button appears on file rows
  // without a list.
  if (!row->pickList.isEmpty()) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("PropertyPickList"));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setFrame(false);
    combo->addItems(row->pickList);
    // The typed text is checked against the whole list by the row itself, not completed here.
    combo->setCompleter(nullptr);
    // Picking an entry from the list applies it at once.
    connect(combo, &QComboBox::activated, this,
            [this, combo] { Q_EMIT const_cast<PropertyDelegate*>(this)->commitData(combo); });
    return combo;
  }
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QStringLiteral("PropertyText"));
  edit->setFrame(false);
  if (row->value.Kind == valFile) {
    QAction* ellipsis = edit->addAction(EllipsisIcon(), QLineEdit::TrailingPosition);
    ellipsis->setObjectName(QStringLiteral("PropertyEllipsis"));
    ellipsis->setToolTip(QStringLiteral("..."));
    const int r = index.row();
    // Queued because the receiver, ChooseFile, closes this very editor; the button's own event
    // handling has to finish first.
    connect(
        ellipsis, &QAction::triggered, this, [this, r] { Q_EMIT ellipsisClicked(r); }, Qt::QueuedConnection);
  }
  return edit;
}

void PropertyDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QString text = index.data(Qt::EditRole).toString();
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    const int i = combo->findText(text, Qt::MatchExactly);
    // The index is set before the text, since selecting an entry overwrites the edit text. A value
    // missing from the list is still shown as it is.
    if (i >= 0) combo->setCurrentIndex(i);
    combo->setEditText(text);
    // Typing over a cell replaces its value, as in a line edit.
    combo->lineEdit()->selectAll();
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    edit->setText(text);
  }
}

void PropertyDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
  // The text is passed on rather than the index, so picked and typed entries go through the same
  // check.
  if (auto* combo = qobject_cast<QComboBox*>(editor))
    model->setData(index, combo->currentText(), Qt::EditRole);
  else if (auto* edit = qobject_cast<QLineEdit*>(editor))
    model->setData(index, edit->text(), Qt::EditRole);
}

}  // namespace mv::ui
