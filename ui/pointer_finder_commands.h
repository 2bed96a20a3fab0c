// "Поиск пойнтеров...": the pointer finder over the selected project's input ROM, with the string
// shown in the editors, the text blocks of the group open in the string list, and the adding of a
// table it found to that group as a block of pointers.
#pragma once

#include "ui/workspace_context.h"

namespace mv::ui {

void PointerFinderCommand(WorkspaceContext& ctx);

}  // namespace mv::ui
