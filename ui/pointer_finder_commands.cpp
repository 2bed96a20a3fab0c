#include "ui/pointer_finder_commands.h"

#include <QCoreApplication>

#include "rom/extraction.h"
#include "ui/pointer_finder_dialog.h"
#include "ui/project_tree.h"
#include "ui/qt_text.h"
#include "ui/string_area.h"
#include "ui/workspace_ui.h"

namespace mv::ui {

namespace {

// The pointer table of the group that reads pointers as the format does: the one open in the
// string list first, else the first such one; nullptr when there is none.
TPointerTable* TableWithFormat(TGroup& group, const PointerFormat& format) {
  if (group.CurrentPointerTable && group.PointerTables.Contains(group.CurrentPointerTable) &&
      HasPointerFormat(*group.CurrentPointerTable, format))
    return group.CurrentPointerTable;
  for (TPointerTable& table : group.PointerTables)
    if (HasPointerFormat(table, format)) return &table;
  return nullptr;
}

// Adds the table found as a block of pointers: into a pointer table of the group with the same
// format, or into a new one made with it (made only once the block is confirmed and can be read).
QString AddFoundBlock(WorkspaceContext& ctx, TMorvaskProject& project, TGroup& group,
                      const FinderFormat& found, const PointerRun& run, const TTable* inputTable) {
  TPointerTable* target = TableWithFormat(group, found.Format);
  TPointerTable proposed;
  ApplyPointerFormat(found.Format, proposed);
  // The project's own record of the table the dialog chose.
  proposed.InputTable = proposed.OutputTable = TableAt(project, IndexOfTable(project, inputTable));
  const TPointerTable& checked = target ? *target : proposed;
  const PluginList& plugins = ctx.State().plugins;
  if (!CheckExtractionPreconditions(project, group, checked, plugins)) return {};
  const std::optional<AddressRange> range =
      ctx.Ui().AskFilledAddressRange(AddBlockDialogTexts(checked), {run.First, run.Last});
  if (!range) return {};

  TPointerTable* made = nullptr;
  if (!target) {
    const Wide name = NewPointerTableName(group);
    made = target = AddPointerTable(group);
    ApplyPointerFormat(found.Format, *target);
    target->Name = name;
    target->InputTable = target->OutputTable = proposed.InputTable;
  }
  const int before = target->Pointers.Count();
  if (!AddPointerBlock(project, group, *target, plugins,
                       [&range](const AddressDialogTexts&) { return range; })) {
    if (made) RemovePointerTable(group, made);
    return {};
  }

  ProjectTree& tree = ctx.Tree();
  ctx.SetProjectSaved(false);
  if (made) {
    ctx.State().currentItem = made;
    QTreeWidgetItem* folder = tree.ItemFor(&group.PointerTables);
    tree.FillPointerTablesFolder(folder);
    if (folder) folder->setExpanded(true);
    if (ctx.State().currentGroup == &group) ctx.Strings().GroupsTabControlChange();
    tree.TreeViewChange(tree.currentItem());
  } else {
    tree.FillPointersNode(tree.ItemFor(target));
    if (ctx.State().currentGroup == &group && group.CurrentPointerTable == target)
      ctx.Strings().ShowPointerTable();
  }
  ctx.UpdateActions();
  return QCoreApplication::translate("PointerFinder", "В список \"%1\" добавлено пойнтеров: %2.")
      .arg(Q(target->Name))
      .arg(target->Pointers.Count() - before);
}

}  // namespace

void PointerFinderCommand(WorkspaceContext& ctx) {
  TMorvaskProject* project = ctx.CurrentProject();
  if (!project) return;
  TGroup* group = ctx.State().currentGroup;
  if (group && !project->Groups.Contains(group)) group = nullptr;
  TPointerTable* shownTable = group ? group->CurrentPointerTable : nullptr;
  if (shownTable && !group->PointerTables.Contains(shownTable)) shownTable = nullptr;

  // The finder keeps its own copy of the input ROM: the project holds an image only while one of
  // its operations runs.
  if (!LoadRom(*project)) return;
  ByteImage image = std::move(project->RomImage);
  FreeRom(*project);

  const TTable* table = shownTable && shownTable->InputTable ? shownTable->InputTable : TableAt(*project, 0);
  std::optional<FinderString> selected;
  if (shownTable && ctx.State().shownPointer)
    selected = PointerString(*shownTable, *ctx.State().shownPointer, image);

  PointerFinderDialog dialog(*project, group, std::move(image), table, ctx.Window());
  dialog.SetSelectedString(selected);
  if (shownTable && shownTable->PointerSize > 0) {
    PointerFormat known;
    known.PointerSize = shownTable->PointerSize;
    known.Motorola = shownTable->Motorola;
    known.ShiftLeft = shownTable->ShiftLeft;
    known.Reference = shownTable->Reference;
    known.Signed = shownTable->Signed;
    known.PunType = shownTable->PunType;
    known.Interval = shownTable->Interval;
    dialog.SetGivenFormat(known);
  }
  if (group)
    dialog.addBlock = [&ctx, project, group](const FinderFormat& format, const PointerRun& run,
                                             const TTable* inputTable) {
      return AddFoundBlock(ctx, *project, *group, format, run, inputTable);
    };
  ctx.Ui().ShowPointerFinder(dialog);
}

}  // namespace mv::ui
