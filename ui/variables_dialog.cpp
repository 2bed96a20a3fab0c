/*
 * Shows the working copy in two tabs and passes the user's edits to it. The handlers change copy_
 * first and then bring the controls into line with it, so a refused edit leaves the copy's values
 * on screen. Filling the controls can set off the same signals as the user does; showing_ is true
 * during that time so that the handlers ignore them. Open must come first, since it loads the copy
 * and sets the list that Apply writes to; Edit wraps it in a modal run and then drops the list.
 */
#include "ui/variables_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/icons.h"
#include "ui/qt_text.h"

namespace mv::ui {

// Renaming in place: while a name is edited "OK" is off (Enter ends the edit, not the dialog); the
// edited name goes through the working copy, which may refuse it.
class VariableNameDelegate : public QStyledItemDelegate {
 public:
  VariableNameDelegate(VariablesDialog* dialog, VariablePart part)
      : QStyledItemDelegate(dialog), dialog_(dialog), part_(part) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    dialog_->NameEditing(true);
    return QStyledItemDelegate::createEditor(parent, option, index);
  }
  // Qt closes the editor through here whether the name was committed or cancelled, so this is the
  // place that turns "OK" on again.
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    QStyledItemDelegate::destroyEditor(editor, index);
    dialog_->NameEditing(false);
  }
  // The model is not written here. NameEdited sets the row's text from the working copy, so a
  // refused name does not stay in the list.
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) dialog_->NameEdited(part_, index.row(), line->text());
  }

 private:
  VariablesDialog* dialog_;
  VariablePart part_;
};

