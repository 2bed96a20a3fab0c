/*
 * Shows the progress of a long run in up to three gauges: table, group and project. Prepare or
 * PrepareWordSearch chooses the visible ones, GroupStart and TableStart set the ranges, and the
 * step methods advance them, opening the window at the first progress reported. The finished_ flag
 * is shared by all ways of closing: until SetFinished(true) the window refuses to close.
 */
#include "ui/progress_dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace mv::ui {

ProgressDialog::ProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool),
      tableLabel_(new QLabel),
      tableGauge_(new QProgressBar),
      groupLabel_(new QLabel),
      groupGauge_(new QProgressBar),
      projectLabel_(new QLabel),
      projectGauge_(new QProgressBar) {
  setObjectName(QStringLiteral("ProgressDialog"));
  setWindowTitle(tr("Вставка текста"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  for (QWidget* w : {static_cast<QWidget*>(tableLabel_), static_cast<QWidget*>(tableGauge_),
                     static_cast<QWidget*>(groupLabel_), static_cast<QWidget*>(groupGauge_),
                     static_cast<QWidget*>(projectLabel_), static_cast<QWidget*>(projectGauge_)})
    layout->addWidget(w);
  for (QProgressBar* bar : {tableGauge_, groupGauge_, projectGauge_}) bar->setTextVisible(true);
  setMinimumWidth(360);
}

// Table label and gauge are shown again explicitly because PrepareWordSearch hides them in the
// same window.
void ProgressDialog::Prepare(bool withProject, const QString& projectLabel, int groupCount) {
  finished_ = false;
  setWindowTitle(tr("Вставка текста"));
  tableLabel_->setVisible(true);
  tableGauge_->setVisible(true);
  projectLabel_->setVisible(withProject);
  projectGauge_->setVisible(withProject);
  projectLabel_->setText(projectLabel);
  // At least 1, because a QProgressBar with the range 0 to 0 turns into a busy indicator.
  projectGauge_->setRange(0, std::max(groupCount, 1));
  projectGauge_->setValue(0);
  groupGauge_->setValue(0);
  tableGauge_->setValue(0);
  adjustSize();
}

void ProgressDialog::GroupStart(const QString& name, int tableCount) {
  finished_ = false;
  groupLabel_->setText(name);
  groupGauge_->setRange(0, std::max(tableCount, 1));
  groupGauge_->setValue(0);
  groupGauge_->repaint();
}

void ProgressDialog::TableStart(const QString& name, int steps) {
  tableLabel_->setText(name);
  tableGauge_->setRange(0, std::max(steps, 1));
  tableGauge_->setValue(0);
  tableGauge_->repaint();
}

void ProgressDialog::Step(int count) {
  ShowIfHidden();
  Advance(tableGauge_, count);
}

void ProgressDialog::TableDone(int count) {
  ShowIfHidden();
  Advance(groupGauge_, count);
}

void ProgressDialog::ProjectStep() {
  ShowIfHidden();
  Advance(projectGauge_, 1);
}

void ProgressDialog::PrepareWordSearch(int slotCount) {
  finished_ = false;
  setWindowTitle(tr("Генерировать словарь"));
  // The search reports words, not pointers: one gauge counts them against the dictionary's slots.
  tableLabel_->setVisible(false);
  tableGauge_->setVisible(false);
  projectGauge_->setVisible(false);
  projectLabel_->setVisible(true);
  projectGauge_->setRange(0, std::max(slotCount, 1));
  projectGauge_->setValue(0);
  groupLabel_->setText(tr("Поиск слова"));
  groupGauge_->setRange(0, std::max(slotCount, 1));
  groupGauge_->setValue(0);
  tableGauge_->setValue(0);
  adjustSize();
}

// Takes the total found so far, not an increment. It is capped because QProgressBar ignores a
// value beyond its maximum.
void ProgressDialog::WordsFound(const QString& label, int found) {
  ShowIfHidden();
  projectLabel_->setText(label);
  projectGauge_->setValue(std::min(found, projectGauge_->maximum()));
  groupGauge_->setValue(std::min(found, groupGauge_->maximum()));
  projectLabel_->repaint();
  groupGauge_->repaint();
}

void ProgressDialog::SetFinished(bool finished) {
  finished_ = finished;
  if (finished_ && isVisible()) {
    raise();
    activateWindow();
    // Focus goes to the dialog itself so that Enter or Escape reaches keyPressEvent and closes it.
    setFocus(Qt::OtherFocusReason);
  }
}

void ProgressDialog::ShowIfHidden() {
  if (!isVisible()) show();
}

void ProgressDialog::Advance(QProgressBar* bar, int count) {
  // Capped so that an overshoot still fills the bar: at 4 of 5, a count of 3 gives 5, whereas
  // setValue(7) would be ignored. The table gauge then repaints about once per percent: with a
  // maximum of 5000 at multiples of 50, with a maximum of 50 at every step.
  const int value = std::min(bar->value() + count, bar->maximum());
  if (value == bar->value()) return;
  bar->setValue(value);
  // The run holds the event loop: repaint at once, but not for every one of many thousand steps.
  if (bar != tableGauge_ || value == bar->maximum() || value % std::max(1, bar->maximum() / 100) == 0)
    bar->repaint();
}

void ProgressDialog::closeEvent(QCloseEvent* event) {
  if (!finished_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);  // rejects, and done() tells the window
}

void ProgressDialog::keyPressEvent(QKeyEvent* event) {
  // These keys are consumed even during the run, so QDialog never gets to reject on Escape.
  // Afterwards all three close with Accepted.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (finished_) done(QDialog::Accepted);
    return;
  }
  QDialog::keyPressEvent(event);
}

void ProgressDialog::done(int result) {
  // The last gate: accept() and reject() also end up here, so neither can close the window during
  // a run.
  if (!finished_) return;
  // Read first because QDialog::done hides the window; a window that was never shown does not emit
  // closed().
  const bool wasVisible = isVisible();
  QDialog::done(result);
  if (wasVisible) Q_EMIT closed();
}

}  // namespace mv::ui
