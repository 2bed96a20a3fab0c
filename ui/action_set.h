// Every action of the workspace with its caption, hint, shortcut and icon, shared by the main
// menu, the toolbar, the pop-up menus and the keyboard.
#pragma once

#include <QObject>
#include <array>
#include <memory>

#include "ui/action_rules.h"
#include "ui/node_kind.h"

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace mv::ui {

class ActionSet : public QObject {
  Q_OBJECT
 public:
  explicit ActionSet(QObject* parent);
  ~ActionSet() override;

  QAction* operator[](ActionId id) const { return actions_[static_cast<size_t>(id)]; }
  void Apply(const ActionStates& states);

  // The main menu and the toolbar of the window.
  void BuildMenus(QMainWindow* window);
  QToolBar* BuildToolBar(QMainWindow* window);
  // The tree's pop-up menu for a node kind; nullptr for kinds without one.
  QMenu* PopupFor(NodeKind kind);
  // The translation editor's pop-up menu.
  QMenu* EditorPopup();
  // The language submenu of the help menu (filled by the window).
  QMenu* LanguageMenu() const { return languageMenu_; }
  // The tools menu, whose checked options are read when it opens.
  QMenu* ToolsMenu() const { return toolsMenu_; }

 private:
  QAction* Make(ActionId id, const QString& caption, const QString& hint, const QKeySequence& shortcut);
  QMenu* Popup(std::initializer_list<ActionId> ids);

  std::array<QAction*, kActionCount> actions_{};
  std::array<std::unique_ptr<QMenu>, 17> popups_;
  std::unique_ptr<QMenu> editorPopup_;
  QMenu* languageMenu_ = nullptr;
  QMenu* toolsMenu_ = nullptr;
};

}  // namespace mv::ui
