// The workspace's side of the user seam: the questions and choices of the core, plus the dialogs
// that only the workspace shows. Everything modal goes through here, so that tests answer it from a
// script and a test never waits for a window.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "plugins/host/plugin.h"
#include "records/project_model.h"
#include "rom/address_range.h"
#include "seam/user_interface.h"

namespace mv::ui {

class WorkspaceUserInterface : public UserInterface {
 public:
  // Several files to open, in the dialog's order; empty when cancelled.
  virtual std::vector<std::string> ChooseOpenFiles(std::u16string_view filter,
                                                   std::string_view initialPath) = 0;
  // The add-block dialog; nullopt when cancelled.
  virtual std::optional<AddressRange> AskAddressRange(const AddressDialogTexts& texts) = 0;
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
};

}  // namespace mv::ui
