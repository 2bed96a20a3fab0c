// Import of legacy text-based projects (.mvl) into the project model.
#pragma once

#include <string>

#include "app/user_interface.h"
#include "plugins/host/plugin.h"
#include "project/model.h"

namespace mv {

// Fills a freshly made empty project from the legacy file: tables, groups, blocks, pointer tables,
// pointers cut from the input ROM and the translations written in the file. Any structural error
// ends the import with false. In console mode missing files are printed and no one is asked;
// otherwise `ui` is asked (none: every question is cancelled). The result is unnamed and unsaved.
bool ImportLegacy(TMorvaskProject& project, const std::string& path, bool console, const PluginList& plugins,
                  UserInterface* ui);

}  // namespace mv
