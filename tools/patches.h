// Patches from the input ROM to the output ROM, the form in which translations are handed out: IPS
// (records of changed bytes, runs of one byte as RLE records) and BPS (with the checksums of both
// ROMs and of the patch itself). They are written beside the output ROM, named after it:
// "game_ru.gba" gives "game_ru.ips" and "game_ru.bps".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/files.h"

namespace mv {

enum class PatchFormat { Ips, Bps };

// IPS offsets have 24 bits: no change can lie at or past 16 MiB.
inline constexpr uint32_t kIpsLimit = 0x1000000;

// Why a patch was not written.
enum class PatchProblem {
  None,
  SameRom,           // the input and output ROM are one file: the input was overwritten
  PatchIsRom,        // the patch's name is the input or the output ROM
  InputUnreadable,   // `file`, with the system's reason in `detail`
  OutputUnreadable,  // likewise
  IpsPastLimit,      // IPS only: a change at `offset`, at or past 16 MiB
  IpsSizePastLimit,  // IPS only: the output is shorter and its size (`offset`) needs more than 24 bits
  WriteFailed,       // the patch file could not be written; the system's reason in `detail`
};

struct PatchOutcome {
  PatchFormat format = PatchFormat::Ips;
  std::string path;  // the patch file
  PatchProblem problem = PatchProblem::None;
  int64_t offset = 0;
  std::string file;
  std::string detail;

  bool Written() const { return problem == PatchProblem::None; }
};

// Where the patch of an output ROM goes: its last extension replaced by ".ips" or ".bps" (added when
// it has none).
std::string PatchPath(std::string_view outputRom, PatchFormat format);
// "IPS" or "BPS".
const char* PatchFormatName(PatchFormat format);

// An IPS patch that turns `source` into `target`. An output shorter than the input is cut with the
// common truncation extension (the new size, 3 bytes, after "EOF"), which the usual appliers
// understand. Fails (nullopt, with the problem, offset set in `refused`) when a change lies at or
// past 16 MiB, or when a shorter output is itself 16 MiB or larger.
std::optional<std::vector<uint8_t>> MakeIpsPatch(std::span<const uint8_t> source,
                                                 std::span<const uint8_t> target,
                                                 PatchOutcome* refused = nullptr);
// A BPS patch that turns `source` into `target`; any sizes.
std::vector<uint8_t> MakeBpsPatch(std::span<const uint8_t> source, std::span<const uint8_t> target);

// The CRC-32 (as in ZIP and BPS) of the bytes.
uint32_t Crc32(std::span<const uint8_t> bytes);

// Writes the patches of one insertion: both ROMs are read once, when the first patch is made, and
// each patch is written beside the output ROM through a safe write. Nothing is written for a patch
// that is refused.
class PatchWriter {
 public:
  PatchWriter(std::string inputRom, std::string outputRom);
  PatchOutcome Write(PatchFormat format);

 private:
  bool Read(PatchOutcome& outcome);

  std::string inputRom_, outputRom_;
  bool read_ = false;
  PatchOutcome readFailure_;
  ByteImage input_, output_;
};

}  // namespace mv
