#include "tools/pointer_finder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>
#include <string_view>
#include <tuple>

#include "rom/pointers.h"

namespace mv {

namespace {

// ----- Cutting text into strings -----

// The table's end codes, longest first and in table order within one length: the first that
// matches is the one the terminated-strings plug-in takes.
std::vector<std::string_view> EndCodesByLength(const TTable& table) {
  std::vector<std::string_view> codes;
  for (const TTableItem& end : table.Ends)
    if (!end.Code.empty()) codes.push_back(end.Code);
  std::stable_sort(codes.begin(), codes.end(),
                   [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
  return codes;
}

// Length of the end code at `at`, 0 when none lies there wholly inside the image.
size_t EndCodeAt(std::span<const uint8_t> image, size_t at, const std::vector<std::string_view>& codes) {
  const size_t room = image.size() - at;
  for (std::string_view code : codes)
    if (code.size() <= room && std::memcmp(image.data() + at, code.data(), code.size()) == 0)
      return code.size();
  return 0;
}

// ----- The set of string starts -----

// Membership and index of a string start in constant time: a bit per address between the first
// and the last start, and the number of starts before each 64-bit word.
class StartSet {
 public:
  explicit StartSet(const std::vector<FinderString>& strings) {
    if (strings.empty()) return;
    low_ = static_cast<uint32_t>(strings.front().Start);
    span_ = static_cast<uint32_t>(strings.back().Start) - low_ + 1;
    bits_.assign((span_ + 63) / 64, 0);
    for (const FinderString& s : strings) {
      const uint32_t at = static_cast<uint32_t>(s.Start) - low_;
      bits_[at >> 6] |= uint64_t{1} << (at & 63);
    }
    before_.resize(bits_.size());
    uint32_t count = 0;
    for (size_t i = 0; i < bits_.size(); ++i) {
      before_[i] = count;
      count += static_cast<uint32_t>(std::popcount(bits_[i]));
    }
  }

  bool Has(uint32_t address) const {
    const uint32_t at = address - low_;
    return at < span_ && ((bits_[at >> 6] >> (at & 63)) & 1) != 0;
  }
  // Index of the string starting at the address (which must be a start): the strings are sorted
  // by their starts.
  int32_t IndexOf(uint32_t address) const {
    const uint32_t at = address - low_;
    const uint64_t below = bits_[at >> 6] & ((uint64_t{1} << (at & 63)) - 1);
    return static_cast<int32_t>(before_[at >> 6] + static_cast<uint32_t>(std::popcount(below)));
  }

 private:
  std::vector<uint64_t> bits_;
  std::vector<uint32_t> before_;
  uint32_t low_ = 0;
  uint32_t span_ = 0;
};

// ----- Scanning -----

// What one pass over the image computes: every format that differs from another only by its
// reference shares the pass.
struct Reading {
  int32_t size = 2;
  bool motorola = false;
  int32_t shift = 0;
  bool relative = false;  // Signed on a contiguous table
  int32_t plane = 1;      // distance between the bytes of one pointer
  auto Key() const { return std::tuple(size, motorola, shift, relative, plane); }
};

Reading ReadingOf(const PointerFormat& f) {
  Reading r;
  r.size = f.PointerSize;
  r.motorola = f.Motorola;
  r.shift = f.ShiftLeft;
  r.relative = f.Signed && !f.PunType;
  r.plane = f.PunType ? f.Interval : 1;
  return r;
}

// What is gathered for one format while scanning.
struct FormatState {
  TPointerTable table;  // the format as the project's readers take it
  std::vector<PointerHit> hits;
  int64_t hitCount = 0;
  bool cut = false;
  std::vector<bool> explained;
};

class Scanner {
 public:
  Scanner(std::span<const uint8_t> image, const StartSet& starts, std::vector<FormatState>& states,
          size_t maxHits)
      : image_(image), starts_(starts), states_(states), maxHits_(maxHits) {}

  void Run(const Reading& reading, const std::vector<size_t>& formats) {
    refs_.clear();
    for (size_t f : formats) refs_.push_back(static_cast<uint32_t>(states_[f].table.Reference));
    formats_ = formats;
    switch (reading.size) {
      case 1:
        return reading.relative ? Scan<1, true>(reading) : ScanDense<1>(reading);
      case 2:
        return reading.relative ? Scan<2, true>(reading) : ScanDense<2>(reading);
      case 3:
        return reading.relative ? Scan<3, true>(reading) : Scan<3, false>(reading);
      case 4:
        return reading.relative ? Scan<4, true>(reading) : Scan<4, false>(reading);
      default:
        return;
    }
  }

 private:
  // Positions below this hold every byte of a pointer.
  int64_t EndOfPositions(int size, const Reading& r) const {
    return static_cast<int64_t>(image_.size()) - static_cast<int64_t>(size - 1) * r.plane;
  }

  // The value of the pointer bytes at `at` as ReadPointer puts them together: the first byte the
  // least significant, or with the Motorola order (SwapPointerBytes of that) the most significant;
  // then shifted.
  template <int Size, bool Motorola>
  static uint32_t Assemble(const uint8_t* at, size_t plane, int shift) {
    uint32_t v = 0;
    if constexpr (Motorola) {
      for (int j = 0; j < Size; ++j) v = (v << 8) | at[j * plane];
    } else {
      for (int j = 0; j < Size; ++j) v |= static_cast<uint32_t>(at[j * plane]) << (8 * j);
    }
    return v << shift;
  }

  template <int Size, bool Relative>
  void Scan(const Reading& r) {
    if (r.motorola)
      ScanWith<Size, Relative, true>(r);
    else
      ScanWith<Size, Relative, false>(r);
  }

  template <int Size, bool Relative, bool Motorola>
  void ScanWith(const Reading& r) {
    const int64_t end = EndOfPositions(Size, r);
    const uint8_t* data = image_.data();
    const size_t plane = static_cast<size_t>(r.plane);
    const int shift = r.shift;
    const uint32_t* refs = refs_.data();
    const size_t refCount = refs_.size();
    for (int64_t p = 0; p < end; ++p) {
      uint32_t v = Assemble<Size, Motorola>(data + p, plane, shift);
      if constexpr (Relative) {
        // Sign extension after the shift, then the pointer's own position, as ReadPointer does.
        if constexpr (Size == 1)
          v = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(v & 0xFF)));
        if constexpr (Size == 2)
          v = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(v & 0xFFFF)));
        v += static_cast<uint32_t>(p);
      }
      for (size_t i = 0; i < refCount; ++i) {
        const uint32_t target = v + refs[i];
        if (starts_.Has(target)) [[unlikely]]
          Record(formats_[i], static_cast<int32_t>(p), target);
      }
    }
  }

