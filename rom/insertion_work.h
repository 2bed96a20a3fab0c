// What the insertion engine takes for one group: every pointer with the byte strings to hand to the
// group's plug-in, laid end to end in a few large blocks. It is made from the project's records
// (PrepareGroupWork) or straight while an archive is loaded for a console run, which then keeps no
// string records at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/project_model.h"
#include "rom/line_widths.h"
#include "support/copy.h"
#include "support/files.h"

namespace mv {

// Bytes stored one after another in blocks that never move, so that views of them stay valid
// while more are added.
class ByteStore {
 public:
  ByteStore() = default;
  ByteStore(ByteStore&&) noexcept = default;
  ByteStore& operator=(ByteStore&&) noexcept = default;
  ByteStore(const ByteStore&) = delete;
  ByteStore& operator=(const ByteStore&) = delete;

  // A lasting copy of the bytes (an empty view for none). Copies lie in blocks in the order they
  // were made. One that fits the current block is made here, without a call: there is one for
  // every string of a run.
  std::string_view Add(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > left_) return AddToNewBlock(bytes);
    char* at = free_;
    CopyBytes(at, bytes.data(), bytes.size());
    free_ += bytes.size();
    left_ -= bytes.size();
    return {at, bytes.size()};
  }
  // A copy made in place, for bytes not known yet: room for up to `most` bytes in the current block,
  // or null when it has less left (the copy is then made by Add, which begins the next block). The
  // bytes written there become the next copy through Keep; written and not kept, they are nothing.
  char* Room(size_t most) const { return free_ && most <= left_ ? free_ : nullptr; }
  // Keeps the first `n` bytes written at Room (at most the `most` asked for) as the next copy.
  std::string_view Keep(size_t n) {
    if (n == 0) return {};
    char* at = free_;
    free_ += n;
    left_ -= n;
    return {at, n};
  }
  // Frees the blocks that hold only copies made before `bytes` (a copy made here): a reader going
  // through the copies in order gives back what it has read. Copies in those blocks are gone.
  void ReleaseBefore(std::string_view bytes);

  // Finds the copies again from their lengths alone, in the order they were made: a copy's place
  // follows from the lengths of those before it, so a long run of copies needs no view of each.
  class Replay {
   public:
    explicit Replay(const ByteStore& store) : store_(&store) {}
    // The next copy, made of `length` bytes.
    std::string_view Next(size_t length) {
      if (length == 0 || length > left_) return NextInNewBlock(length);
      const std::string_view copy(at_, length);
      at_ += length;
      left_ -= length;
      return copy;
    }

   private:
    std::string_view NextInNewBlock(size_t length);

    const ByteStore* store_;
    size_t block_ = 0;
    const char* at_ = nullptr;  // in blocks_[block_]
    size_t left_ = 0;           // bytes of that block after at_
    bool started_ = false;
  };

 private:
  std::string_view AddToNewBlock(std::string_view bytes);

  static constexpr size_t kBlockSize = size_t{64} << 10;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::vector<size_t> sizes_;
  size_t released_ = 0;  // blocks_[0, released_) are freed
  char* free_ = nullptr;
  size_t left_ = 0;
};

// A group's pointers are many: each is kept small, its strings and Variables running up to where
// the next pointer's begin.
struct WorkPointer {
  int32_t Position = 0;
  int32_t StringOffset = 0;  // taken from the record; the engine writes the address it gave
  int32_t Reference = 0;
  uint32_t FirstPiece = 0;   // its strings are pieces [FirstPiece, the next pointer's FirstPiece)
  uint32_t VariablesAt = 0;  // its Variables in GroupWork::variables, up to the next pointer's
  uint32_t Tables = 0;       // its input and output table: GroupWork::tablePairs[Tables]
  bool Fixed = false;
  bool HasStrings = false;  // false: the pointer got no string list at all
};

struct WorkTable {
  TPointerTable* Table = nullptr;
  uint32_t FirstPointer = 0;  // its pointers are pointers[FirstPointer, FirstPointer + PointerCount)
  uint32_t PointerCount = 0;
};

