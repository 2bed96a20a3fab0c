// The console inserter (morvask7 -i): loads the plug-ins and the project, inserts every group into
// the output ROM through the insertion driver and writes it, printing its progress on the console.
#pragma once

#include <string>

#include "app/console_user_interface.h"
#include "plugins/host/plugin.h"
#include "records/project_model.h"
#include "rom/insertion_driver.h"
#include "rom/insertion_work.h"

namespace mv {

// Exit status of a console insertion.
enum ConsoleInsertStatus : int {
  insertDone = 0,         // every string inserted and the output ROM written (or nothing to insert)
  insertNothingDone = 1,  // nothing written: no plug-in, project not loadable, output ROM unusable
  insertNotFitted = 2,    // output ROM written, but some text did not fit or was not inserted
  // Output ROM written with all its text, but a patch the project asks for was not written (when
  // text is missing as well, the status stays 2; the console's lines tell both).
  insertPatchNotWritten = 3,
};

// What a console run loads: the plug-ins, the project and the insertion work of its groups.
struct ConsoleRunState {
  PluginList plugins;
  TMorvaskProject project;
  PreparedInsertion prepared;
};

// Runs the whole insertion, printing through `console`. The reporter is silenced for the run and
// restored afterwards. Everything loaded is freed and the plug-ins unloaded at the end, unless
// `leftovers` is given: a program about to end then leaves it there, since the system takes the
// whole process back at once anyway.
int RunConsoleInsert(const std::string& programFolder, const std::string& projectPath,
                     ConsoleUserInterface& console, ConsoleRunState* leftovers = nullptr);

// The exit status of an insertion run over a project with or without groups: 2 when the output ROM
// was written without all the text (shortages, groups without their plug-in, lists without end
// codes), 1 when nothing was written. Prints "Unable to save" when the output ROM could not be
// written.
int ConsoleInsertStatusOf(const InsertRunResult& result, bool hasGroups, const std::string& outputRom,
                          const ConsoleUserInterface& console);

}  // namespace mv
