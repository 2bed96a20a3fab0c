// The console inserter (morvask7 -i): loads the plug-ins and the project, inserts every group into
// the output ROM and writes it, printing its progress through the console printers.
#pragma once

#include <string>

#include "project/model.h"
#include "rom/insertion.h"

namespace mv {

// Exit status of a console insertion.
enum ConsoleInsertStatus : int {
  insertDone = 0,         // every string inserted and the output ROM written (or nothing to insert)
  insertNothingDone = 1,  // nothing written: no plug-in, project not loadable, output ROM unusable
  insertNotFitted = 2,    // output ROM written, but some text did not fit
};

// Runs the whole insertion. The console printers must be installed by the caller; the reporter is
// silenced for the run and restored afterwards.
int RunConsoleInsert(const std::string& programFolder, const std::string& projectPath);

// The five insertion callbacks of the console run.
InsertCallbacks ConsoleInsertCallbacks();
// "\"%s\" - not enough space for %u ($%x) %s." with "byte" or "bytes".
std::string ConsoleNotFittedLine(const Wide& groupName, int32_t bytes);

// Loads the output ROM (at least as large as every text block needs), zeroes every text block,
// inserts every group and writes the ROM safely; prints "Unable to save" when the write fails.
int InsertProjectIntoRom(TMorvaskProject& project, const PluginList& plugins);

}  // namespace mv
