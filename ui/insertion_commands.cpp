/*
 * Runs an insertion for one group or for a whole project and carries its outcome to the user
 * interface. The line widths are read first, the run itself sits between BeginInsertRun and
 * EndInsertRun, and its result then decides between an early stop, a save error, patch writing and
 * a list of shortages. A run that took place ends by marking the project unsaved and refreshing
 * its captions.
 */
#include "ui/insertion_commands.h"

#include <QCoreApplication>

#include "rom/insertion.h"
#include "rom/insertion_driver.h"
#include "seam/report.h"
#include "tools/tool_settings.h"
#include "ui/line_width_commands.h"
#include "ui/patch_commands.h"
#include "ui/project_tree.h"
#include "ui/qt_text.h"
#include "ui/string_area.h"
#include "ui/workspace_ui.h"

namespace mv::ui {

void InsertCommand(WorkspaceContext& ctx, bool allGroups) {
  TMorvaskProject* project = ctx.CurrentProject();
  TGroup* group = ctx.State().currentGroup;
  // A single-group run needs a current group; a whole-project run needs at least one group and
  // ignores the current one.
  if (!project || (!allGroups && !group) || (allGroups && project->Groups.Empty())) return;
  WorkspaceUserInterface& ui = ctx.Ui();
  // The widths beside the project: the lines past them are listed in the message pane.
  std::string widthsError;
  const LineWidths widths = WorkspaceLineWidths(*project, &widthsError);
  if (!widthsError.empty())
    Report(ReportKind::Hint, project->FileName, -1,
           QCoreApplication::translate("Workspace", "Ширина строк не прочитана из файла \"%1\": %2")
               .arg(QUtf8(ToolSettingsPath(ProjectArchivePath(*project))), QUtf8(widthsError))
               .toStdU16String(),
           true);
  // A project of five groups passes its name and 5; a single group passes an empty name and 1.
  ui.BeginInsertRun(allGroups ? Utf8ToUtf16(project->FileName) : std::u16string(),
                    allGroups ? project->Groups.Count() : 1);
  const InsertRunResult result =
      allGroups ? InsertAllGroups(
                      *project, ctx.State().plugins, ui, [&ui] { ui.ProjectStep(); }, &widths)
                : InsertCurrentGroup(*project, *group, ctx.State().plugins, ui, &widths);
  // A run that did not take place also passes true, so false means that something was left out.
  ui.EndInsertRun(!result.Ran || result.AllFitted);
  if (!result.Ran) {
    ctx.UpdateActions();
    return;
  }
  if (!result.Written) {
    QString text = QCoreApplication::translate("Workspace", "Не удалось сохранить файл \"%1\".")
                       .arg(QUtf8(project->OutputRom));
    if (!result.WriteError.empty()) text += u'\n' + QUtf8(result.WriteError);
    ui.Inform(W(text));
  } else {
    WritePatchesAfterInsertion(*project);
  }
  // Checked apart from Written: the shortages are listed even when the ROM could not be saved.
  if (!result.AllFitted) {
    std::vector<Wide> lines;
    for (const Shortage& s : result.Shortages) lines.push_back(NotFittedLine(s.GroupName, s.Bytes));
    ui.ShowInsertResult(lines);
  }
  // The pointers now point where their strings were placed.
  ctx.SetProjectSaved(false);
  ProjectTree& tree = ctx.Tree();
  tree.RefreshCaptions(tree.RootFor(project));
  ctx.Strings().ListBoxClick();
  ctx.UpdateActions();
}

}  // namespace mv::ui
