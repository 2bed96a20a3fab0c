#include "ui/workspace_start.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <cstdlib>

#include "support/files.h"
#include "ui/language.h"
#include "ui/main_window.h"

namespace mv::ui {

bool DisplayAvailable() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

int RunWorkspace(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Morvask 7"));
  QApplication::setApplicationName(QStringLiteral("Morvask 7"));
  QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
  InstallLanguage(ChooseLanguage(RememberedLanguage(), QLocale::system()));
  MainWindow window(ProgramFolder());
  // Without a window manager a maximised window keeps its own size: start at the screen's size.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window.resize(screen->availableGeometry().size());
  window.showMaximized();
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  // Open once the window has its size, so that the string list scrolls to the shown string.
  QTimer::singleShot(0, &window, [&window, arguments] { window.OpenArguments(arguments); });
  app.exec();
  return 0;
}

}  // namespace mv::ui
