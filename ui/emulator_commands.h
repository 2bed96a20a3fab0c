// Choosing a project's emulator and starting it on the input or the output ROM. The emulator is
// started directly (no shell), with the ROM path as its one argument and its own folder as the
// working folder, and runs on its own.
#pragma once

#include <string>

#include "ui/workspace_context.h"

namespace mv::ui {

// Starts the program with one argument in the folder (empty: the current one) without waiting for
// it; false when it could not be started.
bool StartDetached(const std::string& program, const std::string& argument, const std::string& folder);

// ProjEmulOptAction: the choice of the selected project's emulator; true when one was chosen.
bool ChooseEmulatorCommand(WorkspaceContext& ctx);
// ProjRunRom1Action (input ROM) and ProjRunRom2Action (output ROM): chooses an emulator first when
// none is set or the file is gone, then starts it; a failed start is silent.
void RunEmulatorCommand(WorkspaceContext& ctx, bool outputRom);

}  // namespace mv::ui
