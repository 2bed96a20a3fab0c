#include "ui/message_pane.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

#include "ui/core_texts.h"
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

void MessagePane::AddFocusHop(QWidget* control) {
  hops_.emplace_back(control);
}

void MessagePane::AppendLine(const QString& line) {
  appendPlainText(line);
  QTextCursor end = textCursor();
  end.movePosition(QTextCursor::End);
  setTextCursor(end);
  ensureCursorVisible();
  QWidget* focused = QApplication::focusWidget();
  if (!focused) return;
  for (const QPointer<QWidget>& control : hops_) {
    if (!control || (focused != control && !control->isAncestorOf(focused))) continue;
    // Inside an item view the focus is in the editor of a caption or cell, which losing the focus
    // would commit: leave it alone.
    if (focused != control && qobject_cast<QAbstractItemView*>(control.data())) return;
    setFocus(Qt::OtherFocusReason);
    focused->setFocus(Qt::OtherFocusReason);
    return;
  }
}

void MessagePane::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu;
  menu.addAction(tr("Очистить окно сообщений"), this, &QPlainTextEdit::clear);
  menu.exec(event->globalPos());
}

Reporter WorkspaceReporter(MessagePane& pane, WorkspaceUserInterface& ui) {
  return [&pane, &ui](ReportKind kind, const std::string& source, int32_t number, const std::u16string& text,
                      bool toPane) {
    // In the workspace's language: the core's message templates and titles are translated.
    const QString line = WorkspaceReportLine(kind, source, number, text);
    if (kind == ReportKind::Hint || kind == ReportKind::Warning || toPane)
      pane.AppendLine(line);
    else
      ui.Inform(W(line));
  };
}

}  // namespace mv::ui
