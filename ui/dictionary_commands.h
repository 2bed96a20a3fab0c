// The three dictionary actions on the dictionary group that holds the selected tree node: its
// parameters dialog, the generation of its words (with the progress, the "stop?" question and the
// words dialog), and writing its words into its dictionary table.
#pragma once

#include "ui/workspace_context.h"

namespace mv::ui {

// The group whose branch holds the selected node, or nullptr.
TGroup* SelectedGroup(WorkspaceContext& ctx);

// ProjectGroupDictionaryAction.
void DictionaryParametersCommand(WorkspaceContext& ctx);
// GenerateDictAction.
void GenerateDictionaryCommand(WorkspaceContext& ctx);
// DictToTableAction.
void DictionaryToTableCommand(WorkspaceContext& ctx);

}  // namespace mv::ui
