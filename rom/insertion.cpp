#include "rom/insertion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "rom/free_space.h"
#include "rom/pointers.h"
#include "seam/report.h"
#include "support/copy.h"
#include "support/hexunit.h"
#include "support/text.h"
#include "tables/codec.h"

namespace mv {
namespace {

int32_t ClampToInt32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

uint64_t Load64(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
uint64_t Load32(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
// The two halves of the 128-bit product folded together: each bit of the factors reaches most bits.
uint64_t Fold(uint64_t a, uint64_t b) {
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
}

// Index of the byte strings a group's pointers got, to find the first pointer with the same bytes:
// open addressing over views that stay where they are. A slot keeps part of the hash beside the
// index, so that a probe seldom has to look at the bytes of another string.
class EncodedIndex {
 public:
  explicit EncodedIndex(size_t count) {
    size_t capacity = 16;
    while (capacity < 2 * count) capacity *= 2;
    slots_.assign(capacity, 0);
    mask_ = capacity - 1;
  }
  // The strings are short (a few dozen bytes): a hash that reads them a word at a time and mixes by
  // a wide multiply costs a third of std::hash, and spreads every byte over both the slot bits and
  // the tag. The loads of a short string overlap so that no byte past its end is read.
  static uint64_t Hash(std::string_view bytes) {
    constexpr uint64_t k0 = 0xA0761D6478BD642Full, k1 = 0xE7037ED1A0B428DBull;
    const char* p = bytes.data();
    const size_t n = bytes.size();
    uint64_t seed = k0 ^ n;
    uint64_t a = 0, b = 0;
    if (n > 16) {
      size_t left = n;
      for (; left > 16; p += 16, left -= 16) seed = Fold(Load64(p) ^ k1, Load64(p + 8) ^ seed);
      a = Load64(p + left - 16);
      b = Load64(p + left - 8);
    } else if (n >= 4) {
      const size_t middle = (n >> 3) << 2;  // 0 below 8 bytes, else 4: the four loads cover all
      a = Load32(p) << 32 | Load32(p + middle);
      b = Load32(p + n - 4) << 32 | Load32(p + n - 4 - middle);
    } else if (n > 0) {
      a = uint64_t{static_cast<uint8_t>(p[0])} << 16 | uint64_t{static_cast<uint8_t>(p[n >> 1])} << 8 |
          static_cast<uint8_t>(p[n - 1]);
    }
    return Fold(k1 ^ n, Fold(a ^ k1, b ^ seed));
  }
  // Asks for the slot where a probe for this hash starts, so that it is at hand when the probe comes:
  // a large index is seldom in the cache.
  void Prefetch(uint64_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }
  // The first index whose bytes equal those of index k (of that hash); k itself (now stored) when
  // none did. Indexes must come in increasing order.
  int32_t FirstOf(const std::vector<std::string_view>& encoded, int32_t k, uint64_t hash) {
    const std::string_view bytes = encoded[static_cast<size_t>(k)];
    const uint64_t tag = hash >> 32 << 32;
    for (size_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
      const uint64_t entry = slots_[slot];
      if (entry == 0) {
        slots_[slot] = tag | (static_cast<uint64_t>(k) + 1);
        return k;
      }
      const int32_t other = static_cast<int32_t>((entry & 0xFFFFFFFFu) - 1);
      if ((entry & ~uint64_t{0xFFFFFFFFu}) == tag && encoded[static_cast<size_t>(other)] == bytes)
        return other;
    }
  }

 private:
  std::vector<uint64_t> slots_;  // 0 empty, else the hash's high half and index + 1
  size_t mask_;                  // slots_.size() - 1
};

// The state of one InsertGroup run.
class GroupInserter {
 public:
  GroupInserter(TGroup& group, GroupWork& work, TMorvaskProject& project, TDLL& plugin, UserInterface& ui,
                OccupiedSpace* occupied)
      : group_(group),
        work_(work),
        plugin_(plugin),
        ui_(ui),
        image_(RomSpan(project)),
        free_(group.Blocks, static_cast<int64_t>(image_.size()), occupied),
        occupied_(occupied),
        groupName_(Utf8ToUtf16(group.Name)),
        index_(work.pointers.size()),
        pieces_(work) {}

  bool Run();

 private:
  void PreparatoryPass();
  std::string_view EncodePointer(size_t k);
  void PlaceWithPointer(TPointerTable& table, const PointerWriter& writer, WorkPointer& pointer, size_t i);
  void PlaceInPlace(TPointerTable& table, WorkPointer& pointer, size_t i, int64_t& writePosition);
  void WritePointerOf(const TPointerTable& table, const PointerWriter& writer, const WorkPointer& pointer);
  bool CopyIntoImage(int64_t at, std::string_view bytes);
  // Strings are mostly placed one after another: what they take is gathered into one range and
  // handed to occupied_ when a string lands elsewhere, and at the end of the run (nothing reads
  // occupied_ before then).
  void Occupy(int64_t at, int64_t length) {
    if (!occupied_ || length <= 0) return;
    if (at >= takenStart_ && at <= takenEnd_) {
      takenEnd_ = std::max(takenEnd_, at + length);
      return;
    }
    FlushOccupied();
    takenStart_ = at;
    takenEnd_ = at + length;
  }
  void FlushOccupied() {
    if (occupied_ && takenEnd_ > takenStart_) occupied_->Take(takenStart_, takenEnd_ - takenStart_);
    takenStart_ = takenEnd_ = 0;
  }
  void SetOffset(WorkPointer& pointer, int32_t offset) {
    pointer.StringOffset = offset;
    if (!work_.records.empty())
      work_.records[static_cast<size_t>(&pointer - work_.pointers.data())]->StringOffset = offset;
  }
  // pointer: the one whose StringOffset becomes -1 (null: it keeps its own).
  void InPlaceOverflow(WorkPointer* pointer, size_t i, std::string_view bytes);
  // A pointer was written whose bytes do not read back as its string's address.
  void NoteOverflow(const TPointerTable& table, int32_t position, int32_t signedBase, int32_t address,
                    int32_t reference);
  void TellOverflows();
  void TellLongLines();

  TGroup& group_;
  GroupWork& work_;
  TDLL& plugin_;
  UserInterface& ui_;
  std::span<uint8_t> image_;
  FreeSpace free_;
  OccupiedSpace* occupied_;
  int64_t takenStart_ = 0, takenEnd_ = 0;  // taken but not yet handed to occupied_
  Wide groupName_;

  std::vector<int32_t> address_;
  // Every pointer's bytes in group numbering, kept in blocks that never move.
  ByteStore encodedBytes_;
  std::vector<std::string_view> encoded_;
  EncodedIndex index_;        // bytes -> first index with them
  GroupWork::Pieces pieces_;  // the strings handed to the plug-in, pointer after pointer
  static constexpr uintptr_t kReleaseEvery = 16 << 10;
  uintptr_t releasedAt_ = 0;    // the piece where the store was last asked to release
  std::vector<int32_t> first_;  // for each index, the first with the same bytes
  // For each index that is the first with its bytes: whether a string with those bytes found no
  // room (made at the first failure). Equal bytes share their first index, so this is a set of the
  // byte strings that failed, without hashing them again.
  std::vector<bool> failed_;
  int64_t notFittedSum_ = 0;
  int64_t inPlaceOverflowSum_ = 0;
  bool inPlaceOverflow_ = false;
  bool result_ = true;
  int blockIndex_ = 0;  // the in-place block cursor over group_.Blocks
  int32_t unwrittenPointers_ = 0;
  int32_t firstUnwritten_ = 0;

  // Pointers whose value did not fit: the first few of each list are told one by one, the rest
  // counted, since they usually share one cause (the text lies past what the pointer reaches).
  static constexpr int32_t kOverflowsTold = 8;
  struct Overflow {
    const TPointerTable* table;
    int32_t position, signedBase, address, reference;
  };
  std::vector<Overflow> overflows_;
  std::vector<std::pair<const TPointerTable*, int32_t>> overflowCounts_;  // per list, in list order
};

void GroupInserter::PreparatoryPass() {
  size_t i = 0;
  for (const WorkTable& t : work_.tables) {
    const TPointerTable& table = *t.Table;
    const bool writeVariables =
        !table.PunType && table.PointerSize >= 1 && table.Parameters.Items.Count() > 0;
    const int64_t interval = std::max(table.Interval, 0);
    const int64_t before = std::clamp<int64_t>(table.Parameters.BeforeBytes, 0, interval);
    const int64_t after = interval - before;
    for (uint32_t n = 0; n < t.PointerCount; ++n) {
      const WorkPointer& pointer = work_.pointers[t.FirstPointer + n];
      if (pointer.Fixed) address_[i] = pointer.StringOffset;
      ++i;
      if (!writeVariables) continue;
      const std::string_view v = work_.VariablesOf(t.FirstPointer + n);
      if (v.empty()) continue;
      // Bytes that would fall outside the image, or beyond the stored Variables, are left alone.
      auto put = [&](int64_t at, size_t from) {
        if (from < v.size() && at >= 0 && at < static_cast<int64_t>(image_.size()))
          image_[static_cast<size_t>(at)] = static_cast<uint8_t>(v[from]);
      };
      // The loops stop at the stored bytes: a damaged Interval may be near 2^31.
      const int64_t stored = static_cast<int64_t>(v.size());
      for (int64_t k = 0; k < std::min(after, stored); ++k)
        put(static_cast<int64_t>(pointer.Position) + table.PointerSize + k, static_cast<size_t>(k));
      for (int64_t k = 0; k < std::clamp<int64_t>(stored - after, 0, before); ++k)
        put(static_cast<int64_t>(pointer.Position) - before + k, static_cast<size_t>(after + k));
    }
  }
}

std::string_view GroupInserter::EncodePointer(size_t k) {
  const WorkPointer& pointer = work_.pointers[k];
  // Every pointer's pieces are read, in order, whether they are used or not.
  const std::span<const std::string_view> pieces = pieces_.Of(k);
  // What was handed to the plug-in before is not needed again: its blocks go back as they are passed.
  // Asking once the reading has moved on some way (or to another block) is enough, and spares a
  // search of the blocks for every pointer.
  if (!pieces.empty()) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(pieces.front().data());
    if (at - releasedAt_ >= kReleaseEvery) {
      work_.bytes.ReleaseBefore(pieces.front());
      releasedAt_ = at;
    }
  }
  if (pointer.HasStrings) return PluginGetData(plugin_, pieces);
  const TTable* output = work_.OutputTableOf(pointer);
  if (output && output->Ends.First()) return output->Ends.First()->Code;
  return std::string_view("\0", 1);
}

bool GroupInserter::CopyIntoImage(int64_t at, std::string_view bytes) {
  if (at < 0 || at + static_cast<int64_t>(bytes.size()) > static_cast<int64_t>(image_.size())) return false;
  // One block copy: std::copy from chars to bytes would go byte by byte.
  CopyBytes(image_.data() + at, bytes.data(), bytes.size());
  return true;
}

void GroupInserter::WritePointerOf(const TPointerTable& table, const PointerWriter& writer,
                                   const WorkPointer& pointer) {
  bool truncated = false;
  const bool ok = writer.Write(image_, pointer.Position, pointer.Position, pointer.StringOffset,
                               pointer.Reference, &truncated);
  if (!ok && unwrittenPointers_++ == 0) firstUnwritten_ = pointer.Position;
  if (ok && truncated) [[unlikely]]
    NoteOverflow(table, pointer.Position, pointer.Position, pointer.StringOffset, pointer.Reference);
}

void GroupInserter::NoteOverflow(const TPointerTable& table, int32_t position, int32_t signedBase,
                                 int32_t address, int32_t reference) {
  if (overflowCounts_.empty() || overflowCounts_.back().first != &table)
    overflowCounts_.emplace_back(&table, 0);
  if (overflowCounts_.back().second++ < kOverflowsTold)
    overflows_.push_back({&table, position, signedBase, address, reference});
}

void GroupInserter::TellOverflows() {
  size_t next = 0;
  for (const auto& [table, count] : overflowCounts_) {
    for (; next < overflows_.size() && overflows_[next].table == table; ++next) {
      const Overflow& o = overflows_[next];
      const PointerValue value = PointerValueOf(*table, o.signedBase, o.address, o.reference);
      PointerOverflow told;
      told.group = group_.Name;
      told.list = table->Name;
      told.position = o.position;
      told.size = table->PointerSize;
      told.address = o.address;
      told.value = value.Value;
      told.readBack = value.ReadBack;
      ui_.OnPointerOverflow(told);
    }
    if (count > kOverflowsTold) ui_.OnPointerOverflowsMore(group_.Name, table->Name, count - kOverflowsTold);
  }
}

void GroupInserter::TellLongLines() {
  for (const LongLineFound& f : work_.longLines) {
    if (f.Table >= work_.tables.size()) continue;
    LongLineNote note;
    note.group = group_.Name;
    note.list = work_.tables[f.Table].Table->Name;
    note.string = f.ListIndex + 1;
    note.position = f.Position;
    note.row = f.Row;
    note.length = f.Length;
    note.width = f.Width;
    note.text = f.Text;
    ui_.OnLongLine(note);
  }
}

void GroupInserter::PlaceWithPointer(TPointerTable& table, const PointerWriter& writer, WorkPointer& pointer,
                                     size_t i) {
  const std::string_view b = encoded_[i];
  // A string stored already gives its address; else the string takes room of its own.
  const int32_t same = table.SeekSame ? address_[static_cast<size_t>(first_[i])] : -1;
  const bool placed = same < 0;
  int32_t p = same;
  // Only a real pointer size makes room for an inner pointer: a damaged negative size would shrink
  // the room below the string and lay it over its neighbour.
  const bool inner = table.PtrToPtr && !table.PunType && table.PointerSize >= 1 && table.PointerSize <= 4;
  if (placed) {
    const int64_t multiply = table.Multiply;
    int64_t n = static_cast<int64_t>(b.size());
    if (multiply > 1) n = (n + multiply - 1) / multiply * multiply;
    if (inner) n += table.PointerSize;
    p = free_.AllocateSpace(ClampToInt32(n), table.Multiply);
    if (p < 0) {
      address_[i] = p;
      SetOffset(pointer, p);
      result_ = false;
      const size_t first = static_cast<size_t>(first_[i]);
      if (failed_.empty()) failed_.assign(work_.pointers.size(), false);
      if (table.SeekSame && failed_[first]) return;
      failed_[first] = true;
      notFittedSum_ += std::max<int64_t>(n, 1);
      return;
    }
    Occupy(p, std::max<int64_t>(n, 1));
  }
  address_[i] = p;
  SetOffset(pointer, p);
  // The pointer first, then its string: where a damaged project lays one over the other, the
  // string's bytes are what remain.
  WritePointerOf(table, writer, pointer);
  if (!placed) return;
  int64_t stringAddress = p;
  if (inner) {
    // The room taken includes the inner pointer, so it lies inside the image.
    bool truncated = false;
    writer.Write(image_, p, p, p + table.PointerSize, pointer.Reference, &truncated);
    if (truncated) [[unlikely]]
      NoteOverflow(table, p, p, p + table.PointerSize, pointer.Reference);
    stringAddress = static_cast<int64_t>(p) + table.PointerSize;
  }
  CopyIntoImage(stringAddress, b);
}

void GroupInserter::InPlaceOverflow(WorkPointer* pointer, size_t i, std::string_view bytes) {
  if (pointer) SetOffset(*pointer, -1);
  address_[i] = -1;
  inPlaceOverflow_ = true;
  inPlaceOverflowSum_ += static_cast<int64_t>(bytes.size());
}

void GroupInserter::PlaceInPlace(TPointerTable& table, WorkPointer& pointer, size_t i,
                                 int64_t& writePosition) {
  const std::string_view b = encoded_[i];
  if (table.StringLength > 0) {
    // A string longer than its slot would overwrite the next slots; a slot that runs past the image
    // end cannot take its string. Both count as an overflow, and the slot keeps its bytes and its
    // address, which is the only record of where the string belongs.
    if (b.size() > static_cast<size_t>(table.StringLength) || !CopyIntoImage(pointer.StringOffset, b))
      return InPlaceOverflow(nullptr, i, b);
    Occupy(pointer.StringOffset, static_cast<int64_t>(b.size()));
    address_[i] = pointer.StringOffset;
    return;
  }
  const int64_t at = writePosition;
  writePosition += static_cast<int64_t>(b.size());
  const TTextBlock* block = group_.Blocks.At(blockIndex_);
  const bool pastBlock =
      block && at + static_cast<int64_t>(b.size()) > static_cast<int64_t>(block->Start) + block->Length;
  if (pastBlock || !CopyIntoImage(at, b)) return InPlaceOverflow(&pointer, i, b);
  Occupy(at, static_cast<int64_t>(b.size()));
  SetOffset(pointer, static_cast<int32_t>(at));
  address_[i] = pointer.StringOffset;
}

bool GroupInserter::Run() {
  const size_t total = work_.pointers.size();
  address_.assign(total, -1);
  encoded_.reserve(total);
  first_.reserve(total);
  PreparatoryPass();

  ui_.OnGroupStart(groupName_, static_cast<int32_t>(work_.tables.size()));
  size_t firstOfTable = 0;
  for (const WorkTable& t : work_.tables) {
    TPointerTable& table = *t.Table;
    ui_.OnTableStart(table.Name, static_cast<int32_t>(2 * t.PointerCount));
    // Each string is looked up in the index some pointers later, once its slot was fetched
    // meanwhile: a large index is seldom in the cache, and one pointer's work is shorter than the
    // wait for memory. It is hashed a little later too: its bytes were just copied by overlapping
    // wide moves, and words read back across two of them would wait for both to reach the cache.
    constexpr uint32_t kAhead = 8, kHashLag = 2;
    uint64_t pending[kAhead];
    const size_t base = encoded_.size();
    const auto lookUp = [&](uint32_t m) {
      first_.push_back(index_.FirstOf(encoded_, static_cast<int32_t>(first_.size()), pending[m % kAhead]));
    };
    const auto hash = [&](uint32_t m) {
      const uint64_t h = EncodedIndex::Hash(encoded_[base + m]);
      index_.Prefetch(h);
      if (m >= kAhead) lookUp(m - kAhead);
      pending[m % kAhead] = h;
    };
    for (uint32_t n = 0; n < t.PointerCount; ++n) {
      encoded_.push_back(encodedBytes_.Add(EncodePointer(t.FirstPointer + n)));
      if (n >= kHashLag) hash(n - kHashLag);
      ui_.OnStep(1);
    }
    for (uint32_t m = t.PointerCount > kHashLag ? t.PointerCount - kHashLag : 0; m < t.PointerCount; ++m)
      hash(m);
    for (uint32_t m = t.PointerCount > kAhead ? t.PointerCount - kAhead : 0; m < t.PointerCount; ++m)
      lookUp(m);
    const bool inPlace = table.PointerSize == 0;
    int64_t writePosition = 0;
    if (inPlace && table.StringLength <= 0) {
      const TTextBlock* block = group_.Blocks.At(blockIndex_);
      writePosition = block ? block->Start : (t.PointerCount ? work_.pointers[t.FirstPointer].Position : 0);
    }
    const PointerWriter writer(table);
    size_t i = firstOfTable;
    for (uint32_t n = 0; n < t.PointerCount; ++n) {
      WorkPointer& pointer = work_.pointers[t.FirstPointer + n];
      if (inPlace)
        PlaceInPlace(table, pointer, i, writePosition);
      else
        PlaceWithPointer(table, writer, pointer, i);
      ++i;
      ui_.OnStep(1);
    }
    firstOfTable = i;
    if (inPlace && blockIndex_ < group_.Blocks.Count()) ++blockIndex_;
    ui_.OnTableDone(1);
  }
  FlushOccupied();

  if (unwrittenPointers_ > 0) {
    char text[128];
    std::snprintf(text, sizeof text, "Пойнтеры за пределами ROM не записаны: %d (первый по адресу %X).",
                  unwrittenPointers_, static_cast<uint32_t>(firstUnwritten_));
    Report(ReportKind::Warning, group_.Name, -1, Utf8ToUtf16(text), true);
  }
  TellOverflows();
  if (!result_) {
    int64_t shortage = notFittedSum_ - free_.LargestLeft();
    if (shortage <= 0) shortage = notFittedSum_;
    ui_.OnNotFitted(groupName_, ClampToInt32(shortage));
  }
  if (inPlaceOverflow_) {
    ui_.OnNotFitted(groupName_, ClampToInt32(inPlaceOverflowSum_));
    result_ = false;
  }
  TellLongLines();
  return result_;
}

std::string ShortageNumbers(int32_t bytes) {
  char text[48];
  std::snprintf(text, sizeof text, "%u ($%X)", static_cast<uint32_t>(bytes), static_cast<uint32_t>(bytes));
  return text;
}

}  // namespace

bool InsertGroup(TGroup& group, TMorvaskProject& project, const PluginList& plugins, UserInterface& ui,
                 OccupiedSpace* occupied) {
  TDLL* plugin = FindPlugin(plugins, group.Library);
  if (!plugin) {
    ui.GroupPluginMissing(group.Name, group.Library);
    return false;
  }
  GroupWork work = PrepareGroupWork(group, project.AutoLineBreak());
  GroupInserter inserter(group, work, project, *plugin, ui, occupied);
  return inserter.Run();
}

bool InsertGroupWork(TGroup& group, GroupWork& work, TMorvaskProject& project, TDLL& plugin,
                     UserInterface& ui, OccupiedSpace* occupied) {
  GroupInserter inserter(group, work, project, plugin, ui, occupied);
  return inserter.Run();
}

Wide NotFittedLine(const Wide& groupName, int32_t bytes) {
  return u"\"" + groupName + u"\" - не хватает " + AsciiToUtf16(ShortageNumbers(bytes)) + u" " +
         Plural(bytes, u"байт", u"байт", u"байта") + u".";
}

}  // namespace mv
