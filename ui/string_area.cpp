/*
 * Lets the user move through a project's strings with group tabs above a list and pointer table
 * tabs below it. A choice runs downwards: the group handler rebuilds the table tabs, the table
 * handler fills the list, and ListBoxClick hands the selected string to the editors. The choices
 * are kept in the workspace state, in each group's CurrentPointerTable and in each table's
 * CurrentString, so a return finds the old place. Code that changes the widgets itself sets quiet_
 * to silence their signals and then, where the next level must follow, calls its handler directly.
 */
#include "ui/string_area.h"

#include <QLabel>
#include <QListView>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/project_tree.h"
#include "ui/qt_text.h"
#include "ui/string_list_model.h"
#include "ui/translation_editors.h"

namespace mv::ui {

namespace {

// Lines of the string list are 18 pixels high.
class RowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The fixed height is what allows uniform item sizes and repainting a changed line without a
    // new layout.
    return {QStyledItemDelegate::sizeHint(option, index).width(), 18};
  }
};

// The string list. Every line is one line high (the list shows line breaks as spaces), so a line
// whose text changed moves no other line: it is repainted without laying out the whole list again,
// which for 100,000 strings would cost every keystroke in the translation editor milliseconds.
class StringListView : public QListView {
 public:
  // The view does not take ownership of a delegate, so the delegate gets the view as its parent.
  StringListView() { setItemDelegate(new RowDelegate(this)); }

 protected:
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles) override {
    // Passes over QListView's own version, which would do the layout.
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
  }
};

}  // namespace

StringArea::StringArea(WorkspaceContext& ctx, QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      groupTabs_(new QTabBar),
      tableTabs_(new QTabBar),
      list_(new StringListView),
      model_(new StringListModel(this)),
      status_(new QLabel) {
  groupTabs_->setObjectName(QStringLiteral("GroupsTabControl"));
  tableTabs_->setObjectName(QStringLiteral("PTablesTabControl"));
  list_->setObjectName(QStringLiteral("StringList"));
  groupTabs_->setExpanding(false);
  tableTabs_->setExpanding(false);
  tableTabs_->setShape(QTabBar::RoundedSouth);
  // Must precede the selectionChanged connection below, because setting a model gives the view a
  // new selection model.
  list_->setModel(model_);
  list_->setUniformItemSizes(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  status_->setObjectName(QStringLiteral("StringStatus"));
  status_->setMinimumWidth(100);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(groupTabs_);
  layout->addWidget(list_, 1);
  layout->addWidget(tableTabs_);
  layout->addWidget(status_);

  connect(groupTabs_, &QTabBar::currentChanged, this, [this] {
    if (!quiet_) GroupsTabControlChange();
  });
  connect(tableTabs_, &QTabBar::currentChanged, this, [this] {
    if (!quiet_) PTablesTabControlChange();
  });
  // Listens to the selection rather than to clicks, so moving with the keyboard loads the string
  // too.
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!quiet_) ListBoxClick();
  });
  connect(list_, &QListView::doubleClicked, this, [this] {
    WorkspaceState& s = ctx_.State();
    if (!ctx_.Tree().CurrentProjectNode() || !s.currentGroup || !s.shownPointer) return;
    // Nothing happens when the tree has no item for the pointer.
    if (QTreeWidgetItem* item = ctx_.Tree().ItemFor(s.shownPointer)) ctx_.Tree().SelectNode(item);
  });
}

// Tab numbers equal group indexes, which the other methods rely on, so every group gets a tab in
// project order. Adding the first tab makes it current and would signal a change, hence quiet_.
// The list and the current group stay as they are until SelectGroup or a tab change.
void StringArea::FillGroupTabs(TMorvaskProject* project) {
  quiet_ = true;
  while (groupTabs_->count() > 0) groupTabs_->removeTab(0);
  tabsProject_ = project;
  if (project) {
    for (const TGroup& group : project->Groups) {
      const int tab = groupTabs_->addTab(QUtf8(group.Name));
      if (&group == ctx_.State().currentGroup) groupTabs_->setCurrentIndex(tab);
    }
  }
  quiet_ = false;
}

void StringArea::ClearGroupTabs() {
  // Also forgets the project, so RenameGroupTab and SelectGroup do nothing until the tabs are
  // filled again.
  FillGroupTabs(nullptr);
}

void StringArea::RenameGroupTab(const TGroup* group) {
  if (!tabsProject_) return;
  const int index = IndexOfGroup(*tabsProject_, group);
  // The project may have gained groups since the tabs were filled; those have no tab to rename.
  if (index >= 0 && index < groupTabs_->count()) groupTabs_->setTabText(index, QUtf8(group->Name));
}

void StringArea::ClearStrings() {
  // Cleared before the model and the editors are touched, so that neither can meet a string that
  // is no longer shown.
  ctx_.State().shownPointer = nullptr;
  ctx_.State().shownString = nullptr;
  quiet_ = true;
  model_->SetTable(nullptr);
  quiet_ = false;
  ctx_.Editors().ShowNothing();
  UpdateStatus();
}

void StringArea::ClearAll() {
  quiet_ = true;
  while (tableTabs_->count() > 0) tableTabs_->removeTab(0);
  while (groupTabs_->count() > 0) groupTabs_->removeTab(0);
  quiet_ = false;
  tabsProject_ = nullptr;
  ctx_.State().currentGroup = nullptr;
  ClearStrings();
}

