// The insertion engine: turns the translations of one group into bytes of the output ROM held in
// the project's RomImage, places them in the group's free blocks (storing identical strings once
// when asked), rewrites the pointers and reports its progress and what did not fit through the insertion
// events of the user seam.
#pragma once

#include <cstdint>
#include <string>

#include "plugins/host/plugin.h"
#include "records/project_model.h"
#include "rom/free_space.h"
#include "rom/insertion_work.h"
#include "seam/user_interface.h"

namespace mv {

// Inserts the group into project.RomImage. True when every string found room. When the group's
// plug-in is not loaded nothing is done: ui.GroupPluginMissing is told and the result is false.
//
// Nothing is written outside the image: free blocks are clipped to it; a string of a table without
// pointers that would run past the image end is dropped like one that overflows its block; pointer
// bytes and Variables bytes that would lie outside are not written (such pointers are reported
// once per group as a warning).
//
// When the strings that found no room add up to no more than the largest block left untouched
// (a larger block was passed over earlier in the run), the shortage reported is the full sum of
// their sizes, so that a failed run never reports zero or a negative figure.
//
// A string of a fixed-length slot (a table without pointers, StringLength above 0) that is longer
// than its slot is not written: the slot keeps its bytes and the string counts as not fitted.
//
// With `occupied` (a run over several groups), free blocks are offered only where earlier groups
// placed nothing, and what this group places is added to it.
bool InsertGroup(TGroup& group, TMorvaskProject& project, const PluginList& plugins, UserInterface& ui,
                 OccupiedSpace* occupied = nullptr);

// The same for a group whose work was prepared already (its pointers need no records), with its
// plug-in found by the caller. The work's StringOffset values (and those of its records) are updated.
// The work's strings are given back as they are handed to the plug-in: a work serves one run.
bool InsertGroupWork(TGroup& group, GroupWork& work, TMorvaskProject& project, TDLL& plugin,
                     UserInterface& ui, OccupiedSpace* occupied = nullptr);

// The result-dialog line: "\"%s\" - не хватает %u ($%x) %s." with the Russian unit word.
Wide NotFittedLine(const Wide& groupName, int32_t bytes);

}  // namespace mv
