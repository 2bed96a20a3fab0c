/*
 * Chooses, remembers and installs the language of the user interface. One process-wide record owns
 * the installed translators and names the language in force; InstallLanguage replaces its contents
 * and the menu marks its entry from it. The menu itself writes just the setting, so a choice
 * leaves the running program as it is.
 */
#include "ui/language.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QSettings>
#include <QTranslator>
#include <memory>

#include "ui/qt_text.h"
#include "ui/workspace_ui.h"

namespace mv::ui {

namespace {

constexpr char kLanguageKey[] = "Language";

// QCoreApplication does not own the translators it is given, so they have to stay alive here for
// as long as they are installed.
struct Installed {
  std::unique_ptr<QTranslator> workspace;
  std::unique_ptr<QTranslator> qt;  // Qt's own texts (standard buttons), when the system has them
  QString language = QString::fromLatin1(kLanguageRussian);  // the language the workspace speaks
};

Installed& Current() {
  static Installed installed;
  return installed;
}

QSettings Settings() {
  return QSettings(QStringLiteral("Morvask"), QStringLiteral("Morvask 7"));
}

}  // namespace

// An empty or unknown remembered value falls through to the locale: "de" gives "ru" on a Russian
// system and "en" on a German one.
QString ChooseLanguage(const QString& remembered, const QLocale& system) {
  if (remembered == QLatin1String(kLanguageRussian) || remembered == QLatin1String(kLanguageEnglish))
    return remembered;
  return system.language() == QLocale::Russian ? QString::fromLatin1(kLanguageRussian)
                                               : QString::fromLatin1(kLanguageEnglish);
}

QString RememberedLanguage() {
  return Settings().value(QLatin1String(kLanguageKey)).toString();
}

void RememberLanguage(const QString& language) {
  QSettings settings = Settings();
  settings.setValue(QLatin1String(kLanguageKey), language);
}

// Each translator leaves the application before it is destroyed. With nothing installed this just
// sets the language back to Russian, so it can be called at any time.
void RemoveLanguage() {
  Installed& installed = Current();
  for (std::unique_ptr<QTranslator>* t : {&installed.workspace, &installed.qt}) {
    if (*t) QCoreApplication::removeTranslator(t->get());
    t->reset();
  }
  installed.language = QString::fromLatin1(kLanguageRussian);
}

bool InstallLanguage(const QString& language) {
  RemoveLanguage();
  Installed& installed = Current();
  // Qt's own dialogs (the buttons of message boxes) follow the language when Qt's translations
  // are installed on the system; nothing is lost without them.
  auto qt = std::make_unique<QTranslator>();
  if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt.get());
    // Moving the unique_ptr does not move the translator, so the pointer the application holds
    // stays valid.
    installed.qt = std::move(qt);
  }
  if (language == QLatin1String(kLanguageRussian)) return true;
  auto workspace = std::make_unique<QTranslator>();
  if (!workspace->load(QStringLiteral(":/translations/morvask7_") + language)) return false;
  QCoreApplication::installTranslator(workspace.get());
  installed.workspace = std::move(workspace);
  installed.language = language;
  return true;
}

bool WorkspaceTranslated() {
  return Current().workspace != nullptr;
}

void FillLanguageMenu(QMenu* menu, WorkspaceUserInterface& ui) {
  // An action group is exclusive by default: checking one language unchecks the other.
  auto* group = new QActionGroup(menu);
  const QString current = Current().language;
  // Each language is named in itself, so that it is found whatever the workspace speaks.
  const std::pair<const char*, QString> languages[] = {{kLanguageRussian, QStringLiteral("Русский")},
                                                       {kLanguageEnglish, QStringLiteral("English")}};
  for (const auto& [code, name] : languages) {
    QAction* entry = menu->addAction(name);
    entry->setCheckable(true);
    entry->setChecked(current == QLatin1String(code));
    entry->setObjectName(QStringLiteral("language_") + QLatin1String(code));
    group->addAction(entry);
    const QString language = QString::fromLatin1(code);
    // The choice is stored even when it equals the language in force, so picking that one again
    // cancels an earlier choice of another; the notice is then left out. The reference to ui must
    // outlive the menu.
    QObject::connect(entry, &QAction::triggered, menu, [language, &ui] {
      RememberLanguage(language);
      if (language != Current().language)
        ui.Inform(W(
            QCoreApplication::translate("Workspace", "Язык будет изменён при следующем запуске программы.")));
    });
  }
}

}  // namespace mv::ui
