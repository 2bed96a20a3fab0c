/*
 * Lets the user run a relative search over a ROM image and pass a hit on for a table. Search reads
 * the boxes, refuses bad input through showMessage, runs RelativeSearch over the image and puts
 * the hits into the list model, together with the query that found them. MakeTable then hands the
 * selected hit and that stored query to the makeTable callback, so text typed since the search
 * does not reach the proposal. A refused search leaves the earlier hits, query and status as they
 * were.
 */
#include "ui/relative_search_dialog.h"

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
#include <QTableView>
#include <QVBoxLayout>

#include "support/hexunit.h"
#include "ui/qt_text.h"
#include "ui/relative_search_models.h"

namespace mv::ui {

namespace {

// Kept as item data in the kana order box and read back in Search, so the choice does not depend
// on item positions.
enum KanaOrderChoice { kGojuon, kJis, kBothOrders };

// Only the digits are upper-cased, so 255 becomes hFF with a small h.
QString HexAddress(size_t value) {
  return u'h' + QString::number(value, 16).toUpper();
}

}  // namespace

// The widgets start without a parent; the layouts below pass them to the dialog, which then
// deletes them. The model gets the dialog as its parent here, because a view does not own its
// model.
RelativeSearchDialog::RelativeSearchDialog(std::shared_ptr<const ByteImage> image, const QString& romName,
                                           QWidget* parent)
    : QDialog(parent),
      image_(std::move(image)),
      query_(new QLineEdit),
      from_(new QLineEdit),
      to_(new QLineEdit),
      oneByte_(new QCheckBox(tr("1 байт"))),
      bigEndian_(new QCheckBox(tr("2 байта, старший первым"))),
      littleEndian_(new QCheckBox(tr("2 байта, младший первым"))),
      ignoreCase_(new QCheckBox(tr("Без учёта регистра (маленькие каны — как большие)"))),
      kanaOrder_(new QComboBox),
      searchButton_(new QPushButton(tr("Найти"))),
      makeTable_(new QPushButton(tr("Составить таблицу..."))),
      hitView_(new QTableView),
      model_(new HitListModel(this)),
      status_(new QLabel) {
  setObjectName(QStringLiteral("RelativeSearchDialog"));
  setWindowTitle(tr("Относительный поиск"));
  setModal(true);
  query_->setObjectName(QStringLiteral("RelativeQuery"));
  query_->setPlaceholderText(tr("слово, как оно видно на экране: Help, ようこそ"));
  from_->setObjectName(QStringLiteral("RelativeFrom"));
  to_->setObjectName(QStringLiteral("RelativeTo"));
  from_->setText(HexAddress(0));
  // The end address is inclusive: an image of 32768 bytes shows h7FFF. An empty image shows h0,
  // since size() - 1 would wrap around to a huge number.
  to_->setText(HexAddress(image_->empty() ? 0 : image_->size() - 1));
  for (QCheckBox* box : {oneByte_, bigEndian_, littleEndian_}) box->setChecked(true);
  kanaOrder_->addItem(tr("Годзюон: あいうえお…, звонкие и маленькие отдельно"), kGojuon);
  kanaOrder_->addItem(tr("JIS / Юникод: ぁあぃい…"), kJis);
  kanaOrder_->addItem(tr("Оба порядка"), kBothOrders);

  auto* layout = new QVBoxLayout(this);
  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(tr("Слово:")), 0, 0);
  fields->addWidget(query_, 0, 1, 1, 3);
  fields->addWidget(new QLabel(tr("С адреса:")), 1, 0);
  fields->addWidget(from_, 1, 1);
  fields->addWidget(new QLabel(tr("по адрес:")), 1, 2);
  fields->addWidget(to_, 1, 3);
  fields->setColumnStretch(1, 1);
  fields->setColumnStretch(3, 1);
  layout->addLayout(fields);
  layout->addWidget(
      new QLabel(tr("ROM: %1, размер h%2").arg(romName, QString::number(image_->size(), 16).toUpper())));

  auto* options = new QGroupBox(tr("Параметры"));
  auto* grid = new QGridLayout(options);
  grid->addWidget(new QLabel(tr("Размер кода:")), 0, 0);
  grid->addWidget(oneByte_, 0, 1);
  grid->addWidget(bigEndian_, 0, 2);
  grid->addWidget(littleEndian_, 0, 3);
  grid->addWidget(new QLabel(tr("Порядок кан:")), 1, 0);
  grid->addWidget(kanaOrder_, 1, 1, 1, 3);
  grid->addWidget(ignoreCase_, 2, 0, 1, 4);
  auto* hint =
      new QLabel(tr("Пробел в слове обозначает любой код. Прописные, строчные, цифры и каждый блок кан "
                    "ищутся каждый со своим сдвигом."));
  hint->setWordWrap(true);
  grid->addWidget(hint, 3, 0, 1, 4);
  layout->addWidget(options);

  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(status_, 1);
  searchRow->addWidget(searchButton_);
  layout->addLayout(searchRow);

  hitView_->setObjectName(QStringLiteral("RelativeHits"));
  hitView_->setModel(model_);
  hitView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  hitView_->setSelectionMode(QAbstractItemView::SingleSelection);
  hitView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  hitView_->verticalHeader()->hide();
  hitView_->horizontalHeader()->setStretchLastSection(true);
  hitView_->setMinimumHeight(200);
  layout->addWidget(hitView_, 1);

