// The translator's list: the group tabs of the selected project, the pointer-table tabs of the
// current group, the string list of the current pointer table and its status bar.
#pragma once

#include <QWidget>

#include "ui/workspace_context.h"

class QLabel;
class QListView;
class QTabBar;

namespace mv::ui {

class StringListModel;

class StringArea : public QWidget {
  Q_OBJECT
 public:
  explicit StringArea(WorkspaceContext& ctx, QWidget* parent = nullptr);

  // One tab per group of the project; the tab of the current group is selected.
  void FillGroupTabs(TMorvaskProject* project);
  void ClearGroupTabs();
  void RenameGroupTab(const TGroup* group);
  void GroupsTabControlChange();
  void PTablesTabControlChange();
  // Selects the group's tab and shows it.
  void SelectGroup(TGroup* group);
  void ShowPointerTable();
  void ListBoxClick();
  // Moves the list selection and shows the string.
  void SelectString(int index);
  // Drops everything shown (before the shown objects go away).
  void ClearAll();
  // Drops the string list and the shown string, keeping the tabs.
  void ClearStrings();
  // The selected line was changed by the translation editor.
  void RefreshSelectedLine();

  int Count() const;
  int SelectedIndex() const;
  QListView* List() const { return list_; }
  QTabBar* GroupTabs() const { return groupTabs_; }
  QTabBar* TableTabs() const { return tableTabs_; }
  // Rewrites the status bar ("Строка %u из %u").
  void UpdateStatus();

 private:
  TMorvaskProject* TabsProject() const { return tabsProject_; }

  WorkspaceContext& ctx_;
  QTabBar* groupTabs_;
  QTabBar* tableTabs_;
  QListView* list_;
  StringListModel* model_;
  QLabel* status_;
  TMorvaskProject* tabsProject_ = nullptr;
  bool quiet_ = false;  // tab and list changes made by the program itself
};

}  // namespace mv::ui
