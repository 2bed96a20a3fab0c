/*
 * Provides the table models behind the hit list and the two lists of a table proposal, with the
 * functions that turn codes, layouts and alphabets into text and typed hexadecimal back into
 * numbers. The hit list is read-only. The range and entry models write edits into the proposal
 * given to them and then call their changed callback. The range model reads the proposal afresh
 * for each cell, while the entry model shows a cached list, so it has to be refreshed after the
 * ranges change.
 */
#include "ui/relative_search_models.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "ui/qt_text.h"

namespace mv::ui {

namespace {

// Pads with zeros but does not cut: 1A at four digits is 001A, and a longer value keeps its extra
// digits.
QString Hex(uint32_t value, int digits) {
  return QString::number(value, 16).toUpper().rightJustified(digits, u'0');
}

int CodeDigits(CodeLayout layout) {
  return layout == CodeLayout::OneByte ? 2 : 4;
}

// Hexadecimal digits, with an optional "h" in front as numbers are typed elsewhere.
std::optional<int64_t> ParseHexText(QString text) {
  // The sign comes before the prefix, so -h1F gives -31.
  text = text.trimmed();
  bool negative = false;
  if (text.startsWith(u'-')) {
    negative = true;
    text = text.mid(1).trimmed();
  }
  if (text.startsWith(u'h') || text.startsWith(u'H')) text = text.mid(1);
  // Counted after the sign and the prefix are gone, so a lone h or minus sign is refused. Eight
  // digits reach FFFFFFFF at most, which fits int64_t with either sign.
  if (text.isEmpty() || text.size() > 8) return std::nullopt;
  bool ok = false;
  const qulonglong value = text.toULongLong(&ok, 16);
  if (!ok) return std::nullopt;
  return negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
}

}  // namespace

// Without a default case, a compiler can warn when a new alphabet has no name here. Count is not
// an alphabet and gives an empty string.
QString AlphabetName(Alphabet alphabet) {
  switch (alphabet) {
    case Alphabet::LatinUpper:
      return QCoreApplication::translate("RelativeSearch", "Прописные A–Z");
    case Alphabet::LatinLower:
      return QCoreApplication::translate("RelativeSearch", "Строчные a–z");
    case Alphabet::LatinAnyCase:
      return QCoreApplication::translate("RelativeSearch", "Латиница в любом регистре");
    case Alphabet::Digits:
      return QCoreApplication::translate("RelativeSearch", "Цифры 0–9");
    case Alphabet::CyrillicUpper:
      return QCoreApplication::translate("RelativeSearch", "Прописные А–Я");
    case Alphabet::CyrillicLower:
      return QCoreApplication::translate("RelativeSearch", "Строчные а–я");
    case Alphabet::CyrillicAnyCase:
      return QCoreApplication::translate("RelativeSearch", "Кириллица в любом регистре");
    case Alphabet::Hiragana:
      return QCoreApplication::translate("RelativeSearch", "Хирагана: основные あ–ん");
    case Alphabet::HiraganaVoiced:
      return QCoreApplication::translate("RelativeSearch", "Хирагана: звонкие が–ぽ");
    case Alphabet::HiraganaSmall:
      return QCoreApplication::translate("RelativeSearch", "Хирагана: маленькие ぁ–ゎ");
    case Alphabet::Katakana:
      return QCoreApplication::translate("RelativeSearch", "Катакана: основные ア–ン");
    case Alphabet::KatakanaVoiced:
      return QCoreApplication::translate("RelativeSearch", "Катакана: звонкие ガ–ヴ");
    case Alphabet::KatakanaSmall:
      return QCoreApplication::translate("RelativeSearch", "Катакана: маленькие ァ–ヮ");
    case Alphabet::HiraganaJis:
      return QCoreApplication::translate("RelativeSearch", "Хирагана ぁ–ん, порядок JIS");
    case Alphabet::KatakanaJis:
      return QCoreApplication::translate("RelativeSearch", "Катакана ァ–ヶ, порядок JIS");
    case Alphabet::Count:
      break;
  }
  return {};
}

QString LayoutName(CodeLayout layout) {
  switch (layout) {
    case CodeLayout::OneByte:
      return QCoreApplication::translate("RelativeSearch", "1 байт");
    case CodeLayout::TwoBytesBigEndian:
      return QCoreApplication::translate("RelativeSearch", "2 байта, старший первым");
    case CodeLayout::TwoBytesLittleEndian:
      return QCoreApplication::translate("RelativeSearch", "2 байта, младший первым");
  }
  return {};
}

// The width follows the layout: code 41 hexadecimal is shown as 41 for one byte and as 0041 for
// two. Both two-byte layouts show the number itself, high digits first, not the order of the bytes
// in the ROM.
QString CodeText(uint32_t code, CodeLayout layout) {
  return Hex(code, CodeDigits(layout));
}

// A letter's code is its place in the alphabet plus delta. The result names the first letter whose
// code is not negative: with delta -2, places 0 and 1 are skipped and place 2 is shown with code
// 0. It is empty when no letter reaches zero.
QString AlphabetPlace(Alphabet alphabet, int32_t delta, CodeLayout layout) {
  const std::u16string_view letters = AlphabetLetters(alphabet);
  const std::u16string_view lower = AlphabetLetters(CaseAlphabet(alphabet, true));
  for (size_t place = 0; place < letters.size(); ++place) {
    const int64_t code = static_cast<int64_t>(place) + delta;
    if (code < 0) continue;
    QString letter(QChar(letters[place]));
    // Both cases are read at the same place, so the lower-case alphabet must be at least as long
    // as letters.
    if (IsAnyCase(alphabet)) letter += u'/' + QChar(lower[place]);
    return letter + u'=' + CodeText(static_cast<uint32_t>(code), layout);
  }
  return {};
}

// Accepts 0 up to and including MaxCode of the layout; anything else, unreadable text included,
// gives nullopt.
std::optional<uint32_t> ParseProposalCode(const QString& text, CodeLayout layout) {
  const std::optional<int64_t> value = ParseHexText(text);
  if (!value || *value < 0 || *value > MaxCode(layout)) return std::nullopt;
  return static_cast<uint32_t>(*value);
}

// Unlike a code, a delta may be negative: the first letters then have no code, but later ones
// still do. AlphabetPlace skips such letters in the same way.
std::optional<int32_t> ParseProposalDelta(const QString& text, CodeLayout layout) {
  const std::optional<int64_t> value = ParseHexText(text);
  // Widened before the minus sign, so the lower bound is really negative even if MaxCode returns
  // an unsigned type.
  if (!value || *value > MaxCode(layout) || *value < -static_cast<int64_t>(MaxCode(layout)))
    return std::nullopt;
  return static_cast<int32_t>(*value);
}

// ----- Hits -----

HitListModel::HitListModel(QObject* parent) : QAbstractTableModel(parent) {}

// The image is kept as a view, not copied, so its bytes must outlive the hits shown. Both are
// replaced within one reset, so that no view pairs old offsets with new bytes.
void HitListModel::SetHits(std::vector<RelativeHit> hits, std::span<const uint8_t> image) {
  beginResetModel();
  hits_ = std::move(hits);
  image_ = image;
  endResetModel();
}

// The table is flat: a valid parent is a cell, and cells have no children. The other models here
// follow the same rule.
int HitListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(hits_.size());
}

int HitListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant HitListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || static_cast<size_t>(index.row()) >= hits_.size()) return {};
  const RelativeHit& hit = hits_[static_cast<size_t>(index.row())];
  if (role == Qt::TextAlignmentRole && index.column() == ColumnOffset)
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case ColumnOffset:
      return Hex(hit.offset, 6);
    case ColumnLayout:
      return LayoutName(hit.layout);
    // One place for each alphabet of the hit, since every alphabet has its own delta.
    case ColumnLetters: {
      QStringList places;
      for (const AlphabetDelta& d : hit.Deltas()) places << AlphabetPlace(d.alphabet, d.delta, hit.layout);
      return places.join(QStringLiteral("  "));
    }
    case ColumnBytes: {
      // A hit of 30 bytes shows the first 24 and an ellipsis. The end is also held to the image
      // size, and the sums are made in size_t so that an offset near the 32-bit limit does not
      // wrap.
      constexpr size_t kShown = 24;
      QStringList bytes;
      const size_t end = std::min<size_t>(image_.size(), size_t{hit.offset} + hit.length);
      for (size_t at = hit.offset; at < end && at < size_t{hit.offset} + kShown; ++at)
        bytes << Hex(image_[at], 2);
      QString text = bytes.join(u' ');
      if (hit.length > kShown) text += QStringLiteral(" …");
      return text;
    }
    default:
      return {};
  }
}

