/*
 * Turns a snapshot of the selection into one on/off flag per action. ComputeActionStates starts
 * with each flag off and fills in the array from the node kind, the project, the current group and
 * the editor focus; nothing is kept between calls. Later assignments overwrite earlier ones, so
 * the exceptions for single pointers have to follow the general move and delete rules.
 * ActionSet::Apply takes the resulting array, indexed by the numeric value of ActionId.
 */
#include "ui/action_rules.h"

namespace mv::ui {

namespace {

bool OneOf(NodeKind kind, std::initializer_list<NodeKind> kinds) {
  for (NodeKind k : kinds)
    if (k == kind) return true;
  return false;
}

// A project marked Saved still counts as needing a save while Named is false.
bool NeedsSaving(const TMorvaskProject& p) {
  return !p.Saved || !p.Named;
}

// The pointer table of the node: the node itself, or the parent of a pointer.
const TPointerTable* NodePointerTable(const SelectionFacts& f) {
  // The model pointers are untyped, so these casts rely on the caller pairing each kind with an
  // object of the matching type.
  if (f.kind == nodePointerTable) return static_cast<const TPointerTable*>(f.data);
  if (f.kind == nodePointer) return static_cast<const TPointerTable*>(f.parentData);
  return nullptr;
}

}  // namespace

ActionStates ComputeActionStates(const SelectionFacts& f) {
  ActionStates s{};
  auto set = [&s](ActionId id, bool on) { s[static_cast<size_t>(id)] = on; };
  // A node without a model object is treated as no node at all, so the kind tests below fail and
  // no cast result taken from f.data is null.
  const NodeKind kind = f.data ? f.kind : nodeNone;
  const TMorvaskProject* project = f.project;

  for (ActionId id : {ActionId::FileNew, ActionId::FileOpen, ActionId::FileExit, ActionId::FileCloseAll,
                      ActionId::OtherClear, ActionId::About, ActionId::Libraries})
    set(id, true);

  set(ActionId::FileSave, project && NeedsSaving(*project));
  // Looks at each project in the list, not just the selected one; a null list leaves the action
  // off.
  bool anyUnsaved = false;
  if (f.projects)
    for (const TMorvaskProject& p : *f.projects) anyUnsaved = anyUnsaved || NeedsSaving(p);
  set(ActionId::FileSaveAll, anyUnsaved);
  for (ActionId id : {ActionId::FileSaveAs, ActionId::FileClose, ActionId::AddGroup, ActionId::TablesAdd})
    set(id, project != nullptr);

  set(ActionId::LoadBlockList, OneOf(kind, {nodeGroup, nodeTextBlock, nodePointerTable, nodeTextBlocksFolder,
                                            nodePointersFolder, nodePointer}));
  const bool movable = OneOf(kind, {nodeProject, nodeGroup, nodeTable, nodeTextBlock, nodePointerTable,
                                    nodePointer, nodeTableEntry});
  set(ActionId::ItemUp, movable && f.hasPreviousSibling);
  set(ActionId::ItemDown, movable && f.hasNextSibling);
  set(ActionId::ItemDelete,
      OneOf(kind, {nodeGroup, nodeTable, nodeTextBlock, nodePointerTable, nodePointer, nodeTableEntry}));

  // NodePointerTable reads f.kind rather than the adjusted kind, so the nodeNone case is cut off
  // here; otherwise a pointer node with null data could still yield its parent's table.
  const TPointerTable* table = kind == nodeNone ? nullptr : NodePointerTable(f);
  set(ActionId::PointersClear, table && !table->Pointers.Empty());
  // An empty table takes a first block whatever its sizes. With PointerSize 0 and StringLength 0,
  // a table of three pointers gives false, while the same table without pointers gives true.
  const bool addable =
      table && (table->Pointers.Empty() || table->PointerSize > 0 || table->StringLength > 0);
  set(ActionId::PointersAdd, addable);
  set(ActionId::PointersImport, addable);
  // Scripts carry the strings of a list: a list without pointers has nothing to write or take.
  set(ActionId::ScriptExport, table && !table->Pointers.Empty());
  set(ActionId::ScriptImport, table && !table->Pointers.Empty());

  const bool pointerNode = OneOf(kind, {nodePointerTable, nodePointer});
  set(ActionId::PointersChangeTables, project && !project->Tables.Empty() && pointerNode);
  set(ActionId::PointersChangeVariables, project && pointerNode);

  // A group qualifies as soon as one of its tables has pointers; a single pointer node matches
  // neither branch and leaves both actions off.
  bool reloadable = false;
  if (kind == nodeGroup) {
    for (const TPointerTable& t : static_cast<const TGroup*>(f.data)->PointerTables)
      reloadable = reloadable || !t.Pointers.Empty();
  } else if (kind == nodePointerTable) {
    // The table cannot be null here: this kind implies non-null data, which NodePointerTable
    // returned unchanged.
    reloadable = !table->Pointers.Empty();
  }
  set(ActionId::GroupReload, reloadable);
  set(ActionId::GroupReturn, reloadable);

  set(ActionId::AddItem,
      OneOf(kind, {nodeTextBlock, nodePointerTable, nodeTextBlocksFolder, nodePointersFolder,
                   nodeEndCodesFolder, nodeBreakCodesFolder, nodeCharactersFolder, nodeTableEntry}));
  set(ActionId::GroupDoAll, project && f.outputRomExists && f.currentGroup);
  set(ActionId::RecalcInsertAll, project && !project->Groups.Empty());
  const bool tableNode = OneOf(
      kind, {nodeTable, nodeEndCodesFolder, nodeBreakCodesFolder, nodeCharactersFolder, nodeTableEntry});
  set(ActionId::TablesLoad, tableNode);
  set(ActionId::TablesSaveAs, tableNode);
  set(ActionId::TablesAnsiFill, OneOf(kind, {nodeCharactersFolder, nodeTableEntry}));

  // A pointer of a table of in-place strings (no pointer bytes, no fixed length) belongs where it
  // lies: it cannot be moved or deleted alone, nor can more be added.
  if (kind == nodePointer && table && !table->Pointers.Empty() && table->PointerSize == 0 &&
      table->StringLength == 0) {
    set(ActionId::ItemUp, false);
    set(ActionId::ItemDown, false);
    set(ActionId::ItemDelete, false);
  }

  const TGroup* dictionary = kind == nodeGroup ? static_cast<const TGroup*>(f.data) : nullptr;
  // Also guards the DictTable test below: for nodes other than groups the dictionary is null and
  // must not be dereferenced.
  const bool dictionaryGroup = dictionary && dictionary->IsDictionary;
  set(ActionId::GroupDictionary, dictionaryGroup);
  set(ActionId::GenerateDict, dictionaryGroup);
  set(ActionId::DictToTable, dictionaryGroup && dictionary->DictTable);
  for (ActionId id : {ActionId::EmulatorOptions, ActionId::RunRom1, ActionId::RunRom2,
                      ActionId::ToolsWriteIps, ActionId::ToolsWriteBps})
    set(id, project != nullptr);
  for (ActionId id : {ActionId::SearchFind, ActionId::SearchFindNext, ActionId::SearchFindReplace})
    set(id, project && f.currentGroup);
  set(ActionId::ToolsRelativeSearch, project != nullptr);
  set(ActionId::ToolsPointerFinder, project != nullptr);
  // The width of the selected pointer table, else of the one whose strings are shown.
  set(ActionId::LineWidth,
      project && (pointerNode || (f.currentGroup && f.currentGroup->CurrentPointerTable)));
  set(ActionId::GroupLongLines, project && f.currentGroup);

  // Focus alone decides these, with no project or node needed.
  for (ActionId id :
       {ActionId::Cut, ActionId::Copy, ActionId::Paste, ActionId::SelectAll, ActionId::Undo, ActionId::Redo})
    set(id, f.translationFocused);
  return s;
}

}  // namespace mv::ui
