// The drivers of the insertion engine: load the output ROM big enough for every text block, clear
// the blocks, insert, write the output ROM safely and free the image. The workspace shows its
// progress and result dialogs around them; the console inserter prints through its callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plugins/host/plugin.h"
#include "records/project_model.h"
#include "rom/insertion.h"
#include "support/files.h"

namespace mv {

struct Shortage {
  Wide GroupName;
  int32_t Bytes = 0;
};

struct InsertRunResult {
  bool Ran = false;                 // the output ROM was loaded and the engine ran
  bool AllFitted = true;            // every string of every group that has its plug-in found room
  bool Written = false;             // the output ROM was written
  std::string WriteError;           // the system's error text when the write failed
  std::vector<Shortage> Shortages;  // every OnNotFitted of the run, in order
  // Groups whose plug-in is not loaded: nothing of them was inserted (each was told through
  // GroupPluginMissing).
  std::vector<std::string> GroupsWithoutPlugin;
  // Lists whose strings could not be cut for want of an end code (told when the project was
  // loaded): their pointers got only an end code each.
  std::vector<Wide> ListsWithoutEndCode;
  // Pointers written whose value did not fit in their bytes (every one, also those not told one by
  // one), and lines longer than their list's width: the output was written all the same.
  int32_t PointerOverflows = 0;
  int32_t LongLines = 0;

  // Every string of every group went in as translated.
  bool Complete() const { return AllFitted && GroupsWithoutPlugin.empty() && ListsWithoutEndCode.empty(); }
};

// Largest Start + Length over the blocks of one group, or of every group (0 when there are none).
int32_t MaxBlockEnd(const TGroup& group);
int32_t MaxBlockEnd(const TMorvaskProject& project);
// Fills the group's blocks with zero bytes in project.RomImage; parts outside the image are skipped.
void ZeroFillBlocks(TMorvaskProject& project, const TGroup& group);
// Writes the whole image to OutputRom, replacing the file safely. An empty OutputRom is not
// writable (the input ROM is only ever read).
bool SaveOutputRom(const TMorvaskProject& project, std::string* error);
// The same through a replacement of OutputRom begun when it was read (none: a plain safe write).
bool SaveOutputRom(const TMorvaskProject& project, FileReplacement* begun, std::string* error);

// Inserts one group: when its plug-in is not loaded, tells ui.GroupPluginMissing and does nothing
// more (Ran false). Else LoadRom(OutputRom, MaxBlockEnd(group)) (its failure is reported by LoadRom and
// ends the run with Ran false), zero the group's blocks, InsertGroup, save, FreeRom. The engine's
// events go to `ui`, and every shortage is also collected in the result.
// Marks the project unsaved when the engine ran (StringOffset values changed).
// With `widths`, the lines longer than their list's width are told after the group (OnLongLine).
InsertRunResult InsertCurrentGroup(TMorvaskProject& project, TGroup& group, const PluginList& plugins,
                                   UserInterface& ui, const LineWidths* widths = nullptr);
// Every group in list order, dictionary groups included, into one image; afterGroup (may be
// empty) is called after each group. Nothing happens when the project has no groups; when no group
// has its plug-in, each is told through GroupPluginMissing and nothing is loaded or written.
InsertRunResult InsertAllGroups(TMorvaskProject& project, const PluginList& plugins, UserInterface& ui,
                                const std::function<void()>& afterGroup = {},
                                const LineWidths* widths = nullptr);
// The same with the groups' work prepared while the project was loaded (one per group, in order;
// a group past its end is prepared from its records, with `widths`). The long lines of prepared
// work were found when it was made (LoadArchive takes the widths for that).
InsertRunResult InsertAllGroups(TMorvaskProject& project, PreparedInsertion* prepared,
                                const PluginList& plugins, UserInterface& ui,
                                const std::function<void()>& afterGroup = {},
                                const LineWidths* widths = nullptr);

}  // namespace mv
