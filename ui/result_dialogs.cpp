/*
 * Lays out three dialogs in code and fills them from what their callers hand in. The leftover-text
 * box and the about box are plain: content is set, and OK closes them. The plug-in browser works
 * on the caller's plug-in list: Refill copies the names into the list widget, and a change of row
 * makes ShowDescription look the plug-in up again by that name. Refresh reloads the plug-ins
 * before it refills, because the rows are just texts and hold no link to the loaded plug-ins.
 */
#include "ui/result_dialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/qt_text.h"

namespace mv::ui {

QString WorkspaceVersion() {
#ifdef MORVASK_VERSION
  // The macro has to expand to a quoted literal, since QStringLiteral builds the string at compile
  // time.
  return QStringLiteral(MORVASK_VERSION);
#else
  return QStringLiteral("7.0.0.0");
#endif
}

InsertResultDialog::InsertResultDialog(QWidget* parent) : QDialog(parent), memo_(new QPlainTextEdit) {
  setObjectName(QStringLiteral("InsertResultDialog"));
  setWindowTitle(tr("Весь текст не уместился!"));
  memo_->setReadOnly(true);
  memo_->setObjectName(QStringLiteral("Memo"));
  auto* layout = new QVBoxLayout(this);
  // The memo was created without a parent; joining the dialog's layout makes the dialog its owner.
  layout->addWidget(memo_);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  resize(480, 240);
}

void InsertResultDialog::SetLines(const QStringList& lines) {
  // {"a", "b"} becomes "a\nb" with no break at the end; an empty list empties the memo.
  memo_->setPlainText(lines.join(u'\n'));
}
QString InsertResultDialog::Text() const {
  return memo_->toPlainText();
}

// The dialog keeps a reference to plugins, so the list must outlive it; the folder is its own
// copy, kept for reloading.
LibraryDialog::LibraryDialog(PluginList& plugins, std::string programFolder, QWidget* parent)
    : QDialog(parent),
      plugins_(plugins),
      programFolder_(std::move(programFolder)),
      list_(new QListWidget),
      description_(new QPlainTextEdit) {
  setObjectName(QStringLiteral("LibraryDialog"));
  setWindowTitle(tr("Библиотеки"));
  description_->setReadOnly(true);
  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(tr("Описание.")));
  right->addWidget(description_);
  auto* top = new QHBoxLayout;
  top->addWidget(list_, 1);
  top->addLayout(right, 2);
  auto* buttons = new QDialogButtonBox;
  QPushButton* refresh = buttons->addButton(tr("Обновить"), QDialogButtonBox::ActionRole);
  QPushButton* close = buttons->addButton(tr("Закрыть"), QDialogButtonBox::RejectRole);
  close->setDefault(true);
  connect(refresh, &QPushButton::clicked, this, &LibraryDialog::Refresh);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::currentRowChanged, this, &LibraryDialog::ShowDescription);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);
  resize(560, 300);
  Refill();
}

void LibraryDialog::Refill() {
  list_->clear();
  for (const Bytes& name : ListPluginNames(plugins_)) list_->addItem(QUtf8(name));
}

void LibraryDialog::Refresh() {
  // Remembered as a number before Refill clears the list, so after a reload the same row may name
  // another plug-in.
  const int row = list_->currentRow();
  UnloadPlugins(plugins_);
  LoadPlugins(plugins_, programFolder_);
  Refill();
  // With row 2 of three and two plug-ins left, 2 < 2 fails and nothing is selected; a row of -1
  // stays -1.
  list_->setCurrentRow(row < list_->count() ? row : -1);
  // Called directly because setCurrentRow sends no signal when the row stays -1, and the old
  // description would remain.
  ShowDescription();
}

QStringList LibraryDialog::Names() const {
  QStringList names;
  for (int i = 0; i < list_->count(); ++i) names << list_->item(i)->text();
  return names;
}

QString LibraryDialog::Description() const {
  return description_->toPlainText();
}

void LibraryDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A row chosen earlier survives hiding and showing the dialog again.
  if (list_->count() > 0 && list_->currentRow() < 0) list_->setCurrentRow(0);
  list_->setFocus();
  ShowDescription();
}

void LibraryDialog::ShowDescription() {
  // Cleared first, so that no selection or an unknown name leaves the field empty.
  description_->clear();
  const QListWidgetItem* item = list_->currentItem();
  if (!item) return;
  if (const TDLL* plugin = FindPlugin(plugins_, U8(item->text())))
    description_->setPlainText(QUtf8(PluginDescription(*plugin)));
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutDialog"));
  setWindowTitle(tr("О программе"));
  auto* layout = new QVBoxLayout(this);
  auto* name = new QLabel(QStringLiteral("Morvask"));
  QFont big = name->font();
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  name->setFont(big);
  layout->addWidget(name, 0, Qt::AlignHCenter);
  layout->addWidget(new QLabel(tr("Версия: %1").arg(WorkspaceVersion())), 0, Qt::AlignHCenter);
  // The date shown is the modification time of the running program's file.
  const QFileInfo program(QCoreApplication::applicationFilePath());
  layout->addWidget(new QLabel(QLocale().toString(program.lastModified(), QLocale::ShortFormat)), 0,
                    Qt::AlignHCenter);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  // Ties the box to the size its contents ask for, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  QApplication::beep();
}

}  // namespace mv::ui
