// The lines of a group longer than their list's width, one row each; a row the user activates
// (double click, Enter, "Перейти") shows its string with the part past the width selected. The
// dialog stays open beside the window so that the translator can go from one line to the next.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "records/project_model.h"

class QLabel;
class QStandardItemModel;
class QTreeView;

namespace mv::ui {

// Where a long line was found: enough to find its string again if it is still there, without
// touching anything that may have gone since.
struct LongLineRow {
  const TGroup* group = nullptr;
  int32_t tableIndex = 0;  // the list's place in the group
  int32_t listIndex = 0;   // the string's place in its list, from 0
  const TString* string = nullptr;
  int32_t cut = 0;  // the part past the width, as offsets into the translation
  int32_t end = 0;
  QString list;
  int32_t row = 0;  // the line, from 0 as the editor's gutter numbers it
  int32_t length = 0;
  int32_t width = 0;
  QString text;
};

class LongLinesDialog : public QDialog {
  Q_OBJECT
 public:
  explicit LongLinesDialog(QWidget* parent = nullptr);

  // Fills the list anew for the group (named in the title); `summary` says what was found.
  void SetRows(const TGroup* group, const QString& groupName, const QString& summary,
               std::vector<LongLineRow> rows);
  const std::vector<LongLineRow>& Rows() const { return rows_; }
  // The group listed: compared with the open ones before it is used again, never read directly.
  const TGroup* Group() const { return group_; }
  QString Summary() const;
  QTreeView* View() const { return view_; }
  // Goes to the row's string (through `go`); false for no such row.
  bool Go(int row);

  std::function<void(const LongLineRow&)> go;
  std::function<void()> refresh;

 private:
  void GoToCurrent();

  QLabel* summary_;
  QTreeView* view_;
  QStandardItemModel* model_;
  std::vector<LongLineRow> rows_;
  const TGroup* group_ = nullptr;
};

}  // namespace mv::ui
