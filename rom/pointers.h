// Pointer formats: the only code that turns pointer bytes in a ROM image into string addresses and
// back. All arithmetic is 32-bit and wraps. A pointer whose bytes (any plane of a split pointer)
// would lie outside the image is not readable, and a write that would land outside is not done.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

#include "records/project_model.h"

namespace mv {

struct PointerTarget {
  int32_t Address = 0;    // the string address (or inner pointer address for pointer-to-pointer tables)
  int32_t Reference = 0;  // the base that was added, to be kept as the pointer's Reference
};

// Byte-order conversion for big-endian pointers of 2, 3 or 4 bytes; other sizes pass unchanged.
uint32_t SwapPointerBytes(uint32_t value, int32_t size);

// A damaged project may carry any ShiftLeft; whoever makes a table from stored data (loading,
// legacy import) repairs it once here, so that it is used and saved sound. An out-of-range shift
// becomes 0.
void RepairPointerTable(TPointerTable& table);

// Readers and writers take an out-of-range ShiftLeft as 0. nullopt: the pointer's bytes do not all
// lie inside the image, or the table's PointerSize is not 1..4.
std::optional<PointerTarget> ReadPointer(const TPointerTable& table, std::span<const uint8_t> image,
                                         int32_t position, int32_t autoStartBase);
std::optional<PointerTarget> ReadSplitPointer(const TPointerTable& table, std::span<const uint8_t> image,
                                              int32_t position, int32_t autoStartBase);

// false: nothing was written because some byte would lie outside the image (or the size is not 1..4).
// With `truncated`, it is set when the bytes written do not read back as `address`: the value does
// not fit in the pointer's size (only its low bytes are kept) or the shift drops bits of it. The
// bytes are written all the same; whoever writes decides what to say.
bool WritePointer(const TPointerTable& table, std::span<uint8_t> image, int32_t position, int32_t signedBase,
                  int32_t address, int32_t reference, bool* truncated = nullptr);
bool WriteSplitPointer(const TPointerTable& table, std::span<uint8_t> image, int32_t position,
                       int32_t address, int32_t reference, bool* truncated = nullptr);

// Writes the pointers of one table as WritePointer, or WriteSplitPointer for a split table (which
// takes no signed base), would: same result, same bytes, same `truncated`. What depends on the table
// alone is worked out once, and the plain pointer (unsigned, unshifted, little-endian, of one to four
// bytes, as most games have) is written here without a call. The table must not change meanwhile.
class PointerWriter {
 public:
  explicit PointerWriter(const TPointerTable& table);

  bool Write(std::span<uint8_t> image, int32_t position, int32_t signedBase, int32_t address,
             int32_t reference, bool* truncated = nullptr) const {
    const int32_t size = plainSize_;  // a local: the byte stores below could alias the member
    if (size == 0) return WriteOther(image, position, signedBase, address, reference, truncated);
    if (position < 0 || static_cast<int64_t>(position) + size > static_cast<int64_t>(image.size()))
      return false;
    const uint32_t d = static_cast<uint32_t>(address) - static_cast<uint32_t>(reference);
    if (truncated) *truncated = (d & plainMask_) != d;
    uint8_t* at = image.data() + position;
    if (size == 4) {
      // Four bytes in a row, which the compiler makes one store.
      const uint8_t bytes[4] = {static_cast<uint8_t>(d), static_cast<uint8_t>(d >> 8),
                                static_cast<uint8_t>(d >> 16), static_cast<uint8_t>(d >> 24)};
      std::memcpy(at, bytes, sizeof bytes);
    } else {
      for (int32_t j = 0; j < size; ++j) at[j] = static_cast<uint8_t>(d >> (8 * j));
    }
    return true;
  }

 private:
  bool WriteOther(std::span<uint8_t> image, int32_t position, int32_t signedBase, int32_t address,
                  int32_t reference, bool* truncated) const;

  const TPointerTable* table_;
  int32_t plainSize_ = 0;  // 1..4 for a plain pointer, else 0
  uint32_t plainMask_ = 0;
};

// What a pointer written for `address` holds and gives back, worked out without an image: the value
// it had to store (address less reference, less signedBase for signed pointers, shifted; it may be
// negative or too large) and the address the game reads from the bytes actually written (`address`
// itself when the value fits). The table's size must be 1..4.
struct PointerValue {
  int64_t Value = 0;
  int32_t ReadBack = 0;
};
PointerValue PointerValueOf(const TPointerTable& table, int32_t signedBase, int32_t address,
                            int32_t reference);

// The address of the strings of the pointer stored at `position`, read the way the table's kind
// asks for: the split reader, the contiguous reader, or two contiguous reads for pointer-to-pointer
// tables (the inner pointer read with its own address as signed base). `Reference` is the base of
// the outer read. nullopt when the pointer or its inner pointer is not readable.
std::optional<PointerTarget> ReadStringTarget(const TPointerTable& table, std::span<const uint8_t> image,
                                              int32_t position, int32_t autoStartBase);
// The same with the target in `out` (left as it was when false), for loops over every pointer of a
// project: a returned optional went through memory and stalled on its own flag byte.
bool ReadStringTarget(const TPointerTable& table, std::span<const uint8_t> image, int32_t position,
                      int32_t autoStartBase, PointerTarget& out);

// Reads the string addresses of one table's pointers as ReadStringTarget does: same answer, same
// target. What depends on the table alone is worked out once, and the plain pointer (unsigned,
// unshifted, little-endian, of one to four bytes, pointing at its string) is read here without a
// call: loading reads every pointer of a project. The table must not change meanwhile.
class PointerReader {
 public:
  explicit PointerReader(const TPointerTable& table);

  bool Read(std::span<const uint8_t> image, int32_t position, int32_t autoStartBase,
            PointerTarget& out) const {
    const int32_t size = plainSize_;
    if (size == 0) return ReadStringTarget(*table_, image, position, autoStartBase, out);
    if (position < 0 || static_cast<int64_t>(position) + size > static_cast<int64_t>(image.size()))
      return false;
    const uint8_t* at = image.data() + position;
    uint32_t v = 0;
    if (size == 4) {
      uint8_t bytes[4];
      std::memcpy(bytes, at, sizeof bytes);
      v = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
    } else {
      for (int32_t j = 0; j < size; ++j) v |= uint32_t{at[j]} << (8 * j);
    }
    const int32_t reference = autoStart_ ? autoStartBase : reference_;
    out = PointerTarget{static_cast<int32_t>(v + static_cast<uint32_t>(reference)), reference};
    return true;
  }

 private:
  const TPointerTable* table_;
  int32_t plainSize_ = 0;  // 1..4 for a plain pointer, else 0
  bool autoStart_ = false;
  int32_t reference_ = 0;
};

// True when every byte of a pointer at `position` lies inside an image of `imageSize` bytes.
bool PointerInImage(const TPointerTable& table, int64_t imageSize, int64_t position);

}  // namespace mv