  // One- and two-byte values that do not depend on the position: which formats each of the 256 or
  // 65536 byte patterns points at a start is worked out once, so that the pass costs one look-up
  // per position however many references share it (the NES banks).
  template <int Size>
  void ScanDense(const Reading& r) {
    const int64_t end = EndOfPositions(Size, r);
    constexpr uint32_t kPatterns = 1u << (8 * Size);
    struct Entry {
      uint32_t format;  // index into refs_
      uint32_t target;
    };
    std::vector<uint32_t> first(kPatterns + 1, 0);
    std::vector<Entry> entries;
    for (uint32_t x = 0; x < kPatterns; ++x) {
      const uint8_t bytes[2] = {static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8)};
      const uint32_t v =
          r.motorola ? Assemble<Size, true>(bytes, 1, r.shift) : Assemble<Size, false>(bytes, 1, r.shift);
      for (size_t i = 0; i < refs_.size(); ++i)
        if (starts_.Has(v + refs_[i])) entries.push_back({static_cast<uint32_t>(i), v + refs_[i]});
      first[x + 1] = static_cast<uint32_t>(entries.size());
    }
    if (entries.empty()) return;
    const uint8_t* data = image_.data();
    const size_t plane = static_cast<size_t>(r.plane);
    for (int64_t p = 0; p < end; ++p) {
      const uint8_t* at = data + p;
      uint32_t x = at[0];
      if constexpr (Size == 2) x |= static_cast<uint32_t>(at[plane]) << 8;
      for (uint32_t k = first[x]; k < first[x + 1]; ++k)
        Record(formats_[entries[k].format], static_cast<int32_t>(p), entries[k].target);
    }
  }

  void Record(size_t format, int32_t position, uint32_t target) {
    FormatState& s = states_[format];
    const int32_t index = starts_.IndexOf(target);
    if (s.hits.size() < maxHits_) {
      // Told by the project's own reader, so that what is reported is what a pointer table of this
      // format reads.
      const std::optional<PointerTarget> read = ReadStringTarget(s.table, image_, position, 0);
      if (!read || static_cast<uint32_t>(read->Address) != target) return;
      s.hits.push_back({position, read->Address, index});
    } else {
      s.cut = true;
    }
    ++s.hitCount;
    s.explained[static_cast<size_t>(index)] = true;
  }

  std::span<const uint8_t> image_;
  const StartSet& starts_;
  std::vector<FormatState>& states_;
  size_t maxHits_;
  std::vector<uint32_t> refs_;
  std::vector<size_t> formats_;
};

