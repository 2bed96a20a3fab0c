// The file actions of the workspace: new, open, save, save as, save all, close, close all.
#pragma once

#include <string>
#include <vector>

#include "ui/workspace_context.h"

namespace mv::ui {

void NewProjectCommand(WorkspaceContext& ctx);
void OpenProjectCommand(WorkspaceContext& ctx);
// Opens project files (the open dialog, the command line, a dropped file).
void OpenPaths(WorkspaceContext& ctx, const std::vector<std::string>& paths);
void SaveCommand(WorkspaceContext& ctx);
void SaveAsCommand(WorkspaceContext& ctx);
void SaveAllCommand(WorkspaceContext& ctx);
void CloseCommand(WorkspaceContext& ctx);
// True when every project was closed.
bool CloseAllCommand(WorkspaceContext& ctx);

}  // namespace mv::ui