void StringArea::GroupsTabControlChange() {
  TMorvaskProject* project = tabsProject_;
  const int tab = groupTabs_->currentIndex();
  TGroup* group = project ? GroupAt(*project, tab) : nullptr;
  // With no tab, no current project or no such group there is nothing to show, and the state is
  // emptied along with the widgets.
  if (tab < 0 || !ctx_.Tree().CurrentProjectNode() || !group) {
    ClearAll();
    return;
  }
  ctx_.State().currentGroup = group;
  quiet_ = true;
  while (tableTabs_->count() > 0) tableTabs_->removeTab(0);
  quiet_ = false;
  if (group->PointerTables.Empty()) {
    ClearStrings();
    return;
  }
  // The remembered table may have been removed from the group. It is looked up by address, and
  // when it is missing the loop below takes the first table instead.
  if (!group->PointerTables.Contains(group->CurrentPointerTable)) group->CurrentPointerTable = nullptr;
  quiet_ = true;
  int selected = 0;
  for (TPointerTable& table : group->PointerTables) {
    const int index = tableTabs_->addTab(Q(table.Name));
    if (!group->CurrentPointerTable) group->CurrentPointerTable = &table;
    if (&table == group->CurrentPointerTable) selected = index;
  }
  tableTabs_->setCurrentIndex(selected);
  quiet_ = false;
  // Called directly because the signals were silenced, and because choosing a tab that is already
  // current sends none.
  PTablesTabControlChange();
}

void StringArea::PTablesTabControlChange() {
  TGroup* group = ctx_.State().currentGroup;
  if (!group) return;
  const int tab = tableTabs_->currentIndex();
  if (tab < 0) {
    ClearStrings();
    return;
  }
  group->CurrentPointerTable = group->PointerTables.At(tab);
  ShowPointerTable();
}

// Reloads the table tabs and the list even when the group is already the current one, which makes
// it usable as a refresh.
void StringArea::SelectGroup(TGroup* group) {
  if (!tabsProject_) return;
  const int index = IndexOfGroup(*tabsProject_, group);
  if (index < 0) return;
  quiet_ = true;
  groupTabs_->setCurrentIndex(index);
  quiet_ = false;
  GroupsTabControlChange();
}

// Brings back the line the table was left on, scrolled to the top. If that line is gone, as with
// CurrentString 7 in a list of 5, the last line, 4, is selected and merely scrolled into view.
void StringArea::ShowPointerTable() {
  if (!ctx_.Tree().CurrentProjectNode()) return;
  TGroup* group = ctx_.State().currentGroup;
  TPointerTable* table = group ? group->CurrentPointerTable : nullptr;
  quiet_ = true;
  model_->SetTable(table);
  const int count = model_->rowCount();
  QAbstractItemView::ScrollHint hint = QAbstractItemView::EnsureVisible;
  if (count > 0 && table) {
    if (table->CurrentString < count && table->CurrentString >= 0) {
      list_->setCurrentIndex(model_->index(table->CurrentString));
      hint = QAbstractItemView::PositionAtTop;
    }
    if (SelectedIndex() < 0) list_->setCurrentIndex(model_->index(count - 1));
  }
  quiet_ = false;
  // The view lays out its new rows later; scroll once it has.
  list_->scrollTo(list_->currentIndex(), hint);
  // The list is the timer's context, so the call is dropped if the list is destroyed first.
  QTimer::singleShot(0, list_, [this, hint] { list_->scrollTo(list_->currentIndex(), hint); });
  ListBoxClick();
}

int StringArea::Count() const {
  return model_->rowCount();
}

int StringArea::SelectedIndex() const {
  // Asks the selection, not the current index, since a row can be current without being selected.
  // Single selection leaves at most one row.
  const QModelIndexList rows = list_->selectionModel()->selectedIndexes();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void StringArea::ListBoxClick() {
  WorkspaceState& s = ctx_.State();
  s.shownPointer = nullptr;
  s.shownString = nullptr;
  TMorvaskProject* project = ctx_.Tree().CurrentProject();
  TGroup* group = s.currentGroup;
  TPointerTable* table = group ? group->CurrentPointerTable : nullptr;
  // Done before the early returns, so the status is right even when no string can be shown.
  UpdateStatus();
  // While the list still holds another table, its row numbers mean nothing for this one and must
  // not reach CurrentString.
  if (!project || !table || model_->Table() != table) {
    ctx_.Editors().ShowNothing();
    return;
  }
  const int selected = SelectedIndex();
  table->CurrentString = selected;
  if (selected < 0) {
    table->CurrentString = 0;
    ctx_.Editors().ShowNothing();
    return;
  }
  const StringEntry entry = model_->Entry(selected);
  // The state is set before the editors are called, so it already names the string they are given.
  s.shownPointer = entry.pointer;
  s.shownString = entry.string;
  ctx_.Editors().ShowString(*project, *table, *entry.pointer, *entry.string);
}

void StringArea::SelectString(int index) {
  if (index < 0 || index >= Count()) return;
  // Silenced so that ListBoxClick runs exactly once, below, whether or not the line was already
  // selected.
  quiet_ = true;
  const QModelIndex i = model_->index(index);
  list_->setCurrentIndex(i);
  list_->scrollTo(i);
  quiet_ = false;
  ListBoxClick();
}

void StringArea::RefreshSelectedLine() {
  model_->RowChanged(SelectedIndex());
}

void StringArea::UpdateStatus() {
  const int selected = SelectedIndex();
  // Lines are shown from 1, and without a selection the -1 becomes 0: "Строка 0 из 5".
  const QString text = tr("Строка %1 из %2").arg(selected + 1).arg(Count());
  // An unchanged text is not set again, which spares the label needless updates.
  if (status_->text() != text) status_->setText(text);
}

}  // namespace mv::ui
