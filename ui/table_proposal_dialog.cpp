/*
 * Turns a search hit into an editable character table and shows ROM text decoded through it. The
 * proposal is the shared state: both models are built on it, and the space and entry boxes write
 * to it directly. Changes to blocks, the space or a typed entry refresh the entry list and then
 * the preview, while an edit inside the entry list refreshes the preview alone. Saving and adding
 * to the project depend on callbacks set by the owner and return false while these are empty.
 */
#include "ui/table_proposal_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include "support/hexunit.h"
#include "ui/qt_text.h"
#include "ui/relative_search_models.h"

namespace mv::ui {

namespace {

constexpr size_t kPreviewLead = 0x20;  // bytes shown before the hit

bool HasAny(const RelativeHit& hit, std::initializer_list<Alphabet> alphabets) {
  for (Alphabet a : alphabets)
    if (hit.DeltaOf(a)) return true;
  return false;
}

// The blocks offered: Latin and digits always; Cyrillic and the kana blocks of the hit's order when
// the hit has such letters.
std::vector<Alphabet> OfferedBlocks(const RelativeHit& hit) {
  using A = Alphabet;
  std::vector<Alphabet> rows = {A::LatinUpper, A::LatinLower, A::Digits};
  // CyrillicAnyCase only brings in the two cased rows; it never becomes a row itself.
  if (HasAny(hit, {A::CyrillicUpper, A::CyrillicLower, A::CyrillicAnyCase}))
    rows.insert(rows.end(), {A::CyrillicUpper, A::CyrillicLower});
  // One block of this group in the hit offers the whole group, so the user can place the missing
  // blocks by code.
  if (HasAny(hit, {A::Hiragana, A::HiraganaVoiced, A::HiraganaSmall, A::Katakana, A::KatakanaVoiced,
                   A::KatakanaSmall}))
    rows.insert(rows.end(), {A::Hiragana, A::HiraganaVoiced, A::HiraganaSmall, A::Katakana, A::KatakanaVoiced,
                             A::KatakanaSmall});
  if (HasAny(hit, {A::HiraganaJis, A::KatakanaJis}))
    rows.insert(rows.end(), {A::HiraganaJis, A::KatakanaJis});
  return rows;
}

// The view is created without a parent; the layout it is added to later gives it one, and that
// parent then deletes it.
QTableView* TableView(QAbstractItemModel* model, const QString& name) {
  auto* view = new QTableView;
  view->setObjectName(name);
  view->setModel(model);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->verticalHeader()->hide();
  view->horizontalHeader()->setStretchLastSection(true);
  view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::SelectedClicked);
  return view;
}

}  // namespace

