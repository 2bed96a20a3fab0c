// The workspace's user seam with real dialogs: message boxes, file dialogs, number input, the
// progress dialog of insertion runs and the workspace's own dialogs.
#pragma once

#include <memory>

#include "ui/workspace_ui.h"

class QWidget;

namespace mv::ui {

class ProgressDialog;

class DialogUserInterface : public WorkspaceUserInterface {
 public:
  // Dialogs are shown over `window`, which an insertion run disables until the progress is closed.
  explicit DialogUserInterface(QWidget* window);
  ~DialogUserInterface() override;

  bool AskYesNo(std::u16string_view text) override;
  Answer AskYesNoCancel(std::u16string_view text) override;
  void Inform(std::u16string_view text) override;
  std::optional<std::string> ChooseOpenFile(std::u16string_view filter,
                                            std::string_view initialPath) override;
  std::optional<std::string> ChooseSaveFile(std::u16string_view filter, std::string_view initialPath,
                                            std::string_view defaultExt) override;
  std::optional<int32_t> EnterNumber(std::u16string_view caption, std::u16string_view prompt,
                                     int32_t initial) override;
  bool Progress(int64_t position, int64_t maximum, std::u16string_view caption) override;

  void OnGroupStart(std::u16string_view groupName, int32_t tableCount) override;
  void OnTableStart(std::u16string_view tableName, int32_t steps) override;
  void OnStep(int32_t count) override;
  void OnTableDone(int32_t count) override;

  std::vector<std::string> ChooseOpenFiles(std::u16string_view filter, std::string_view initialPath) override;
  std::optional<AddressRange> AskAddressRange(const AddressDialogTexts& texts) override;
  std::optional<AddressRange> AskFilledAddressRange(const AddressDialogTexts& texts,
                                                    const AddressRange& filled) override;
  void ShowInsertResult(const std::vector<Wide>& lines) override;
  void ShowLibraries(PluginList& plugins, const std::string& programFolder) override;
  void ShowAbout() override;
  bool EditVariables(TParameterList& list, int32_t interval, const std::function<void()>& applied) override;
  void BeginInsertRun(std::u16string_view projectLabel, int32_t groupCount) override;
  void ProjectStep() override;
  void EndInsertRun(bool allFitted) override;
  void AbortRun() override;

  bool AskSearchText(SearchDialogState& state) override;
  ReplaceDialogResult AskReplaceText(ReplaceDialogState& state) override;
  ReplaceAnswer AskReplaceMatch(std::u16string_view text) override;
  bool EditDictionaryParameters(const TMorvaskProject& project, DictionaryParameters& fields) override;
  void BeginWordSearch(int32_t slotCount) override;
  void EndWordSearch() override;
  bool ConfirmWords(const std::vector<TWord>& words) override;
  void ShowPointerFinder(PointerFinderDialog& dialog) override;

 private:
  // Where questions appear: over the window, or over the progress display while the window is
  // disabled by a run (a box over a disabled window could not be answered).
  QWidget* QuestionParent() const;

  QWidget* window_;
  // Not a child of the window: disabling the window must not disable the progress dialog.
  std::unique_ptr<ProgressDialog> progress_;
  bool wordSearch_ = false;
};

}  // namespace mv::ui