// ----- Runs -----

class RunFinder {
 public:
  RunFinder(std::span<const uint8_t> image, const std::vector<FinderString>& strings,
            const FinderOptions& options)
      : image_(image),
        strings_(strings.size()),
        fixedRun_(options.MinRun),
        maxGap_(std::max(options.MaxInnerGap, 0)) {
    if (!strings.empty()) {
      textBegin_ = strings.front().Start;
      for (const FinderString& s : strings)
        textEnd_ = std::max(textEnd_, static_cast<int64_t>(s.Start) + s.Length);
    }
  }

  // Pointers to starts a run of a format of this size needs; 0: none can mean anything.
  int32_t MinRun(int32_t size) const {
    if (fixedRun_ > 0) return std::max(2, std::min(fixedRun_, static_cast<int32_t>(strings_)));
    const double p = std::min(1.0, static_cast<double>(strings_) / std::ldexp(1.0, 8 * size));
    int32_t k = 2;
    double expected = static_cast<double>(image_.size()) * p * p;
    while (expected >= kChanceRuns && k < kMaxRunLength) {
      ++k;
      expected *= p;
    }
    return expected < kChanceRuns ? k : 0;
  }

  // Runs among the hits (in position order) of one format, of at least minRun pointers to starts;
  // marks the strings they point at.
  std::vector<PointerRun> Find(const FormatState& state, int32_t stride, int32_t minRun,
                               std::vector<bool>& inRuns) const {
    std::vector<PointerRun> runs;
    if (minRun < 2) return runs;
    const std::vector<PointerHit>& hits = state.hits;
    std::vector<bool> visited(hits.size(), false);
    std::vector<size_t> members;
    for (size_t i = 0; i < hits.size(); ++i) {
      if (visited[i]) continue;
      members.assign(1, i);
      visited[i] = true;
      int64_t cursor = hits[i].Position;
      int64_t lastMatch = cursor;
      size_t next = i + 1;  // hits before this lie at or before the cursor
      int32_t gap = 0;
      for (;;) {
        const int64_t want = cursor + stride;
        while (next < hits.size() && hits[next].Position < want) ++next;
        if (next < hits.size() && hits[next].Position == want) {
          members.push_back(next);
          visited[next] = true;
          cursor = lastMatch = want;
          gap = 0;
          continue;
        }
        if (gap < maxGap_ && PointsIntoText(state.table, want)) {
          ++gap;
          cursor = want;
          continue;
        }
        break;
      }
      if (static_cast<int32_t>(members.size()) < minRun) continue;
      std::vector<int32_t> pointed;
      for (size_t m : members) pointed.push_back(hits[m].StringIndex);
      std::sort(pointed.begin(), pointed.end());
      const auto distinct =
          static_cast<int32_t>(std::unique(pointed.begin(), pointed.end()) - pointed.begin());
      if (distinct < 2) continue;
      for (size_t m : members) inRuns[static_cast<size_t>(hits[m].StringIndex)] = true;
      const int32_t first = hits[i].Position;
      const auto last = static_cast<int32_t>(lastMatch);
      runs.push_back(
          {first, last, (last - first) / stride + 1, static_cast<int32_t>(members.size()), distinct});
    }
    return runs;
  }

 private:
  bool PointsIntoText(const TPointerTable& table, int64_t position) const {
    if (position > INT32_MAX) return false;
    const std::optional<PointerTarget> read =
        ReadStringTarget(table, image_, static_cast<int32_t>(position), 0);
    return read && read->Address >= textBegin_ && read->Address < textEnd_;
  }

  std::span<const uint8_t> image_;
  size_t strings_;
  int32_t fixedRun_;
  int32_t maxGap_;
  int32_t textBegin_ = 0;
  int64_t textEnd_ = 0;
};

bool Ranks(const FormatResult& a, const FormatResult& b) {
  if (a.StringsInRuns != b.StringsInRuns) return a.StringsInRuns > b.StringsInRuns;
  if (a.StringsExplained != b.StringsExplained) return a.StringsExplained > b.StringsExplained;
  return a.HitCount < b.HitCount;
}

}  // namespace

