// Actions on tables, pointer tables and text blocks: the table actions, adding and importing
// pointers, clearing, reloading and returning the original text, and loading an address list.
#pragma once

#include "ui/workspace_context.h"

namespace mv::ui {

void AddTableCommand(WorkspaceContext& ctx);
void LoadTableCommand(WorkspaceContext& ctx);
void SaveTableCommand(WorkspaceContext& ctx);
void AnsiFillCommand(WorkspaceContext& ctx);
void AddPointersCommand(WorkspaceContext& ctx);
void ImportPointersCommand(WorkspaceContext& ctx);
void ClearPointersCommand(WorkspaceContext& ctx);
void ReloadTextCommand(WorkspaceContext& ctx);
void ReturnTextCommand(WorkspaceContext& ctx);
void LoadBlockListCommand(WorkspaceContext& ctx);

}  // namespace mv::ui
