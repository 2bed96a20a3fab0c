// After a console insertion: the patches that the project's tool settings ask for, made from the
// input ROM and the output ROM just written, each told on a line of its own.
#pragma once

#include <string>

#include "app/console_user_interface.h"
#include "records/project_model.h"
#include "tools/patches.h"

namespace mv {

// Reads the settings beside the project archive and writes the IPS and BPS patches they ask for
// beside the output ROM. Prints "Writing IPS patch "x.ips"... Done." per patch, or "Failed." and the
// reason on the next line. True when every patch asked for was written (none asked for included);
// false when one was not, or when the settings could not be read.
bool WriteConsolePatches(const std::string& projectPath, const TMorvaskProject& project,
                         const ConsoleUserInterface& console);

// Why a patch was not written, as the console says it (one sentence with its full stop).
std::string ConsolePatchProblem(const PatchOutcome& outcome);

}  // namespace mv
