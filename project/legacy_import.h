// Import of legacy text-based projects (.mvl) into the project model.
#pragma once

#include <string>

#include "seam/user_interface.h"
#include "plugins/host/plugin.h"
#include "records/project_model.h"

namespace mv {

// Fills a freshly made empty project from the legacy file: tables, groups, blocks, pointer tables,
// pointers cut from the input ROM and the translations written in the file. Any structural error
// ends the import with false. Missing files and questions go to `ui`. The result is unnamed and
// unsaved.
bool ImportLegacy(TMorvaskProject& project, const std::string& path, const PluginList& plugins,
                  UserInterface& ui);

}  // namespace mv
