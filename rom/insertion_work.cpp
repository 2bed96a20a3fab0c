#include "rom/insertion_work.h"

#include <algorithm>
#include <cstring>

#include "tables/codec.h"

namespace mv {

std::string_view ByteStore::Add(std::string_view bytes) {
  if (bytes.empty()) return {};
  if (bytes.size() > left_) {
    // A string larger than a block gets a block of its own; the rest of the current one is kept.
    const size_t size = std::max(bytes.size(), kBlockSize);
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    if (size > kBlockSize) {
      std::memcpy(blocks_.back().get(), bytes.data(), bytes.size());
      return {blocks_.back().get(), bytes.size()};
    }
    free_ = blocks_.back().get();
    left_ = size;
  }
  char* at = free_;
  std::memcpy(at, bytes.data(), bytes.size());
  free_ += bytes.size();
  left_ -= bytes.size();
  return {at, bytes.size()};
}

GroupWork PrepareGroupWork(TGroup& group, bool autoLineBreak) {
  GroupWork work;
  size_t pointers = 0;
  for (const TPointerTable& table : group.PointerTables)
    pointers += static_cast<size_t>(table.Pointers.Count());
  work.tables.reserve(static_cast<size_t>(group.PointerTables.Count()));
  work.pointers.reserve(pointers);
  Bytes encoded;
  for (TPointerTable& table : group.PointerTables) {
    WorkTable& t = work.tables.emplace_back();
    t.Table = &table;
    t.FirstPointer = static_cast<uint32_t>(work.pointers.size());
    for (TPointer& pointer : table.Pointers) {
      WorkPointer& p = work.pointers.emplace_back();
      p.Position = pointer.Position;
      p.StringOffset = pointer.StringOffset;
      p.Reference = pointer.Reference;
      p.Fixed = pointer.Fixed;
      p.Variables = work.bytes.Add(pointer.Variables);
      p.InputTable = pointer.InputTable;
      p.OutputTable = pointer.OutputTable;
      p.Record = &pointer;
      p.HasStrings = pointer.Strings.has_value();
      p.FirstPiece = static_cast<uint32_t>(work.pieces.size());
      if (!pointer.Strings) continue;
      for (const TString& s : *pointer.Strings) {
        if (pointer.OutputTable) {
          encoded.clear();
          AppendEncodedText(*pointer.OutputTable, s.Translation, autoLineBreak, encoded);
          work.pieces.push_back(work.bytes.Add(encoded));
        } else {
          work.pieces.push_back(work.bytes.Add(s.Original));
        }
      }
      p.PieceCount = static_cast<uint32_t>(work.pieces.size() - p.FirstPiece);
    }
    t.PointerCount = static_cast<uint32_t>(work.pointers.size() - t.FirstPointer);
  }
  return work;
}

}  // namespace mv