struct GroupWork {
  std::vector<WorkTable> tables;
  std::vector<WorkPointer> pointers;
  // Each string as handed to the plug-in: the translation encoded through the pointer's output
  // table, or the original as it is when the pointer has none. The bytes lie in `bytes`, one copy
  // after another; only their lengths are kept here (see Pieces).
  std::vector<uint32_t> pieceLengths;
  ByteStore bytes;
  // When made from records: the record of each pointer, to update with its StringOffset.
  std::vector<TPointer*> records;
  // Kept apart from the pointers, which are many and mostly alike: Variables end to end, and the
  // pairs of input and output tables (neighbours nearly always share theirs).
  std::string variables;
  std::vector<std::pair<const TTable*, const TTable*>> tablePairs;
  // The lines of the translations that pass their list's width, found while the work was made
  // (only for lists that have a width): the engine tells them after the group's run.
  std::vector<LongLineFound> longLines;

  // Appends a pointer with the fields of the record (its strings are added next, by AddPiece).
  WorkPointer& AddPointer(const TPointer& record);
  // Appends a string of the last pointer added.
  void AddPiece(std::string_view piece) {
    if (piece.size() > UINT32_MAX) throw std::length_error("string too long");
    bytes.Add(piece);
    pieceLengths.push_back(static_cast<uint32_t>(piece.size()));
  }
  // The same for a string written in place: room for up to `most` bytes, or null (see
  // ByteStore::Room), and the first `n` of them kept as the string.
  char* PieceRoom(size_t most) const { return bytes.Room(most); }
  void KeepPiece(size_t n) {
    bytes.Keep(n);
    pieceLengths.push_back(static_cast<uint32_t>(n));
  }
  uint32_t PieceCount() const { return static_cast<uint32_t>(pieceLengths.size()); }

  // Pointer k's strings and Variables end where pointer k + 1's begin.
  uint32_t PieceCountOf(size_t k) const {
    const uint32_t end = k + 1 < pointers.size() ? pointers[k + 1].FirstPiece : PieceCount();
    return end - pointers[k].FirstPiece;
  }
  std::string_view VariablesOf(size_t k) const {
    const size_t end = k + 1 < pointers.size() ? pointers[k + 1].VariablesAt : variables.size();
    return std::string_view(variables).substr(pointers[k].VariablesAt, end - pointers[k].VariablesAt);
  }
  const TTable* InputTableOf(const WorkPointer& p) const { return tablePairs[p.Tables].first; }
  const TTable* OutputTableOf(const WorkPointer& p) const { return tablePairs[p.Tables].second; }

  // The strings of the pointers, pointer after pointer in order.
  class Pieces {
   public:
    explicit Pieces(const GroupWork& work) : work_(work), replay_(work.bytes) {}
    // The strings of pointer k, which must be the pointer after the one asked last (or the first);
    // the views live until the next call.
    std::span<const std::string_view> Of(size_t k) {
      views_.clear();
      const uint32_t count = work_.PieceCountOf(k);
      for (uint32_t n = 0; n < count; ++n) views_.push_back(replay_.Next(work_.pieceLengths[next_++]));
      return views_;
    }

   private:
    const GroupWork& work_;
    ByteStore::Replay replay_;
    size_t next_ = 0;
    std::vector<std::string_view> views_;
  };
};

// What a console run prepares while it loads the project: one GroupWork per group, in group order,
// and the output ROM's replacement, begun as soon as the ROM's name is read.
struct PreparedInsertion {
  std::vector<GroupWork> groups;
  std::optional<FileReplacement> output;
};

// The work of a group from its records: every pointer, its strings encoded as EncodeStrings does.
// With `widths`, the translations of lists that have a width (and an output table for them) are
// checked for long lines.
GroupWork PrepareGroupWork(TGroup& group, bool autoLineBreak, const LineWidths* widths = nullptr);

}  // namespace mv
