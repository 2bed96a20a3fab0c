// The tree's own actions: adding groups and items, moving and deleting items.
#pragma once

#include <QString>

#include "ui/workspace_context.h"

namespace mv::ui {

void AddGroupCommand(WorkspaceContext& ctx);
void AddItemCommand(WorkspaceContext& ctx);
// delta -1 moves the selected item up, +1 down.
void MoveItemCommand(WorkspaceContext& ctx, int delta);
void DeleteItemCommand(WorkspaceContext& ctx);
// "Эта таблица используется в [%s]." for the first use of the table, or empty when it is unused.
QString TableUsage(const TMorvaskProject& project, const TTable* table);

}  // namespace mv::ui
