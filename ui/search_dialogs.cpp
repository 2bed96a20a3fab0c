/*
 * Builds the two modal forms on which a search or a replacement is defined. A caller loads the
 * fields with SetState, shows the dialog and reads them back with State; the histories pass
 * through unchanged, since only the fields can be edited here. Accepting checks the search text
 * first and leaves the dialog open when it is empty, reporting through the replaceable
 * showMessage. ReplaceDialog also notes in result_ how it was left, and clears that note at each
 * showing, so Result has to be read after the dialog closes.
 */
#include "ui/search_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/qt_text.h"

namespace mv::ui {

namespace {

// The box has no parent yet; it gets one, and with it an owner, when the grid it is placed in
// joins the dialog's layout.
QComboBox* HistoryBox(const QString& name) {
  auto* box = new QComboBox;
  box->setObjectName(name);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);  // the history grows only through OK
  box->setMinimumWidth(280);
  return box;
}

void Fill(QComboBox* box, const std::vector<Wide>& history, const Wide& text) {
  box->clear();
  for (const Wide& item : history) box->addItem(Q(item));
  // This has to come last: adding the first item to an empty box makes it current and puts it in
  // the field. With the history "a", "b" and the text "c", the field reads "a" after the loop and
  // "c" only from here.
  box->setEditText(Q(text));
}

// Selects the whole text of the box's field, so that typing replaces it.
void FocusText(QComboBox* box) {
  box->setFocus();
  if (QLineEdit* line = box->lineEdit()) line->selectAll();
}

void DefaultMessage(QDialog* dialog, const QString& text) {
  QMessageBox::information(dialog, dialog->windowTitle(), text);
}

}  // namespace

