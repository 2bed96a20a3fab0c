// The language of the workspace. The Russian texts are the program's own; every other language
// comes from a translation built with the program. The system locale chooses (Russian locales get
// the Russian texts, all others English) unless the user chose a language in the menu, which is
// remembered in the settings and applies from the next start.
#pragma once

#include <QLocale>
#include <QString>

class QMenu;
class QSettings;

namespace mv::ui {

class WorkspaceUserInterface;

inline constexpr char kLanguageRussian[] = "ru";
inline constexpr char kLanguageEnglish[] = "en";

// The language for a remembered choice ("ru", "en"; anything else: none) and the system locale.
QString ChooseLanguage(const QString& remembered, const QLocale& system);

// The settings of the workspace (user scope).
QString RememberedLanguage();
void RememberLanguage(const QString& language);

// Installs the translation of the language into the application; "ru" needs none. False when the
// translation could not be loaded (the Russian texts stay).
bool InstallLanguage(const QString& language);
// Removes an installed translation again (tests).
void RemoveLanguage();
// True while a translation is installed.
bool WorkspaceTranslated();

// Fills the language menu: one checkable entry per language; choosing one remembers it and says
// that it applies from the next start.
void FillLanguageMenu(QMenu* menu, WorkspaceUserInterface& ui);

}  // namespace mv::ui
