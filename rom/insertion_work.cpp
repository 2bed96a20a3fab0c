/*
 * Packs a group's strings into large blocks and records for each pointer only where its strings
 * and Variables begin. PrepareGroupWork walks the tables, adding each pointer before its pieces,
 * because a pointer's range ends where the next one's starts. Reading back relies on the same
 * order: Replay repeats the block changes made while adding, using the lengths alone.
 */
#include "rom/insertion_work.h"

#include <algorithm>
#include <cstring>

#include "tables/codec.h"

namespace mv {

std::string_view ByteStore::AddToNewBlock(std::string_view bytes) {
  if (bytes.empty()) return {};
  // A string larger than a block gets a block of its own, and the next copies a new block, so that
  // blocks follow the order of the copies.
  const size_t size = std::max(bytes.size(), kBlockSize);
  // The tail of the previous block stays unused: with 10 bytes left, a 20-byte string starts here
  // at offset 0. A 70000-byte string gets exactly 70000 bytes, leaving left_ at 0.
  blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
  sizes_.push_back(size);
  free_ = blocks_.back().get();
  left_ = size;
  char* at = free_;
  std::memcpy(at, bytes.data(), bytes.size());
  free_ += bytes.size();
  left_ -= bytes.size();
  return {at, bytes.size()};
}

void ByteStore::ReleaseBefore(std::string_view bytes) {
  if (bytes.empty()) return;
  const auto holds = [&](size_t k) {
    const char* start = blocks_[k].get();
    return bytes.data() >= start && bytes.data() < start + sizes_[k];
  };
  // The search starts at released_ because earlier blocks are already null; the block holding the
  // copy itself is kept.
  size_t k = released_;
  while (k < blocks_.size() && !holds(k)) ++k;
  if (k == blocks_.size()) return;  // not a copy of this store
  for (; released_ < k; ++released_) blocks_[released_].reset();
}

std::string_view ByteStore::Replay::NextInNewBlock(size_t length) {
  if (length == 0) return {};
  // Where Add found no room for the copy, it began the next block.
  if (started_) ++block_;
  // The first copy lies in block 0, so block_ advances only from the second block on.
  started_ = true;
  at_ = store_->blocks_[block_].get();
  left_ = store_->sizes_[block_];
  const std::string_view copy(at_, length);
  at_ += length;
  left_ -= length;
  return copy;
}

WorkPointer& GroupWork::AddPointer(const TPointer& record) {
  WorkPointer& p = pointers.emplace_back();
  p.Position = record.Position;
  p.StringOffset = record.StringOffset;
  p.Reference = record.Reference;
  p.Fixed = record.Fixed;
  // Taken before the append, so this is where the pointer's own Variables start; with none, its
  // range is empty.
  p.VariablesAt = static_cast<uint32_t>(variables.size());
  if (!record.Variables.empty()) variables += record.Variables;
  const std::pair<const TTable*, const TTable*> tables(record.InputTable, record.OutputTable);
  // Only the last pair is compared, so tables A, B, A give three entries with indexes 0, 1, 2.
  if (tablePairs.empty() || tablePairs.back() != tables) tablePairs.push_back(tables);
  p.Tables = static_cast<uint32_t>(tablePairs.size() - 1);
  p.FirstPiece = PieceCount();
  return p;
}

GroupWork PrepareGroupWork(TGroup& group, bool autoLineBreak, const LineWidths* widths) {
  GroupWork work;
  size_t pointers = 0;
  for (const TPointerTable& table : group.PointerTables)
    pointers += static_cast<size_t>(table.Pointers.Count());
  work.tables.reserve(static_cast<size_t>(group.PointerTables.Count()));
  work.pointers.reserve(pointers);
  work.records.reserve(pointers);
  Bytes encoded;
  for (TPointerTable& table : group.PointerTables) {
    const uint32_t tableIndex = static_cast<uint32_t>(work.tables.size());
    const int32_t width = widths ? widths->Of(group.Name, table.Name) : 0;
    int32_t listIndex = 0;
    WorkTable& t = work.tables.emplace_back();
    t.Table = &table;
    t.FirstPointer = static_cast<uint32_t>(work.pointers.size());
    for (TPointer& pointer : table.Pointers) {
      WorkPointer& p = work.AddPointer(pointer);
      // Added even for a pointer without strings, so records[k] always matches pointers[k].
      work.records.push_back(&pointer);
      p.HasStrings = pointer.Strings.has_value();
      if (!pointer.Strings) continue;
      for (const TString& s : *pointer.Strings) {
        if (pointer.OutputTable) {
          // Only a translation goes in through the output table; without one the original does.
          if (width > 0)
            NoteLongLines(work.longLines, tableIndex, pointer.Position, listIndex, s.Translation, width,
                          pointer.OutputTable);
          // The buffer is reused for each string, which works because AddPiece copies the bytes.
          encoded.clear();
          AppendEncodedText(*pointer.OutputTable, s.Translation, autoLineBreak, encoded);
          work.AddPiece(encoded);
        } else {
          work.AddPiece(s.Original);
        }
        // Counts on across the table's pointers, including strings without an output table: after
        // a pointer with two strings, the next one's first is 2.
        ++listIndex;
      }
    }
    t.PointerCount = static_cast<uint32_t>(work.pointers.size() - t.FirstPointer);
  }
  return work;
}

}  // namespace mv
