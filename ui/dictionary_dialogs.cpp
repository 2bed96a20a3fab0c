/*
 * Builds the dialog for a dictionary group's parameters and the one that lists found words for
 * confirmation. SetFields spreads a DictionaryParameters over the widgets and Fields collects it
 * again, mostly as raw text, so neither changes the group itself. The word size box and the first
 * bytes edit correct their input while it is typed or when editing ends, whereas the counting
 * start is checked only when the dialog is accepted.
 */
#include "ui/dictionary_dialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dictionary/word_ranking.h"
#include "support/hexunit.h"
#include "ui/core_texts.h"
#include "ui/language.h"
#include "ui/qt_text.h"

namespace mv::ui {

namespace {

// Compares against ASCII ranges because QChar::isDigit would also let through the digits of other
// scripts.
bool IsHexChar(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

bool StartsWithH(const QString& text) {
  return text.startsWith(u'h') || text.startsWith(u'H');
}

}  // namespace

WordSizeSpinBox::WordSizeSpinBox(QWidget* parent) : QSpinBox(parent) {
  setRange(kMinWordSizeField, kMaxWordSizeField);
  // Qt's default mode would bring back the previous value instead of the nearest one allowed.
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  // textEdited reports only the user's own edits, so the text written by setValue does not call
  // this handler again.
  connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    // "h20" becomes 32 at once.
    if (StartsWithH(text) && IsUnsignedNumber(U8(text))) setValue(MaxWordSizeFromText(W(text)));
  });
}

// Returns what stands in the edit, which may not be a number yet. Fields passes it on in that
// form.
QString WordSizeSpinBox::Text() const {
  return lineEdit()->text();
}

QValidator::State WordSizeSpinBox::validate(QString& text, int&) const {
  // Anything may be typed; what is no number in range is put right when editing ends.
  const std::string narrow = U8(text);
  // A text with a leading "h" is kept out of Acceptable even if it parses as a number, so that it
  // still goes through fixup.
  if (IsUnsignedNumber(narrow) && !StartsWithH(text)) {
    const int32_t value = ParseNumber(narrow).Value;
    if (value >= minimum() && value <= maximum()) return QValidator::Acceptable;
  }
  // Invalid would make the edit refuse the keystroke. With a range of 2 to 64, a "1" is too small
  // by itself but must be allowed to stand, or "16" could not be typed.
  return QValidator::Intermediate;
}

int WordSizeSpinBox::valueFromText(const QString& text) const {
  return MaxWordSizeFromText(W(text));
}

// Qt calls this for a text that validate did not accept. It uses the same conversion as
// valueFromText, so the text shown and the value agree.
void WordSizeSpinBox::fixup(QString& text) const {
  text = QString::number(MaxWordSizeFromText(W(text)));
}

// The project is held by reference and read again by SetFields and Fields, so it must outlive the
// dialog. The field widgets are created without a parent and pass to the dialog through its
// layout.
DictionaryDialog::DictionaryDialog(const TMorvaskProject& project, QWidget* parent)
    : QDialog(parent),
      project_(project),
      tables_(new QComboBox),
      maxWordSize_(new WordSizeSpinBox),
      size_(new QComboBox),
      firstBytes_(new QLineEdit),
      itemStart_(new QLineEdit) {
  setObjectName(QStringLiteral("DictionaryDialog"));
  setWindowTitle(tr("Параметры словаря"));
  tables_->setObjectName(QStringLiteral("TablesBox"));
  maxWordSize_->setObjectName(QStringLiteral("MaxWordSizeEdit"));
  size_->setObjectName(QStringLiteral("SizeBox"));
  firstBytes_->setObjectName(QStringLiteral("FirstBytesEdit"));
  itemStart_->setObjectName(QStringLiteral("ItemStartEdit"));
  // Row 0 means no table, which puts table i of the project at row i + 1. SetFields and Fields
  // both shift by this one, so tables have to be added in project order with nothing else between
  // them.
  tables_->addItem(tr("[Нет]"));
  for (const TTable& table : project.Tables) tables_->addItem(QUtf8(table.Name));
  for (std::u16string_view item : kCodeSizeItems) size_->addItem(Q(item));
  firstBytes_->installEventFilter(this);
  // Cleans pasted text as well as typed text. setText does not emit textEdited, so the correction
  // cannot loop. It does move the caret to the end, which is why the old position is put back for
  // edits in the middle.
  connect(firstBytes_, &QLineEdit::textEdited, this, [this](const QString& text) {
    const QString clean = Q(CleanPrefixText(W(text)));
    if (clean == text) return;
    const int caret = firstBytes_->cursorPosition();
    firstBytes_->setText(clean);
    firstBytes_->setCursorPosition(caret);
  });

  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(tr("Таблица"), tables_);
  form->addRow(tr("Максимальная длина слова"), maxWordSize_);
  form->addRow(tr("Размер кода"), size_);
  form->addRow(tr("Первые байты элемента"), firstBytes_);
  form->addRow(tr("Начало отсчёта"), itemStart_);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(tr("Отмена"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &DictionaryDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &DictionaryDialog::reject);
  layout->addWidget(buttons);
  showMessage = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };
}

