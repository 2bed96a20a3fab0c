/*
 * Converts between the bytes of a pointer and the address it stands for. Reading joins the bytes
 * low first, swaps them for Motorola tables, shifts left, sign-extends and adds the signed base
 * where the table asks for it, then adds the reference; writing undoes these steps in reverse
 * order. StoredValue and AddressOfStored repeat that arithmetic without an image, so a change to
 * one side has to be made in the others too. PointerReader and PointerWriter settle the table's
 * kind once and fall back on the general functions for tables that are not plain.
 */
#include "rom/pointers.h"

namespace mv {
namespace {

bool SoundShift(int32_t shift) {
  return shift >= 0 && shift <= 31;
}

// Loading repairs the table (RepairPointerTable); a table that never went through it still reads
// and writes as the repaired one would, and never shifts by more than the word holds.
int32_t Shift(const TPointerTable& table) {
  return SoundShift(table.ShiftLeft) ? table.ShiftLeft : 0;
}

bool ValidSize(int32_t size) {
  return size >= 1 && size <= 4;
}

// The bytes of a split pointer lie Interval apart: with an Interval of 0x100 and two bytes, the
// second is at position + 0x100.
int64_t PlaneDistance(const TPointerTable& table) {
  return table.PunType ? table.Interval : 1;
}

// Works on the low bytes of the value: 0xF0 becomes 0xFFFFFFF0 for size 1 but stays 0xF0 for size
// 2, where bit 15 is the sign.
uint32_t SignExtend(uint32_t value, int32_t size) {
  if (size == 1) return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(value & 0xFF)));
  if (size == 2) return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(value & 0xFFFF)));
  return value;
}

uint32_t SizeMask(int32_t size) {
  // Size 4 needs its own case because shifting a 32-bit one by 32 is undefined; size 2 gives
  // 0xFFFF.
  return size >= 4 ? 0xFFFFFFFFu : (uint32_t{1} << (8 * size)) - 1;
}

// The value a pointer stores for `address`, before byte order: what the writers put in its bytes.
uint32_t StoredValue(const TPointerTable& table, int32_t signedBase, int32_t address, int32_t reference) {
  // The same steps as WritePointer and WriteSplitPointer, less the byte swap. If they drift apart,
  // PointerValueOf reports an address other than the one read from the written bytes.
  uint32_t d = static_cast<uint32_t>(address) - static_cast<uint32_t>(reference);
  if (table.Signed && !table.PunType)
    d = SignExtend(d - static_cast<uint32_t>(signedBase), table.PointerSize);
  return (d >> Shift(table)) & SizeMask(table.PointerSize);
}

// The address the readers give for a stored value, the same arithmetic as theirs.
int32_t AddressOfStored(const TPointerTable& table, uint32_t stored, int32_t signedBase, int32_t reference) {
  uint32_t v = stored << Shift(table);
  if (table.Signed && !table.PunType)
    v = SignExtend(v, table.PointerSize) + static_cast<uint32_t>(signedBase);
  return static_cast<int32_t>(v + static_cast<uint32_t>(reference));
}

// The sum is unsigned so that it wraps instead of overflowing: 0x8010 with a reference of -0x8000
// gives 0x10.
PointerTarget Finish(const TPointerTable& table, uint32_t value, int32_t autoStartBase) {
  const int32_t reference = table.AutoStart ? autoStartBase : table.Reference;
  return {static_cast<int32_t>(value + static_cast<uint32_t>(reference)), reference};
}

}  // namespace

void RepairPointerTable(TPointerTable& table) {
  if (!SoundShift(table.ShiftLeft)) table.ShiftLeft = 0;
}

uint32_t SwapPointerBytes(uint32_t value, int32_t size) {
  switch (size) {
    case 2:
      return ((value & 0xFF) << 8) | ((value >> 8) & 0xFF);
    case 3:
      return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
    case 4:
      return ((value & 0xFF) << 24) | ((value & 0xFF00) << 8) | ((value >> 8) & 0xFF00) | (value >> 24);
    default:
      return value;
  }
}

// Looks at the pointer's own bytes; for a pointer-to-pointer table the inner pointer is not
// checked here.
bool PointerInImage(const TPointerTable& table, int64_t imageSize, int64_t position) {
  if (!ValidSize(table.PointerSize)) return false;
  const int64_t step = PlaneDistance(table);
  for (int32_t j = 0; j < table.PointerSize; ++j) {
    const int64_t at = position + j * step;
    if (at < 0 || at >= imageSize) return false;
  }
  return true;
}

