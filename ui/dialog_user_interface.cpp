#include "ui/dialog_user_interface.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

#include "ui/add_pointers_dialog.h"
#include "ui/progress_dialog.h"
#include "ui/qt_text.h"
#include "ui/result_dialogs.h"
#include "ui/variables_dialog.h"

namespace mv::ui {

namespace {

QString Title() {
  return QApplication::applicationDisplayName();
}

QStringList OpenFileNames(QWidget* parent, std::u16string_view filter, std::string_view initialPath,
                          bool many) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(many ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  dialog.setNameFilter(QtFileFilter(filter));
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

DialogUserInterface::DialogUserInterface(QWidget* window)
    : window_(window), progress_(std::make_unique<ProgressDialog>()) {
  QObject::connect(progress_.get(), &ProgressDialog::closed, window_, [this] { window_->setEnabled(true); });
}

DialogUserInterface::~DialogUserInterface() = default;

bool DialogUserInterface::AskYesNo(std::u16string_view text) {
  return QMessageBox::question(window_, Title(), MessageText(text), QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

Answer DialogUserInterface::AskYesNoCancel(std::u16string_view text) {
  switch (QMessageBox::question(window_, Title(), MessageText(text),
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
  QMessageBox::information(window_, Title(), MessageText(text));
}

std::optional<std::string> DialogUserInterface::ChooseOpenFile(std::u16string_view filter,
                                                               std::string_view initialPath) {
  const QStringList files = OpenFileNames(window_, filter, initialPath, false);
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
  dialog.setNameFilter(QtFileFilter(filter));
  QString suffix = QUtf8(defaultExt);
  if (suffix.startsWith(u'.')) suffix.remove(0, 1);
  dialog.setDefaultSuffix(suffix);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  if (!initialPath.empty()) dialog.selectFile(QUtf8(initialPath));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return U8(dialog.selectedFiles().first());
}

std::optional<int32_t> DialogUserInterface::EnterNumber(std::u16string_view caption,
                                                        std::u16string_view prompt, int32_t initial) {
  bool ok = false;
  const int value =
      QInputDialog::getInt(window_, Q(caption), Q(prompt), initial, INT32_MIN, INT32_MAX, 1, &ok);
  if (!ok) return std::nullopt;
  return value;
}

bool DialogUserInterface::Progress(int64_t, int64_t, std::u16string_view) {
  return true;
}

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

void DialogUserInterface::ShowInsertResult(const std::vector<Wide>& lines) {
  InsertResultDialog dialog(window_);
  QStringList text;
  for (const Wide& line : lines) text << Q(line);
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

void DialogUserInterface::BeginInsertRun(std::u16string_view projectLabel, int32_t groupCount) {
  progress_->Prepare(!projectLabel.empty(), Q(projectLabel), groupCount);
  window_->setEnabled(false);
}

void DialogUserInterface::ProjectStep() {
  progress_->ProjectStep();
}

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
