// What the parts of the workspace share: the open projects and plug-ins, the current objects, and
// the few operations of the window that every part calls. The window implements it; the parts
// (tree, string area, editors, commands) know each other only through it.
#pragma once

#include <string>

#include "plugins/host/plugin.h"
#include "records/project_model.h"

class QTreeWidgetItem;
class QWidget;

namespace mv::ui {

class ProjectTree;
class StringArea;
class TranslationEditors;
class WorkspaceUserInterface;

struct WorkspaceState {
  ProjectList projects;  // OpenProjects, in tree order
  PluginList plugins;
  std::string programFolder;         // ends in '/'
  void* currentItem = nullptr;       // model object of the node last selected
  TGroup* currentGroup = nullptr;    // the group of the selected group tab
  TPointer* shownPointer = nullptr;  // the pointer of the string in the editors
  TString* shownString = nullptr;    // the string in the editors
};

class WorkspaceContext {
 public:
  virtual ~WorkspaceContext() = default;
  virtual WorkspaceState& State() = 0;
  virtual WorkspaceUserInterface& Ui() = 0;
  virtual ProjectTree& Tree() = 0;
  virtual StringArea& Strings() = 0;
  virtual TranslationEditors& Editors() = 0;
  virtual QWidget* Window() = 0;
  // Recomputes which actions are enabled.
  virtual void UpdateActions() = 0;
  // Marks the project of the selection saved or unsaved and rewrites its caption.
  virtual void SetProjectSaved(bool saved) = 0;
  // The project of the selected node, or nullptr.
  virtual TMorvaskProject* CurrentProject() = 0;
  // The property editor shows the rows of the node (hidden for kinds without rows), applying a
  // pending edit of the rows shown so far first.
  virtual void BuildPropertyRows(QTreeWidgetItem* node) = 0;
  // The property editor forgets its rows without applying them (PropertyRowsLive := false).
  virtual void DropPropertyRows() = 0;
};

}  // namespace mv::ui
