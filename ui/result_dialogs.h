// The small fixed dialogs: what did not fit after an insertion, the plug-in library, the about box.
#pragma once

#include <QDialog>
#include <string>

#include "plugins/host/plugin.h"

class QListWidget;
class QPlainTextEdit;

namespace mv::ui {

// TInsertResultDialog: "Весь текст не уместился!" with the lines of the run.
class InsertResultDialog : public QDialog {
  Q_OBJECT
 public:
  explicit InsertResultDialog(QWidget* parent = nullptr);
  void SetLines(const QStringList& lines);
  QString Text() const;

 private:
  QPlainTextEdit* memo_;
};

// TLibraryDialog: the loaded plug-ins with their descriptions.
class LibraryDialog : public QDialog {
  Q_OBJECT
 public:
  LibraryDialog(PluginList& plugins, std::string programFolder, QWidget* parent = nullptr);
  void Refill();
  void Refresh();  // "Обновить": unloads and loads the plug-ins again
  QStringList Names() const;
  QString Description() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowDescription();

  PluginList& plugins_;
  std::string programFolder_;
  QListWidget* list_;
  QPlainTextEdit* description_;
};

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* parent = nullptr);

 protected:
  // The box greets with the system's bell: the program carries no sound of its own.
  void showEvent(QShowEvent* event) override;
};

// The program version ("7.0.0.0" when the build gives none).
QString WorkspaceVersion();

}  // namespace mv::ui
