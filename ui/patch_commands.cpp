/*
 * Shows, changes and acts on a project's two patch options, which are kept in a settings file
 * beside the saved project. One path serves the menu: ShowPatchOptions turns the stored values
 * into check marks, and TogglePatchOption loads the file, turns one option over and saves it. The
 * other follows an insertion: WritePatchesAfterInsertion reads the file and writes each patch it
 * asks for. No settings are kept between calls, so the two paths meet in that file. Failures on
 * the menu path are told through the user seam, the outcome of the patches through the message
 * pane.
 */
#include "ui/patch_commands.h"

#include <QAction>
#include <QCoreApplication>

#include "project/lifecycle.h"
#include "seam/report.h"
#include "tools/tool_settings.h"
#include "ui/file_commands.h"
#include "ui/qt_text.h"
#include "ui/workspace_ui.h"

namespace mv::ui {

namespace {

// The final true sends notices and errors to the pane as well; without it the workspace reporter
// would show them modally.
void ToPane(ReportKind kind, const QString& text) {
  Report(kind, "", -1, W(text), true);
}

// The settings file of a project that has one (a project without a file has no settings).
std::string SettingsPathOf(const TMorvaskProject& project) {
  return project.Named ? ToolSettingsPath(ProjectPath(project)) : std::string();
}

// Returns a reference into `settings`, so TogglePatchOption can change the field through it and
// then save the same object.
bool& Option(ToolSettings& settings, PatchFormat format) {
  return format == PatchFormat::Ips ? settings.writeIps : settings.writeBps;
}

QString Hex(int64_t value) {
  return u'$' + QString::number(value, 16).toUpper();
}

// The detail is added after the caller has filled the places of the text, so a percent sign in it
// is never taken for a place.
QString WithReason(QString text, const std::string& detail) {
  if (!detail.empty()) text += u' ' + QUtf8(detail);
  return text;
}

// Gives an empty text for None; WritePatchesAfterInsertion calls it just for outcomes that were
// not written. Read failures name outcome.file, while write failures name outcome.path, the patch.
QString Problem(const PatchOutcome& outcome) {
  switch (outcome.problem) {
    case PatchProblem::None:
      break;
    case PatchProblem::SameRom:
      return QCoreApplication::translate(
          "PatchCommands", "входной и выходной ROM — один и тот же файл, исходного ROM для сравнения нет.");
    case PatchProblem::PatchIsRom:
      return QCoreApplication::translate("PatchCommands", "имя патча \"%1\" совпадает с именем ROM проекта.")
          .arg(QUtf8(outcome.path));
    case PatchProblem::InputUnreadable:
    case PatchProblem::OutputUnreadable:
      return WithReason(QCoreApplication::translate("PatchCommands", "не удалось прочитать файл \"%1\".")
                            .arg(QUtf8(outcome.file)),
                        outcome.detail);
    case PatchProblem::IpsPastLimit:
      return QCoreApplication::translate(
                 "PatchCommands",
                 "изменение по адресу %1 лежит за пределом 16 МиБ, до которого доходят адреса IPS; "
                 "используйте BPS-патч.")
          .arg(Hex(outcome.offset));
    case PatchProblem::IpsSizePastLimit:
      return QCoreApplication::translate(
                 "PatchCommands",
                 "выходной ROM короче входного, а IPS не может обрезать его до %1 байт (16 МиБ и больше); "
                 "используйте BPS-патч.")
          .arg(Hex(outcome.offset));
    case PatchProblem::WriteFailed:
      return WithReason(QCoreApplication::translate("PatchCommands", "не удалось сохранить файл \"%1\".")
                            .arg(QUtf8(outcome.path)),
                        outcome.detail);
  }
  return {};
}

}  // namespace

void ShowPatchOptions(WorkspaceContext& ctx, QAction* ips, QAction* bps) {
  ToolSettings settings;
  const TMorvaskProject* project = ctx.CurrentProject();
  const std::string path = project ? SettingsPathOf(*project) : std::string();
  // An unreadable file is told when an option is changed or a patch is due.
  if (!path.empty() && !LoadToolSettings(path, settings)) settings = ToolSettings{};
  ips->setChecked(settings.writeIps);
  bps->setChecked(settings.writeBps);
}

// Every way out after the prompt-free checks must leave the check mark equal to what is stored,
// since a checkable action flips its own mark when the user triggers it.
void TogglePatchOption(WorkspaceContext& ctx, PatchFormat format, QAction* action) {
  TMorvaskProject* project = ctx.CurrentProject();
  if (!project) {
    action->setChecked(false);
    return;
  }
  if (!project->Named) {
    action->setChecked(false);
    if (!ctx.Ui().AskYesNo(W(QCoreApplication::translate(
            "PatchCommands",
            "Настройки инструментов хранятся в файле рядом с проектом, а проект ещё не "
            "сохранён. Сохранить проект сейчас?"))))
      return;
    SaveCommand(ctx);
    // A name given but not written (a failed save) leaves no archive for the settings to sit beside.
    if (!project->Named || !project->Saved) return;
  }
  // Taken after the save above, because a project without a name yields an empty path.
  const std::string path = SettingsPathOf(*project);
  ToolSettings settings;
  std::string error;
  if (!LoadToolSettings(path, settings, &error)) {
    action->setChecked(false);
    ctx.Ui().Inform(W(WithReason(
        QCoreApplication::translate("PatchCommands", "Не удалось прочитать файл \"%1\".").arg(QUtf8(path)),
        error)));
    return;
  }
  // The stored value is turned over, not the action's mark. If the file holds false, it becomes
  // true; if saving then fails, it goes back to false and the action ends unchecked.
  bool& option = Option(settings, format);
  option = !option;
  if (!SaveToolSettings(path, settings, &error)) {
    option = !option;
    ctx.Ui().Inform(W(WithReason(
        QCoreApplication::translate("PatchCommands", "Не удалось сохранить файл \"%1\".").arg(QUtf8(path)),
        error)));
  }
  action->setChecked(option);
}

void WritePatchesAfterInsertion(const TMorvaskProject& project) {
  const std::string path = SettingsPathOf(project);
  if (path.empty()) return;
  ToolSettings settings;
  std::string error;
  if (!LoadToolSettings(path, settings, &error)) {
    ToPane(ReportKind::Error,
           WithReason(QCoreApplication::translate("PatchCommands",
                                                  "Не удалось прочитать файл \"%1\": патчи не записаны.")
                          .arg(QUtf8(path)),
                      error));
    return;
  }
  PatchWriter writer(project.InputRom, project.OutputRom);
  // The formats are independent: an IPS patch refused for a change past 16 MiB is reported, and
  // the loop still goes on to BPS.
  for (PatchFormat format : {PatchFormat::Ips, PatchFormat::Bps}) {
    if (!Option(settings, format)) continue;
    const PatchOutcome outcome = writer.Write(format);
    const QString name = QString::fromLatin1(PatchFormatName(format));
    // The two-argument arg() fills both places in one pass, so a "%1" inside a path stays as it
    // is.
    if (outcome.Written())
      ToPane(ReportKind::Notice, QCoreApplication::translate("PatchCommands", "%1-патч записан: \"%2\".")
                                     .arg(name, QUtf8(outcome.path)));
    else
      ToPane(
          ReportKind::Error,
          QCoreApplication::translate("PatchCommands", "%1-патч не записан: %2").arg(name, Problem(outcome)));
  }
}

}  // namespace mv::ui
