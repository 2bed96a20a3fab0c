// The insertion engine: turns the translations of one group into bytes of the output ROM held in
// the project's RomImage, places them in the group's free blocks (storing identical strings once
// when asked), rewrites the pointers and reports what did not fit through five callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "plugins/host/plugin.h"
#include "project/model.h"

namespace mv {

// The engine's window on the world. A missing function is not called.
struct InsertCallbacks {
  // Once per group, after the preparatory pass: group name, number of pointer tables.
  std::function<void(const Wide& groupName, int32_t tableCount)> OnGroupStart;
  // Before each pointer table: its name and 2 x its number of pointers.
  std::function<void(const Wide& tableName, int32_t steps)> OnTableStart;
  // After each pointer is encoded and again after it is placed (count is 1).
  std::function<void(int32_t count)> OnStep;
  // After each pointer table (count is 1).
  std::function<void(int32_t count)> OnTableDone;
  // At the end of a run, for each shortage (at most two): group name and the missing bytes.
  std::function<void(const Wide& groupName, int32_t bytes)> OnNotFitted;
};

// The program-wide callbacks used by InsertGroup without explicit ones; the running mode (workspace
// or console) installs its own. Returns the previous set.
InsertCallbacks SetInsertCallbacks(InsertCallbacks callbacks);
const InsertCallbacks& CurrentInsertCallbacks();

// Inserts the group into project.RomImage. True when every string found room (also when the
// group's plug-in is not loaded: then nothing is done and no callback is called).
//
// Nothing is written outside the image: free blocks are clipped to it; a string of a table without
// pointers that would run past the image end is dropped like one that overflows its block; pointer
// bytes and Variables bytes that would lie outside are not written (such pointers are reported
// once per group as a warning).
//
// When the strings that found no room add up to no more than the largest block left untouched
// (a larger block was passed over earlier in the run), the shortage reported is the full sum of
// their sizes, so that a failed run never reports zero or a negative figure.
bool InsertGroup(TGroup& group, TMorvaskProject& project, const PluginList& plugins,
                 const InsertCallbacks& callbacks);
bool InsertGroup(TGroup& group, TMorvaskProject& project, const PluginList& plugins);

// The result-dialog line: "\"%s\" - не хватает %u ($%x) %s." with the Russian unit word.
Wide NotFittedLine(const Wide& groupName, int32_t bytes);

}  // namespace mv
