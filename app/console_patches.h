// After a console insertion: the patches that the project's tool settings ask for, made from the
// input ROM and the output ROM just written, each told on a line of its own.
#pragma once

#include <string>

#include "app/console_user_interface.h"
#include "records/project_model.h"
#include "tools/patches.h"
#include "tools/tool_settings.h"

namespace mv {

// Writes the IPS and BPS patches that the settings read beside the project ask for beside the
// output ROM. Prints "Writing IPS patch "x.ips"... Done." per patch, or "Failed." and the reason on
// the next line. True when every patch asked for was written (none asked for included); false when
// one was not, or when the settings could not be read (`settings` null: the run said so already).
bool WriteConsolePatches(const ToolSettings* settings, const TMorvaskProject& project,
                         const ConsoleUserInterface& console);

// Why a patch was not written, as the console says it (one sentence with its full stop).
std::string ConsolePatchProblem(const PatchOutcome& outcome);

}  // namespace mv