QVariant HitListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case ColumnOffset:
      return tr("Адрес");
    case ColumnLayout:
      return tr("Код");
    case ColumnLetters:
      return tr("Места букв");
    case ColumnBytes:
      return tr("Байты");
    default:
      return {};
  }
}

// ----- Blocks of a proposal -----

ProposalRangeModel::ProposalRangeModel(TableProposal& proposal, const RelativeHit& hit,
                                       std::vector<Alphabet> rows, QObject* parent)
    : QAbstractTableModel(parent), proposal_(proposal), hit_(hit), rows_(std::move(rows)) {
  // One slot per row for the last delta placed there, so that a row unticked and ticked again
  // returns to its code.
  remembered_.resize(rows_.size());
}

// An exact match with the alphabet wins. Otherwise a hit that ignored case answers for both of its
// cases: a delta found for LatinAnyCase is returned for the upper and the lower alphabet alike.
std::optional<int32_t> ProposalRangeModel::HitDelta(Alphabet alphabet) const {
  if (std::optional<int32_t> d = hit_.DeltaOf(alphabet)) return d;
  for (Alphabet anyCase : {Alphabet::LatinAnyCase, Alphabet::CyrillicAnyCase})
    if (CaseAlphabet(anyCase, false) == alphabet || CaseAlphabet(anyCase, true) == alphabet)
      return hit_.DeltaOf(anyCase);
  return std::nullopt;
}

// What the user last had in the row goes before what the hit suggests.
std::optional<int32_t> ProposalRangeModel::LastDelta(Alphabet alphabet) const {
  for (size_t row = 0; row < rows_.size(); ++row)
    if (rows_[row] == alphabet && remembered_[row]) return remembered_[row];
  return HitDelta(alphabet);
}

// There is nothing to recompute; the reset only makes the views read proposal_ again.
void ProposalRangeModel::Refresh() {
  beginResetModel();
  endResetModel();
}

int ProposalRangeModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ProposalRangeModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProposalRangeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || static_cast<size_t>(index.row()) >= rows_.size()) return {};
  const Alphabet alphabet = rows_[static_cast<size_t>(index.row())];
  // Null when the alphabet has no range in the proposal; its row stays in the list, unticked.
  const ProposedRange* range = proposal_.RangeOf(alphabet);
  switch (index.column()) {
    case ColumnName:
      if (role == Qt::CheckStateRole) return range ? Qt::Checked : Qt::Unchecked;
      if (role == Qt::DisplayRole) return AlphabetName(alphabet);
      return {};
    case ColumnFirstCode: {
      if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
      // An unticked row shows the code that ticking it would use, or an empty cell when none is
      // known.
      std::optional<int32_t> delta = range ? std::optional<int32_t>(range->delta) : LastDelta(alphabet);
      if (!delta) return QString();
      // The sign is put in front of the padded digits, so -2 in the one-byte layout is shown as
      // -02, a form that ParseProposalDelta reads back.
      const QString code = CodeText(static_cast<uint32_t>(std::abs(*delta)), proposal_.layout);
      return *delta < 0 ? u'-' + code : code;
    }
    case ColumnSource:
      if (role != Qt::DisplayRole) return {};
      if (!range) return tr("не помещён");
      if (range->source == RangeSource::User) return tr("задан вручную");
      return range->caseAssumed ? tr("по находке, регистр предположен") : tr("по находке");
    default:
      return {};
  }
}

// Takes a tick in the name column or a typed first code. Both kinds of placement continue with a
// delta below, so typing a code into an unticked row places that alphabet too; unticking leaves
// delta empty and skips that part.
bool ProposalRangeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || static_cast<size_t>(index.row()) >= rows_.size()) return false;
  const size_t row = static_cast<size_t>(index.row());
  const Alphabet alphabet = rows_[row];
  std::optional<int32_t> delta;
  if (index.column() == ColumnName && role == Qt::CheckStateRole) {
    if (value.toInt() != Qt::Checked) {
      // Saved before SetRange removes the range, because afterwards the delta can no longer be
      // read from the proposal.
      if (const ProposedRange* range = proposal_.RangeOf(alphabet)) remembered_[row] = range->delta;
      proposal_.SetRange(alphabet, std::nullopt, RangeSource::User);
    } else {
      delta = LastDelta(alphabet);
      if (!delta) return false;  // nowhere to put it yet: a first code is typed first
    }
  } else if (index.column() == ColumnFirstCode && role == Qt::EditRole) {
    delta = ParseProposalDelta(value.toString(), proposal_.layout);
    if (!delta) return false;
  } else {
    return false;
  }
  if (delta) {
    const std::optional<int32_t> fromHit = HitDelta(alphabet);
    // Typing the hit's own delta counts as evidence again, even after a manual value. If the hit
    // says nothing about this alphabet, fromHit is empty and differs from the delta set here.
    const bool evidence = fromHit == delta;
    proposal_.SetRange(alphabet, delta, evidence ? RangeSource::Hit : RangeSource::User);
    // A hit that ignored case fixes the place but not the case.
    const bool anyCaseHit = evidence && !hit_.DeltaOf(alphabet);
    // Done after SetRange, so that a newly placed range is found as well.
    for (ProposedRange& r : proposal_.ranges)
      if (r.alphabet == alphabet) r.caseAssumed = anyCaseHit;
    remembered_[row] = delta;
  }
  // The whole row is announced, since one edit can change the tick, the code and the source text
  // together.
  Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
  if (changed) changed();
  return true;
}

