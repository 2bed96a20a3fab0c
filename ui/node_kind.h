// The kinds of nodes of the project tree, their icons and whether their captions are edited in place.
#pragma once

namespace mv::ui {

enum NodeKind : int {
  nodeNone = 0,
  nodeProject = 1,
  nodeGroup = 2,
  nodeTable = 4,
  nodeTextBlock = 5,
  nodePointerTable = 7,
  nodeTablesFolder = 8,
  nodeGroupsFolder = 9,
  nodeTextBlocksFolder = 10,
  nodePointersFolder = 11,
  nodeEndCodesFolder = 12,
  nodeBreakCodesFolder = 13,
  nodeCharactersFolder = 14,
  nodePointer = 15,
  nodeTableEntry = 16,
};

// The picture of a kind: kinds with the same number share one.
enum NodeIcon : int {
  iconFolder = 0,
  iconGroup = 1,
  iconPointer = 2,
  iconTable = 3,
  iconItem = 4,
  iconProject = 5,
  iconPointerTable = 6,
};

inline NodeIcon IconOf(NodeKind kind) {
  switch (kind) {
    case nodeProject:
      return iconProject;
    case nodeGroup:
      return iconGroup;
    case nodeTable:
      return iconTable;
    case nodeTextBlock:
      return iconItem;
    case nodePointerTable:
      return iconPointerTable;
    case nodePointer:
      return iconPointer;
    case nodeTableEntry:
      return iconItem;
    default:
      return iconFolder;
  }
}

inline bool IsEditableInPlace(NodeKind kind) {
  switch (kind) {
    case nodeGroup:
    case nodeTable:
    case nodeTextBlock:
    case nodePointerTable:
    case nodePointer:
    case nodeTableEntry:
      return true;
    default:
      return false;
  }
}

}  // namespace mv::ui
