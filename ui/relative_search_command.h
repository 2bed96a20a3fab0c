// "Относительный поиск...": the relative-search dialog over the current project's input ROM, and the
// table proposals made from its hits, which are saved as table files or added to the project.
#pragma once

#include "ui/workspace_context.h"

namespace mv::ui {

// Opens the dialog (window-modal; it stays until closed) over a copy of the input ROM that it owns,
// so that the project's image is held only while it is read. Without a project nothing happens;
// without an input ROM the user is told why.
void RelativeSearchCommand(WorkspaceContext& ctx);

}  // namespace mv::ui
