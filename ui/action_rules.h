// Which workspace actions are enabled for a selection: the rules as plain logic, so that they are
// tested without a window.
#pragma once

#include <array>
#include <cstddef>

#include "records/project_model.h"
#include "ui/node_kind.h"

namespace mv::ui {

enum class ActionId : int {
  FileNew,
  FileOpen,
  FileSave,
  FileSaveAs,
  FileSaveAll,
  FileClose,
  FileCloseAll,
  FileExit,
  TablesAdd,
  TablesLoad,
  TablesSaveAs,
  TablesAnsiFill,
  AddGroup,
  AddItem,
  ItemUp,
  ItemDown,
  ItemDelete,
  PointersAdd,
  PointersImport,
  PointersClear,
  PointersChangeTables,
  PointersChangeVariables,
  GroupReload,
  GroupReturn,
  LoadBlockList,
  GroupDoAll,
  RecalcInsertAll,
  Cut,
  Copy,
  Paste,
  SelectAll,
  Undo,
  Redo,
  OtherClear,
  About,
  Libraries,
  GroupDictionary,
  GenerateDict,
  DictToTable,
  EmulatorOptions,
  RunRom1,
  RunRom2,
  SearchFind,
  SearchFindNext,
  SearchFindReplace,
  ToolsRelativeSearch,
  ScriptExport,
  ScriptImport,
  ToolsPointerFinder,
  ToolsWriteIps,
  ToolsWriteBps,
  LineWidth,
  GroupLongLines,
  Count
};
constexpr size_t kActionCount = static_cast<size_t>(ActionId::Count);

// What UpdateActions looks at.
struct SelectionFacts {
  NodeKind kind = nodeNone;    // the selected node's kind, nodeNone without one
  void* data = nullptr;        // its model object
  void* parentData = nullptr;  // its parent's model object
  bool hasPreviousSibling = false;
  bool hasNextSibling = false;
  const TMorvaskProject* project = nullptr;  // the project of the selection
  const ProjectList* projects = nullptr;
  const TGroup* currentGroup = nullptr;
  bool outputRomExists = false;     // the file named by the project's OutputRom
  bool translationFocused = false;  // the translation editor has the keyboard focus
};

using ActionStates = std::array<bool, kActionCount>;

ActionStates ComputeActionStates(const SelectionFacts& facts);

inline bool Enabled(const ActionStates& states, ActionId id) {
  return states[static_cast<size_t>(id)];
}

}  // namespace mv::ui
