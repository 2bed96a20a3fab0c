// The workspace's side of the user seam: the questions and choices of the core, plus the dialogs
// that only the workspace shows. Everything modal goes through here, so that tests answer it from a
// script and a test never waits for a window.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/dictionary_params.h"
#include "dictionary/word_finder.h"
#include "plugins/host/plugin.h"
#include "records/project_model.h"
#include "rom/address_range.h"
#include "seam/user_interface.h"
#include "ui/search_logic.h"

namespace mv::ui {

class PointerFinderDialog;

class WorkspaceUserInterface : public UserInterface {
 public:
  // Several files to open, in the dialog's order; empty when cancelled.
  virtual std::vector<std::string> ChooseOpenFiles(std::u16string_view filter,
                                                   std::string_view initialPath) = 0;
  // The add-block dialog; nullopt when cancelled.
  virtual std::optional<AddressRange> AskAddressRange(const AddressDialogTexts& texts) = 0;
  // The add-block dialog with both fields filled in beforehand (a block the pointer finder found);
  // nullopt when cancelled.
  virtual std::optional<AddressRange> AskFilledAddressRange(const AddressDialogTexts& texts,
                                                            const AddressRange& filled) = 0;
  // The result dialog with the lines of what did not fit.
  virtual void ShowInsertResult(const std::vector<Wide>& lines) = 0;
  // The library dialog; "Обновить" reloads the plug-ins of the program folder.
  virtual void ShowLibraries(PluginList& plugins, const std::string& programFolder) = 0;
  virtual void ShowAbout() = 0;
  // The variables dialog over a pointer table's list; `applied` runs after each apply. True when
  // anything was edited while it was open.
  virtual bool EditVariables(TParameterList& list, int32_t interval,
                             const std::function<void()>& applied) = 0;

  // The frame of an insertion run: before the drivers (projectLabel empty: one group, no project
  // gauge), after each group of an all-groups run, and at the end (allFitted false closes the
  // progress display before the result dialog).
  virtual void BeginInsertRun(std::u16string_view projectLabel, int32_t groupCount) = 0;
  virtual void ProjectStep() = 0;
  virtual void EndInsertRun(bool allFitted) = 0;
  // An action stopped by an error: whatever progress display it showed is closed and the window
  // is usable again.
  virtual void AbortRun() {}

  // ----- Search and replace -----
  // The search dialog over the state it keeps; true on OK (the state then holds what was typed).
  virtual bool AskSearchText(SearchDialogState& state) = 0;
  // The replace dialog over its state; how it was left.
  virtual ReplaceDialogResult AskReplaceText(ReplaceDialogState& state) = 0;
  // "Заменить?" with Yes, No, Cancel and Yes to all.
  virtual ReplaceAnswer AskReplaceMatch(std::u16string_view text) = 0;

  // ----- Dictionaries -----
  // The dictionary parameters dialog over the fields; true on OK (its counting start is valid).
  virtual bool EditDictionaryParameters(const TMorvaskProject& project, DictionaryParameters& fields) = 0;
  // The frame of a word search: the progress display is prepared and the window disabled; the
  // core reports the words found through Progress and asks "stop?" through AskYesNo.
  virtual void BeginWordSearch(int32_t slotCount) = 0;
  virtual void EndWordSearch() = 0;
  // The words dialog with the ranked words; true on OK.
  virtual bool ConfirmWords(const std::vector<TWord>& words) = 0;

  // ----- Tools -----
  // The pointer finder, shown modally until it is closed.
  virtual void ShowPointerFinder(PointerFinderDialog& dialog) = 0;
};

}  // namespace mv::ui
