// The two script actions of the Tools menu on the selected pointer list (or the list of a selected
// pointer): writing its originals and translations to a script file, and taking translations back
// from one.
#pragma once

#include "ui/workspace_context.h"

namespace mv::ui {

// "Экспорт скрипта...": asks for the file and writes the script; tells where it went.
void ExportScriptCommand(WorkspaceContext& ctx);
// "Импорт скрипта...": asks for the file and imports it (the core asks and reports the rest); when
// translations were replaced the project becomes unsaved and the string list shows them.
void ImportScriptCommand(WorkspaceContext& ctx);

}  // namespace mv::ui