namespace {

// ReadPointer's work with the result in `out`: the readers of every pointer of a project call it,
// and an optional built on several paths went through memory and stalled on its own flag byte.
bool ReadPointerTo(const TPointerTable& table, std::span<const uint8_t> image, int32_t position,
                   int32_t autoStartBase, PointerTarget& out) {
  const int32_t size = table.PointerSize;
  // The end is computed in 64 bits, because a position near INT32_MAX would overflow in 32.
  if (!ValidSize(size) || position < 0 ||
      static_cast<int64_t>(position) + size > static_cast<int64_t>(image.size()))
    return false;
  uint32_t v = 0;
  for (int32_t j = 0; j < size; ++j)
    v |= static_cast<uint32_t>(image[static_cast<size_t>(position + j)]) << (8 * j);
  if (table.Motorola) v = SwapPointerBytes(v, size);
  v <<= Shift(table);
  // The signed base of a read is the pointer's own position: the byte 0xF0 at position 0x100 means
  // -16, so the value is 0xF0 before the reference is added.
  if (table.Signed) v = SignExtend(v, size) + static_cast<uint32_t>(position);
  out = Finish(table, v, autoStartBase);
  return true;
}

}  // namespace

std::optional<PointerTarget> ReadPointer(const TPointerTable& table, std::span<const uint8_t> image,
                                         int32_t position, int32_t autoStartBase) {
  PointerTarget target;
  if (!ReadPointerTo(table, image, position, autoStartBase, target)) return std::nullopt;
  return target;
}

std::optional<PointerTarget> ReadSplitPointer(const TPointerTable& table, std::span<const uint8_t> image,
                                              int32_t position, int32_t autoStartBase) {
  const int32_t size = table.PointerSize;
  const int64_t interval = table.Interval;
  if (!ValidSize(size)) return std::nullopt;
  for (int32_t j = 0; j < size; ++j) {
    // Each plane is tested by itself in 64 bits, which also covers an Interval that is zero or
    // negative, where the last plane is not the highest.
    const int64_t at = position + j * interval;
    if (at < 0 || at >= static_cast<int64_t>(image.size())) return std::nullopt;
  }
  uint32_t v = 0;
  for (int32_t j = 0; j < size; ++j)
    v |= static_cast<uint32_t>(image[static_cast<size_t>(position + j * interval)]) << (8 * j);
  if (table.Motorola) v = SwapPointerBytes(v, size);
  v <<= Shift(table);
  return Finish(table, v, autoStartBase);
}

bool WritePointer(const TPointerTable& table, std::span<uint8_t> image, int32_t position, int32_t signedBase,
                  int32_t address, int32_t reference, bool* truncated) {
  const int32_t size = table.PointerSize;
  if (!ValidSize(size) || position < 0 ||
      static_cast<int64_t>(position) + size > static_cast<int64_t>(image.size()))
    return false;
  uint32_t d = static_cast<uint32_t>(address) - static_cast<uint32_t>(reference);
  if (table.Signed) d = SignExtend(d - static_cast<uint32_t>(signedBase), size);
  // The shift comes after the sign extension, as the reader shifts before extending. With size 1
  // and a shift of 1, -16 is stored as 0xF8; the reader gets 0x1F0, keeps 0xF0 of it and arrives
  // at -16 again.
  d >>= Shift(table);
  if (truncated) {
    // Read back as the reader would: one compare on the common path.
    uint32_t back = (d & SizeMask(size)) << Shift(table);
    if (table.Signed) back = SignExtend(back, size) + static_cast<uint32_t>(signedBase);
    *truncated = back + static_cast<uint32_t>(reference) != static_cast<uint32_t>(address);
  }
  // Swapping comes after the truncation test, which works on the value in its normal order.
  if (table.Motorola) d = SwapPointerBytes(d, size);
  for (int32_t j = 0; j < size; ++j)
    image[static_cast<size_t>(position + j)] = static_cast<uint8_t>(d >> (8 * j));
  return true;
}