std::vector<FinderString> SplitIntoStrings(std::span<const uint8_t> image, const TTable& table, int32_t first,
                                           int32_t last, int32_t align) {
  std::vector<FinderString> strings;
  const auto size = static_cast<int64_t>(image.size());
  if (first < 0 || first >= size || last < first) return strings;
  const int64_t stop = std::min<int64_t>(last, size - 1);
  const std::vector<std::string_view> codes = EndCodesByLength(table);
  if (codes.empty()) {
    strings.push_back({first, static_cast<int32_t>(stop - first + 1)});
    return strings;
  }
  const int64_t step = std::max(align, 1);
  size_t p = static_cast<size_t>(first);
  bool previousEmpty = false;
  while (static_cast<int64_t>(p) <= stop) {
    const size_t start = p;
    size_t endLength = 0;
    while (p < image.size()) {
      if (static_cast<int64_t>(p - start) % step == 0) {
        endLength = EndCodeAt(image, p, codes);
        if (endLength > 0) {
          p += endLength;
          break;
        }
      }
      ++p;
    }
    const bool empty = endLength > 0 && p - start == endLength;
    if (!(empty && previousEmpty))
      strings.push_back({static_cast<int32_t>(start), static_cast<int32_t>(p - start)});
    previousEmpty = empty;
  }
  return strings;
}

std::optional<FinderString> PointerString(const TPointerTable& table, const TPointer& pointer,
                                          std::span<const uint8_t> image) {
  int32_t start = pointer.Position;
  if (table.PointerSize > 0) {
    const std::optional<PointerTarget> read =
        ReadStringTarget(table, image, pointer.Position, pointer.Reference);
    if (!read) return std::nullopt;
    start = read->Address;
  }
  if (start < 0 || static_cast<size_t>(start) >= image.size()) return std::nullopt;
  int64_t length = 0;
  if (pointer.Strings)
    for (const TString& s : *pointer.Strings) length += static_cast<int64_t>(s.Original.size());
  length = std::clamp<int64_t>(length, 1, static_cast<int64_t>(image.size()) - start);
  return FinderString{start, static_cast<int32_t>(length)};
}

int32_t PointerStride(const PointerFormat& format) {
  return format.PunType ? 1 : format.PointerSize + format.Interval;
}

void ApplyPointerFormat(const PointerFormat& format, TPointerTable& table) {
  table.PointerSize = format.PointerSize;
  table.Motorola = format.Motorola;
  table.ShiftLeft = format.ShiftLeft;
  table.Reference = format.Reference;
  table.Signed = format.Signed;
  table.PunType = format.PunType;
  table.Interval = format.Interval;
  table.PtrToPtr = false;
  table.AutoStart = false;
}

bool HasPointerFormat(const TPointerTable& table, const PointerFormat& format) {
  return table.PointerSize == format.PointerSize && table.Motorola == format.Motorola &&
         table.ShiftLeft == format.ShiftLeft && table.Reference == format.Reference &&
         table.Signed == format.Signed && table.PunType == format.PunType &&
         table.Interval == format.Interval && !table.PtrToPtr && !table.AutoStart;
}

bool ValidPointerFormat(const PointerFormat& format) {
  return format.PointerSize >= 1 && format.PointerSize <= 4 && format.ShiftLeft >= 0 &&
         format.ShiftLeft <= 31 && format.Interval >= 0 && format.Interval <= kMaxInterval;
}

int32_t NesHeaderSize(std::span<const uint8_t> image) {
  if (image.size() < 16 || std::memcmp(image.data(), "NES\x1A", 4) != 0) return 0;
  return (image[6] & 0x04) != 0 ? 16 + 512 : 16;
}

