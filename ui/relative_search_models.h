// The models behind the relative-search dialogs: the hits of a search, the letter blocks of a table
// proposal and its entries. They show core data and hand edits back to the proposal; the core does
// the work.
#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "tools/relative_search.h"
#include "tools/table_proposal.h"

namespace mv::ui {

// Captions shared by the dialogs.
QString AlphabetName(Alphabet alphabet);
QString LayoutName(CodeLayout layout);
// "A=80" for an alphabet at a delta: the first letter whose code is not negative, and its code.
QString AlphabetPlace(Alphabet alphabet, int32_t delta, CodeLayout layout);
// A code as hexadecimal digits: two for one-byte codes, four for two-byte ones.
QString CodeText(uint32_t code, CodeLayout layout);
// A code typed by the user (hexadecimal, "h" in front allowed); nullopt when it is no code of the layout.
std::optional<uint32_t> ParseProposalCode(const QString& text, CodeLayout layout);
// The same for a block's first code, which may lie below zero (the block's first letters unused).
std::optional<int32_t> ParseProposalDelta(const QString& text, CodeLayout layout);

class HitListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { ColumnOffset, ColumnLayout, ColumnLetters, ColumnBytes, ColumnCount };
  explicit HitListModel(QObject* parent = nullptr);

  void SetHits(std::vector<RelativeHit> hits, std::span<const uint8_t> image);
  const std::vector<RelativeHit>& Hits() const { return hits_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<RelativeHit> hits_;
  std::span<const uint8_t> image_;
};

// The blocks a proposal can place, one row each: a check box (placed or not), the block's name, the
// code of its first letter (editable) and where its place came from.
class ProposalRangeModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { ColumnName, ColumnFirstCode, ColumnSource, ColumnCount };
  // The rows: the blocks offered, and the hit whose deltas count as evidence.
  ProposalRangeModel(TableProposal& proposal, const RelativeHit& hit, std::vector<Alphabet> rows,
                     QObject* parent = nullptr);

  // Runs after every change of the proposal made here.
  std::function<void()> changed;

  const std::vector<Alphabet>& Rows() const { return rows_; }
  void Refresh();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  // The delta the hit gives for the block, if any (an any-case hit counts for both cases).
  std::optional<int32_t> HitDelta(Alphabet alphabet) const;
  // A block switched on again goes back to where it was last placed.
  std::optional<int32_t> LastDelta(Alphabet alphabet) const;

  TableProposal& proposal_;
  RelativeHit hit_;
  std::vector<Alphabet> rows_;
  std::vector<std::optional<int32_t>> remembered_;  // per row: the last place, while switched off
};

// The entries the proposal makes, by code: code, text (editable: an edit of the user) and origin.
class ProposalEntryModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { ColumnCode, ColumnText, ColumnOrigin, ColumnCount };
  explicit ProposalEntryModel(TableProposal& proposal, QObject* parent = nullptr);

  std::function<void()> changed;
  // Rereads the entries after the proposal changed elsewhere.
  void Refresh();
  const std::vector<ProposedEntry>& Entries() const { return entries_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  TableProposal& proposal_;
  std::vector<ProposedEntry> entries_;
};

}  // namespace mv::ui
