/*
 * Presents a search result as three flat, read-only tables for Qt views: the formats tried, the
 * tables found in one format, and its single hits. Each model keeps a bare pointer to data held
 * elsewhere and reads it anew on every call, so that data must stay in place until the model is
 * given another pointer or null. The formats model takes the whole result, and a row fetched from
 * it with FormatAt is the kind of object the other two models are set to. Addresses, format names
 * and headers are written by helpers the models share.
 */
#include "ui/pointer_finder_models.h"

#include <QCoreApplication>
#include <QFont>
#include <QStringList>

namespace mv::ui {

namespace {

// A caption listed with QT_TRANSLATE_NOOP under the context of this file.
QString Translated(const char* text) {
  // The context must equal the one in the QT_TRANSLATE_NOOP entries, otherwise no translation is
  // found and the source text is shown.
  return QCoreApplication::translate("PointerFinder", text);
}

// Captions stay untranslated in the static arrays and are looked up on each request, so they
// follow a translator installed later.
QVariant Header(const char* const* captions, int count, int section, Qt::Orientation orientation, int role) {
  // The empty answer for vertical headers also suppresses the row numbers that the Qt base class
  // would supply.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= count) return {};
  return Translated(captions[section]);
}

}  // namespace

QString AddressText(int32_t address) {
  // The cast shows a negative address as its 32-bit pattern: -1 becomes hFFFFFFFF, while 0x4010
  // becomes h4010.
  return QStringLiteral("h") + QString::number(static_cast<uint32_t>(address), 16).toUpper();
}

// Size and byte order are named for every format; the other fields appear only when they are set,
// which keeps a plain format's name short.
QString FormatCaption(const FinderFormat& format) {
  const PointerFormat& f = format.Format;
  QStringList parts;
  parts << QCoreApplication::translate("PointerFinder", "размер %1").arg(f.PointerSize)
        << (f.Motorola ? QStringLiteral("BE") : QStringLiteral("LE"));
  if (f.Reference != 0)
    parts << QCoreApplication::translate("PointerFinder", "база %1").arg(AddressText(f.Reference));
  if (f.ShiftLeft != 0) parts << QCoreApplication::translate("PointerFinder", "сдвиг %1").arg(f.ShiftLeft);
  // PunType changes how the rest reads: Signed is then left out, and Interval is given as the
  // distance between the parts, even when it is 0. With size 2, little endian and Interval 4 the
  // fields end in "интервал 4" without PunType and in "раздельный, части через 4" with it.
  if (f.Signed && !f.PunType) parts << QCoreApplication::translate("PointerFinder", "от адреса пойнтера");
  if (f.PunType)
    parts << QCoreApplication::translate("PointerFinder", "раздельный, части через %1").arg(f.Interval);
  else if (f.Interval != 0)
    parts << QCoreApplication::translate("PointerFinder", "интервал %1").arg(f.Interval);
  const QString fields = parts.join(QStringLiteral(", "));
  switch (format.Origin) {
    case FormatOrigin::NesBank:
      return QCoreApplication::translate("PointerFinder", "NES, банк %1 с $8000: %2")
          .arg(format.Bank)
          .arg(fields);
    case FormatOrigin::Gba:
      return QCoreApplication::translate("PointerFinder", "GBA: %1").arg(fields);
    // Both origins share one prefix; the BE or LE among the fields tells them apart.
    case FormatOrigin::BigEndian:
    case FormatOrigin::Plain:
      return QCoreApplication::translate("PointerFinder", "Смещения в ROM: %1").arg(fields);
    // A given format has no origin worth naming, so its fields stand alone.
    case FormatOrigin::Given:
      break;
  }
  return fields;
}

// ----- Formats -----

FinderFormatModel::FinderFormatModel(QObject* parent) : QAbstractTableModel(parent) {}

// The pointer is exchanged inside the reset so that views drop their old rows and indexes. If the
// same result is changed in place, this has to be called again, since views learn of a new row
// count only through the reset.
void FinderFormatModel::SetResult(const FinderResult* result) {
  beginResetModel();
  result_ = result;
  endResetModel();
}

// Returns the element inside Formats, not a copy, so the pointer lasts only as long as that vector
// is unchanged. An invalid index has row -1 and yields null here, which data() relies on.
const FormatResult* FinderFormatModel::FormatAt(int row) const {
  if (!result_ || row < 0 || row >= rowCount()) return nullptr;
  return &result_->Formats[static_cast<size_t>(row)];
}

int FinderFormatModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell of this table; reporting no children under it keeps the model flat.
  return parent.isValid() || !result_ ? 0 : static_cast<int>(result_->Formats.size());
}

int FinderFormatModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant FinderFormatModel::data(const QModelIndex& index, int role) const {
  const FormatResult* f = FormatAt(index.row());
  if (!f) return {};
  // Compared by address, so Best() has to point into the same Formats vector. The column is not
  // checked, which makes the whole row bold.
  if (role == Qt::FontRole && f == result_->Best()) {
    QFont bold;
    bold.setBold(true);
    return bold;
  }
  if (role == Qt::ToolTipRole) {
    // Tested before MinRun: when the hits were cut, no tables were looked for, so a minimum table
    // length would say nothing.
    if (f->HitsCut)
      return QCoreApplication::translate(
          "PointerFinder",
          "Совпадений слишком много: этот формат не отличает строки от случайных "
          "байтов, таблицы в нём не искались.");
    if (f->MinRun == 0)
      return QCoreApplication::translate(
          "PointerFinder",
          "Значения этого формата указывают на строки где угодно: таблицы в нём "
          "ничего не значат.");
    return QCoreApplication::translate(
               "PointerFinder",
               "Таблица в этом формате - от %1 пойнтеров на начала строк подряд: короче "
               "встречаются случайно.")
        .arg(f->MinRun);
  }
  // The caption column gets past this test and receives an empty answer below, which leaves it
  // with the view's default alignment.
  if (role == Qt::TextAlignmentRole && index.column() != ColumnFormat)
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case ColumnFormat:
      return FormatCaption(f->Format);
    case ColumnInRuns:
      return f->StringsInRuns;
    case ColumnExplained:
      return f->StringsExplained;
    case ColumnHits:
      return f->HitsCut ? QCoreApplication::translate("PointerFinder", "%1 (слишком много)").arg(f->HitCount)
                        : QString::number(f->HitCount);
    case ColumnRuns:
      return static_cast<int>(f->Runs.size());
    default:
      return {};
  }
}

QVariant FinderFormatModel::headerData(int section, Qt::Orientation orientation, int role) const {
  static const char* const captions[] = {
      QT_TRANSLATE_NOOP("PointerFinder", "Формат"), QT_TRANSLATE_NOOP("PointerFinder", "Строк в таблицах"),
      QT_TRANSLATE_NOOP("PointerFinder", "Строк найдено"), QT_TRANSLATE_NOOP("PointerFinder", "Совпадений"),
      QT_TRANSLATE_NOOP("PointerFinder", "Таблиц")};
  // Header() bounds the section by ColumnCount, not by the array, so each value of the Column enum
  // needs its caption here, in the same order.
  return Header(captions, ColumnCount, section, orientation, role);
}

// ----- Runs -----

FinderRunModel::FinderRunModel(QObject* parent) : QAbstractTableModel(parent) {}

// Takes one format's result, or null to empty the list. It must be called again before the object
// pointed to goes away, for instance when a new search replaces the result.
void FinderRunModel::SetFormat(const FormatResult* format) {
  beginResetModel();
  format_ = format;
  endResetModel();
}

const PointerRun* FinderRunModel::RunAt(int row) const {
  if (!format_ || row < 0 || row >= rowCount()) return nullptr;
  return &format_->Runs[static_cast<size_t>(row)];
}

int FinderRunModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !format_ ? 0 : static_cast<int>(format_->Runs.size());
}

int FinderRunModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant FinderRunModel::data(const QModelIndex& index, int role) const {
  const PointerRun* run = RunAt(index.row());
  if (!run) return {};
  // Every column holds an address or a count, so the alignment needs no look at the column.
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case ColumnFirst:
      return AddressText(run->First);
    case ColumnLast:
      return AddressText(run->Last);
    case ColumnEntries:
      return run->Count;
    case ColumnMatched:
      return run->Matched;
    case ColumnStrings:
      return run->Strings;
    default:
      return {};
  }
}

QVariant FinderRunModel::headerData(int section, Qt::Orientation orientation, int role) const {
  static const char* const captions[] = {QT_TRANSLATE_NOOP("PointerFinder", "Первый пойнтер"),
                                         QT_TRANSLATE_NOOP("PointerFinder", "Последний пойнтер"),
                                         QT_TRANSLATE_NOOP("PointerFinder", "Пойнтеров"),
                                         QT_TRANSLATE_NOOP("PointerFinder", "На начала строк"),
                                         QT_TRANSLATE_NOOP("PointerFinder", "Разных строк")};
  return Header(captions, ColumnCount, section, orientation, role);
}

// ----- Hits -----

FinderHitModel::FinderHitModel(QObject* parent) : QAbstractTableModel(parent) {}

void FinderHitModel::SetFormat(const FormatResult* format) {
  beginResetModel();
  format_ = format;
  endResetModel();
}

int FinderHitModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !format_ ? 0 : static_cast<int>(format_->Hits.size());
}

int FinderHitModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

// Nothing hands out a hit by row as RunAt does for tables, so the bounds are tested here before
// indexing; without a format rowCount() is 0.
QVariant FinderHitModel::data(const QModelIndex& index, int role) const {
  if (!format_ || index.row() < 0 || index.row() >= rowCount()) return {};
  const PointerHit& hit = format_->Hits[static_cast<size_t>(index.row())];
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case ColumnPosition:
      return AddressText(hit.Position);
    case ColumnTarget:
      return AddressText(hit.Target);
    case ColumnString:
      // StringIndex counts from zero and is shown from one: index 0 appears as 1.
      return hit.StringIndex + 1;
    default:
      return {};
  }
}

QVariant FinderHitModel::headerData(int section, Qt::Orientation orientation, int role) const {
  static const char* const captions[] = {QT_TRANSLATE_NOOP("PointerFinder", "Пойнтер"),
                                         QT_TRANSLATE_NOOP("PointerFinder", "Строка по адресу"),
                                         QT_TRANSLATE_NOOP("PointerFinder", "Номер строки")};
  return Header(captions, ColumnCount, section, orientation, role);
}

}  // namespace mv::ui
