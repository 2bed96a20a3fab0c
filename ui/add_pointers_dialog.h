// TAddPointersDialog: the first and the last address of a block of pointers or of text.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "rom/address_range.h"

class QLabel;
class QLineEdit;

namespace mv::ui {

class AddPointersDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AddPointersDialog(QWidget* parent = nullptr);

  // Caption and labels, set by the caller before showing.
  void SetTexts(const AddressDialogTexts& texts);
  void SetFields(const QString& first, const QString& last);
  // Fills both fields with the addresses of a block found beforehand, in hexadecimal ("h1F0").
  void SetRange(const AddressRange& range);
  // The range of the last accepted entry.
  std::optional<AddressRange> Range() const { return range_; }
  // Shows a validation message; a message box unless replaced (tests).
  std::function<void(const QString&)> showMessage;

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* firstLabel_;
  QLabel* lastLabel_;
  QLineEdit* first_;
  QLineEdit* last_;
  std::optional<AddressRange> range_;
};

}  // namespace mv::ui
