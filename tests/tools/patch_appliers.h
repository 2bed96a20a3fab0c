// Appliers of IPS and BPS patches written for the tests from the formats' descriptions, sharing
// nothing with the writer: a patch is right when these turn the input into the output.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mv::test {

using ByteVector = std::vector<uint8_t>;

// What the IPS applier saw on its way.
struct IpsStats {
  int records = 0;
  int rleRecords = 0;
  std::vector<uint32_t> starts;  // the offset of every record
  bool truncated = false;
};

// Applies an IPS patch (with the truncation extension: 3 bytes after "EOF" give the new size).
// nullopt with the reason in `why` when the patch is malformed.
inline std::optional<ByteVector> ApplyIps(ByteVector rom, const ByteVector& patch, std::string* why,
                                          IpsStats* stats = nullptr) {
  auto fail = [why](const std::string& reason) -> std::optional<ByteVector> {
    if (why) *why = reason;
    return std::nullopt;
  };
  // Eight bytes are the shortest patch, "PATCH" plus "EOF". The size is tested first so that the
  // five-byte comparison stays within the data.
  if (patch.size() < 8 || std::string(patch.begin(), patch.begin() + 5) != "PATCH") return fail("no header");
  size_t at = 5;
  IpsStats seen;
  for (;;) {
    // `at` never passes the end of the patch, so this unsigned subtraction can't wrap; the later
    // checks rely on the same.
    if (patch.size() - at < 3) return fail("no EOF");
    const uint32_t offset = patch[at] << 16 | patch[at + 1] << 8 | patch[at + 2];
    at += 3;
    // These are the letters "EOF" read as a big-endian offset, so a record can't start at this
    // offset: it would be taken for the end.
    if (offset == 0x454F46) {
      const size_t rest = patch.size() - at;
      if (rest == 3) {
        rom.resize(patch[at] << 16 | patch[at + 1] << 8 | patch[at + 2]);
        seen.truncated = true;
      } else if (rest != 0) {
        return fail("bytes after EOF");
      }
      break;
    }
    if (patch.size() - at < 2) return fail("cut record header");
    const size_t size = patch[at] << 8 | patch[at + 1];
    at += 2;
    ++seen.records;
    seen.starts.push_back(offset);
    // Size 0 marks a run: a two-byte length and one value follow, so 01 00 FF writes 256 bytes of
    // FF.
    if (size == 0) {
      if (patch.size() - at < 3) return fail("cut RLE record");
      const size_t length = patch[at] << 8 | patch[at + 1];
      if (length == 0) return fail("empty RLE record");
      // A record may lie beyond the end of the data; the gap before it is filled with zeros.
      if (rom.size() < offset + length) rom.resize(offset + length, 0);
      std::fill(rom.begin() + offset, rom.begin() + offset + length, patch[at + 2]);
      at += 3;
      ++seen.rleRecords;
    } else {
      if (patch.size() - at < size) return fail("cut record");
      if (rom.size() < offset + size) rom.resize(offset + size, 0);
      std::copy(patch.begin() + at, patch.begin() + at + size, rom.begin() + offset);
      at += size;
    }
  }
  // Filled only on success; after a failure the caller's stats keep their old values.
  if (stats) *stats = seen;
  return rom;
}

// The CRC-32 computed bit by bit, unlike the writer's table.
inline uint32_t BitwiseCrc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFF;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // The subtraction gives a mask of all ones when the low bit is set and zero otherwise, so the
    // polynomial is applied only for a set bit.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
  }
  return ~crc;
}

// Counts commands, not bytes.
struct BpsStats {
  int sourceReads = 0, targetReads = 0, sourceCopies = 0, targetCopies = 0;
};

