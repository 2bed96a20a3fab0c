// The patch options of the Tools menu, kept per project in its tool settings file, and the patches
// written after an insertion, told in the message pane.
#pragma once

#include "records/project_model.h"
#include "tools/patches.h"
#include "ui/workspace_context.h"

class QAction;

namespace mv::ui {

// Checks the two options as the current project's settings hold them (unchecked without a project
// or before it has a file).
void ShowPatchOptions(WorkspaceContext& ctx, QAction* ips, QAction* bps);
// Turns the option over in the current project's settings (load, change, save) and checks the
// action as stored. A project that has no file yet has nowhere to keep it: the user is asked to
// save the project first, and the option stays off when it is not saved.
void TogglePatchOption(WorkspaceContext& ctx, PatchFormat format, QAction* action);
// After the output ROM was written: the patches the project's settings ask for, each told in the
// message pane (written, or why not).
void WritePatchesAfterInsertion(const TMorvaskProject& project);

}  // namespace mv::ui
