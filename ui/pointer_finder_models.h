// What the pointer finder found, as the lists of its dialog show it: the formats tried (best first),
// the tables one format found, and its single hits. The models only present a result the dialog
// owns; they are reset whenever it changes.
#pragma once

#include <QAbstractTableModel>

#include "tools/pointer_finder.h"

namespace mv::ui {

// The name of a format: where it comes from, then its fields ("NES, банк 3 с $8000: размер 2, LE,
// база h4010").
QString FormatCaption(const FinderFormat& format);
// An address as the workspace shows addresses: "h" and upper-case hexadecimal digits.
QString AddressText(int32_t address);

class FinderFormatModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { ColumnFormat, ColumnInRuns, ColumnExplained, ColumnHits, ColumnRuns, ColumnCount };
  explicit FinderFormatModel(QObject* parent = nullptr);

  void SetResult(const FinderResult* result);
  const FormatResult* FormatAt(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const FinderResult* result_ = nullptr;
};

class FinderRunModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { ColumnFirst, ColumnLast, ColumnEntries, ColumnMatched, ColumnStrings, ColumnCount };
  explicit FinderRunModel(QObject* parent = nullptr);

  void SetFormat(const FormatResult* format);
  const PointerRun* RunAt(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const FormatResult* format_ = nullptr;
};

class FinderHitModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { ColumnPosition, ColumnTarget, ColumnString, ColumnCount };
  explicit FinderHitModel(QObject* parent = nullptr);

  void SetFormat(const FormatResult* format);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const FormatResult* format_ = nullptr;
};

}  // namespace mv::ui
