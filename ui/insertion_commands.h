// The two insertion actions: the current group (F9) or every group of the project (Ctrl+F9) into
// the output ROM, with the progress dialog and the list of what did not fit.
#pragma once

#include "ui/workspace_context.h"

namespace mv::ui {

void InsertCommand(WorkspaceContext& ctx, bool allGroups);

}  // namespace mv::ui
