// The workspace window: the tree on the left, the string area, the two editors and the message pane
// on the right, the menus, the toolbar with the hint bar under it, and the actions that tie them to
// the commands. It owns the open projects and the plug-ins.
#pragma once

#include <QMainWindow>
#include <memory>

#include "seam/report.h"
#include "ui/action_set.h"
#include "ui/workspace_context.h"

class QMimeData;
class QSplitter;
class QStatusBar;

namespace mv::ui {

class MessagePane;
class PropertyEditor;

class MainWindow : public QMainWindow, public WorkspaceContext {
  Q_OBJECT
 public:
  // Plug-ins are loaded from programFolder + "Lib/". With `ui` null the window asks through real
  // dialogs; tests pass a scripted seam (which must outlive the window).
  explicit MainWindow(std::string programFolder, WorkspaceUserInterface* ui = nullptr,
                      QWidget* parent = nullptr);
  ~MainWindow() override;

  // Opens every argument that names an existing file, in order; others are skipped silently.
  void OpenArguments(const QStringList& arguments);
  // Files dropped on the window: the first one is opened, the window flashing to say so. True
  // when the drop held a local file.
  bool OpenDropped(const QMimeData* mime);

  WorkspaceState& State() override { return state_; }
  WorkspaceUserInterface& Ui() override { return *ui_; }
  ProjectTree& Tree() override { return *tree_; }
  StringArea& Strings() override { return *strings_; }
  TranslationEditors& Editors() override { return *editors_; }
  QWidget* Window() override { return this; }
  void UpdateActions() override;
  void SetProjectSaved(bool saved) override;
  TMorvaskProject* CurrentProject() override;
  void BuildPropertyRows(QTreeWidgetItem* node) override;
  void DropPropertyRows() override;

  QAction* Action(ActionId id) const { return (*actions_)[id]; }
  MessagePane& Messages() const { return *messages_; }
  PropertyEditor& Properties() const { return *properties_; }
  QStatusBar* HintBar() const { return hintBar_; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildLayout();
  void ConnectActions();
  // The two editors share the right side: the original's panel gets (window width - tree column
  // width - 8) / 2.
  void ShareEditorWidth();

  WorkspaceState state_;
  std::unique_ptr<WorkspaceUserInterface> ownUi_;
  WorkspaceUserInterface* ui_;
  ActionSet* actions_;
  QStatusBar* hintBar_ = nullptr;
  ProjectTree* tree_ = nullptr;
  StringArea* strings_ = nullptr;
  TranslationEditors* editors_ = nullptr;
  MessagePane* messages_ = nullptr;
  PropertyEditor* properties_ = nullptr;
  QSplitter* mainSplitter_ = nullptr;  // the tree column | the right side
  Reporter previousReporter_;
  QMetaObject::Connection focusConnection_;
};

}  // namespace mv::ui
