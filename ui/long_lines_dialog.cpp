/*
 * Shows long lines in a table and passes the chosen one on through a callback. SetRows stores the
 * rows and builds the model from them in the same order, so a view row is also an index into the
 * stored rows. The button and the double click both end in Go, while refreshing is left to the
 * owner's callback, which is expected to call SetRows again.
 */
#include "ui/long_lines_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace mv::ui {

LongLinesDialog::LongLinesDialog(QWidget* parent)
    : QDialog(parent), summary_(new QLabel), view_(new QTreeView), model_(new QStandardItemModel(this)) {
  setObjectName(QStringLiteral("LongLinesDialog"));
  setModal(false);
  summary_->setObjectName(QStringLiteral("Summary"));
  summary_->setWordWrap(true);
  model_->setHorizontalHeaderLabels(
      {tr("Список"), tr("Строка"), tr("Линия"), tr("Длина"), tr("Ширина"), tr("Текст")});
  view_->setObjectName(QStringLiteral("LongLines"));
  view_->setModel(model_);
  view_->setRootIsDecorated(false);
  view_->setUniformRowHeights(true);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->header()->setStretchLastSection(true);
  // Enter reaches the default button "Перейти"; a double click goes as well.
  connect(view_, &QTreeView::doubleClicked, this, [this] { GoToCurrent(); });

  auto* buttons = new QDialogButtonBox;
  // Buttons with the action role leave the dialog open; just the reject role below closes it.
  QPushButton* goButton = buttons->addButton(tr("Перейти"), QDialogButtonBox::ActionRole);
  goButton->setObjectName(QStringLiteral("Go"));
  goButton->setDefault(true);
  QPushButton* refreshButton = buttons->addButton(tr("Обновить"), QDialogButtonBox::ActionRole);
  refreshButton->setObjectName(QStringLiteral("Refresh"));
  buttons->addButton(tr("Закрыть"), QDialogButtonBox::RejectRole);
  connect(goButton, &QPushButton::clicked, this, [this] { GoToCurrent(); });
  connect(refreshButton, &QPushButton::clicked, this, [this] {
    if (refresh) refresh();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // The layout makes the dialog the parent of the label, the view and the button box, which were
  // created without one.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(view_, 1);
  layout->addWidget(buttons);
  resize(720, 320);
}

void LongLinesDialog::SetRows(const TGroup* group, const QString& groupName, const QString& summary,
                              std::vector<LongLineRow> rows) {
  group_ = group;
  rows_ = std::move(rows);
  setWindowTitle(tr("Длинные строки группы \"%1\"").arg(groupName));
  summary_->setText(summary);
  // Removing the rows keeps the column headers, which clearing the model would drop as well.
  model_->removeRows(0, model_->rowCount());
  for (const LongLineRow& r : rows_) {
    QList<QStandardItem*> items;
    items << new QStandardItem(r.list);
    // Strings are counted from 1 as the string list shows them, lines from 0 as the gutter does.
    for (int32_t number : {r.listIndex + 1, r.row, r.length, r.width}) {
      auto* item = new QStandardItem;
      item->setData(number, Qt::DisplayRole);
      items << item;
    }
    items << new QStandardItem(r.text);
    model_->appendRow(items);
  }
  // The last column is left out because it stretches: of six columns, 0 to 4 are fitted to their
  // contents.
  for (int column = 0; column + 1 < model_->columnCount(); ++column) view_->resizeColumnToContents(column);
  // With a current row set at once, Enter works without a click in the list first.
  if (!rows_.empty()) view_->setCurrentIndex(model_->index(0, 0));
}

QString LongLinesDialog::Summary() const {
  return summary_->text();
}

bool LongLinesDialog::Go(int row) {
  // This also refuses the -1 that stands for no current row.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
  view_->setCurrentIndex(model_->index(row, 0));
  // A copy: going may list the group anew.
  const LongLineRow target = rows_[static_cast<size_t>(row)];
  if (go) go(target);
  return true;
}

void LongLinesDialog::GoToCurrent() {
  // An invalid index reports row -1, so an empty list does nothing here.
  Go(view_->currentIndex().row());
}

}  // namespace mv::ui