SearchDialog::SearchDialog(QWidget* parent)
    : QDialog(parent),
      text_(HistoryBox(QStringLiteral("SearchText"))),
      matchCase_(new QCheckBox(tr("Учитывать регистр"))),
      inOriginal_(new QCheckBox(tr("Искать в оригинале"))) {
  setObjectName(QStringLiteral("SearchDialog"));
  setWindowTitle(tr("Поиск текста"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QGridLayout;
  row->addWidget(new QLabel(tr("Найти:")), 0, 0);
  row->addWidget(text_, 0, 1);
  row->setColumnStretch(1, 1);
  layout->addLayout(row);
  auto* frame = new QGroupBox(tr("Параметры"));
  auto* options = new QVBoxLayout(frame);
  options->addWidget(matchCase_);
  options->addWidget(inOriginal_);
  layout->addWidget(frame);
  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton(tr("ОК"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  buttons->addButton(tr("Отмена"), QDialogButtonBox::RejectRole);
  // Connected to the override, so the default button and the Enter key pass the empty-text check
  // before the dialog can close.
  connect(buttons, &QDialogButtonBox::accepted, this, &SearchDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &SearchDialog::reject);
  layout->addWidget(buttons);
  // accept calls this function without testing it, so a replacement must be callable; an empty
  // std::function would throw.
  showMessage = [this](const QString& text) { DefaultMessage(this, text); };
}

void SearchDialog::SetState(const SearchDialogState& state) {
  // Kept apart from the box's items, so that State returns exactly the list given here.
  history_ = state.History;
  Fill(text_, state.History, state.Text);
  matchCase_->setChecked(state.MatchCase);
  inOriginal_->setChecked(state.InOriginal);
}

// Works after a cancel as well, so the caller must look at the dialog's outcome before using the
// text. The text is not in the returned History yet; DefineSearch appends it.
SearchDialogState SearchDialog::State() const {
  SearchDialogState state;
  state.History = history_;
  state.Text = W(text_->currentText());
  state.MatchCase = matchCase_->isChecked();
  state.InOriginal = inOriginal_->isChecked();
  return state;
}

void SearchDialog::accept() {
  // Only a truly empty field is refused: a single space is a valid search text.
  if (text_->currentText().isEmpty()) {
    showMessage(tr("Введите строку для поиска."));
    FocusText(text_);
    return;
  }
  QDialog::accept();
}

void SearchDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FocusText(text_);
}

ReplaceDialog::ReplaceDialog(QWidget* parent)
    : QDialog(parent),
      text_(HistoryBox(QStringLiteral("SearchText"))),
      replacement_(HistoryBox(QStringLiteral("ReplaceText"))),
      matchCase_(new QCheckBox(tr("Учитывать регистр"))),
      prompt_(new QCheckBox(tr("Подтверждать замену"))),
      replaceAll_(nullptr) {
  setObjectName(QStringLiteral("ReplaceDialog"));
  setWindowTitle(tr("Замена текста"));
  setModal(true);
  // Matches the default of ReplaceDialogState::Prompt, for a dialog shown without SetState.
  prompt_->setChecked(true);
  auto* layout = new QVBoxLayout(this);
  auto* rows = new QGridLayout;
  rows->addWidget(new QLabel(tr("Найти:")), 0, 0);
  rows->addWidget(text_, 0, 1);
  rows->addWidget(new QLabel(tr("Заменить на:")), 1, 0);
  rows->addWidget(replacement_, 1, 1);
  rows->setColumnStretch(1, 1);
  layout->addLayout(rows);
  auto* frame = new QGroupBox(tr("Параметры"));
  auto* options = new QVBoxLayout(frame);
  options->addWidget(matchCase_);
  options->addWidget(prompt_);
  layout->addWidget(frame);
  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton(tr("ОК"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  buttons->addButton(tr("Отмена"), QDialogButtonBox::RejectRole);
  // A button with the action role triggers neither accepted nor rejected of the button box, hence
  // its own connection to AcceptAll below.
  replaceAll_ = buttons->addButton(tr("Заменить всё"), QDialogButtonBox::ActionRole);
  replaceAll_->setObjectName(QStringLiteral("ReplaceAll"));
  connect(buttons, &QDialogButtonBox::accepted, this, &ReplaceDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &ReplaceDialog::reject);
  connect(replaceAll_, &QPushButton::clicked, this, &ReplaceDialog::AcceptAll);
  layout->addWidget(buttons);
  showMessage = [this](const QString& text) { DefaultMessage(this, text); };
}

void ReplaceDialog::SetState(const ReplaceDialogState& state) {
  findHistory_ = state.FindHistory;
  replaceHistory_ = state.ReplaceHistory;
  Fill(text_, state.FindHistory, state.Text);
  Fill(replacement_, state.ReplaceHistory, state.Replacement);
  matchCase_->setChecked(state.MatchCase);
  prompt_->setChecked(state.Prompt);
}

ReplaceDialogState ReplaceDialog::State() const {
  ReplaceDialogState state;
  state.FindHistory = findHistory_;
  state.ReplaceHistory = replaceHistory_;
  state.Text = W(text_->currentText());
  // May be empty, in which case replacing deletes the occurrences; only the search text is
  // checked.
  state.Replacement = W(replacement_->currentText());
  state.MatchCase = matchCase_->isChecked();
  state.Prompt = prompt_->isChecked();
  return state;
}

// The check shared by both ways of accepting. The result is stored only once the text has passed,
// so a refused attempt leaves Cancel in place.
bool ReplaceDialog::Confirm(ReplaceDialogResult result) {
  if (text_->currentText().isEmpty()) {
    showMessage(tr("Введите строку для поиска."));
    FocusText(text_);
    return false;
  }
  result_ = result;
  return true;
}

void ReplaceDialog::accept() {
  if (Confirm(ReplaceDialogResult::Ok)) QDialog::accept();
}

void ReplaceDialog::AcceptAll() {
  // Calls the base class directly: going through the dialog's own accept would overwrite the
  // result with Ok.
  if (Confirm(ReplaceDialogResult::ReplaceAll)) QDialog::accept();
}

// Qt also comes here for the Esc key and the window's close button, so these count as Cancel too.
void ReplaceDialog::reject() {
  result_ = ReplaceDialogResult::Cancel;
  QDialog::reject();
}

void ReplaceDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog shown a second time must not still report the previous answer.
  result_ = ReplaceDialogResult::Cancel;
  FocusText(text_);
}

}  // namespace mv::ui
