/*
 * Lets the user describe strings in a ROM image and a pointer format, searches the image for
 * pointers to them and offers the tables found for adding to a group. Find gathers the strings and
 * formats, stores the search result in the dialog and hands it to the format list; the current row
 * there drives ShowFormat, which fills the lists of runs and hits. The three models point into
 * that stored result, so they must be detached before it is replaced or destroyed. The caller
 * supplies the selected string, the known format and the addBlock callback after construction,
 * before the dialog is used.
 */
#include "ui/pointer_finder_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "rom/address_range.h"
#include "support/hexunit.h"
#include "ui/core_texts.h"
#include "ui/pointer_finder_models.h"
#include "ui/qt_text.h"

namespace mv::ui {

namespace {

// The view does not own the model, which belongs to the dialog. The model is set here because
// setModel creates the selection model that the constructor connects to afterwards.
QTableView* MakeView(QAbstractItemModel* model, const QString& name) {
  auto* view = new QTableView;
  view->setObjectName(name);
  view->setModel(model);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->verticalHeader()->hide();
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  view->horizontalHeader()->setStretchLastSection(true);
  return view;
}

}  // namespace

// Works in a fixed order: the Build methods create the controls, the combo boxes are filled, a
// starting option is chosen, and only then are the signals connected. A null `group` leaves the
// block list empty and adding disabled.
PointerFinderDialog::PointerFinderDialog(const TMorvaskProject& project, const TGroup* group, ByteImage image,
                                         const TTable* defaultTable, QWidget* parent)
    : QDialog(parent),
      project_(project),
      group_(group),
      image_(std::move(image)),
      formats_(new FinderFormatModel(this)),
      runs_(new FinderRunModel(this)),
      hits_(new FinderHitModel(this)) {
  setObjectName(QStringLiteral("PointerFinderDialog"));
  setWindowTitle(tr("Поиск пойнтеров"));
  showMessage = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };

  auto* column = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(BuildWhat(), 1);
  top->addWidget(BuildFormat(), 1);
  column->addLayout(top);

  auto* findRow = new QHBoxLayout;
  find_ = new QPushButton(tr("Найти"));
  find_->setObjectName(QStringLiteral("find"));
  find_->setDefault(true);
  summary_ = new QLabel;
  summary_->setObjectName(QStringLiteral("summary"));
  summary_->setWordWrap(true);
  findRow->addWidget(find_);
  findRow->addWidget(summary_, 1);
  column->addLayout(findRow);
  column->addWidget(BuildResults(), 1);

  auto* bottom = new QHBoxLayout;
  add_ = new QPushButton(tr("Добавить блок пойнтеров..."));
  add_->setObjectName(QStringLiteral("add"));
  // Push buttons in a dialog are auto-default and would take Enter from the Find button while
  // focused; this is turned off here and for the closing button.
  add_->setAutoDefault(false);
  status_ = new QLabel;
  status_->setObjectName(QStringLiteral("status"));
  auto* buttons = new QDialogButtonBox;
  QPushButton* close = buttons->addButton(tr("Закрыть"), QDialogButtonBox::RejectRole);
  close->setAutoDefault(false);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  bottom->addWidget(add_);
  bottom->addWidget(status_, 1);
  bottom->addWidget(buttons);
  column->addLayout(bottom);

  // Each item carries the table's index in the project, which is one less than its place in the
  // combo box because BuildWhat put the "none" item first: table 0 sits at place 1.
  int tableIndex = 0;
  for (const TTable& table : project_.Tables) {
    tables_->addItem(QUtf8(table.Name), tableIndex);
    // Compares addresses, so the default must be the project's own record; a null or a copy leaves
    // the "none" item current.
    if (&table == defaultTable) tables_->setCurrentIndex(tables_->count() - 1);
    ++tableIndex;
  }
  // The caption shows an inclusive end: a block at 256 of length 32 runs to 287. The item data
  // keeps start and length, which CollectStrings unpacks in that order.
  if (group_)
    for (const TTextBlock& block : group_->Blocks)
      blocks_->addItem(AddressText(block.Start) + u'-' + AddressText(block.Start + block.Length - 1),
                       QVariantList{block.Start, block.Length});
  // Must follow the filling of the block list, whose count decides whether the block option or the
  // range option is chosen at the start.
  SetSelectedString(std::nullopt);

