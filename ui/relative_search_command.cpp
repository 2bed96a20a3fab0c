#include "ui/relative_search_command.h"

#include <QCoreApplication>
#include <QTreeWidgetItem>
#include <QWidget>
#include <memory>

#include "support/files.h"
#include "tools/table_proposal.h"
#include "ui/project_tree.h"
#include "ui/qt_text.h"
#include "ui/relative_search_dialog.h"
#include "ui/table_proposal_dialog.h"
#include "ui/workspace_ui.h"

namespace mv::ui {

namespace {

// Adds the proposal to the project as a new table and shows it in the tree as "add table" does; the
// new table's name, or nullopt when the project is gone.
std::optional<QString> AddToProject(WorkspaceContext& ctx, TMorvaskProject* project,
                                    const TableProposal& proposal) {
  if (!ctx.State().projects.Contains(project)) {
    ctx.Ui().Inform(
        W(QCoreApplication::translate("RelativeSearch", "Проект, в котором шёл поиск, уже закрыт.")));
    return std::nullopt;
  }
  // A table the project's coding cannot hold would lose its characters when the project is saved.
  TTable probe;
  FillTable(probe, proposal);
  if (LosslessCoding(probe, project->Coding) != project->Coding &&
      ctx.Ui().AskYesNo(W(QCoreApplication::translate(
          "RelativeSearch",
          "В кодировке проекта нет некоторых знаков этой таблицы: при сохранении проекта они пропали бы. "
          "Перевести проект в Юникод?"))))
    project->Coding = codingUnicode;
  TTable* table = AddProposalToProject(*project, proposal);
  ctx.State().currentItem = table;
  ProjectTree& tree = ctx.Tree();
  if (QTreeWidgetItem* folder = tree.ItemFor(&project->Tables)) {
    tree.FillTablesFolder(folder);
    folder->setExpanded(true);
  }
  if (QTreeWidgetItem* selected = tree.currentItem()) selected->setExpanded(true);
  ctx.SetProjectSaved(false);
  tree.TreeViewChange(tree.currentItem());
  return QUtf8(table->Name);
}

void OpenProposal(WorkspaceContext& ctx, TMorvaskProject* project,
                  const std::shared_ptr<const ByteImage>& image, QWidget* parent, const RelativeHit& hit,
                  const QString& query) {
  auto* dialog = new TableProposalDialog(image, hit, query, parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->preferredCoding = project->Coding;
  const std::string initial = project->Folder + ExtractBaseName(project->InputRom) + ".tbl";
  dialog->chooseSavePath = [&ctx, initial]() {
    return ctx.Ui().ChooseSaveFile(
        W(QCoreApplication::translate("Workspace", "Таблицы (*.tbl)|*.tbl|Все файлы (*.*)|*.*")), initial,
        ".tbl");
  };
  dialog->addToProject = [&ctx, project](const TableProposal& proposal) {
    return AddToProject(ctx, project, proposal);
  };
  dialog->open();
}

}  // namespace

void RelativeSearchCommand(WorkspaceContext& ctx) {
  TMorvaskProject* project = ctx.CurrentProject();
  if (!project) return;
  QWidget* window = ctx.Window();
  // One dialog at a time; a closed one may still wait for its deletion.
  auto* open = window->findChild<RelativeSearchDialog*>(QString(), Qt::FindDirectChildrenOnly);
  if (open && open->isVisible()) {
    open->raise();
    open->activateWindow();
    return;
  }
  if (project->InputRom.empty()) {
    ctx.Ui().Inform(
        W(QCoreApplication::translate("RelativeSearch", "В проекте не указан входной ROM: искать негде.")));
    return;
  }
  if (!LoadRom(*project)) return;  // LoadRom told the user why
  // The dialog keeps its own image; the project holds one only while an operation runs.
  auto image = std::make_shared<const ByteImage>(std::move(project->RomImage));
  FreeRom(*project);
  auto* dialog = new RelativeSearchDialog(image, QUtf8(ExtractFileName(project->InputRom)), window);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->makeTable = [&ctx, project, image, dialog](const RelativeHit& hit, const QString& query) {
    if (!ctx.State().projects.Contains(project)) return;
    OpenProposal(ctx, project, image, dialog, hit, query);
  };
  dialog->open();
}

}  // namespace mv::ui
