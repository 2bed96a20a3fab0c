// The line widths in the workspace: setting a pointer table's width ("Ширина строки...") and
// listing the long lines of the current group ("Длинные строки группы..."). The widths live in the
// tools' settings file beside the project, never in the project: they are read from it whenever
// they are needed and written back at once when set.
#pragma once

#include <QObject>
#include <QPointer>
#include <string>

#include "rom/line_widths.h"
#include "ui/long_lines_dialog.h"
#include "ui/workspace_context.h"

namespace mv::ui {

// The widest line a width may be set to.
constexpr int32_t kMaxLineWidth = 9999;

// The project's archive path; empty for a project never saved (it has no file beside it yet).
std::string ProjectArchivePath(const TMorvaskProject& project);
// The widths kept beside the project, read now; none for a project never saved. A file that
// cannot be read gives none and its reason in `error`.
LineWidths WorkspaceLineWidths(const TMorvaskProject& project, std::string* error = nullptr);
// The open project that holds the group (found by address only), or nullptr.
TMorvaskProject* ProjectOfGroup(WorkspaceState& state, const TGroup* group);

class LineWidthCommands : public QObject {
  Q_OBJECT
 public:
  LineWidthCommands(WorkspaceContext& ctx, QObject* parent);

  // "Ширина строки...": asks the width of the selected pointer table (the tree's, else the shown
  // one) and writes it beside the project. A project never saved is told to be saved first.
  void SetWidth();
  // "Длинные строки группы...": lists the long lines of the current group in the dialog.
  void ListGroupLongLines();
  // Shows the row's string with the part past the width selected; false (and the user told) when
  // the string is no longer where it was.
  bool ShowLongLine(const LongLineRow& row);

  LongLinesDialog* Dialog() const { return dialog_; }

 private:
  void List(TGroup& group, TMorvaskProject& project);

  WorkspaceContext& ctx_;
  QPointer<LongLinesDialog> dialog_;
};

}  // namespace mv::ui
