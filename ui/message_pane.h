// The message pane at the bottom of the window and the workspace reporter: hints and warnings (and
// whatever a caller sends to the pane) are appended to it; notices and errors are shown modally
// through the user seam.
#pragma once

#include <QPlainTextEdit>

#include "seam/report.h"

namespace mv::ui {

class WorkspaceUserInterface;

class MessagePane : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit MessagePane(QWidget* parent = nullptr);
  // Appends the line and scrolls to it without taking the keyboard focus.
  void AppendLine(const QString& line);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
};

// The reporter of the workspace; install it with SetReporter.
Reporter WorkspaceReporter(MessagePane& pane, WorkspaceUserInterface& ui);

}  // namespace mv::ui