// The initializers build on one another: the proposal reads the image, both models take the
// proposal, and the views take the models. Members are initialized in the order of their
// declaration, so that order in the class must be kept.
TableProposalDialog::TableProposalDialog(std::shared_ptr<const ByteImage> image, const RelativeHit& hit,
                                         const QString& query, QWidget* parent)
    : QDialog(parent),
      image_(std::move(image)),
      hit_(hit),
      proposal_(ProposeTable(hit, W(query), *image_)),
      ranges_(new ProposalRangeModel(proposal_, hit, OfferedBlocks(hit), this)),
      entries_(new ProposalEntryModel(proposal_, this)),
      rangeView_(TableView(ranges_, QStringLiteral("ProposalRanges"))),
      entryView_(TableView(entries_, QStringLiteral("ProposalEntries"))),
      space_(new QCheckBox(tr("Пробел, код:"))),
      spaceCode_(new QLineEdit),
      spaceNote_(new QLabel),
      entryCode_(new QLineEdit),
      entryText_(new QLineEdit),
      previewFrom_(new QLineEdit),
      previewLength_(new QSpinBox),
      preview_(new QPlainTextEdit),
      status_(new QLabel) {
  setObjectName(QStringLiteral("TableProposalDialog"));
  setWindowTitle(tr("Таблица по находке"));
  setModal(true);

  QStringList places;
  for (const AlphabetDelta& d : hit.Deltas()) places << AlphabetPlace(d.alphabet, d.delta, hit.layout);
  auto* about = new QLabel(tr("Находка «%1» по адресу h%2, код: %3; %4.")
                               .arg(query, QString::number(hit.offset, 16).toUpper(), LayoutName(hit.layout),
                                    places.join(QStringLiteral(", "))));
  about->setWordWrap(true);
  auto* legend = new QLabel(
      tr("Наборы «по находке» помещены по кодам найденного слова; «задан вручную» — по коду первого знака, "
         "который указали вы. Где стоят наборы, которых в слове не было, находка не говорит: отметьте такой "
         "набор и впишите код его первого знака."));
  legend->setWordWrap(true);

  ranges_->changed = [this] { Changed(); };
  entries_->changed = [this] { UpdatePreview(); };
  rangeView_->setMinimumHeight(220);
  rangeView_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  rangeView_->horizontalHeader()->setStretchLastSection(true);

  spaceCode_->setObjectName(QStringLiteral("SpaceCode"));
  spaceCode_->setMaximumWidth(80);
  // The box and the code are filled before the signals are connected. Otherwise presetting them
  // would run SpaceChanged, which clears the note about where the code came from.
  if (proposal_.spaceCode) {
    space_->setChecked(true);
    spaceCode_->setText(CodeText(*proposal_.spaceCode, proposal_.layout));
    spaceNote_->setText(tr("код взят из находки, с места пробела в слове"));
  }
  auto* spaceRow = new QHBoxLayout;
  spaceRow->addWidget(space_);
  spaceRow->addWidget(spaceCode_);
  spaceRow->addWidget(spaceNote_, 1);

  entryCode_->setObjectName(QStringLiteral("EntryCode"));
  entryCode_->setMaximumWidth(80);
  entryText_->setObjectName(QStringLiteral("EntryText"));
  auto* setEntry = new QPushButton(tr("Задать"));
  // Enter in the text box already calls SetEntry through returnPressed. As an automatic default
  // button this one could be pressed by the same key, and the second call would start from boxes
  // that were just cleared.
  setEntry->setAutoDefault(false);
  auto* entryRow = new QHBoxLayout;
  entryRow->addWidget(new QLabel(tr("Код:")));
  entryRow->addWidget(entryCode_);
  entryRow->addWidget(new QLabel(tr("Знак:")));
  entryRow->addWidget(entryText_, 1);
  entryRow->addWidget(setEntry);

  auto* blocks = new QGroupBox(tr("Наборы знаков"));
  auto* blocksLayout = new QVBoxLayout(blocks);
  blocksLayout->addWidget(rangeView_);
  blocksLayout->addLayout(spaceRow);
  auto* entries = new QGroupBox(tr("Записи таблицы (знак можно изменить; пустой знак убирает запись)"));
  auto* entriesLayout = new QVBoxLayout(entries);
  entriesLayout->addWidget(entryView_);
  entriesLayout->addLayout(entryRow);
  auto* left = new QVBoxLayout;
  left->addWidget(blocks);
  left->addWidget(entries, 1);

  const size_t width = CodeWidth(hit.layout);
  // The preview starts up to kPreviewLead bytes before the hit, fewer near the start of the image,
  // rounded down to whole codes so that the hit stays on a code boundary. With two-byte codes a
  // hit at 0x15 gets a lead of 0x14, and the preview starts at 0x1.
  const size_t lead = std::min<size_t>(hit.offset, kPreviewLead) / width * width;
  previewFrom_->setObjectName(QStringLiteral("PreviewFrom"));
  // The address is written as h and hexadecimal digits, and UpdatePreview parses it back from this
  // box.
  previewFrom_->setText(u'h' + QString::number(hit.offset - lead, 16).toUpper());
  previewLength_->setRange(16, 65536);
  previewLength_->setSingleStep(256);
  previewLength_->setValue(512);
  preview_->setObjectName(QStringLiteral("ProposalPreview"));
  preview_->setReadOnly(true);
  auto* previewBox = new QGroupBox(tr("Текст ROM через эту таблицу"));
  auto* previewLayout = new QVBoxLayout(previewBox);
  auto* previewRow = new QHBoxLayout;
  previewRow->addWidget(new QLabel(tr("С адреса:")));
  previewRow->addWidget(previewFrom_, 1);
  previewRow->addWidget(new QLabel(tr("байт:")));
  previewRow->addWidget(previewLength_);
  previewLayout->addLayout(previewRow);
  previewLayout->addWidget(preview_, 1);

  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 3);
  columns->addWidget(previewBox, 2);

  auto* buttons = new QDialogButtonBox;
  QPushButton* save = buttons->addButton(tr("Сохранить в файл..."), QDialogButtonBox::ActionRole);
  QPushButton* add = buttons->addButton(tr("Добавить в проект"), QDialogButtonBox::ActionRole);
  buttons->addButton(tr("Закрыть"), QDialogButtonBox::RejectRole);
  // Keeps Enter in one of the line edits from saving the table or adding it to the project.
  for (QPushButton* b : {save, add}) b->setAutoDefault(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(about);
  layout->addWidget(legend);
  layout->addLayout(columns, 1);
  layout->addWidget(status_);
  layout->addWidget(buttons);

  connect(space_, &QCheckBox::toggled, this, [this] { SpaceChanged(); });
  // textEdited reports typing only, so a code set by the program does not come here; the preview
  // address below uses textChanged and follows both.
  connect(spaceCode_, &QLineEdit::textEdited, this, [this] { SpaceChanged(); });
  connect(setEntry, &QPushButton::clicked, this, [this] { SetEntry(); });
  connect(entryText_, &QLineEdit::returnPressed, this, [this] { SetEntry(); });
  connect(previewFrom_, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
  connect(previewLength_, &QSpinBox::valueChanged, this, [this] { UpdatePreview(); });
  connect(save, &QPushButton::clicked, this, [this] { Save(); });
  connect(add, &QPushButton::clicked, this, [this] { AddToProject(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  showMessage = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };
  resize(980, 640);
  // The signals report later changes only, so the first preview has to be made here.
  UpdatePreview();
}

TableProposalDialog::~TableProposalDialog() = default;

QString TableProposalDialog::Preview() const {
  return preview_->toPlainText();
}

QString TableProposalDialog::Status() const {
  return status_->text();
}

// For changes that can add or remove entries: the entry list must be brought up to date as well as
// the preview.
void TableProposalDialog::Changed() {
  entries_->Refresh();
  UpdatePreview();
}

// Rebuilds the space from the check box and the code box. An unticked box, an empty code or an
// invalid one all leave the table without a space, but only an invalid code gets a note. The note
// about the code's origin goes at the first change, since the code may no longer be the one found.
void TableProposalDialog::SpaceChanged() {
  spaceNote_->clear();
  proposal_.spaceCode.reset();
  if (space_->isChecked()) {
    proposal_.spaceCode = ParseProposalCode(spaceCode_->text(), proposal_.layout);
    if (!proposal_.spaceCode && !spaceCode_->text().trimmed().isEmpty())
      spaceNote_->setText(tr("неверный код: пробел не помещён"));
  }
  Changed();
}

// A wrong code leaves the proposal and both boxes as they were, so the user can correct the input.
// After success the boxes are emptied and the focus returns to the code, ready for the next entry.
bool TableProposalDialog::SetEntry() {
  const std::optional<uint32_t> code = ParseProposalCode(entryCode_->text(), proposal_.layout);
  if (!code) {
    showMessage(tr("Неверный код: нужно шестнадцатеричное число от 0 до %1.")
                    .arg(CodeText(MaxCode(proposal_.layout), proposal_.layout)));
    entryCode_->setFocus();
    return false;
  }
  const Wide text = W(entryText_->text());
  // Replaces an earlier edit of the same code. An empty text is stored too, because the edit
  // itself is what removes the entry.
  proposal_.edits[*code] = text;
  entryCode_->clear();
  entryText_->clear();
  entryCode_->setFocus();
  Changed();
  return true;
}

// Runs at each change of the address, so a half-typed number is reported inside the preview and
// not in a message box. The address must lie inside the image; an empty image accepts none.
void TableProposalDialog::UpdatePreview() {
  const ParsedNumber from = ParseNumber(U8(previewFrom_->text().trimmed()));
  if (!from.Ok() || from.Value < 0 || static_cast<size_t>(from.Value) >= image_->size()) {
    preview_->setPlainText(tr("Неверный адрес."));
    return;
  }
  // The table is filled from scratch each time, so an entry removed from the proposal leaves
  // nothing behind in the preview.
  TTable table;
  FillTable(table, proposal_);
  preview_->setPlainText(Q(DecodePreview(table, *image_, static_cast<size_t>(from.Value),
                                         static_cast<size_t>(previewLength_->value()), proposal_.layout)));
}

// An empty table is refused before a path is asked for. A missing path callback or a cancelled
// choice returns false without a message; a failed write shows the path and the error.
bool TableProposalDialog::Save() {
  if (ProposalEntries(proposal_).empty()) {
    showMessage(tr("В таблице нет ни одного знака."));
    return false;
  }
  if (!chooseSavePath) return false;
  const std::optional<std::string> path = chooseSavePath();
  if (!path) return false;
  std::string error;
  if (!SaveProposal(proposal_, *path, preferredCoding, &error)) {
    showMessage(tr("Не удалось сохранить файл \"%1\".").arg(QUtf8(*path)) + u'\n' + QUtf8(error));
    return false;
  }
  status_->setText(tr("Таблица сохранена в файл «%1».").arg(QUtf8(*path)));
  return true;
}

// Makes the same check for an empty table as Save. When the callback returns no name, nothing is
// shown here, so telling the user why is up to the callback.
bool TableProposalDialog::AddToProject() {
  if (ProposalEntries(proposal_).empty()) {
    showMessage(tr("В таблице нет ни одного знака."));
    return false;
  }
  if (!addToProject) return false;
  const std::optional<QString> name = addToProject(proposal_);
  if (!name) return false;
  status_->setText(tr("Таблица «%1» добавлена в проект.").arg(*name));
  return true;
}

}  // namespace mv::ui
