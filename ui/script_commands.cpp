/*
 * Connects the script export and import of the core to the selection in the project tree. Both
 * commands resolve the selection to a project, group and pointer list, ask for a path and leave
 * quietly when either is absent. Export then reports the outcome itself, while import passes the
 * user interface on to the core and updates the window after translations were applied.
 */
#include "ui/script_commands.h"

#include <QCoreApplication>

#include "seam/report.h"
#include "tools/script_exchange.h"
#include "ui/project_tree.h"
#include "ui/qt_text.h"
#include "ui/string_area.h"
#include "ui/workspace_ui.h"

namespace mv::ui {

namespace {

// Borrowed pointers into the project. SelectedList returns an empty target when no list is
// selected, so callers test table before using the rest.
struct ListTarget {
  TMorvaskProject* project = nullptr;
  TGroup* group = nullptr;
  TPointerTable* table = nullptr;
};

// The selected pointer list, or the list of the selected pointer.
ListTarget SelectedList(WorkspaceContext& ctx) {
  QTreeWidgetItem* node = ctx.Tree().currentItem();
  // Stepping up from a pointer to its list comes first, so both kinds of selection pass the same
  // check below.
  if (ProjectTree::KindOf(node) == nodePointer) node = node->parent();
  TMorvaskProject* project = ctx.CurrentProject();
  if (!project || ProjectTree::KindOf(node) != nodePointerTable || !ProjectTree::DataOf(node)) return {};
  // A list sits in the pointers folder of its group.
  return {project, static_cast<TGroup*>(ProjectTree::DataOf(node->parent()->parent())),
          static_cast<TPointerTable*>(ProjectTree::DataOf(node))};
}

std::u16string ScriptFilter() {
  return W(QCoreApplication::translate("ScriptCommands", "Скрипты (*.txt)|*.txt|Все файлы (*.*)|*.*"));
}

// The list's name as a file name: characters a file name cannot hold become "_".
std::string ScriptFileName(const TPointerTable& table) {
  // Works on UTF-8 bytes: "a:b?" gives "a_b_.txt" and an empty name "script.txt". Without the
  // unsigned cast, bytes from 0x80 up could count as negative and turn letters outside ASCII into
  // "_".
  std::string name;
  for (char c : Utf16ToUtf8(table.Name))
    name += static_cast<unsigned char>(c) < 0x20 ||
                    std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos
                ? '_'
                : c;
  return (name.empty() ? std::string("script") : name) + ".txt";
}

}  // namespace

void ExportScriptCommand(WorkspaceContext& ctx) {
  const auto [project, group, table] = SelectedList(ctx);
  if (!table) return;
  const std::optional<std::string> path =
      ctx.Ui().ChooseSaveFile(ScriptFilter(), project->Folder + ScriptFileName(*table), ".txt");
  if (!path) return;
  std::string error;
  const std::optional<int32_t> written = ExportScript(*project, *group, *table, *path, &error);
  // Tests whether there is a count, not its value: zero written entries is still a success.
  if (!written) {
    ctx.Ui().Inform(W(
        QCoreApplication::translate("ScriptCommands", "Не удалось сохранить файл \"%1\".").arg(QUtf8(*path)) +
        u'\n' + QUtf8(error)));
    return;
  }
  Report(ReportKind::Hint, "", -1,
         W(QCoreApplication::translate("ScriptCommands",
                                       "Скрипт списка \"%1\" сохранён в файле \"%2\", записей: %3.")
               .arg(Q(table->Name), QUtf8(*path))
               .arg(*written)),
         true);
}

void ImportScriptCommand(WorkspaceContext& ctx) {
  const auto [project, group, table] = SelectedList(ctx);
  if (!table) return;
  const std::optional<std::string> path = ctx.Ui().ChooseOpenFile(ScriptFilter(), project->Folder);
  if (!path) return;
  const ScriptImportResult result =
      ImportScript(*project, *group, *table, *path, ScriptBackupPath(*path), ctx.Ui());
  // Any other outcome leaves the saved state and the views as they were.
  if (result.outcome != ScriptImportOutcome::Applied) return;
  ctx.SetProjectSaved(false);
  // The tree selection may name a different list than the one on screen, so the string list is
  // redrawn just when the two are the same.
  const TGroup* shown = ctx.State().currentGroup;
  if (shown == group && shown->CurrentPointerTable == table) ctx.Strings().ShowPointerTable();
  ctx.UpdateActions();
}

}  // namespace mv::ui