  connect(find_, &QPushButton::clicked, this, &PointerFinderDialog::Find);
  connect(add_, &QPushButton::clicked, this, &PointerFinderDialog::AddSelectedRun);
  connect(formatsView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { ShowFormat(current.row()); });
  connect(runsView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &PointerFinderDialog::UpdateAddButton);
  // A double click does not pass through the button, so its disabled state gives no protection
  // here; AddSelectedRun checks the conditions itself.
  connect(runsView_, &QTableView::doubleClicked, this, &PointerFinderDialog::AddSelectedRun);
  // Switching between two radio buttons emits toggled for both, so UpdateFields runs twice; it
  // merely derives the enabled states from the current checks, so repeating it does no harm.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           selectedOption_, rangeOption_, blockOption_, commonOption_, givenOption_, split_})
    connect(b, &QAbstractButton::toggled, this, &PointerFinderDialog::UpdateFields);
  UpdateFields();
  UpdateAddButton();
  resize(820, 640);
}

PointerFinderDialog::~PointerFinderDialog() {
  // The views still ask their models while the dialog's base hides them, after the result (a
  // member) is gone: the models let go of it first.
  runs_->SetFormat(nullptr);
  hits_->SetFormat(nullptr);
  formats_->SetResult(nullptr);
}

// Creates the controls that CollectStrings reads. The block list stays empty and the table list
// holds just its first item until the constructor fills them.
QWidget* PointerFinderDialog::BuildWhat() {
  auto* box = new QGroupBox(tr("Что искать"));
  auto* grid = new QGridLayout(box);
  selectedOption_ = new QRadioButton(tr("Строку в редакторе:"));
  selectedOption_->setObjectName(QStringLiteral("selectedOption"));
  selectedCaption_ = new QLabel;
  rangeOption_ = new QRadioButton(tr("Диапазон:"));
  rangeOption_->setObjectName(QStringLiteral("rangeOption"));
  first_ = new QLineEdit;
  first_->setObjectName(QStringLiteral("first"));
  last_ = new QLineEdit;
  last_->setObjectName(QStringLiteral("last"));
  blockOption_ = new QRadioButton(tr("Блок текста группы:"));
  blockOption_->setObjectName(QStringLiteral("blockOption"));
  blocks_ = new QComboBox;
  blocks_->setObjectName(QStringLiteral("blocks"));
  tables_ = new QComboBox;
  tables_->setObjectName(QStringLiteral("tables"));
  // The data -1 means no table and reaches TableAt through ChosenTable.
  tables_->addItem(tr("[Нет]"), -1);
  // Makes the three options exclusive, so CollectStrings can treat the block option as the
  // remaining case.
  auto* group = new QButtonGroup(box);
  for (QRadioButton* b : {selectedOption_, rangeOption_, blockOption_}) group->addButton(b);

  auto* range = new QHBoxLayout;
  range->addWidget(new QLabel(tr("с")));
  range->addWidget(first_);
  range->addWidget(new QLabel(tr("по")));
  range->addWidget(last_);
  grid->addWidget(selectedOption_, 0, 0);
  grid->addWidget(selectedCaption_, 0, 1);
  grid->addWidget(rangeOption_, 1, 0);
  grid->addLayout(range, 1, 1);
  grid->addWidget(blockOption_, 2, 0);
  grid->addWidget(blocks_, 2, 1);
  auto* tableLabel = new QLabel(tr("Таблица (концы строк):"));
  tableLabel->setToolTip(tr("Диапазон и блок делятся на строки по кодам окончания строки этой таблицы."));
  grid->addWidget(tableLabel, 3, 0);
  grid->addWidget(tables_, 3, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(4, 1);
  return box;
}

// Creates the controls that CollectFormats reads; their enabled states are set later by
// UpdateFields, once the controls of both boxes exist.
QWidget* PointerFinderDialog::BuildFormat() {
  auto* box = new QGroupBox(tr("Формат пойнтеров"));
  auto* grid = new QGridLayout(box);
  commonOption_ = new QRadioButton(tr("Пробовать распространённые форматы"));
  commonOption_->setObjectName(QStringLiteral("commonOption"));
  commonOption_->setToolTip(
      tr("NES (2 байта, банки по 16 КБ с $8000), GBA (4 байта, база h08000000), 2, 3 и 4 байта "
         "big-endian и little-endian как смещения в ROM."));
  givenOption_ = new QRadioButton(tr("Заданный формат:"));
  givenOption_->setObjectName(QStringLiteral("givenOption"));
  auto* group = new QButtonGroup(box);
  group->addButton(commonOption_);
  group->addButton(givenOption_);
  commonOption_->setChecked(true);

  size_ = new QComboBox;
  size_->setObjectName(QStringLiteral("size"));
  // The place in the list is the size minus one; place 1, chosen below, means two bytes.
  // SetGivenFormat and CollectFormats rely on this.
  for (int s = 1; s <= 4; ++s) size_->addItem(QString::number(s));
  size_->setCurrentIndex(1);
  motorola_ = new QCheckBox(tr("Motorola (big-endian)"));
  motorola_->setObjectName(QStringLiteral("motorola"));
  shift_ = new QSpinBox;
  shift_->setObjectName(QStringLiteral("shift"));
  shift_->setRange(0, 31);
  reference_ = new QLineEdit(QStringLiteral("h0"));
  reference_->setObjectName(QStringLiteral("reference"));
  reference_->setToolTip(tr("Прибавляется к значению пойнтера: десятичное число или h и шестнадцатеричное."));
  signed_ = new QCheckBox(tr("От адреса пойнтера"));
  signed_->setObjectName(QStringLiteral("signed"));
  split_ = new QCheckBox(tr("Раздельный"));
  split_->setObjectName(QStringLiteral("split"));
  split_->setToolTip(tr("Байты пойнтера лежат в разных плоскостях, через интервал."));
  interval_ = new QSpinBox;
  interval_->setObjectName(QStringLiteral("interval"));
  interval_->setRange(0, kMaxInterval);
  interval_->setToolTip(tr("Байты между пойнтерами таблицы (у раздельной: расстояние между плоскостями)."));

  grid->addWidget(commonOption_, 0, 0, 1, 4);
  grid->addWidget(givenOption_, 1, 0, 1, 4);
  grid->addWidget(new QLabel(tr("Размер")), 2, 0);
  grid->addWidget(size_, 2, 1);
  grid->addWidget(motorola_, 2, 2, 1, 2);
  grid->addWidget(new QLabel(tr("Сдвиг")), 3, 0);
  grid->addWidget(shift_, 3, 1);
  grid->addWidget(signed_, 3, 2, 1, 2);
  grid->addWidget(new QLabel(tr("База")), 4, 0);
  grid->addWidget(reference_, 4, 1);
  grid->addWidget(split_, 4, 2, 1, 2);
  grid->addWidget(new QLabel(tr("Интервал")), 5, 0);
  grid->addWidget(interval_, 5, 1);
  grid->setColumnStretch(3, 1);
  return box;
}

QWidget* PointerFinderDialog::BuildResults() {
  auto* splitter = new QSplitter(Qt::Vertical);
  formatsView_ = MakeView(formats_, QStringLiteral("formats"));
  // A single section can be given its own mode only once the model has supplied the columns, hence
  // after MakeView. The format column takes the free width, so the stretching of the last section
  // is switched off again.
  formatsView_->horizontalHeader()->setSectionResizeMode(FinderFormatModel::ColumnFormat,
                                                         QHeaderView::Stretch);
  formatsView_->horizontalHeader()->setStretchLastSection(false);
  runsView_ = MakeView(runs_, QStringLiteral("runs"));
  hitsView_ = MakeView(hits_, QStringLiteral("hits"));
  tabs_ = new QTabWidget;
  // ShowFormat addresses the tabs by number: 0 for the runs, 1 for the hits. Changing the order
  // here means changing it there.
  tabs_->addTab(runsView_, tr("Таблицы"));
  tabs_->addTab(hitsView_, tr("Совпадения"));
  splitter->addWidget(formatsView_);
  splitter->addWidget(tabs_);
  splitter->setChildrenCollapsible(false);
  return splitter;
}

// Also chooses what to search: the string if there is one, else a text block, else a range.
// Checking another option when the string is absent keeps the choice off the option just disabled.
void PointerFinderDialog::SetSelectedString(std::optional<FinderString> string) {
  selected_ = string;
  selectedOption_->setEnabled(selected_.has_value());
  selectedCaption_->setText(
      selected_ ? tr("%1, длина %2").arg(AddressText(selected_->Start)).arg(selected_->Length) : tr("нет"));
  if (selected_)
    selectedOption_->setChecked(true);
  else if (blocks_->count() > 0)
    blockOption_->setChecked(true);
  else
    rangeOption_->setChecked(true);
  // Called directly because toggled is not emitted when the option was already checked, and during
  // construction nothing is connected yet.
  UpdateFields();
}

// Only fills the fields; the choice between common and given formats stays as it was.
void PointerFinderDialog::SetGivenFormat(const PointerFormat& format) {
  // Clamped so that the index stays within the four items: size 3 gives index 2, size 0 gives
  // index 0.
  size_->setCurrentIndex(std::clamp(format.PointerSize, 1, 4) - 1);
  motorola_->setChecked(format.Motorola);
  shift_->setValue(format.ShiftLeft);
  reference_->setText(AddressText(format.Reference));
  signed_->setChecked(format.Signed);
  split_->setChecked(format.PunType);
  interval_->setValue(format.Interval);
}

void PointerFinderDialog::UpdateFields() {
  blockOption_->setEnabled(blocks_->count() > 0);
  first_->setEnabled(rangeOption_->isChecked());
  last_->setEnabled(rangeOption_->isChecked());
  blocks_->setEnabled(blockOption_->isChecked());
  const bool given = givenOption_->isChecked();
  // The interval is left out because CollectFormats also passes it to the common formats, so it
  // stays editable in both modes.
  for (QWidget* w : std::initializer_list<QWidget*>{size_, motorola_, shift_, reference_, split_})
    w->setEnabled(given);
  // A split table has no position-relative pointers.
  signed_->setEnabled(given && !split_->isChecked());
}

// Needs a current run, a group and the callback. The callback is still unset when the constructor
// calls this, so the button becomes available through a later call, such as the one ending
// ShowFormat.
void PointerFinderDialog::UpdateAddButton() {
  const bool run = runs_->RunAt(runsView_->currentIndex().row()) != nullptr;
  add_->setEnabled(run && group_ && addBlock);
  add_->setToolTip(
      group_ ? tr("Добавить выбранную таблицу в группу \"%1\" как блок пойнтеров.").arg(QUtf8(group_->Name))
             : tr("Откройте группу в списке строк, чтобы добавлять в неё пойнтеры."));
}

const TTable* PointerFinderDialog::ChosenTable() const {
  return TableAt(project_, tables_->currentData().toInt());
}

// The pointer leads into the stored result and is valid until the next Find replaces it.
const FormatResult* PointerFinderDialog::ShownFormat() const {
  return formats_->FormatAt(formatsView_->currentIndex().row());
}

// An empty optional tells Find to stop. A bad range or a start outside the ROM has by then been
// explained to the user; a missing string or block ends quietly.
std::optional<std::vector<FinderString>> PointerFinderDialog::CollectStrings() {
  if (selectedOption_->isChecked()) {
    if (!selected_) return std::nullopt;
    return std::vector<FinderString>{*selected_};
  }
  int32_t first = 0;
  int32_t last = 0;
  if (rangeOption_->isChecked()) {
    const RangeCheck check = ValidateAddressRange(W(first_->text().trimmed()), W(last_->text().trimmed()));
    if (!check.Range) {
      showMessage(CoreText(check.Message));
      return std::nullopt;
    }
    first = check.Range->First;
    last = check.Range->Last;
  } else {
    const QVariantList block = blocks_->currentData().toList();
    if (block.size() != 2) return std::nullopt;
    first = block[0].toInt();
    // The sum is made in 64 bits and capped, as it can pass the 32-bit limit: 2147483000 with
    // length 1000 would end at 2147483999 and is cut to 2147483647.
    last =
        static_cast<int32_t>(std::min<int64_t>(int64_t{block[0].toInt()} + block[1].toInt() - 1, INT32_MAX));
  }
  // Applies to ranges and blocks alike. With an image of 1024 bytes a start of 1023 is accepted
  // and 1024 refused; an empty image refuses every start.
  if (first < 0 || static_cast<size_t>(first) >= image_.size()) {
    showMessage(tr("Адрес %1 лежит за концом ROM (размер ROM %2).")
                    .arg(AddressText(first))
                    .arg(AddressText(static_cast<int32_t>(image_.size()))));
    return std::nullopt;
  }
  // Stands in when no table is chosen, since the splitting takes a table by reference in either
  // case.
  const TTable none;
  const TTable* table = ChosenTable();
  return SplitIntoStrings(image_, table ? *table : none, first, last);
}

// The common formats are worked out from the image and the strings, which is why Find collects the
// strings first. A given format yields a list of one.
std::optional<std::vector<FinderFormat>> PointerFinderDialog::CollectFormats(
    const std::vector<FinderString>& strings) {
  if (commonOption_->isChecked()) return CommonFormats(image_, strings, interval_->value());
  PointerFormat f;
  f.PointerSize = size_->currentIndex() + 1;
  f.Motorola = motorola_->isChecked();
  f.ShiftLeft = shift_->value();
  const QString reference = reference_->text().trimmed();
  // An empty field keeps the default base of PointerFormat; other text has to pass IsNumber before
  // it is parsed.
  if (!reference.isEmpty()) {
    if (!IsNumber(U8(reference))) {
      showMessage(tr("\"%1\" - неверное числовое значение.").arg(reference));
      return std::nullopt;
    }
    f.Reference = ParseNumber(U8(reference)).Value;
  }
  f.PunType = split_->isChecked();
  // A disabled check box keeps its mark, so the flag is masked here: with both marks set, the
  // format is split and not relative to the pointer's address.
  f.Signed = signed_->isChecked() && !f.PunType;
  f.Interval = interval_->value();
  return std::vector<FinderFormat>{{f, FormatOrigin::Given, -1}};
}

// Both collections come before anything is touched, so refused input leaves the previous result on
// screen.
void PointerFinderDialog::Find() {
  const std::optional<std::vector<FinderString>> strings = CollectStrings();
  if (!strings) return;
  const std::optional<std::vector<FinderFormat>> formats = CollectFormats(*strings);
  if (!formats) return;
  // The models point into the result: they let go of it before it is replaced.
  runs_->SetFormat(nullptr);
  hits_->SetFormat(nullptr);
  formats_->SetResult(nullptr);
  // The search runs in the interface thread and blocks it. Override cursors are stacked, so this
  // call must be paired with the restore below.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  result_ = FindPointers(image_, *strings, *formats);
  QApplication::restoreOverrideCursor();
  searched_ = true;
  formats_->SetResult(&result_);
  summary_->setText(Summary());
  status_->clear();
  // Making the first row current reaches ShowFormat through the selection signal. Without rows
  // there is no such signal, so the lists are emptied by a direct call.
  if (formats_->rowCount() > 0)
    formatsView_->setCurrentIndex(formats_->index(0, 0));
  else
    ShowFormat(-1);
}

// A row without a format, such as -1, gives a null pointer, which empties both lists and sets both
// counts to 0.
void PointerFinderDialog::ShowFormat(int row) {
  const FormatResult* format = formats_->FormatAt(row);
  runs_->SetFormat(format);
  hits_->SetFormat(format);
  tabs_->setTabText(0, tr("Таблицы (%1)").arg(format ? format->Runs.size() : 0));
  tabs_->setTabText(1, tr("Совпадения (%1)").arg(format ? format->HitCount : 0));
  // Runs are preferred over single hits, as they are what can be added; when both lists are empty,
  // the current tab stays.
  if (runs_->rowCount() > 0) {
    runsView_->setCurrentIndex(runs_->index(0, 0));
    tabs_->setCurrentIndex(0);
  } else if (hits_->rowCount() > 0) {
    tabs_->setCurrentIndex(1);
  }
  // Needed even with the selection signal connected: an empty list of runs gets no current row,
  // and the button must still be refreshed.
  UpdateAddButton();
}

// Empty before the first search. Afterwards it depends on the stored result, so Find assigns that
// and sets the flag before asking for the text.
QString PointerFinderDialog::Summary() const {
  if (!searched_) return {};
  const QString count = tr("Строк: %1.").arg(result_.Strings.size());
  const FormatResult* best = result_.Best();
  if (!best) return count + u' ' + tr("Ни один формат не указывает на эти строки.");
  return count + u' ' +
         tr("Больше всего строк объясняет формат \"%1\": %2 в таблицах, %3 всего.")
             .arg(FormatCaption(best->Format))
             .arg(best->StringsInRuns)
             .arg(best->StringsExplained);
}

void PointerFinderDialog::AddSelectedRun() {
  const FormatResult* format = ShownFormat();
  const PointerRun* run = runs_->RunAt(runsView_->currentIndex().row());
  if (!format || !run || !group_ || !addBlock) return;
  // The table is read from the combo box at this moment. The callback returns a text to show, or
  // an empty one when nothing was added, in which case the earlier status stays.
  const QString told = addBlock(format->Format, *run, ChosenTable());
  if (!told.isEmpty()) status_->setText(told);
}

}  // namespace mv::ui
