#include "tools/patches.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace mv {
namespace {

// ----- IPS -----

// A record starting here would read as the "EOF" marker.
constexpr size_t kIpsEofOffset = 0x454F46;
constexpr size_t kIpsMaxRecord = 0xFFFF;
// Unchanged bytes between two changes are carried in one record when that is shorter than a new
// record's header.
constexpr size_t kIpsBridge = 5;

class IpsBuilder {
 public:
  explicit IpsBuilder(std::span<const uint8_t> target) : target_(target) {
    out_.insert(out_.end(), {'P', 'A', 'T', 'C', 'H'});
  }

  // The target's bytes [at, at + length) as they are.
  void Plain(size_t at, size_t length) {
    while (length > 0) {
      // The byte before is written again with its own value, so that the record does not start at
      // the marker.
      if (at == kIpsEofOffset) {
        --at;
        ++length;
      }
      const size_t n = std::min(length, kIpsMaxRecord);
      Header(at, n);
      out_.insert(out_.end(), target_.begin() + static_cast<std::ptrdiff_t>(at),
                  target_.begin() + static_cast<std::ptrdiff_t>(at + n));
      at += n;
      length -= n;
    }
  }

  // [at, at + length) holds one byte value throughout.
  void Run(size_t at, size_t length) {
    while (length > 0) {
      if (at == kIpsEofOffset) {
        Plain(at, 1);
        ++at;
        --length;
        continue;
      }
      const size_t n = std::min(length, kIpsMaxRecord);
      Header(at, 0);
      out_.push_back(static_cast<uint8_t>(n >> 8));
      out_.push_back(static_cast<uint8_t>(n));
      out_.push_back(target_[at]);
      at += n;
      length -= n;
    }
  }

  std::vector<uint8_t> Finish(std::optional<size_t> truncateTo) {
    out_.insert(out_.end(), {'E', 'O', 'F'});
    if (truncateTo) {
      out_.push_back(static_cast<uint8_t>(*truncateTo >> 16));
      out_.push_back(static_cast<uint8_t>(*truncateTo >> 8));
      out_.push_back(static_cast<uint8_t>(*truncateTo));
    }
    return std::move(out_);
  }

 private:
  void Header(size_t at, size_t size) {
    out_.insert(out_.end(),
                {static_cast<uint8_t>(at >> 16), static_cast<uint8_t>(at >> 8), static_cast<uint8_t>(at),
                 static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size)});
  }

  std::span<const uint8_t> target_;
  std::vector<uint8_t> out_;
};

// Writes the changed span [start, end) of the target, long runs of one byte as RLE records. A run
// pays for its record when it saves more than the headers it adds: 8 bytes for the RLE record, 5
// more when it splits a plain record in two.
void EncodeIpsSpan(IpsBuilder& ips, std::span<const uint8_t> target, size_t start, size_t end) {
  size_t literal = start;
  size_t p = start;
  while (p < end) {
    size_t q = p + 1;
    while (q < end && target[q] == target[p]) ++q;
    const bool before = p > literal, after = q < end;
    const size_t needed = before && after ? 14 : before || after ? 9 : 4;
    if (q - p >= needed) {
      ips.Plain(literal, p - literal);
      ips.Run(p, q - p);
      literal = q;
    }
    p = q;
  }
  ips.Plain(literal, end - literal);
}

// ----- BPS -----

enum BpsAction : uint64_t { bpsSourceRead = 0, bpsTargetRead = 1, bpsSourceCopy = 2, bpsTargetCopy = 3 };
// Shorter matches with the source travel inside the literal around them.
constexpr size_t kBpsMinSourceRead = 4;
// Shorter runs of one byte travel as literal bytes.
constexpr size_t kBpsMinRun = 8;

void BpsNumber(std::vector<uint8_t>& out, uint64_t value) {
  for (;;) {
    const uint8_t low = value & 0x7F;
    value >>= 7;
    if (value == 0) {
      out.push_back(0x80 | low);
      return;
    }
    out.push_back(low);
    --value;
  }
}

void BpsCommand(std::vector<uint8_t>& out, BpsAction action, uint64_t length) {
  BpsNumber(out, ((length - 1) << 2) | action);
}

void PutLittle32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// ----- Files -----

// Same file on the same device; false when either cannot be looked at.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace

std::string PatchPath(std::string_view outputRom, PatchFormat format) {
  const size_t slash = outputRom.rfind('/');
  const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  size_t dot = outputRom.rfind('.');
  if (dot == std::string_view::npos || dot <= nameStart) dot = outputRom.size();
  return std::string(outputRom.substr(0, dot)) + (format == PatchFormat::Ips ? ".ips" : ".bps");
}

const char* PatchFormatName(PatchFormat format) {
  return format == PatchFormat::Ips ? "IPS" : "BPS";
}

