#include "ui/guarded_action.h"

#include <QCoreApplication>
#include <exception>
#include <new>

#include "ui/qt_text.h"
#include "ui/workspace_ui.h"

namespace mv::ui {

void RunGuarded(WorkspaceUserInterface& ui, const std::function<void()>& action) {
  QString text;
  try {
    action();
    return;
  } catch (const std::bad_alloc&) {
    text = QCoreApplication::translate("GuardedAction", "Недостаточно памяти. Действие прервано.");
  } catch (const std::exception& e) {
    text = QCoreApplication::translate("GuardedAction", "Ошибка: %1. Действие прервано.")
               .arg(QString::fromLocal8Bit(e.what()));
  }
  // A run stopped half way may have left its progress display up and the window disabled.
  ui.AbortRun();
  ui.Inform(W(text));
}

}  // namespace mv::ui