// Applies a BPS patch, checking its sizes and its three checksums.
inline std::optional<ByteVector> ApplyBps(const ByteVector& source, const ByteVector& patch, std::string* why,
                                          BpsStats* stats = nullptr) {
  auto fail = [why](const std::string& reason) -> std::optional<ByteVector> {
    if (why) *why = reason;
    return std::nullopt;
  };
  // The minimum is the 4-byte mark, three numbers of at least one byte and three 4-byte checksums.
  if (patch.size() < 4 + 3 + 12 || std::string(patch.begin(), patch.begin() + 4) != "BPS1")
    return fail("no header");
  const size_t end = patch.size() - 12;
  size_t at = 4;
  bool bad = false;
  // Seven bits per byte, lowest first, with the high bit on the last byte. Adding `shift` after
  // each continued byte gives every value one form: 80 is 0, FF is 127 and 00 80 is 128.
  auto number = [&]() -> uint64_t {
    uint64_t value = 0, shift = 1;
    for (;;) {
      // Reading stops before the checksums and after nine bytes, which keeps a returned value
      // within 64 bits. `bad` stays set, so one test can follow several reads.
      if (at >= end || shift > (uint64_t{1} << 56)) {
        bad = true;
        return 0;
      }
      const uint8_t x = patch[at++];
      value += (x & 0x7F) * shift;
      if (x & 0x80) return value;
      shift <<= 7;
      value += shift;
    }
  };
  auto little32 = [&patch](size_t from) {
    return static_cast<uint32_t>(patch[from] | patch[from + 1] << 8 | patch[from + 2] << 16 |
                                 static_cast<uint32_t>(patch[from + 3]) << 24);
  };
  const uint64_t sourceSize = number(), targetSize = number(), metadata = number();
  if (bad || sourceSize != source.size()) return fail("source size");
  // Checked before use, since one value sizes the allocation and the other moves `at`.
  if (targetSize > (uint64_t{1} << 32) || metadata > end - at) return fail("sizes");
  at += metadata;
  ByteVector target(targetSize);
  size_t output = 0;
  // Both positions carry over between commands: each copy's offset counts from where the previous
  // copy of its kind stopped.
  int64_t sourceRelative = 0, targetRelative = 0;
  BpsStats seen;
  while (at < end) {
    const uint64_t data = number();
    if (bad) return fail("cut command");
    // The low two bits choose the command and the rest is the length less one: 13 is command 1
    // with length 4.
    const uint64_t length = (data >> 2) + 1;
    if (length > targetSize - output) return fail("write past the target");
    switch (data & 3) {
      case 0:
        if (output + length > source.size()) return fail("SourceRead past the source");
        std::copy(source.begin() + output, source.begin() + output + length, target.begin() + output);
        ++seen.sourceReads;
        break;
      case 1:
        if (length > end - at) return fail("cut TargetRead");
        std::copy(patch.begin() + at, patch.begin() + at + length, target.begin() + output);
        at += length;
        ++seen.targetReads;
        break;
      case 2:
      case 3: {
        const uint64_t d = number();
        if (bad) return fail("cut offset");
        // The lowest bit is the sign, so 5 means -2 and 4 means 2.
        const int64_t delta = (d & 1 ? -1 : 1) * static_cast<int64_t>(d >> 1);
        int64_t& relative = (data & 3) == 2 ? sourceRelative : targetRelative;
        relative += delta;
        // Goes byte by byte because a target copy may overlap its own output: starting one byte
        // back, it repeats that byte `length` times.
        for (uint64_t i = 0; i < length; ++i) {
          if (relative < 0) return fail("copy before the start");
          if ((data & 3) == 2) {
            if (static_cast<uint64_t>(relative) >= source.size()) return fail("SourceCopy past the source");
            target[output + i] = source[relative++];
          } else {
            if (static_cast<uint64_t>(relative) >= output + i) return fail("TargetCopy of unwritten bytes");
            target[output + i] = target[relative++];
          }
        }
        ++((data & 3) == 2 ? seen.sourceCopies : seen.targetCopies);
        break;
      }
    }
    output += length;
  }
  // Overruns were refused inside the loop, so this catches commands that end too early.
  if (output != targetSize) return fail("target not filled");
  if (little32(end) != BitwiseCrc32(source.data(), source.size())) return fail("source checksum");
  if (little32(end + 4) != BitwiseCrc32(target.data(), target.size())) return fail("target checksum");
  // The patch checksum covers everything except its own four bytes, including the two checksums
  // before it.
  if (little32(end + 8) != BitwiseCrc32(patch.data(), patch.size() - 4)) return fail("patch checksum");
  if (stats) *stats = seen;
  return target;
}

}  // namespace mv::test