void DictionaryDialog::SetFields(const DictionaryParameters& fields) {
  const int table = IndexOfTable(project_, fields.Table);
  tables_->setCurrentIndex(table >= 0 ? table + 1 : 0);
  maxWordSize_->setValue(MaxWordSizeFromText(fields.MaxWordSizeText));
  // An item number outside the list selects the first code size rather than leaving the box
  // without a selection.
  size_->setCurrentIndex(
      fields.CodeSizeItem >= 0 && fields.CodeSizeItem < size_->count() ? fields.CodeSizeItem : 0);
  // Set from code, this text does not pass through the cleaning handler and appears just as it was
  // given.
  firstBytes_->setText(Q(fields.PrefixText));
  itemStart_->setText(Q(fields.FirstCodeText));
}

DictionaryParameters DictionaryDialog::Fields() const {
  DictionaryParameters fields;
  // Row 3 gives the table at index 2. Row 0 and the -1 of a box without a selection both give
  // nullptr.
  fields.Table = tables_->currentIndex() > 0 ? TableAt(project_, tables_->currentIndex() - 1) : nullptr;
  fields.MaxWordSizeText = W(maxWordSize_->Text());
  fields.CodeSizeItem = size_->currentIndex();
  fields.PrefixText = W(firstBytes_->text());
  fields.FirstCodeText = W(itemStart_->text());
  return fields;
}

// Returning without calling QDialog::accept keeps the dialog open with all entries in place, and
// the focus goes to the field to be corrected.
void DictionaryDialog::accept() {
  if (!FirstCodeFromText(W(itemStart_->text()))) {
    showMessage(CoreText(kFirstCodeInvalid));
    itemStart_->setFocus();
    return;
  }
  QDialog::accept();
}

// Returning true swallows the key before the edit sees it. Combinations with Ctrl or Alt pass, so
// shortcuts such as paste keep working, and what they insert is cleaned by the textEdited handler.
bool DictionaryDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == firstBytes_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Typing takes hexadecimal digits only (lower case becomes upper case afterwards); keys that
    // type nothing, Backspace among them, do their usual work.
    if (text.size() == 1 && text[0].isPrint() && !IsHexChar(text[0]) &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
      return true;
  }
  return QDialog::eventFilter(watched, event);
}

WordsDialog::WordsDialog(QWidget* parent) : QDialog(parent), list_(new QTableWidget(0, 2)) {
  setObjectName(QStringLiteral("WordsDialog"));
  list_->setObjectName(QStringLiteral("WordsList"));
  list_->setHorizontalHeaderLabels({tr("Слово"), tr("Количество повторов")});
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setShowGrid(true);
  list_->verticalHeader()->hide();
  list_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  list_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(tr("Отмена"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &WordsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &WordsDialog::reject);
  layout->addWidget(buttons);
  resize(420, 480);
}

// Can be called again with another list: setRowCount drops surplus rows, and the table owns its
// items and deletes the one that setItem replaces.
void WordsDialog::SetWords(const std::vector<TWord>& words) {
  setWindowTitle(Caption(static_cast<uint32_t>(words.size())));
  list_->setRowCount(static_cast<int>(words.size()));
  for (int row = 0; row < static_cast<int>(words.size()); ++row) {
    const TWord& word = words[static_cast<size_t>(row)];
    list_->setItem(row, 0, new QTableWidgetItem(Q(word.Word)));
    auto* count = new QTableWidgetItem(QString::number(word.Count));
    count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    list_->setItem(row, 1, count);
  }
}

QString WordsDialog::Caption(uint32_t count) {
  // Without a translation tr would use the one source form for every count and give "1 слов", so
  // the untranslated caption comes from WordsCaption.
  if (!WorkspaceTranslated()) return Q(WordsCaption(count));
  // tr takes the count as an int, and a larger unsigned value would turn negative without the
  // limit.
  return tr("%n слов", nullptr, static_cast<int>(std::min<uint32_t>(count, INT32_MAX)));
}

}  // namespace mv::ui
