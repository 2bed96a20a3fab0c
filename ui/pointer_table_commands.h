// The actions on a pointer table's own settings: giving every pointer the list's tables again, and
// editing the list's variables (then taking the pointers' variable bytes for the new layout).
#pragma once

#include "ui/workspace_context.h"

namespace mv::ui {

// "Вернуть таблицы списка": every pointer of the selected pointer table (or of the selected
// pointer's table) gets the table's InputTable and OutputTable.
void ChangeTablesCommand(WorkspaceContext& ctx);
// "Переменные...": the variables dialog for the selected pointer table (or the selected pointer's).
void ChangeVariablesCommand(WorkspaceContext& ctx);

}  // namespace mv::ui
