#include "ui/message_pane.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>

#include "ui/qt_text.h"
#include "ui/workspace_ui.h"

namespace mv::ui {

MessagePane::MessagePane(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("MessagePane"));
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void MessagePane::AppendLine(const QString& line) {
  appendPlainText(line);
  QTextCursor end = textCursor();
  end.movePosition(QTextCursor::End);
  setTextCursor(end);
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void MessagePane::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu;
  menu.addAction(tr("Очистить окно сообщений"), this, &QPlainTextEdit::clear);
  menu.exec(event->globalPos());
}

Reporter WorkspaceReporter(MessagePane& pane, WorkspaceUserInterface& ui) {
  return [&pane, &ui](ReportKind kind, const std::string& source, int32_t number, const std::u16string& text,
                      bool toPane) {
    const std::u16string line = BuildReportLine(kind, source, number, text);
    if (kind == ReportKind::Hint || kind == ReportKind::Warning || toPane)
      pane.AppendLine(Q(line));
    else
      ui.Inform(line);
  };
}

}  // namespace mv::ui
