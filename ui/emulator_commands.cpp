#include "ui/emulator_commands.h"

#include <QCoreApplication>
#include <QProcess>

#include "support/files.h"
#include "ui/qt_text.h"
#include "ui/workspace_ui.h"

namespace mv::ui {

bool StartDetached(const std::string& program, const std::string& argument, const std::string& folder) {
  if (program.empty()) return false;
  return QProcess::startDetached(QUtf8(program), {QUtf8(argument)}, QUtf8(folder));
}

bool ChooseEmulatorCommand(WorkspaceContext& ctx) {
  TMorvaskProject* project = ctx.CurrentProject();
  if (!project) return false;
  // On this platform programs carry no extension: every file is offered.
  const QString filter = QCoreApplication::translate("Workspace", "Исполняемые файлы (*)|*");
  const std::optional<std::string> chosen = ctx.Ui().ChooseOpenFile(W(filter), project->Emulator);
  if (!chosen) return false;
  project->Emulator = *chosen;
  ctx.SetProjectSaved(false);
  ctx.UpdateActions();
  return true;
}

void RunEmulatorCommand(WorkspaceContext& ctx, bool outputRom) {
  TMorvaskProject* project = ctx.CurrentProject();
  if (!project) return;
  if (project->Emulator.empty() || !FileExists(project->Emulator)) ChooseEmulatorCommand(ctx);
  const std::string& rom = outputRom ? project->OutputRom : project->InputRom;
  // The emulator's folder (its path up to the last '/') is its working folder.
  StartDetached(project->Emulator, rom, ExtractFilePath(project->Emulator));
}

}  // namespace mv::ui
