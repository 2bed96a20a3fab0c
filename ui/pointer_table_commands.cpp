/*
 * Carries out two commands on the pointer table that the tree selection leads to, be it the
 * table's own node or one of its pointers. Each finds the node, changes the table or its pointers,
 * marks the project unsaved and then refreshes what shows them. Without such a node or an open
 * project nothing happens.
 */
#include "ui/pointer_table_commands.h"

#include <QCoreApplication>

#include "rom/pointer_variables.h"
#include "seam/report.h"
#include "ui/project_tree.h"
#include "ui/string_area.h"
#include "ui/workspace_ui.h"

namespace mv::ui {

void ChangeTablesCommand(WorkspaceContext& ctx) {
  QTreeWidgetItem* selected = ctx.Tree().currentItem();
  QTreeWidgetItem* node = ProjectTree::PointerTableNodeOf(selected);
  if (!node || !ctx.CurrentProject()) return;
  auto* table = static_cast<TPointerTable*>(ProjectTree::DataOf(node));
  for (TPointer& pointer : table->Pointers) {
    pointer.InputTable = table->InputTable;
    pointer.OutputTable = table->OutputTable;
  }
  ctx.SetProjectSaved(false);
  // A pointer's rows showed its old tables: they are built again, without applying them.
  if (selected != node && !table->Pointers.Empty()) {
    ctx.DropPropertyRows();
    ctx.BuildPropertyRows(selected);
  }
  ctx.Strings().ListBoxClick();
  ctx.UpdateActions();
}

void ChangeVariablesCommand(WorkspaceContext& ctx) {
  TMorvaskProject* project = ctx.CurrentProject();
  QTreeWidgetItem* node = ProjectTree::PointerTableNodeOf(ctx.Tree().currentItem());
  if (!node || !project) return;
  auto* table = static_cast<TPointerTable*>(ProjectTree::DataOf(node));
  // Checked before the dialog opens, so EditVariables only ever receives a positive interval.
  if (table->Interval <= 0) {
    Report(ReportKind::Notice, "", -1,
           QCoreApplication::translate("VariablesDialog", "Интервал равен нулю.").toStdU16String());
    return;
  }
  const bool changed = ctx.Ui().EditVariables(table->Parameters, table->Interval, [&ctx] {
    ctx.SetProjectSaved(false);
    ctx.UpdateActions();
  });
  if (!changed) return;
  // Has to come before the property rows are rebuilt, so that they show bytes already taken for
  // the edited Parameters.
  RereadPointerVariables(*project, *table);
  ctx.SetProjectSaved(false);
  // The variable rows follow the new layout.
  ctx.DropPropertyRows();
  ctx.BuildPropertyRows(ctx.Tree().currentItem());
  ctx.UpdateActions();
}

}  // namespace mv::ui
