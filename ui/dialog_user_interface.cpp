/*
 * Answers the core's questions with modal Qt dialogs and shows the progress of long runs in one
 * reusable window. Texts are translated before they are shown, and chosen paths go back as UTF-8
 * strings. A run starts with BeginInsertRun or BeginWordSearch, which disable the main window, and
 * must finish with the matching End call or AbortRun so that the window can be used again. The
 * wordSearch_ flag decides whether calls to Progress are displayed.
 */
#include "ui/dialog_user_interface.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

#include "ui/add_pointers_dialog.h"
#include "ui/core_texts.h"
#include "ui/dictionary_dialogs.h"
#include "ui/pointer_finder_dialog.h"
#include "ui/progress_dialog.h"
#include "ui/qt_text.h"
#include "ui/result_dialogs.h"
#include "ui/search_dialogs.h"
#include "ui/variables_dialog.h"

namespace mv::ui {

namespace {

QString Title() {
  return QApplication::applicationDisplayName();
}

// The core's texts come in Russian; shown in the workspace's language.
QString Text(std::u16string_view text) {
  return MessageText(W(CoreText(text)));
}

// Translation comes first because the templates are written in the core's bar-separated form and
// would not match a filter already converted for Qt.
QString Filter(std::u16string_view filter) {
  return QtFileFilter(W(CoreText(filter)));
}

// Returns an empty list when the user cancels. An initial path that is not an existing folder is
// treated as a file name.
QStringList OpenFileNames(QWidget* parent, std::u16string_view filter, std::string_view initialPath,
                          bool many) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(many ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  dialog.setNameFilter(Filter(filter));
  // A folder opens the dialog there with an empty name; a file is proposed by its name.
  const QString initial = QUtf8(initialPath);
  if (QFileInfo(initial).isDir())
    dialog.setDirectory(initial);
  else if (!initial.isEmpty())
    dialog.selectFile(initial);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

}  // namespace

// The progress dialog is created without a parent, so the unique_ptr alone owns it, and it is
// reused from run to run.
DialogUserInterface::DialogUserInterface(QWidget* window)
    : window_(window), progress_(std::make_unique<ProgressDialog>()) {
  // After a run that leaves the progress dialog open, closing it is what gives the main window
  // back to the user. Naming window_ as the context drops the connection if that window is
  // destroyed.
  QObject::connect(progress_.get(), &ProgressDialog::closed, window_, [this] { window_->setEnabled(true); });
}

// Defined here because deleting through the unique_ptr needs the complete ProgressDialog type.
DialogUserInterface::~DialogUserInterface() = default;

// During a run the main window is disabled, so a question is attached to the progress dialog if
// that is on screen, and to the main window in all other cases.
QWidget* DialogUserInterface::QuestionParent() const {
  return window_->isEnabled() || !progress_->isVisible() ? window_ : progress_.get();
}

bool DialogUserInterface::AskYesNo(std::u16string_view text) {
  return QMessageBox::question(QuestionParent(), Title(), Text(text), QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

// Cancel is the preselected button, so pressing Enter by habit changes nothing. Closing the box
// also ends in the default branch.
Answer DialogUserInterface::AskYesNoCancel(std::u16string_view text) {
  switch (QMessageBox::question(QuestionParent(), Title(), Text(text),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                QMessageBox::Cancel)) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      return Answer::Cancel;
  }
}

void DialogUserInterface::Inform(std::u16string_view text) {
  QMessageBox::information(QuestionParent(), Title(), Text(text));
}

std::optional<std::string> DialogUserInterface::ChooseOpenFile(std::u16string_view filter,
                                                               std::string_view initialPath) {
  const QStringList files = OpenFileNames(window_, filter, initialPath, false);
  // Cancelling is reported as no value, which keeps it distinct from a path.
  if (files.isEmpty()) return std::nullopt;
  return U8(files.first());
}

std::vector<std::string> DialogUserInterface::ChooseOpenFiles(std::u16string_view filter,
                                                              std::string_view initialPath) {
  std::vector<std::string> paths;
  for (const QString& f : OpenFileNames(window_, filter, initialPath, true)) paths.push_back(U8(f));
  return paths;
}

std::optional<std::string> DialogUserInterface::ChooseSaveFile(std::u16string_view filter,
                                                               std::string_view initialPath,
                                                               std::string_view defaultExt) {
  QFileDialog dialog(window_);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(Filter(filter));
  QString suffix = QUtf8(defaultExt);
  // Accepts the extension with or without its dot: ".mvz" and "mvz" give the same suffix.
  if (suffix.startsWith(u'.')) suffix.remove(0, 1);
  dialog.setDefaultSuffix(suffix);
  // Keeps Qt's question before an existing file is chosen for overwriting.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  if (!initialPath.empty()) dialog.selectFile(QUtf8(initialPath));
  // The second test protects the call to first() below, which needs a non-empty list.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return U8(dialog.selectedFiles().first());
}

std::optional<int32_t> DialogUserInterface::EnterNumber(std::u16string_view caption,
                                                        std::u16string_view prompt, int32_t initial) {
  bool ok = false;
  const int value = QInputDialog::getInt(window_, CoreText(caption), CoreText(prompt), initial, INT32_MIN,
                                         INT32_MAX, 1, &ok);
  // Any integer is a possible answer, so only the flag can tell a cancelled dialog from an entered
  // number.
  if (!ok) return std::nullopt;
  return value;
}

// Does nothing outside a word search; insertion runs report through the group, table and step
// calls instead. The result is true in either case, so this method does not ask the caller to
// stop.
bool DialogUserInterface::Progress(int64_t position, int64_t, std::u16string_view caption) {
  if (!wordSearch_) return true;
  // The 64-bit position is limited before the cast, because a larger value would not fit an int.
  progress_->WordsFound(CoreText(caption), static_cast<int>(std::min<int64_t>(position, INT32_MAX)));
  // The search holds the event loop: let the display and the window breathe after each word.
  QApplication::processEvents();
  return true;
}

// Group and table names are the user's own data, so they are converted with Q and not passed
// through the message translation.
void DialogUserInterface::OnGroupStart(std::u16string_view groupName, int32_t tableCount) {
  progress_->GroupStart(Q(groupName), tableCount);
}
void DialogUserInterface::OnTableStart(std::u16string_view tableName, int32_t steps) {
  progress_->TableStart(Q(tableName), steps);
}
void DialogUserInterface::OnStep(int32_t count) {
  progress_->Step(count);
}
void DialogUserInterface::OnTableDone(int32_t count) {
  progress_->TableDone(count);
}

bool DialogUserInterface::EditVariables(TParameterList& list, int32_t interval,
                                        const std::function<void()>& applied) {
  VariablesDialog dialog(*this, window_);
  return dialog.Edit(list, interval, applied);
}

std::optional<AddressRange> DialogUserInterface::AskAddressRange(const AddressDialogTexts& texts) {
  AddPointersDialog dialog(window_);
  dialog.SetTexts(texts);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Range();
}

// Can be called while another modal dialog is open; that dialog then becomes the parent, so this
// one opens above it.
std::optional<AddressRange> DialogUserInterface::AskFilledAddressRange(const AddressDialogTexts& texts,
                                                                       const AddressRange& filled) {
  AddPointersDialog dialog(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : window_);
  dialog.SetTexts(texts);
  dialog.SetRange(filled);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Range();
}

void DialogUserInterface::ShowPointerFinder(PointerFinderDialog& dialog) {
  dialog.exec();
}

void DialogUserInterface::ShowInsertResult(const std::vector<Wide>& lines) {
  InsertResultDialog dialog(window_);
  QStringList text;
  // Each line is translated separately, and one that matches no message template is shown
  // unchanged.
  for (const Wide& line : lines) text << CoreText(line);
  dialog.SetLines(text);
  dialog.exec();
}

void DialogUserInterface::ShowLibraries(PluginList& plugins, const std::string& programFolder) {
  LibraryDialog dialog(plugins, programFolder, window_);
  dialog.exec();
}

void DialogUserInterface::ShowAbout() {
  AboutDialog dialog(window_);
  dialog.exec();
}

// An empty label tells the progress dialog that there is no project level to show. The dialog is
// prepared before the main window is disabled.
void DialogUserInterface::BeginInsertRun(std::u16string_view projectLabel, int32_t groupCount) {
  progress_->Prepare(!projectLabel.empty(), Q(projectLabel), groupCount);
  window_->setEnabled(false);
}

void DialogUserInterface::ProjectStep() {
  progress_->ProjectStep();
}

// When everything fitted and the progress dialog is visible, it stays open with the main window
// still disabled, until its closed signal enables the window.
void DialogUserInterface::EndInsertRun(bool allFitted) {
  progress_->SetFinished(true);
  if (!allFitted || !progress_->isVisible()) {
    // A run whose progress never showed must leave the window usable, as must one whose result
    // dialog follows.
    progress_->hide();
    window_->setEnabled(true);
  }
}

}  // namespace mv::ui

namespace mv::ui {

// The state is written back even after Cancel, so what the user typed is there next time; the
// return value alone says whether to search.
bool DialogUserInterface::AskSearchText(SearchDialogState& state) {
  SearchDialog dialog(window_);
  dialog.SetState(state);
  const bool ok = dialog.exec() == QDialog::Accepted;
  state = dialog.State();
  return ok;
}

ReplaceDialogResult DialogUserInterface::AskReplaceText(ReplaceDialogState& state) {
  ReplaceDialog dialog(window_);
  dialog.SetState(state);
  // The exit code is ignored because Result() carries the user's choice.
  dialog.exec();
  state = dialog.State();
  return dialog.Result();
}

// Yes is the preselected button, so Enter accepts one match after another. Closing the box counts
// as Cancel.
ReplaceAnswer DialogUserInterface::AskReplaceMatch(std::u16string_view text) {
  switch (QMessageBox::question(
      window_, Title(), Text(text),
      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::YesToAll, QMessageBox::Yes)) {
    case QMessageBox::Yes:
      return ReplaceAnswer::Yes;
    case QMessageBox::No:
      return ReplaceAnswer::No;
    case QMessageBox::YesToAll:
      return ReplaceAnswer::YesToAll;
    default:
      return ReplaceAnswer::Cancel;
  }
}

// Unlike the search dialogs, this one leaves the caller's fields untouched unless the user
// accepts.
bool DialogUserInterface::EditDictionaryParameters(const TMorvaskProject& project,
                                                   DictionaryParameters& fields) {
  DictionaryDialog dialog(project, window_);
  dialog.SetFields(fields);
  if (dialog.exec() != QDialog::Accepted) return false;
  fields = dialog.Fields();
  return true;
}

// Ends either kind of run. It also clears the search flag, hides the progress dialog and enables
// the window without waiting for the user to close anything.
void DialogUserInterface::AbortRun() {
  wordSearch_ = false;
  progress_->SetFinished(true);
  progress_->hide();
  window_->setEnabled(true);
}

void DialogUserInterface::BeginWordSearch(int32_t slotCount) {
  // From here on Progress shows its counts and processes events. The window is disabled below, so
  // the events handled during the search cannot start another command from it.
  wordSearch_ = true;
  progress_->PrepareWordSearch(slotCount);
  window_->setEnabled(false);
}

void DialogUserInterface::EndWordSearch() {
  // Cleared first, so that a later Progress call no longer touches the dialog.
  wordSearch_ = false;
  progress_->SetFinished(true);
  progress_->hide();
  window_->setEnabled(true);
}

// Closing the dialog counts as a refusal. The words are passed as const, so the caller's list
// stays as it was.
bool DialogUserInterface::ConfirmWords(const std::vector<TWord>& words) {
  WordsDialog dialog(window_);
  dialog.SetWords(words);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace mv::ui
