/*
 * Asks for two addresses and hands them back as a checked range. The caller sets the texts and
 * perhaps the fields, shows the dialog, then reads Range(); accept() fills it only after
 * ValidateAddressRange succeeds, and each showing clears it first.
 */
#include "ui/add_pointers_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "ui/core_texts.h"
#include "ui/qt_text.h"

namespace mv::ui {

// The labels and fields start without a parent; adding them to the dialog's grid gives them one,
// so the dialog deletes them.
AddPointersDialog::AddPointersDialog(QWidget* parent)
    : QDialog(parent),
      firstLabel_(new QLabel),
      lastLabel_(new QLabel),
      first_(new QLineEdit),
      last_(new QLineEdit) {
  setObjectName(QStringLiteral("AddPointersDialog"));
  first_->setObjectName(QStringLiteral("first"));
  last_->setObjectName(QStringLiteral("last"));
  auto* grid = new QGridLayout(this);
  grid->addWidget(firstLabel_, 0, 0);
  grid->addWidget(first_, 0, 1);
  grid->addWidget(lastLabel_, 1, 0);
  grid->addWidget(last_, 1, 1);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(tr("Отмена"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &AddPointersDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &AddPointersDialog::reject);
  grid->addWidget(buttons, 2, 0, 1, 2);
  // The title is read when a message appears, so a caption set later by SetTexts is used.
  showMessage = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };
}

void AddPointersDialog::SetTexts(const AddressDialogTexts& texts) {
  setWindowTitle(CoreText(texts.Caption));
  firstLabel_->setText(CoreText(texts.FirstLabel));
  lastLabel_->setText(CoreText(texts.LastLabel));
}

void AddPointersDialog::SetFields(const QString& first, const QString& last) {
  first_->setText(first);
  last_->setText(last);
}

void AddPointersDialog::SetRange(const AddressRange& range) {
  auto hex = [](int32_t value) {
    // The unsigned cast avoids a minus sign: 496 becomes "h1F0" and -1 becomes "hFFFFFFFF".
    return QStringLiteral("h") + QString::number(static_cast<uint32_t>(value), 16).toUpper();
  };
  SetFields(hex(range.First), hex(range.Last));
}

// On a failed check the dialog stays open with the typed text intact.
void AddPointersDialog::accept() {
  const RangeCheck check = ValidateAddressRange(W(first_->text()), W(last_->text()));
  if (!check.Range) {
    showMessage(CoreText(check.Message));
    return;
  }
  range_ = check.Range;
  QDialog::accept();
}

void AddPointersDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Without this, cancelling a reused dialog would leave the previous range readable.
  range_.reset();
  first_->setFocus();
}

}  // namespace mv::ui