// The first code can be edited in an unticked row as well; that is how an alphabet without a known
// delta gets placed.
Qt::ItemFlags ProposalRangeModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == ColumnName) f |= Qt::ItemIsUserCheckable;
  if (index.column() == ColumnFirstCode) f |= Qt::ItemIsEditable;
  return f;
}

QVariant ProposalRangeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case ColumnName:
      return tr("Набор знаков");
    case ColumnFirstCode:
      return tr("Первый код");
    case ColumnSource:
      return tr("Место");
    default:
      return {};
  }
}

// ----- Entries of a proposal -----

ProposalEntryModel::ProposalEntryModel(TableProposal& proposal, QObject* parent)
    : QAbstractTableModel(parent), proposal_(proposal), entries_(ProposalEntries(proposal)) {}

// Must run after the proposal's ranges change, because entries_ is a copy made at construction or
// at the last refresh.
void ProposalEntryModel::Refresh() {
  beginResetModel();
  entries_ = ProposalEntries(proposal_);
  endResetModel();
}

int ProposalEntryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

int ProposalEntryModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProposalEntryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || static_cast<size_t>(index.row()) >= entries_.size()) return {};
  const ProposedEntry& entry = entries_[static_cast<size_t>(index.row())];
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  switch (index.column()) {
    case ColumnCode:
      return CodeText(entry.code, proposal_.layout);
    case ColumnText:
      return Q(entry.text);
    case ColumnOrigin:
      if (role != Qt::DisplayRole) return {};
      switch (entry.origin) {
        case EntryOrigin::Hit:
          return tr("по находке");
        case EntryOrigin::UserRange:
          return tr("набор, заданный вручную");
        case EntryOrigin::Space:
          return tr("пробел");
        case EntryOrigin::Edit:
          return tr("задан вручную");
      }
      return {};
    default:
      return {};
  }
}

// Only the text column takes edits; the code identifies the entry and stays fixed.
bool ProposalEntryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != ColumnText || role != Qt::EditRole ||
      static_cast<size_t>(index.row()) >= entries_.size())
    return false;
  const Wide text = W(value.toString());
  if (text.find_first_of(u"\r\n") != Wide::npos) return false;  // it would split the table file's line
  ProposedEntry& entry = entries_[static_cast<size_t>(index.row())];
  // Closing the editor without a change succeeds but records no edit, so the entry keeps its
  // origin.
  if (text == entry.text) return true;
  // Stored under the code, not the row, because row numbers can shift when the list is rebuilt.
  // The cached entry is updated as well, so the view shows the new text without a full refresh.
  proposal_.edits[entry.code] = text;
  entry.text = text;
  entry.origin = EntryOrigin::Edit;
  Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
  // A cleared entry leaves the list once the editor has let go of it.
  if (text.empty()) QMetaObject::invokeMethod(this, &ProposalEntryModel::Refresh, Qt::QueuedConnection);
  // Called with the edit already in the proposal, but before the queued refresh, which waits for
  // the event loop.
  if (changed) changed();
  return true;
}

Qt::ItemFlags ProposalEntryModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == ColumnText) f |= Qt::ItemIsEditable;
  return f;
}

QVariant ProposalEntryModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case ColumnCode:
      return tr("Код");
    case ColumnText:
      return tr("Знак");
    case ColumnOrigin:
      return tr("Откуда");
    default:
      return {};
  }
}

}  // namespace mv::ui
