// The search dialog ("Поиск текста") and the replace dialog ("Замена текста"). Each shows the state
// it is given (history, texts, options), refuses an empty search text with a message, and hands the
// state back on OK (or "Заменить всё").
#pragma once

#include <QDialog>
#include <functional>

#include "ui/search_logic.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace mv::ui {

class SearchDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SearchDialog(QWidget* parent = nullptr);

  void SetState(const SearchDialogState& state);
  // The fields as they stand, with the history the dialog was given.
  SearchDialogState State() const;
  // Shows a validation message; a message box unless replaced (tests).
  std::function<void(const QString&)> showMessage;

  QComboBox* TextBox() const { return text_; }
  QCheckBox* MatchCaseBox() const { return matchCase_; }
  QCheckBox* InOriginalBox() const { return inOriginal_; }

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::vector<Wide> history_;
  QComboBox* text_;
  QCheckBox* matchCase_;
  QCheckBox* inOriginal_;
};

class ReplaceDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ReplaceDialog(QWidget* parent = nullptr);

  void SetState(const ReplaceDialogState& state);
  ReplaceDialogState State() const;
  // How the dialog was left: Cancel, OK or "Заменить всё".
  ReplaceDialogResult Result() const { return result_; }
  std::function<void(const QString&)> showMessage;

  QComboBox* TextBox() const { return text_; }
  QComboBox* ReplacementBox() const { return replacement_; }
  QCheckBox* MatchCaseBox() const { return matchCase_; }
  QCheckBox* PromptBox() const { return prompt_; }
  QPushButton* ReplaceAllButton() const { return replaceAll_; }

  void accept() override;
  void reject() override;
  // "Заменить всё".
  void AcceptAll();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool Confirm(ReplaceDialogResult result);

  std::vector<Wide> findHistory_;
  std::vector<Wide> replaceHistory_;
  QComboBox* text_;
  QComboBox* replacement_;
  QCheckBox* matchCase_;
  QCheckBox* prompt_;
  QPushButton* replaceAll_;
  ReplaceDialogResult result_ = ReplaceDialogResult::Cancel;
};

}  // namespace mv::ui
