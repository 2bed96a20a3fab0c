// The message pane at the bottom of the window and the workspace reporter: hints and warnings (and
// whatever a caller sends to the pane) are appended to it; notices and errors are shown modally
// through the user seam.
#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <vector>

#include "seam/report.h"

namespace mv::ui {

class WorkspaceUserInterface;

class MessagePane : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit MessagePane(QWidget* parent = nullptr);
  // Appends the line, puts the caret after it and scrolls to it. When one of the controls of
  // AddFocusHop has the keyboard focus, the focus hops to the pane and straight back, as the pane
  // scrolls to its caret on taking the focus; the user keeps working in the control.
  void AppendLine(const QString& line);
  void AddFocusHop(QWidget* control);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  std::vector<QPointer<QWidget>> hops_;
};

// The reporter of the workspace; install it with SetReporter.
Reporter WorkspaceReporter(MessagePane& pane, WorkspaceUserInterface& ui);

}  // namespace mv::ui