std::optional<std::vector<uint8_t>> MakeIpsPatch(std::span<const uint8_t> source,
                                                 std::span<const uint8_t> target, PatchOutcome* refused) {
  const size_t size = target.size();
  const size_t common = std::min(source.size(), size);
  // Every byte past the input's end is written, zeros too, so that the applier grows the file to
  // the output's size.
  auto changed = [&](size_t i) { return i >= common || source[i] != target[i]; };
  auto refuse = [&](PatchProblem problem, size_t offset) {
    if (refused) {
      refused->problem = problem;
      refused->offset = static_cast<int64_t>(offset);
    }
    return std::nullopt;
  };
  for (size_t i = kIpsLimit; i < size; ++i)
    if (changed(i)) return refuse(PatchProblem::IpsPastLimit, i);
  std::optional<size_t> truncateTo;
  if (size < source.size()) {
    if (size >= kIpsLimit) return refuse(PatchProblem::IpsSizePastLimit, size);
    truncateTo = size;
  }

  IpsBuilder ips(target);
  size_t i = 0;
  while (i < size) {
    if (!changed(i)) {
      // The unchanged stretch, at the speed of a memory compare.
      const auto diff = std::mismatch(source.begin() + static_cast<std::ptrdiff_t>(i),
                                      source.begin() + static_cast<std::ptrdiff_t>(common),
                                      target.begin() + static_cast<std::ptrdiff_t>(i));
      i = static_cast<size_t>(diff.first - source.begin());
      continue;
    }
    const size_t start = i;
    size_t end = i + 1;
    for (;;) {
      while (end < size && changed(end)) ++end;
      size_t gap = 0;
      while (gap < kIpsBridge && end + gap < size && !changed(end + gap)) ++gap;
      if (gap == kIpsBridge || end + gap == size) break;
      end += gap;
    }
    EncodeIpsSpan(ips, target, start, end);
    i = end;
  }
  return ips.Finish(truncateTo);
}

std::vector<uint8_t> MakeBpsPatch(std::span<const uint8_t> source, std::span<const uint8_t> target) {
  std::vector<uint8_t> out = {'B', 'P', 'S', '1'};
  BpsNumber(out, source.size());
  BpsNumber(out, target.size());
  BpsNumber(out, 0);  // no metadata

  const size_t size = target.size();
  const size_t common = std::min(source.size(), size);
  size_t literal = 0;         // start of the bytes not yet written as a TargetRead
  size_t targetRelative = 0;  // where the decoder's TargetCopy offset stands
  auto flushLiteral = [&](size_t upTo) {
    if (upTo == literal) return;
    BpsCommand(out, bpsTargetRead, upTo - literal);
    out.insert(out.end(), target.begin() + static_cast<std::ptrdiff_t>(literal),
               target.begin() + static_cast<std::ptrdiff_t>(upTo));
    literal = upTo;
  };

  size_t o = 0;
  while (o < size) {
    size_t match = o;
    while (match < common && source[match] == target[match]) ++match;
    if (match - o >= kBpsMinSourceRead || (match > o && match == size)) {
      flushLiteral(o);
      BpsCommand(out, bpsSourceRead, match - o);
      o = literal = match;
      continue;
    }
    size_t run = o + 1;
    while (run < size && run - o < kBpsMinRun && target[run] == target[o]) ++run;
    if (run - o == kBpsMinRun) {
      while (run < size && target[run] == target[o]) ++run;
      // The run's first byte goes out as a literal; the rest copies, byte by byte, the byte before.
      flushLiteral(o + 1);
      BpsCommand(out, bpsTargetCopy, run - o - 1);
      const int64_t delta = static_cast<int64_t>(o) - static_cast<int64_t>(targetRelative);
      BpsNumber(out, (static_cast<uint64_t>(delta < 0 ? -delta : delta) << 1) | (delta < 0 ? 1 : 0));
      targetRelative = run - 1;
      o = literal = run;
      continue;
    }
    o = std::max(match, o + 1);
  }
  flushLiteral(size);

  PutLittle32(out, Crc32(source));
  PutLittle32(out, Crc32(target));
  PutLittle32(out, Crc32(out));
  return out;
}

uint32_t Crc32(std::span<const uint8_t> bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

PatchWriter::PatchWriter(std::string inputRom, std::string outputRom)
    : inputRom_(std::move(inputRom)), outputRom_(std::move(outputRom)) {}

bool PatchWriter::Read(PatchOutcome& outcome) {
  if (!read_) {
    read_ = true;
    // An image is a 32-bit signed count, as everywhere else.
    constexpr size_t kMaxRom = 0x7FFFFFFF;
    if (SameFile(inputRom_, outputRom_)) {
      readFailure_.problem = PatchProblem::SameRom;
    } else if (!ReadWholeFile(inputRom_, input_, kMaxRom, &readFailure_.detail)) {
      readFailure_.problem = PatchProblem::InputUnreadable;
      readFailure_.file = inputRom_;
    } else if (!ReadWholeFile(outputRom_, output_, kMaxRom, &readFailure_.detail)) {
      readFailure_.problem = PatchProblem::OutputUnreadable;
      readFailure_.file = outputRom_;
      input_ = ByteImage();
    }
  }
  if (readFailure_.problem == PatchProblem::None) return true;
  outcome.problem = readFailure_.problem;
  outcome.file = readFailure_.file;
  outcome.detail = readFailure_.detail;
  return false;
}

PatchOutcome PatchWriter::Write(PatchFormat format) {
  PatchOutcome outcome;
  outcome.format = format;
  outcome.path = PatchPath(outputRom_, format);
  if (outcome.path == inputRom_ || outcome.path == outputRom_ || SameFile(outcome.path, inputRom_) ||
      SameFile(outcome.path, outputRom_)) {
    outcome.problem = PatchProblem::PatchIsRom;
    return outcome;
  }
  if (!Read(outcome)) return outcome;
  std::vector<uint8_t> patch;
  if (format == PatchFormat::Ips) {
    std::optional<std::vector<uint8_t>> ips = MakeIpsPatch(input_, output_, &outcome);
    if (!ips) return outcome;
    patch = std::move(*ips);
  } else {
    patch = MakeBpsPatch(input_, output_);
  }
  if (!WriteFileSafely(outcome.path, patch.data(), patch.size(), &outcome.detail))
    outcome.problem = PatchProblem::WriteFailed;
  return outcome;
}

}  // namespace mv