std::vector<FinderFormat> CommonFormats(std::span<const uint8_t> image, std::span<const FinderString> strings,
                                        int32_t interval) {
  std::vector<FinderFormat> formats;
  auto add = [&](int32_t size, bool motorola, int32_t reference, FormatOrigin origin, int32_t bank = -1) {
    PointerFormat f;
    f.PointerSize = size;
    f.Motorola = motorola;
    f.Reference = reference;
    f.Interval = interval;
    // A headerless image puts bank 2 at reference 0: the plain offsets are that format again.
    for (const FinderFormat& known : formats)
      if (known.Format == f) return;
    formats.push_back({f, origin, bank});
  };

  // The banks seen at $8000 that reach a string: its own bank, and the bank before it (the string's
  // bank then sits at $C000). Weighted by the strings they reach.
  const int64_t header = NesHeaderSize(image);
  std::map<int64_t, int64_t> weight;
  const bool banked = header > 0 || image.size() <= kMaxBankedImage;
  for (const FinderString& s : strings) {
    if (!banked || s.Start < header) continue;
    const int64_t bank = (s.Start - header) / 0x4000;
    ++weight[bank];
    if (bank > 0) ++weight[bank - 1];
  }
  std::vector<std::pair<int64_t, int64_t>> banks(weight.begin(), weight.end());
  std::stable_sort(banks.begin(), banks.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  if (banks.size() > static_cast<size_t>(kMaxNesBanks)) banks.resize(kMaxNesBanks);
  std::sort(banks.begin(), banks.end());
  for (const auto& [bank, count] : banks)
    add(2, false, static_cast<int32_t>(header + bank * 0x4000 - 0x8000), FormatOrigin::NesBank,
        static_cast<int32_t>(bank));

  add(4, false, -0x08000000, FormatOrigin::Gba);
  for (int32_t size : {2, 3, 4}) add(size, true, 0, FormatOrigin::BigEndian);
  for (int32_t size : {2, 3, 4}) add(size, false, 0, FormatOrigin::Plain);
  return formats;
}

const FormatResult* FinderResult::Best() const {
  return !Formats.empty() && Formats.front().StringsExplained > 0 ? &Formats.front() : nullptr;
}

FinderResult FindPointers(std::span<const uint8_t> image, std::vector<FinderString> strings,
                          const std::vector<FinderFormat>& formats, const FinderOptions& options) {
  FinderResult result;
  std::erase_if(strings, [&](const FinderString& s) {
    return s.Start < 0 || static_cast<size_t>(s.Start) >= image.size();
  });
  std::sort(strings.begin(), strings.end(),
            [](const FinderString& a, const FinderString& b) { return a.Start < b.Start; });
  // Of two strings at one start the longer one stays.
  std::vector<FinderString> unique;
  for (const FinderString& s : strings) {
    if (!unique.empty() && unique.back().Start == s.Start)
      unique.back().Length = std::max(unique.back().Length, s.Length);
    else
      unique.push_back(s);
  }
  result.Strings = std::move(unique);

  std::vector<FinderFormat> kept;
  for (const FinderFormat& f : formats)
    if (ValidPointerFormat(f.Format)) kept.push_back(f);
  std::vector<FormatState> states(kept.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    ApplyPointerFormat(kept[i].Format, states[i].table);
    states[i].explained.assign(result.Strings.size(), false);
  }

  if (!result.Strings.empty()) {
    const StartSet starts(result.Strings);
    Scanner scanner(image, starts, states, options.MaxHits);
    // Formats that read alike share one pass, in the order they were given.
    std::map<decltype(Reading{}.Key()), std::vector<size_t>> passes;
    std::vector<Reading> readings;
    for (size_t i = 0; i < kept.size(); ++i) {
      const Reading r = ReadingOf(kept[i].Format);
      auto [it, added] = passes.try_emplace(r.Key());
      if (added) readings.push_back(r);
      it->second.push_back(i);
    }
    for (const Reading& r : readings) scanner.Run(r, passes[r.Key()]);
  }

  const RunFinder runFinder(image, result.Strings, options);
  for (size_t i = 0; i < kept.size(); ++i) {
    FormatState& s = states[i];
    FormatResult r;
    r.Format = kept[i];
    r.Stride = PointerStride(kept[i].Format);
    r.HitCount = s.hitCount;
    r.HitsCut = s.cut;
    r.StringsExplained = static_cast<int32_t>(std::count(s.explained.begin(), s.explained.end(), true));
    r.MinRun = runFinder.MinRun(kept[i].Format.PointerSize);
    if (!s.cut) {
      std::vector<bool> inRuns(result.Strings.size(), false);
      r.Runs = runFinder.Find(s, r.Stride, r.MinRun, inRuns);
      r.StringsInRuns = static_cast<int32_t>(std::count(inRuns.begin(), inRuns.end(), true));
    }
    r.Hits = std::move(s.hits);
    result.Formats.push_back(std::move(r));
  }
  std::stable_sort(result.Formats.begin(), result.Formats.end(), Ranks);
  return result;
}

}  // namespace mv
