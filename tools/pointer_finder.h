// The pointer finder: given strings of a ROM (a selected string, a range of text cut at the table's
// end codes, or a text block), find the values in the ROM that point at their starts in a pointer
// format, or in each of the common formats when the format is not known, and the runs of such
// values that form pointer tables.
//
// A format is read exactly as a pointer table of the project with the same fields reads it
// (rom/pointers.h): every hit reported carries the address ReadStringTarget gives for it.
//
// The ROM is scanned once per way of reading (size, byte order, shift, position-relative, split)
// against a bit set of the string starts; the formats that differ only by their reference share
// that scan.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "records/project_model.h"

namespace mv {

// One string of the text searched for: where it starts and how many bytes it has (its end code
// included).
struct FinderString {
  int32_t Start = 0;
  int32_t Length = 0;
  bool operator==(const FinderString&) const = default;
};

// Cuts the bytes first..last (inclusive, clamped to the image) into strings, each ending after an
// end code of the table, found as the terminated-strings plug-in finds them: the longest end code
// wins, the earlier of equal length, and with `align` 2 only at even distances from the string's
// start. The last string may run past `last` up to its end code (or the image's end). An empty
// string (nothing but an end code) counts, but not the ones that follow it directly: a run of end
// codes is filler, not a row of empty strings. A table without end codes gives one string. Empty
// when first lies outside the image or last is below first.
std::vector<FinderString> SplitIntoStrings(std::span<const uint8_t> image, const TTable& table, int32_t first,
                                           int32_t last, int32_t align = 1);

// The string a pointer of the project leads to in this image (the input ROM): its target read
// again from the ROM, as reloading reads it (StringOffset may have been moved by insertion), and
// the length of its original bytes (at least 1). nullopt when the target cannot be read or lies
// outside the image.
std::optional<FinderString> PointerString(const TPointerTable& table, const TPointer& pointer,
                                          std::span<const uint8_t> image);

// A pointer format as a pointer table holds it. A split format (PunType) keeps its byte planes
// Interval bytes apart and its pointers at consecutive positions, and ignores Signed; a contiguous
// one keeps its pointers PointerSize + Interval bytes apart.
struct PointerFormat {
  int32_t PointerSize = 2;  // 1..4
  bool Motorola = false;
  int32_t ShiftLeft = 0;  // 0..31
  int32_t Reference = 0;
  bool Signed = false;
  bool PunType = false;
  int32_t Interval = 0;  // 0..kMaxInterval
  bool operator==(const PointerFormat&) const = default;
};

// Distance between two pointers of a table in the format.
int32_t PointerStride(const PointerFormat& format);
// The format's fields written into a pointer table (pointer-to-pointer and automatic start off).
void ApplyPointerFormat(const PointerFormat& format, TPointerTable& table);
// True when the table reads pointers exactly as the format does.
bool HasPointerFormat(const TPointerTable& table, const PointerFormat& format);
// False for sizes other than 1..4, a shift outside 0..31 or an interval outside 0..kMaxInterval.
bool ValidPointerFormat(const PointerFormat& format);

// Where a format of the finder comes from, so that the workspace can name it.
enum class FormatOrigin : uint8_t {
  Given,      // the user's own
  NesBank,    // 2 bytes little-endian, a 16 KiB PRG bank seen by the CPU at $8000
  Gba,        // 4 bytes little-endian, cartridge addresses from 0x08000000
  BigEndian,  // 2, 3 or 4 bytes big-endian, plain offsets into the image
  Plain,      // 2, 3 or 4 bytes little-endian, plain offsets into the image
};

struct FinderFormat {
  PointerFormat Format;
  FormatOrigin Origin = FormatOrigin::Given;
  int32_t Bank = -1;  // NesBank: the bank mapped at $8000 (the one after it is seen at $C000)
};

// Size of the header in front of the PRG banks of a NES image: 16 bytes when the image begins with
// the iNES mark "NES" 1A, 16 + 512 when its flags announce a trainer, else 0 (a bare PRG dump).
int32_t NesHeaderSize(std::span<const uint8_t> image);

// The formats tried when the format is not known, for these strings of this image:
// - NES: 2 bytes little-endian read as CPU addresses. A 16 KiB PRG bank k (counted from the end of
//   the header H) seen at $8000 puts the byte at file offset H + k*0x4000 + (v - 0x8000) at address
//   v, so Reference = H + k*0x4000 - 0x8000; values $C000-$FFFF then reach bank k+1 (the fixed last
//   bank of the common mappers, or the second half of a 32 KiB image). One format per bank k that
//   holds a string or precedes one that does, at most kMaxNesBanks of them (the banks with the
//   most strings first). Only for an image with the iNES header or of at most kMaxBankedImage
//   bytes: larger images belong to consoles whose pointers are not 16-bit bank addresses, and
//   there 2-byte values only add chance matches.
// - GBA: 4 bytes little-endian, Reference = -0x08000000 (cartridge space starts at 0x08000000).
// - 2, 3 and 4 bytes big-endian, and 2, 3 and 4 bytes little-endian, as plain offsets (Reference 0).
// Every format gets the given interval.
constexpr int kMaxNesBanks = 32;
constexpr size_t kMaxBankedImage = 4 * 1024 * 1024;
std::vector<FinderFormat> CommonFormats(std::span<const uint8_t> image, std::span<const FinderString> strings,
                                        int32_t interval = 0);

struct PointerHit {
  int32_t Position = 0;     // where the pointer's (first) byte lies
  int32_t Target = 0;       // the address it gives: a string start
  int32_t StringIndex = 0;  // which string of the list
  bool operator==(const PointerHit&) const = default;
};

// Pointers at Position, Position + Stride, ... (Count entries) that form a table: it begins and
// ends with a pointer to a string start, and between such pointers at most
// FinderOptions::MaxInnerGap entries in a row point into the text but not at a start.
struct PointerRun {
  int32_t First = 0;    // position of the first pointer
  int32_t Last = 0;     // position of the last pointer
  int32_t Count = 0;    // entries from First to Last
  int32_t Matched = 0;  // entries that point at a string start
  int32_t Strings = 0;  // different strings they point at
  bool operator==(const PointerRun&) const = default;
};

struct FormatResult {
  FinderFormat Format;
  int32_t Stride = 0;
  std::vector<PointerHit> Hits;  // in position order; the first MaxHits of them
  int64_t HitCount = 0;          // all hits, also those past MaxHits
  bool HitsCut = false;          // more than MaxHits: no runs are looked for
  int32_t StringsExplained = 0;  // strings that at least one hit points at
  int32_t StringsInRuns = 0;     // strings that a pointer of a run points at
  // Pointers to starts a run of this format needed; 0 when its values point at a start wherever
  // they are (more strings than values), so that no run means anything.
  int32_t MinRun = 0;
  std::vector<PointerRun> Runs;  // in position order
};

// Expected chance runs per format that the run length chosen from the image allows.
constexpr double kChanceRuns = 0.01;
constexpr int32_t kMaxRunLength = 64;

struct FinderOptions {
  // Pointers to string starts a run needs at least; a run also needs two different strings.
  // 0: chosen per format from the odds of chance. A value of `size` bytes is one of 2^(8*size),
  // at most as many of which lead to a start as there are strings, so a position hits by chance
  // with p <= strings / 2^(8*size), and an image of n bytes holds about n*p^k chance runs of k:
  // the length is the least k >= 2 with n*p^k below kChanceRuns (up to kMaxRunLength). Four-byte
  // pointers need 2, two-byte ones over a large text many more. Above 0: that many (lowered to the
  // number of strings when there are fewer, never below 2).
  int32_t MinRun = 0;
  // Entries in a row inside a run that point into the text but at no start: a table keeps a
  // pointer to a string the cut did not find (one sharing another's tail, or starting after a
  // control code that is no end code). An entry pointing outside the text always ends the run.
  int32_t MaxInnerGap = 1;
  // Hits kept per format; a format with more does not tell strings from chance.
  size_t MaxHits = size_t{1} << 18;
};

struct FinderResult {
  std::vector<FinderString> Strings;
  // Best first: the most strings pointed at from runs, then the most strings explained, then the
  // fewest hits (fewer chance matches), then the order the formats were given in.
  std::vector<FormatResult> Formats;
  // The first format when it explains any string.
  const FormatResult* Best() const;
};

// Finds the pointers. `strings` need not be sorted; duplicates are merged. Invalid formats are
// left out of the result.
FinderResult FindPointers(std::span<const uint8_t> image, std::vector<FinderString> strings,
                          const std::vector<FinderFormat>& formats, const FinderOptions& options = {});

}  // namespace mv
