#include "ui/property_editor.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/project_tree.h"
#include "ui/property_model.h"
#include "ui/string_area.h"
#include "ui/workspace_ui.h"

namespace mv::ui {

PropertyEditor::PropertyEditor(WorkspaceContext& ctx, QWidget* parent)
    : QTableView(parent), ctx_(ctx), model_(new PropertyModel(this)) {
  setObjectName(QStringLiteral("PropertyEditor"));
  setModel(model_);
  auto* delegate = new PropertyDelegate(model_, this);
  setItemDelegate(delegate);
  connect(delegate, &PropertyDelegate::ellipsisClicked, this, &PropertyEditor::ChooseFile);
  model_->apply = [this](int row, const QString& text) { Apply(row, text); };
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  horizontalHeader()->setStretchLastSection(true);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::AllEditTriggers);
  setTabKeyNavigation(false);
  setWordWrap(false);
  hide();
}

PropertyTarget PropertyEditor::TargetOf(QTreeWidgetItem* node) const {
  PropertyTarget t;
  t.kind = ProjectTree::KindOf(node);
  t.data = ProjectTree::DataOf(node);
  t.project = static_cast<TMorvaskProject*>(ProjectTree::DataOf(ProjectTree::ProjectNodeOf(node)));
  auto up = [](QTreeWidgetItem* item, int levels) {
    for (int i = 0; i < levels && item; ++i) item = item->parent();
    return ProjectTree::DataOf(item);
  };
  if (t.kind == nodePointerTable) t.group = static_cast<TGroup*>(up(node, 2));
  if (t.kind == nodePointer) {
    t.pointerTable = static_cast<TPointerTable*>(up(node, 1));
    t.group = static_cast<TGroup*>(up(node, 3));
  }
  return t;
}

bool PropertyEditor::TargetAlive() const {
  return mv::ui::TargetAlive(ctx_.State().projects, target_);
}

void PropertyEditor::BuildPropertyRows(QTreeWidgetItem* node) {
  if (live_) ApplyPropertyEdit();
  const NodeKind kind = ProjectTree::KindOf(node);
  if (!node || !HasPropertyRows(kind) || !ProjectTree::DataOf(node)) {
    DropRows();
    hide();
    return;
  }
  target_ = TargetOf(node);
  if (!TargetAlive()) {
    DropRows();
    hide();
    return;
  }
  show();
  model_->Reset(mv::ui::BuildPropertyRows(target_, ListPluginNames(ctx_.State().plugins)));
  // The name column is current: nothing is being edited until a row is clicked.
  selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::NoUpdate);
  live_ = true;
}

void PropertyEditor::ApplyPropertyEdit() {
  if (!live_ || applying_) return;
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return;
  const QModelIndex value = current.siblingAtColumn(1);
  if (QWidget* editor = indexWidget(value)) {
    commitData(editor);  // goes through the model to Apply
    return;
  }
  if (const PropertyRow* row = model_->RowAt(value.row())) Apply(value.row(), row->text);
}

void PropertyEditor::Apply(int row, const QString& text) {
  if (!live_ || applying_ || !model_->RowAt(row)) return;
  if (!TargetAlive()) {
    DropRows();
    hide();
    return;
  }
  // A refusal shows a modal message, and the focus leaving the cell editor would commit it again.
  applying_ = true;
  const PropertyApply result =
      mv::ui::ApplyPropertyEdit(model_->Rows()[static_cast<size_t>(row)], text, *target_.project);
  model_->RowChanged(row);
  applying_ = false;
  if (!result.changed) return;
  // The rows' own project, which need not be the selected one any more when a pending edit is
  // applied on the way to another node.
  target_.project->Saved = false;
  ctx_.Tree().UpdateProjectCaption(target_.project);
  if (result.redisplay) ctx_.Strings().ListBoxClick();
  ctx_.UpdateActions();
}

void PropertyEditor::ChooseFile(int row) {
  const PropertyRow* r = model_->RowAt(row);
  if (!live_ || !r || r->value.Kind != valFile) return;
  const QModelIndex value = model_->index(row, 1);
  if (QWidget* editor = indexWidget(value)) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
  if (!live_ || !TargetAlive()) return;
  const void* shown = target_.data;
  r = model_->RowAt(row);
  Bytes* const* stored = std::get_if<Bytes*>(&r->field);
  if (!stored) return;
  const std::optional<std::string> path = ctx_.Ui().ChooseOpenFile(Utf8ToUtf16(r->value.Filter), **stored);
  // The rows may have gone, or been built for another object, while the dialog was open.
  if (!path || !live_ || target_.data != shown || !TargetAlive()) return;
  SetFileRow(model_->Rows()[static_cast<size_t>(row)], *path);
  model_->RowChanged(row);
  target_.project->Saved = false;
  ctx_.Tree().UpdateProjectCaption(target_.project);
  ctx_.UpdateActions();
}

void PropertyEditor::DropRows() {
  live_ = false;
  target_ = {};
  model_->Reset({});
}

void PropertyEditor::Refresh() {
  if (!live_ || applying_) return;
  if (!TargetAlive()) {
    DropRows();
    hide();
    return;
  }
  model_->RefreshAll();
}

int PropertyEditor::RowOf(const QString& name) const {
  for (int i = 0; i < model_->rowCount(); ++i)
    if (model_->RowAt(i)->name == name) return i;
  return -1;
}

void PropertyEditor::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  const bool wasEditing = previous.isValid() && indexWidget(previous.siblingAtColumn(1)) != nullptr;
  QTableView::currentChanged(current, previous);  // commits an open cell editor
  // Leaving a row applies it, edited or not.
  if (live_ && !wasEditing && previous.isValid() && previous.row() != current.row())
    if (const PropertyRow* row = model_->RowAt(previous.row())) Apply(previous.row(), row->text);
}

void PropertyEditor::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  // Focus that moves into this grid's own cell editor stays inside the grid.
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (w == this) return;
  if (state() != QAbstractItemView::EditingState) ApplyPropertyEdit();
}

void PropertyEditor::keyPressEvent(QKeyEvent* event) {
  // Enter applies the current row also when no cell editor is open (an open one handles it itself).
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
    ApplyPropertyEdit();
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void PropertyEditor::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid()) {
    QTableView::mousePressEvent(event);
    return;
  }
  const QModelIndex value = index.siblingAtColumn(1);
  if (index.column() == 1) {
    QTableView::mousePressEvent(event);
  } else {
    // The names are not edited: a click on one goes to the row's value.
    setFocus(Qt::MouseFocusReason);
    if (currentIndex() != value) setCurrentIndex(value);
  }
  // Clicking an editable row edits it at once, also when it is the current row already.
  if (currentIndex() == value && state() != QAbstractItemView::EditingState &&
      (model_->flags(value) & Qt::ItemIsEditable))
    edit(value);
}

}  // namespace mv::ui
