// IPS and BPS patches: applied by the test's own appliers to the input they give the output byte for
// byte, over named cases and random edits; the 16 MiB limit of IPS; and the files written beside the
// output ROM.
#include "tools/patches.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "scripted_ui.h"
#include "tests/tools/patch_appliers.h"

namespace mv {
namespace {

using test::ApplyBps;
using test::ApplyIps;
using test::ByteVector;
using test::TempFolder;

constexpr size_t kMiB = 1 << 20;
// The bytes 45 4F 46 spell "EOF" in ASCII. An IPS patch ends with those bytes, so a record
// starting at this offset would be taken for the end mark.
constexpr size_t kEofOffset = 0x454F46;

ByteVector RandomBytes(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  ByteVector bytes(size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

// Flips the bytes of [from, from + count).
void Flip(ByteVector& bytes, size_t from, size_t count) {
  // XOR with a nonzero constant changes each byte for certain, where a random value could happen
  // to match. Callers keep the range inside the vector.
  for (size_t i = from; i < from + count; ++i) bytes[i] ^= 0x5A;
}

// One row of the table below. The ROMs come from a function, so the large ones, up to 20 MiB, are
// built only when their case runs.
struct PatchCase {
  const char* name;
  std::function<std::pair<ByteVector, ByteVector>()> make;  // input and output
  PatchProblem ipsRefusal = PatchProblem::None;
  int64_t ipsRefusedAt = 0;
  // May be empty. It is called only after the patch has reproduced the output, to look at how the
  // patch was built.
  std::function<void(const test::IpsStats&, size_t ipsSize)> checkIps = nullptr;
};

std::pair<ByteVector, ByteVector> Edited(size_t size, const std::function<void(ByteVector&)>& edit) {
  ByteVector source = RandomBytes(size, static_cast<uint32_t>(size));
  ByteVector target = source;
  edit(target);
  return {source, target};
}

// Rows that leave out the last fields expect an IPS patch to be made. A record holds at most
// 0xFFFF bytes, so the 0x23456 = 144470 bytes of ChangeLongerThanARecord make two full records of
// 65535 and one of 13400, hence three.
const PatchCase kCases[] = {
    {"NoChange", [] { return Edited(4096, [](ByteVector&) {}); }, PatchProblem::None, 0,
     [](const test::IpsStats& s, size_t) { EXPECT_EQ(s.records, 0); }},
    {"ChangeAtOffsetZero", [] { return Edited(4096, [](ByteVector& t) { Flip(t, 0, 1); }); }},
    {"ChangeAtTheLastByte", [] { return Edited(4096, [](ByteVector& t) { Flip(t, 4095, 1); }); }},
    {"ChangeAtTheEofOffset",
     [] { return Edited(kEofOffset + 0x100, [](ByteVector& t) { Flip(t, kEofOffset, 1); }); },
     PatchProblem::None, 0,
     [](const test::IpsStats& s, size_t) { EXPECT_EQ(s.starts, std::vector<uint32_t>{kEofOffset - 1}); }},
    {"RunOfOneByteAtTheEofOffset",
     [] {
       return Edited(kEofOffset + 0x1000, [](ByteVector& t) {
         std::fill(t.begin() + kEofOffset, t.begin() + kEofOffset + 500, 0xEE);
       });
     }},
    {"RecordSplitLandingOnTheEofOffset",
     [] {
       // A first record of 0xFFFF bytes from here ends just before kEofOffset, and plain splitting
       // would start the second one exactly there.
       return Edited(kEofOffset + 0x20000, [](ByteVector& t) { Flip(t, kEofOffset - 0xFFFF, 0x1FFFF); });
     }},
    {"ChangesRightBeforeAndAtTheEofOffset",
     [] {
       // Two unchanged bytes separate the changes, so a record that starts one byte early to avoid
       // kEofOffset begins in the gap, right behind the previous change.
       return Edited(kEofOffset + 0x100, [](ByteVector& t) {
         Flip(t, kEofOffset - 3, 1);
         Flip(t, kEofOffset, 2);
       });
     }},
    {"LongRunsOfOneByte",
     [] {
       return Edited(0x80000, [](ByteVector& t) {
         std::fill(t.begin() + 0x1000, t.begin() + 0x31000, 0xAA);  // longer than a record
         std::fill(t.begin() + 0x40000, t.begin() + 0x40020, 0x00);
         Flip(t, 0x40020, 3);
         std::fill(t.begin() + 0x40023, t.begin() + 0x40100, 0xFF);
       });
     },
     PatchProblem::None, 0,
     [](const test::IpsStats& s, size_t size) {
       // The 0x30000 bytes of 0xAA are three full records of 0xFFFF and 3 bytes over, which may go
       // out as a run or as plain bytes. With the runs of zeros and 0xFF that makes at least five.
       EXPECT_GE(s.rleRecords, 5);
       // About one source byte in 256 already equals the fill value. Runs broken at each such
       // unchanged byte would need hundreds of records.
       EXPECT_LT(size, 100u);
     }},
    {"ChangeLongerThanARecord",
     [] { return Edited(0x40000, [](ByteVector& t) { Flip(t, 0x123, 0x23456); }); }, PatchProblem::None, 0,
     [](const test::IpsStats& s, size_t) { EXPECT_EQ(s.records, 3); }},
    {"ScatteredChangesCloseTogether",
     [] {
       return Edited(0x1000, [](ByteVector& t) {
         // 86 single bytes with two unchanged ones between neighbours. A new record costs five
         // bytes of offset and length, so carrying the two along is cheaper, and one record is
         // expected.
         for (size_t at = 0x100; at < 0x200; at += 3) Flip(t, at, 1);
       });
     },
     PatchProblem::None, 0, [](const test::IpsStats& s, size_t) { EXPECT_EQ(s.records, 1); }},
    {"LongerOutput",
     [] {
       return Edited(0x2000, [](ByteVector& t) {
         ByteVector more = RandomBytes(0x1800, 7);
         t.insert(t.end(), more.begin(), more.end());
       });
     }},
    {"LongerOutputEndingInZeros", [] { return Edited(0x2000, [](ByteVector& t) { t.resize(0x3000, 0); }); }},
    {"OutputFromAnEmptyInput",
     [] {
       return std::pair<ByteVector, ByteVector>{ByteVector{}, RandomBytes(0x500, 3)};
     }},
    {"ShorterOutput",
     [] {
       return Edited(0x3000, [](ByteVector& t) {
         Flip(t, 0x10, 4);
         t.resize(0x2345);
       });
     },
     PatchProblem::None, 0, [](const test::IpsStats& s, size_t) { EXPECT_TRUE(s.truncated); }},
    {"EmptyOutput", [] { return Edited(0x100, [](ByteVector& t) { t.clear(); }); }},
    {"ChangeAtTheLastByteIpsCanReach",
     [] { return Edited(16 * kMiB + 0x10, [](ByteVector& t) { Flip(t, kIpsLimit - 1, 1); }); }},
    {"ChangeAt16MiB", [] { return Edited(16 * kMiB + 0x10, [](ByteVector& t) { Flip(t, kIpsLimit, 1); }); },
     PatchProblem::IpsPastLimit, kIpsLimit},
    {"ChangePast16MiB",
     [] {
       return Edited(20 * kMiB, [](ByteVector& t) {
         // This change is within reach of IPS, yet the patch is refused as a whole, and the offset
         // reported is that of the change past the limit.
         Flip(t, 0x100, 1);
         Flip(t, 17 * kMiB + 5, 1);
       });
     },
     PatchProblem::IpsPastLimit, 17 * kMiB + 5},
    {"OutputGrowingPast16MiB",
     [] { return Edited(16 * kMiB - 4, [](ByteVector& t) { t.resize(16 * kMiB + 4); }); },
     PatchProblem::IpsPastLimit, kIpsLimit},
    {"ShorterOutputOf16MiB",
     [] { return Edited(16 * kMiB + 100, [](ByteVector& t) { t.resize(16 * kMiB); }); },
     PatchProblem::IpsSizePastLimit, kIpsLimit},
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// PatchCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const PatchCase& c, std::ostream* out) {
  *out << c.name;
}

class PatchCaseTest : public ::testing::TestWithParam<PatchCase> {};

// BPS is checked even where IPS is refused, because its numbers have no 16 MiB limit. A failed
// ASSERT on the IPS side ends the test, so the BPS half of that case is then not run.
TEST_P(PatchCaseTest, ApplyingEachPatchToTheInputGivesTheOutput) {
  const PatchCase& c = GetParam();
  const auto [source, target] = c.make();

  PatchOutcome refused;
  const std::optional<ByteVector> ips = MakeIpsPatch(source, target, &refused);
  if (c.ipsRefusal != PatchProblem::None) {
    EXPECT_FALSE(ips);
    EXPECT_EQ(refused.problem, c.ipsRefusal);
    EXPECT_EQ(refused.offset, c.ipsRefusedAt);
  } else {
    ASSERT_TRUE(ips);
    std::string why;
    test::IpsStats stats;
    const std::optional<ByteVector> applied = ApplyIps(source, *ips, &why, &stats);
    ASSERT_TRUE(applied) << why;
    EXPECT_TRUE(*applied == target) << "IPS result differs";
    for (uint32_t start : stats.starts) EXPECT_NE(start, kEofOffset);
    if (c.checkIps) c.checkIps(stats, ips->size());
  }

  const ByteVector bps = MakeBpsPatch(source, target);
  std::string why;
  const std::optional<ByteVector> applied = ApplyBps(source, bps, &why);
  ASSERT_TRUE(applied) << why;
  EXPECT_TRUE(*applied == target) << "BPS result differs";
}

INSTANTIATE_TEST_SUITE_P(Table, PatchCaseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PatchCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // wants each name once, so the names in kCases must keep to that.
                           return std::string(info.param.name);
                         });

TEST(Patches, RandomRomsWithRandomEdits) {
  std::mt19937 random(20240615);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const size_t size = random() % 70000;
    ByteVector source = RandomBytes(size, static_cast<uint32_t>(random()));
    // Some ROMs are mostly padding, where runs and matches are long.
    if (round % 3 == 0) std::fill(source.begin() + static_cast<std::ptrdiff_t>(size / 2), source.end(), 0xFF);
    ByteVector target = source;
    const int edits = static_cast<int>(random() % 12);
    for (int e = 0; e < edits; ++e) {
      // Edits keep the size, so this happens only when the source itself is empty; the modulo
      // below would then divide by zero.
      if (target.empty()) break;
      const size_t at = random() % target.size();
      // Most edits stay within 40 bytes; about one in four may run to 70000, longer than one IPS
      // record. The bytes left in the target cap both.
      const size_t count =
          std::min<size_t>(target.size() - at, 1 + random() % (random() % 4 == 0 ? 70000 : 40));
      switch (random() % 4) {
        case 0:
          Flip(target, at, count);
          break;
        case 1:
          std::fill(target.begin() + static_cast<std::ptrdiff_t>(at),
                    target.begin() + static_cast<std::ptrdiff_t>(at + count), static_cast<uint8_t>(random()));
          break;
        case 2:  // text moved within the ROM
          // Source and target still have the same size, so a count that fits in the target also
          // fits in the source.
          std::copy(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(count),
                    target.begin() + static_cast<std::ptrdiff_t>(at));
          break;
        default:
          target[at] = static_cast<uint8_t>(random());
      }
    }
    // Resizing comes last, as the copy above relies on equal sizes. The new size can be zero, or
    // up to 4999 bytes more than the source.
    if (random() % 4 == 0)
      target.resize(random() % (size + 5000), static_cast<uint8_t>(random() % 2 ? 0 : 0xFF));

    std::string why;
    // Sizes stay below 75000 bytes, far under the IPS limit, so a missing patch is a failure here
    // and not a refusal.
    const std::optional<ByteVector> ips = MakeIpsPatch(source, target);
    ASSERT_TRUE(ips);
    const std::optional<ByteVector> fromIps = ApplyIps(source, *ips, &why);
    ASSERT_TRUE(fromIps) << why;
    ASSERT_TRUE(*fromIps == target);
    const std::optional<ByteVector> fromBps = ApplyBps(source, MakeBpsPatch(source, target), &why);
    ASSERT_TRUE(fromBps) << why;
    ASSERT_TRUE(*fromBps == target);
  }
}

TEST(Patches, BpsUsesSourceReadsAndCopiesForRunsAndItsChecksumsCatchDamage) {
  ByteVector source = RandomBytes(0x10000, 11);
  ByteVector target = source;
  Flip(target, 0x100, 16);
  std::fill(target.begin() + 0x2000, target.begin() + 0x3000, 0x20);
  const ByteVector bps = MakeBpsPatch(source, target);
  EXPECT_LT(bps.size(), 100u);
  test::BpsStats stats;
  std::string why;
  ASSERT_TRUE(ApplyBps(source, bps, &why, &stats)) << why;
  // The unchanged stretches: up to 0x100, from 0x110 to 0x2000, and from 0x3000 to the end.
  EXPECT_EQ(stats.sourceReads, 3);
  // A target copy may read bytes it has just written itself, so a single copy from one byte back
  // can fill the whole run.
  EXPECT_EQ(stats.targetCopies, 1);

  ByteVector damaged = bps;
  // Only the rejection counts, not its reason, as a flipped bit can upset an action as well as a
  // checksum.
  damaged[damaged.size() / 2] ^= 1;
  EXPECT_FALSE(ApplyBps(source, damaged, &why));
  ByteVector otherSource = source;
  // This byte lies in a stretch that the patch reads from the source, and the patch itself is
  // intact, so the source checksum is what has to object.
  otherSource[5] ^= 1;
  EXPECT_FALSE(ApplyBps(otherSource, bps, &why));
  EXPECT_EQ(why, "source checksum");
}

TEST(Patches, Crc32MatchesTheKnownValue) {
  const std::string text = "123456789";
  // The customary check value of CRC-32 for these nine digits. It pins the polynomial, the bit
  // order and the final inversion together.
  EXPECT_EQ(Crc32({reinterpret_cast<const uint8_t*>(text.data()), text.size()}), 0xCBF43926u);
  EXPECT_EQ(Crc32({}), 0u);
}

// Only the last extension of the file name goes. A dot in a folder name does not count, and a name
// that merely begins with a dot has no extension, so /games/.rom gives /games/.rom.ips.
TEST(Patches, PatchPathReplacesTheOutputRomsExtension) {
  struct Case {
    const char* rom;
    const char* ips;
    const char* bps;
  } cases[] = {
      {"/games/game_ru.gba", "/games/game_ru.ips", "/games/game_ru.bps"},
      {"/games/game", "/games/game.ips", "/games/game.bps"},
      {"/games.v2/game", "/games.v2/game.ips", "/games.v2/game.bps"},
      {"/games/.rom", "/games/.rom.ips", "/games/.rom.bps"},
      {"game.sfc.bak", "game.sfc.ips", "game.sfc.bps"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PatchPath(c.rom, PatchFormat::Ips), c.ips) << c.rom;
    EXPECT_EQ(PatchPath(c.rom, PatchFormat::Bps), c.bps) << c.rom;
  }
}

std::string Text(const ByteVector& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

ByteVector Vector(const std::string& text) {
  return ByteVector(text.begin(), text.end());
}

TEST(PatchWriter, WritesBothPatchesBesideTheOutputRom) {
  TempFolder dir;
  ByteVector source = RandomBytes(5000, 1), target = source;
  Flip(target, 100, 20);
  target.resize(6000, 0);
  dir.Write("game.gba", Text(source));
  dir.Write("game_ru.gba", Text(target));
  PatchWriter writer(dir.File("game.gba"), dir.File("game_ru.gba"));
  for (PatchFormat format : {PatchFormat::Ips, PatchFormat::Bps}) {
    const PatchOutcome outcome = writer.Write(format);
    EXPECT_TRUE(outcome.Written()) << outcome.detail;
    EXPECT_EQ(outcome.path, PatchPath(dir.File("game_ru.gba"), format));
  }
  std::string why;
  // An applier that fails returns an empty optional, which is unequal to the target, and the
  // message then carries the reason.
  EXPECT_EQ(ApplyIps(source, Vector(dir.Read("game_ru.ips")), &why), target) << why;
  EXPECT_EQ(ApplyBps(source, Vector(dir.Read("game_ru.bps")), &why), target) << why;
}

TEST(PatchWriter, RefusedIpsWritesNothingAndBpsStillGoesOut) {
  TempFolder dir;
  ByteVector source(16 * kMiB + 2, 0), target = source;
  target[kIpsLimit + 1] = 1;
  dir.Write("big.gba", Text(source));
  dir.Write("big_ru.gba", Text(target));
  PatchWriter writer(dir.File("big.gba"), dir.File("big_ru.gba"));
  const PatchOutcome ips = writer.Write(PatchFormat::Ips);
  EXPECT_EQ(ips.problem, PatchProblem::IpsPastLimit);
  EXPECT_EQ(ips.offset, kIpsLimit + 1);
  EXPECT_FALSE(FileExists(dir.File("big_ru.ips")));
  EXPECT_TRUE(writer.Write(PatchFormat::Bps).Written());
  EXPECT_TRUE(FileExists(dir.File("big_ru.bps")));
}

TEST(PatchWriter, ProblemsWithTheRomsAreToldForEveryPatch) {
  TempFolder dir;
  dir.Write("game.gba", "ABCD");
  dir.Write("out.gba", "ABCE");
  // SameFile spells the folder with an extra "./", so comparing the two paths as text would miss
  // that they are one file.
  struct Case {
    const char* name;
    std::string input, output;
    PatchProblem problem;
    std::string file;
  } cases[] = {
      {"SameFile", dir.File("game.gba"), dir.path() + "./game.gba", PatchProblem::SameRom, ""},
      {"MissingInput", dir.File("none.gba"), dir.File("out.gba"), PatchProblem::InputUnreadable,
       dir.File("none.gba")},
      {"MissingOutput", dir.File("game.gba"), dir.File("gone.gba"), PatchProblem::OutputUnreadable,
       dir.File("gone.gba")},
      {"PatchWouldBeTheInput", dir.File("out.ips"), dir.File("out.gba"), PatchProblem::PatchIsRom, ""},
      {"PatchWouldBeTheOutput", dir.File("game.gba"), dir.File("out.ips"), PatchProblem::PatchIsRom, ""},
  };
  // Serves two rows, as the input ROM in one and as the output ROM in the other. In both, the IPS
  // patch would be given this very name.
  dir.Write("out.ips", "ABCE");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PatchWriter writer(c.input, c.output);
    for (PatchFormat format : {PatchFormat::Ips, PatchFormat::Bps}) {
      // The clash concerns the IPS name only; a BPS patch would go to out.bps, which is no ROM
      // here.
      if (c.problem == PatchProblem::PatchIsRom && format == PatchFormat::Bps) continue;
      const PatchOutcome outcome = writer.Write(format);
      EXPECT_EQ(outcome.problem, c.problem);
      EXPECT_EQ(outcome.file, c.file);
      if (c.problem == PatchProblem::InputUnreadable || c.problem == PatchProblem::OutputUnreadable) {
        EXPECT_FALSE(outcome.detail.empty());
      }
    }
  }
  EXPECT_FALSE(FileExists(dir.File("game.ips")));
  EXPECT_FALSE(FileExists(dir.File("out.bps")));
  EXPECT_EQ(dir.Read("out.ips"), "ABCE");
}

TEST(PatchWriter, AFailedWriteKeepsThePreviousPatchAndSaysWhy) {
  TempFolder dir;
  dir.Write("game.gba", std::string(3000, 'A'));
  dir.Write("out.gba", std::string(3000, 'B'));
  dir.Write("out.bps", "previous");
  // Armed after the folder is filled, so that it strikes the patch and not the ROMs, and switched
  // off right after the write, so that later tests are not affected.
  SetWriteFaultAfter(10);
  PatchWriter writer(dir.File("game.gba"), dir.File("out.gba"));
  const PatchOutcome outcome = writer.Write(PatchFormat::Bps);
  SetWriteFaultAfter(std::nullopt);
  EXPECT_EQ(outcome.problem, PatchProblem::WriteFailed);
  EXPECT_FALSE(outcome.detail.empty());
  // The old patch has to survive whole, which rules out emptying the file before its replacement
  // is complete.
  EXPECT_EQ(dir.Read("out.bps"), "previous");
}

}  // namespace
}  // namespace mv