  auto* buttons = new QDialogButtonBox;
  buttons->addButton(makeTable_, QDialogButtonBox::ActionRole);
  buttons->addButton(tr("Закрыть"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);

  // Enter in a text box starts a search; without auto-default, makeTable_ does not take over Enter
  // when it has the focus.
  searchButton_->setDefault(true);
  searchButton_->setAutoDefault(true);
  makeTable_->setAutoDefault(false);
  connect(searchButton_, &QPushButton::clicked, this, [this] { Search(); });
  connect(makeTable_, &QPushButton::clicked, this, [this] { MakeTable(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(hitView_, &QTableView::doubleClicked, this, [this] { MakeTable(); });
  // This must follow setModel, which creates the selection model connected here.
  connect(hitView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { UpdateButtons(); });
  showMessage = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };
  resize(720, 560);
  UpdateButtons();
}

RelativeSearchDialog::~RelativeSearchDialog() = default;

QString RelativeSearchDialog::Status() const {
  return status_->text();
}

// The address must be below the image size; with an empty image the limit is 1, so that h0 still
// passes. A refused box gets the focus with its text selected, ready to be retyped.
std::optional<size_t> RelativeSearchDialog::Address(QLineEdit* box, const QString& message) {
  const ParsedNumber n = ParseNumber(U8(box->text().trimmed()));
  if (!n.Ok() || n.Value < 0 || static_cast<size_t>(n.Value) >= std::max<size_t>(image_->size(), 1)) {
    showMessage(message);
    box->setFocus();
    box->selectAll();
    return std::nullopt;
  }
  return static_cast<size_t>(n.Value);
}

// The checks stop at the first refusal, so one attempt shows one message. A search without hits is
// still a success and returns true.
bool RelativeSearchDialog::Search() {
  const std::optional<size_t> from = Address(
      from_,
      tr("Неверный адрес начала: нужен адрес внутри ROM (десятичный или шестнадцатеричный с «h» впереди)."));
  if (!from) return false;
  const std::optional<size_t> to = Address(
      to_,
      tr("Неверный адрес конца: нужен адрес внутри ROM (десятичный или шестнадцатеричный с «h» впереди)."));
  if (!to) return false;
  if (*to < *from) {
    showMessage(tr("Второй адрес меньше первого."));
    to_->setFocus();
    return false;
  }
  RelativeSearchOptions options;
  options.start = *from;
  // The box names the last address to search, the option the one after it: h0 to hF gives start 0
  // and end 16.
  options.end = *to + 1;
  options.oneByte = oneByte_->isChecked();
  options.twoBytesBigEndian = bigEndian_->isChecked();
  options.twoBytesLittleEndian = littleEndian_->isChecked();
  if (!options.oneByte && !options.twoBytesBigEndian && !options.twoBytesLittleEndian) {
    showMessage(tr("Выберите хотя бы один размер кода."));
    return false;
  }
  const int order = kanaOrder_->currentData().toInt();
  // Each flag is off only for the opposite choice, so kBothOrders turns both on.
  options.gojuon = order != kJis;
  options.jis = order != kGojuon;
  options.ignoreCase = ignoreCase_->isChecked();

  // Not trimmed, because a space in the word stands for any code.
  const QString query = query_->text();
  RelativeSearchResult result = RelativeSearch(*image_, W(query), options);
  switch (result.problem) {
    case QueryProblem::None:
      break;
    case QueryProblem::UnknownCharacter:
      showMessage(tr("Знак «%1» не входит ни в один известный алфавит. Поставьте вместо него пробел: пробел "
                     "обозначает любой код.")
                      .arg(QString::fromUcs4(&result.character, 1)));
      query_->setFocus();
      return false;
    case QueryProblem::TooFewLetters:
      showMessage(tr("Нужны хотя бы две разные буквы одного алфавита: по разнице их кодов и идёт поиск."));
      query_->setFocus();
      return false;
    case QueryProblem::TooLong:
      showMessage(tr("Слово слишком длинное: не больше %1 знаков.").arg(kMaxQueryLength));
      query_->setFocus();
      return false;
  }
  searchedQuery_ = query;
  // Counted before the hits are moved into the model.
  const size_t count = result.hits.size();
  // The model shows bytes straight from this image, which image_ keeps alive.
  model_->SetHits(std::move(result.hits), *image_);
  if (count == 0)
    status_->setText(tr("Ничего не найдено."));
  else if (result.truncated)
    status_->setText(
        tr("Найдено больше %1; показаны первые %1. Сузьте диапазон или удлините слово.").arg(count));
  else
    status_->setText(tr("Найдено: %1.").arg(count));
  hitView_->resizeColumnsToContents();
  if (count > 0) hitView_->selectRow(0);
  // Needed besides the selectionChanged connection: resetting the model clears the selection
  // without that signal, so an empty result would leave makeTable_ enabled.
  UpdateButtons();
  return true;
}

// Also reached by a double click on a hit. True means that a hit was selected, even when no
// makeTable callback is set.
bool RelativeSearchDialog::MakeTable() {
  const QModelIndexList rows = hitView_->selectionModel()->selectedRows();
  if (rows.isEmpty()) return false;
  const size_t row = static_cast<size_t>(rows.first().row());
  if (row >= model_->Hits().size()) return false;
  if (makeTable) makeTable(model_->Hits()[row], searchedQuery_);
  return true;
}

void RelativeSearchDialog::UpdateButtons() {
  makeTable_->setEnabled(hitView_->selectionModel()->hasSelection());
}

}  // namespace mv::ui