bool WriteSplitPointer(const TPointerTable& table, std::span<uint8_t> image, int32_t position,
                       int32_t address, int32_t reference, bool* truncated) {
  const int32_t size = table.PointerSize;
  const int64_t interval = table.Interval;
  if (!ValidSize(size)) return false;
  // All planes are checked before the first store, so a failed write leaves the image as it was.
  for (int32_t j = 0; j < size; ++j) {
    const int64_t at = position + j * interval;
    if (at < 0 || at >= static_cast<int64_t>(image.size())) return false;
  }
  const uint32_t value = static_cast<uint32_t>(address) - static_cast<uint32_t>(reference);
  uint32_t d = value >> Shift(table);
  // With a shift of 1, the value 0x101 is stored as 0x80 and reads back as 0x100, so the lost low
  // bit is reported. Two bytes without a shift turn 0x12345 into 0x2345, reported as well.
  if (truncated) *truncated = (d & SizeMask(size)) << Shift(table) != value;
  if (table.Motorola) d = SwapPointerBytes(d, size);
  for (int32_t j = 0; j < size; ++j)
    image[static_cast<size_t>(position + j * interval)] = static_cast<uint8_t>(d >> (8 * j));
  return true;
}

namespace {

// The size of the table's pointers when they are plain (unsigned, unshifted, little-endian, of one
// to four bytes, not split), else 0: the kind the table's reader and writer handle themselves.
int32_t PlainSize(const TPointerTable& table) {
  // One byte reads the same in either order.
  const bool plain = ValidSize(table.PointerSize) && !table.PunType && !table.Signed && Shift(table) == 0 &&
                     (!table.Motorola || table.PointerSize == 1);
  return plain ? table.PointerSize : 0;
}

}  // namespace

// Keeps the table's address, so the table must outlive the writer. PtrToPtr plays no part: a write
// stores one pointer at the position given. The mask is built from plainSize_, which has to be
// declared before it.
PointerWriter::PointerWriter(const TPointerTable& table)
    : table_(&table), plainSize_(PlainSize(table)), plainMask_(plainSize_ ? SizeMask(plainSize_) : 0) {}

bool PointerWriter::WriteOther(std::span<uint8_t> image, int32_t position, int32_t signedBase,
                               int32_t address, int32_t reference, bool* truncated) const {
  return table_->PunType ? WriteSplitPointer(*table_, image, position, address, reference, truncated)
                         : WritePointer(*table_, image, position, signedBase, address, reference, truncated);
}

// Holds on to the table like the writer does. AutoStart and Reference are copied, while the
// auto-start base still comes with each call.
PointerReader::PointerReader(const TPointerTable& table)
    : table_(&table),
      // A pointer to a pointer takes two reads.
      plainSize_(table.PtrToPtr ? 0 : PlainSize(table)),
      autoStart_(table.AutoStart),
      reference_(table.Reference) {}

PointerValue PointerValueOf(const TPointerTable& table, int32_t signedBase, int32_t address,
                            int32_t reference) {
  // 64 bits keep the wanted value unwrapped, while ReadBack goes through the wrapping 32-bit path.
  // For two plain bytes, address 0x12345 and reference 0, Value is 0x12345 and ReadBack is 0x2345.
  int64_t value = static_cast<int64_t>(address) - reference;
  if (table.Signed && !table.PunType) value -= signedBase;
  PointerValue result;
  result.Value = value >> Shift(table);  // arithmetic: a value below zero stays below zero
  result.ReadBack =
      AddressOfStored(table, StoredValue(table, signedBase, address, reference), signedBase, reference);
  return result;
}

bool ReadStringTarget(const TPointerTable& table, std::span<const uint8_t> image, int32_t position,
                      int32_t autoStartBase, PointerTarget& out) {
  if (table.PunType) {
    const std::optional<PointerTarget> split = ReadSplitPointer(table, image, position, autoStartBase);
    if (split) out = *split;
    return split.has_value();
  }
  // Both reads go into locals so that `out` is untouched when the inner one fails.
  PointerTarget outer, inner;
  if (!ReadPointerTo(table, image, position, autoStartBase, outer)) return false;
  if (!table.PtrToPtr) {
    out = outer;
    return true;
  }
  // The outer address serves as the position of the second read, and both reads add the reference.
  // With reference 0x1000 and plain values, a stored 0x10 leads to 0x1010, and a 0x20 stored there
  // gives the string address 0x1020.
  if (!ReadPointerTo(table, image, outer.Address, autoStartBase, inner)) return false;
  out = PointerTarget{inner.Address, outer.Reference};
  return true;
}

std::optional<PointerTarget> ReadStringTarget(const TPointerTable& table, std::span<const uint8_t> image,
                                              int32_t position, int32_t autoStartBase) {
  PointerTarget target;
  if (!ReadStringTarget(table, image, position, autoStartBase, target)) return std::nullopt;
  return target;
}

}  // namespace mv
