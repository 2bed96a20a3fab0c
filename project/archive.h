// The project archive (.mvz): a ZIP holding the data stream (.mvb), one table file per table, one
// text member per group with its translations, and Emulator.cfg. Strings are not stored: loading
// cuts them again from the input ROM through each group's plug-in.
#pragma once

#include <optional>
#include <string>

#include "plugins/host/plugin.h"
#include "project/project_paths.h"
#include "records/project_model.h"
#include "rom/insertion_work.h"
#include "seam/user_interface.h"

namespace mv {

// The archive's bytes for the project: members in saving order, ROM paths relative to Folder.
// nullopt (with the reason in `error`) when the archive cannot be built.
std::optional<std::string> BuildArchive(const TMorvaskProject& project, std::string* error = nullptr);

// Writes the archive at Folder + FileName through a temporary file and a rename, so that a failed
// save leaves the previous file as it was. False with the system's reason in `error`.
bool SaveArchive(const TMorvaskProject& project, std::string* error = nullptr);

// Fills a freshly made empty project from the archive (or, for a path ending in .mvl, from a
// legacy project). Problems, missing files and questions go to `ui`, which words them for its mode.
// On false the caller discards the project.
// With `prepared` (a run that only inserts), the strings are not kept as records: each group's work
// for insertion is made while its strings are cut (one per group, in order), and the pointer lists
// hold no pointers; the input ROM's image is then left loaded, for the output ROM to take its room.
// A legacy project is read into records as always and prepares nothing.
// With `prepared` and `widths`, the translations of lists that have a width are checked while they
// are read, and the long lines kept in the work (the engine tells them after each group).
bool LoadArchive(TMorvaskProject& project, const std::string& path, const PluginList& plugins,
                 UserInterface& ui, PreparedInsertion* prepared = nullptr,
                 const LineWidths* widths = nullptr);

}  // namespace mv
