// TDictionaryDialog ("Параметры словаря"), the parameters of a dictionary group, and TWordsDialog,
// the words found by a dictionary generation waiting for OK. The rules of the fields are those of
// dictionary/dictionary_params.h; the dialogs only show them.
#pragma once

#include <QDialog>
#include <QSpinBox>
#include <functional>
#include <vector>

#include "dictionary/dictionary_params.h"
#include "dictionary/word_finder.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace mv::ui {

// "Максимальная длина слова": 2 to 64; a text that is no number falls back to 2 once editing ends,
// and a text beginning with "h" is replaced by its value at once.
class WordSizeSpinBox : public QSpinBox {
  Q_OBJECT
 public:
  explicit WordSizeSpinBox(QWidget* parent = nullptr);
  QString Text() const;

 protected:
  QValidator::State validate(QString& text, int& pos) const override;
  int valueFromText(const QString& text) const override;
  void fixup(QString& text) const override;
};

class DictionaryDialog : public QDialog {
  Q_OBJECT
 public:
  explicit DictionaryDialog(const TMorvaskProject& project, QWidget* parent = nullptr);

  void SetFields(const DictionaryParameters& fields);
  DictionaryParameters Fields() const;
  // Shows the message of an invalid counting start; a message box unless replaced (tests).
  std::function<void(const QString&)> showMessage;

  QComboBox* TablesBox() const { return tables_; }
  WordSizeSpinBox* MaxWordSizeEdit() const { return maxWordSize_; }
  QComboBox* SizeBox() const { return size_; }
  QLineEdit* FirstBytesEdit() const { return firstBytes_; }
  QLineEdit* ItemStartEdit() const { return itemStart_; }

  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const TMorvaskProject& project_;
  QComboBox* tables_;
  WordSizeSpinBox* maxWordSize_;
  QComboBox* size_;
  QLineEdit* firstBytes_;
  QLineEdit* itemStart_;
};

class WordsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit WordsDialog(QWidget* parent = nullptr);
  // The ranked words; the caption tells how many.
  void SetWords(const std::vector<TWord>& words);
  QTableWidget* List() const { return list_; }
  // The caption for a number of words: the Russian rule of the texts, or the translation's plural.
  static QString Caption(uint32_t count);

 private:
  QTableWidget* list_;
};

}  // namespace mv::ui