namespace {

// The button is made without a parent; it gets one when the layout it is added to belongs to a
// widget.
QAbstractButton* ToolButton(const QIcon& icon, const QString& hint, const char* name) {
  auto* button = new QToolButton;
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(icon);
  button->setToolTip(hint);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

VariablesDialog::VariablesDialog(UserInterface& ui, QWidget* parent)
    : QDialog(parent),
      ui_(ui),
      tabs_(new QTabWidget),
      afterBytes_(new QLineEdit),
      beforeBytes_(new QLineEdit),
      ok_(new QPushButton(tr("OK"))),
      close_(new QPushButton(tr("Закрыть"))),
      apply_(new QPushButton(tr("Применить"))) {
  setObjectName(QStringLiteral("VariablesDialog"));
  setWindowTitle(tr("Переменные"));
  // The order of the tabs matters: Visible() takes index 1 for the before part, and Open selects
  // index 0 for the after part.
  tabs_->addTab(MakePage(VariablePart::After), tr("После пойнтера"));
  tabs_->addTab(MakePage(VariablePart::Before), tr("Перед пойнтером"));

  afterBytes_->setObjectName(QStringLiteral("AfterBytes"));
  beforeBytes_->setObjectName(QStringLiteral("BeforeBytes"));
  auto* sizes = new QGridLayout;
  sizes->addWidget(new QLabel(tr("Байты после пойнтера:")), 0, 0);
  sizes->addWidget(afterBytes_, 0, 1);
  sizes->addWidget(new QLabel(tr("Байты перед пойнтером:")), 1, 0);
  sizes->addWidget(beforeBytes_, 1, 1);
  // editingFinished comes on Enter and when the field loses focus, so it also arrives with the
  // text unchanged. SetPartSize then reports no edit.
  connect(afterBytes_, &QLineEdit::editingFinished, this, [this] { PartSizeTyped(VariablePart::After); });
  connect(beforeBytes_, &QLineEdit::editingFinished, this, [this] { PartSizeTyped(VariablePart::Before); });

  ok_->setObjectName(QStringLiteral("OkButton"));
  close_->setObjectName(QStringLiteral("CloseButton"));
  apply_->setObjectName(QStringLiteral("ApplyButton"));
  ok_->setDefault(true);
  ok_->setAutoDefault(true);
  // Push buttons in a dialog are auto-default unless told otherwise and would take over Enter when
  // focused. Turning this off here leaves Enter with "OK".
  close_->setAutoDefault(false);
  apply_->setAutoDefault(false);
  connect(ok_, &QPushButton::clicked, this, &VariablesDialog::accept);
  connect(close_, &QPushButton::clicked, this, &VariablesDialog::reject);
  connect(apply_, &QPushButton::clicked, this, &VariablesDialog::Apply);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(close_);
  buttons->addWidget(apply_);

  auto* column = new QVBoxLayout(this);
  column->addWidget(tabs_);
  column->addLayout(sizes);
  column->addLayout(buttons);
  // The dialog keeps the size its layout asks for and cannot be resized by the user.
  column->setSizeConstraint(QLayout::SetFixedSize);

  // The keys of the four buttons act on the visible tab.
  auto key = [this](QKeySequence sequence, auto run) {
    auto* shortcut = new QShortcut(sequence, this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // The action is captured by value because the shortcut outlives this constructor. It is
    // skipped during a rename, since the actions refill the list and would remove the row under
    // the open editor.
    connect(shortcut, &QShortcut::activated, this, [this, run] {
      if (!editingName_) run(Visible());
    });
  };
  key(QKeySequence(Qt::CTRL | Qt::Key_A), [this](VariablePart p) { AddVariable(p); });
  key(QKeySequence(Qt::CTRL | Qt::Key_U), [this](VariablePart p) { MoveVariable(p, -1); });
  key(QKeySequence(Qt::CTRL | Qt::Key_H), [this](VariablePart p) { MoveVariable(p, +1); });
  key(QKeySequence(Qt::CTRL | Qt::Key_D), [this](VariablePart p) { DeleteVariable(p); });
}

// Builds one tab and stores its controls in pages_, where Of() finds them. The suffix keeps the
// object names of the list, the type box and the byte label different between the two tabs.
QWidget* VariablesDialog::MakePage(VariablePart part) {
  Page& page = pages_[static_cast<size_t>(part)];
  const QString suffix = part == VariablePart::After ? QStringLiteral("After") : QStringLiteral("Before");
  auto* widget = new QWidget;
  page.list = new QListWidget;
  page.list->setObjectName(QStringLiteral("Names") + suffix);
  page.list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::SelectedClicked);
  // A view does not take ownership of its delegate; the dialog is passed as its parent and deletes
  // it.
  page.list->setItemDelegate(new VariableNameDelegate(this, part));
  page.add = ToolButton(ActionIcon(ActionId::AddItem), tr("Добавить переменную"), "Add");
  page.up = ToolButton(ActionIcon(ActionId::ItemUp), tr("Передвинуть вверх"), "Up");
  page.down = ToolButton(ActionIcon(ActionId::ItemDown), tr("Передвинуть вниз"), "Down");
  page.remove = ToolButton(ActionIcon(ActionId::ItemDelete), tr("Удалить переменную"), "Delete");
  page.types = new QComboBox;
  page.types->setObjectName(QStringLiteral("Types") + suffix);
  // The position in this box is used directly as the variable's type code, both when showing and
  // when choosing. The entries must therefore stay in the order of the codes.
  page.types->addItems({QStringLiteral("Byte"), QStringLiteral("Word"), QStringLiteral("ShortInt"),
                        QStringLiteral("SmallInt"), QStringLiteral("LongInt")});
  page.motorola = new QCheckBox(QStringLiteral("Motorola"));
  page.stringSize = new QCheckBox(QStringLiteral("String Size"));
  page.used = new QLabel;
  page.used->setObjectName(QStringLiteral("Used") + suffix);

  auto* tools = new QHBoxLayout;
  for (QAbstractButton* b : {page.add, page.up, page.down, page.remove}) tools->addWidget(b);
  tools->addStretch(1);
  auto* side = new QVBoxLayout;
  side->addLayout(tools);
  side->addWidget(page.types);
  side->addWidget(page.motorola);
  side->addWidget(page.stringSize);
  side->addStretch(1);
  side->addWidget(page.used);
  auto* row = new QHBoxLayout(widget);
  page.list->setFixedSize(170, 150);
  row->addWidget(page.list);
  row->addLayout(side);

  connect(page.add, &QAbstractButton::clicked, this, [this, part] { AddVariable(part); });
  connect(page.up, &QAbstractButton::clicked, this, [this, part] { MoveVariable(part, -1); });
  connect(page.down, &QAbstractButton::clicked, this, [this, part] { MoveVariable(part, +1); });
  connect(page.remove, &QAbstractButton::clicked, this, [this, part] { DeleteVariable(part); });
  connect(page.list, &QListWidget::currentRowChanged, this, [this, part] { ShowSelected(part); });
  // activated comes only from the user's choice, not from setCurrentIndex. The toggled signal of
  // the check boxes below also comes from setChecked, which is why OptionToggled needs the
  // showing_ test.
  connect(page.types, &QComboBox::activated, this, [this, part](int type) { TypeChosen(part, type); });
  connect(page.motorola, &QCheckBox::toggled, this,
          [this, part](bool on) { OptionToggled(part, VariablesCopy::kMotorola, on); });
  connect(page.stringSize, &QCheckBox::toggled, this,
          [this, part](bool on) { OptionToggled(part, VariablesCopy::kStringSize, on); });
  return widget;
}

QLineEdit* VariablesDialog::SizeField(VariablePart part) const {
  return part == VariablePart::Before ? beforeBytes_ : afterBytes_;
}

VariablePart VariablesDialog::Visible() const {
  return tabs_->currentIndex() == 1 ? VariablePart::Before : VariablePart::After;
}

void VariablesDialog::Open(TParameterList& list, int32_t interval, std::function<void()> applied) {
  list_ = &list;
  applied_ = std::move(applied);
  copy_.Load(list, interval);
  editingName_ = false;
  // The guard matters when the dialog is opened again: the list still has its old current row, and
  // unticking Motorola would otherwise clear that option in the newly loaded copy.
  showing_ = true;
  for (VariablePart part : {VariablePart::After, VariablePart::Before}) {
    // ShowSelected leaves these two controls as they are when no variable is selected, so a part
    // that is empty needs them reset here.
    Of(part).types->setCurrentIndex(0);
    Of(part).motorola->setChecked(false);
  }
  showing_ = false;
  for (VariablePart part : {VariablePart::After, VariablePart::Before}) FillList(part, 0);
  ShowCounts();
  tabs_->setCurrentIndex(0);
  Of(VariablePart::After).list->setFocus();
  UpdateButtons();
}

// The result tells whether something was edited, not how the dialog was left: it is true even when
// the edits were discarded.
bool VariablesDialog::Edit(TParameterList& list, int32_t interval, std::function<void()> applied) {
  Open(list, interval, std::move(applied));
  exec();
  // The caller's list need not live beyond this call, and Apply does nothing without one.
  list_ = nullptr;
  return Changed();
}

// Rebuilds the rows in the order of the working copy, so that a row number can serve as an index
// into it. A select of -1 means no selection.
void VariablesDialog::FillList(VariablePart part, int select) {
  QListWidget* list = Of(part).list;
  // Clearing the list can change the current row, and its signal must not make ShowSelected read a
  // half-filled list.
  showing_ = true;
  list->clear();
  for (const WorkingVariable& v : copy_.Items(part)) {
    auto* item = new QListWidgetItem(QUtf8(v.name), list);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
  }
  showing_ = false;
  // For an empty list a select of 0 becomes -1, which leaves no current row.
  if (select >= list->count()) select = list->count() - 1;
  list->setCurrentRow(select);
  // Called directly because setCurrentRow sends no signal when the row stays the same, as with -1
  // in a list just emptied.
  ShowSelected(part);
}

void VariablesDialog::ShowSelected(VariablePart part) {
  if (showing_) return;
  const Page& page = Of(part);
  const int index = page.list->currentRow();
  const bool any = index >= 0 && static_cast<size_t>(index) < copy_.Items(part).size();
  showing_ = true;
  page.types->setEnabled(any);
  page.motorola->setEnabled(any);
  page.stringSize->setEnabled(any);
  if (any) {
    const WorkingVariable& v = copy_.Items(part)[static_cast<size_t>(index)];
    page.types->setCurrentIndex(v.type);
    page.motorola->setChecked((v.options & VariablesCopy::kMotorola) != 0);
    page.stringSize->setChecked((v.options & VariablesCopy::kStringSize) != 0);
  } else {
    page.stringSize->setChecked(false);
  }
  showing_ = false;
}

// Both size fields are rewritten together because moving the split changes both. setText does not
// send editingFinished, so no guard is needed.
void VariablesDialog::ShowCounts() {
  for (VariablePart part : {VariablePart::After, VariablePart::Before})
    Of(part).used->setText(tr("Байт занято: %1").arg(copy_.Used(part)));
  afterBytes_->setText(QString::number(copy_.PartSize(VariablePart::After)));
  beforeBytes_->setText(QString::number(copy_.PartSize(VariablePart::Before)));
}

void VariablesDialog::UpdateButtons() {
  ok_->setEnabled(!editingName_);
  apply_->setEnabled(!copy_.Applied());
}

void VariablesDialog::Apply() {
  // With nothing to write, "OK" closes without touching the list or running the callback, so the
  // project is not reported as changed.
  if (!list_ || copy_.Applied()) return;
  copy_.ApplyTo(*list_);
  if (applied_) applied_();
  UpdateButtons();
}

void VariablesDialog::AddVariable(VariablePart part) {
  int index = -1;
  if (!copy_.Add(part, &index)) return;
  FillList(part, index);
  ShowCounts();
  UpdateButtons();
}

// The selection follows the moved variable. The byte counts are left alone, since a swap within a
// part does not alter them. With no row selected the index is -1 and the copy refuses.
void VariablesDialog::MoveVariable(VariablePart part, int delta) {
  const int index = Of(part).list->currentRow();
  if (!copy_.Move(part, index, delta)) return;
  FillList(part, index + delta);
  UpdateButtons();
}

void VariablesDialog::DeleteVariable(VariablePart part) {
  int selected = -1;
  if (!copy_.Remove(part, Of(part).list->currentRow(), &selected)) return;
  FillList(part, selected);
  ShowCounts();
  UpdateButtons();
}

void VariablesDialog::TypeChosen(VariablePart part, int type) {
  if (showing_) return;
  const int index = Of(part).list->currentRow();
  // The sign is tested before the cast, which would turn -1 into 255.
  if (type >= 0 && copy_.SetType(part, index, static_cast<uint8_t>(type))) {
    ShowCounts();
    UpdateButtons();
  }
  ShowSelected(part);  // a refused type shows the old one again
}

void VariablesDialog::OptionToggled(VariablePart part, uint32_t bit, bool on) {
  if (showing_) return;
  if (copy_.SetOption(part, Of(part).list->currentRow(), bit, on)) UpdateButtons();
}

void VariablesDialog::PartSizeTyped(VariablePart part) {
  // The fields are rewritten even when the split did not change, so that rejected or adjusted text
  // gives way to the real sizes.
  if (copy_.SetPartSize(part, U8(SizeField(part)->text()))) UpdateButtons();
  ShowCounts();
}

void VariablesDialog::NameEditing(bool editing) {
  editingName_ = editing;
  UpdateButtons();
}

// The result of Rename is not needed: the row takes whatever name the copy holds now, the new one
// or the old.
void VariablesDialog::NameEdited(VariablePart part, int index, const QString& name) {
  copy_.Rename(part, index, U8(name));
  if (QListWidgetItem* item = Of(part).list->item(index))
    item->setText(QUtf8(copy_.Items(part)[static_cast<size_t>(index)].name));
  UpdateButtons();
}

void VariablesDialog::accept() {
  // "OK" is already disabled during a rename; this test also stops accept() when it is reached in
  // another way.
  if (editingName_) return;
  Apply();
  QDialog::accept();
}

// Escape and the window's close button arrive here as well as "Закрыть". Answering no keeps the
// dialog open with its edits; edits already applied are kept and raise no question.
void VariablesDialog::reject() {
  if (!copy_.Applied() && !ui_.AskYesNo(W(tr("Все изменённые данные будут потеряны. Закрыть?")))) return;
  QDialog::reject();
}

}  // namespace mv::ui
