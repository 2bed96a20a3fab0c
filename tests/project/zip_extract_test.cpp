// Extracting members: deflated members are inflated in one go and checked against their headers;
// every other kind of member, and every damaged one, behaves as libzip reads it.
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <zip.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "project/zip_file.h"

namespace mv {
namespace {

// The fixed name "m.txt" is five bytes long, and DamagedMembersAreRefused counts on that when it
// steps over the local header. If Finish gives nothing, the failure is recorded and an empty
// string goes back, so the optional is not read while empty.
std::string Archive(const std::string& member) {
  ZipWriter w;
  EXPECT_TRUE(w.Add("m.txt", member));
  std::optional<std::string> bytes = w.Finish();
  EXPECT_TRUE(bytes);
  return bytes ? *bytes : std::string();
}

// Writes a 32-bit little-endian field into the local header and the central directory entry.
void Patch(std::string& archive, size_t localOffset, size_t centralOffset, uint32_t value) {
  char bytes[4];
  for (int k = 0; k < 4; ++k) bytes[k] = static_cast<char>((value >> (8 * k)) & 0xFF);
  // Both searches stop at the first signature, so this patches the first member only. A failed
  // ASSERT leaves just this helper; the calling test runs on.
  const size_t local = archive.find("PK\x03\x04");
  const size_t central = archive.find("PK\x01\x02");
  ASSERT_NE(local, std::string::npos);
  ASSERT_NE(central, std::string::npos);
  std::memcpy(archive.data() + local + localOffset, bytes, 4);
  std::memcpy(archive.data() + central + centralOffset, bytes, 4);
}
// Offsets from each record's signature. The central ones are 2 higher because that record has an
// extra 2-byte version field in front: 14 + 2 = 16 and 22 + 2 = 24. The sizes are the uncompressed
// ones; the compressed size is left as it is.
constexpr size_t kLocalCrc = 14, kCentralCrc = 16, kLocalSize = 22, kCentralSize = 24;

// Goes from the highest byte down, so bytes 78 56 34 12 give 0x12345678. The cast to uint8_t keeps
// bytes from 0x80 up from being sign-extended over the others.
uint32_t Read32(const std::string& archive, size_t at) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<uint8_t>(archive[at + static_cast<size_t>(k)]);
  return v;
}

// The seed is fixed, so a given size yields the same text on each call, and a shorter text is a
// prefix of a longer one. The final resize may cut the last line anywhere.
std::string SampleText(size_t size) {
  std::mt19937 random(3);
  std::string text;
  while (text.size() < size)
    text += "Line " + std::to_string(random() % 5000) + " of the tale\r\n{END}\r\n\r\n";
  text.resize(size);
  return text;
}

TEST(ZipExtract, MembersOfEverySizeComeBackWhole) {
  for (size_t size : {size_t{0}, size_t{1}, size_t{100}, size_t{70000}, size_t{1} << 20}) {
    const std::string member = SampleText(size);
    ZipReader r;
    ASSERT_TRUE(r.Open(Archive(member)));
    // Old content in the output shows that Extract replaces it instead of appending; for the
    // member of size 0 it must end up empty.
    std::string out = "left over";
    ASSERT_TRUE(r.Extract(0, out)) << size;
    EXPECT_EQ(out, member) << size;
    ASSERT_TRUE(r.Extract(0, out)) << "again, with the room kept";
    EXPECT_EQ(out, member);
  }
}

TEST(ZipExtract, StartOfAMemberIsItsFirstBytes) {
  for (size_t size : {size_t{0}, size_t{1}, size_t{100}, size_t{70000}}) {
    const std::string member = SampleText(size);
    ZipReader r;
    ASSERT_TRUE(r.Open(Archive(member)));
    // 99, 100 and 101 lie around the 100-byte member. Asking for more than a member holds is no
    // error: the whole member comes back, just as substr stops at the end.
    for (size_t count : {size_t{0}, size_t{1}, size_t{99}, size_t{100}, size_t{101}, size_t{16} << 10}) {
      std::string out = "left over";
      ASSERT_TRUE(r.ExtractStart(0, count, out)) << size << " " << count;
      EXPECT_EQ(out, member.substr(0, count)) << size << " " << count;
    }
    std::string out;
    EXPECT_FALSE(r.ExtractStart(1, 10, out));  // no such member
    EXPECT_TRUE(out.empty());
  }
}

TEST(ZipExtract, DamagedMembersAreRefused) {
  const std::string member = SampleText(5000);
  const std::string good = Archive(member);
  struct Case {
    const char* name;
    std::string archive;
  };
  // Each case changes one thing in a copy of the good archive. Patch writes the same value into
  // both headers, so a refusal cannot come from the two disagreeing with each other.
  std::vector<Case> cases;
  std::string badCrc = good;
  Patch(badCrc, kLocalCrc, kCentralCrc, Read32(good, good.find("PK\x03\x04") + kLocalCrc) ^ 1);
  cases.push_back({"a checksum that does not match", badCrc});
  std::string longer = good;
  // The member holds 5000 bytes, so 5001 here and 4999 below miss the true size by one on either
  // side.
  Patch(longer, kLocalSize, kCentralSize, 5001);
  cases.push_back({"a declared size one byte longer", longer});
  std::string shorter = good;
  Patch(shorter, kLocalSize, kCentralSize, 4999);
  cases.push_back({"a declared size one byte shorter", shorter});
  std::string huge = good;
  // Deflate expands by roughly 1000 to 1 at best, so a stream of about 5000 bytes could give some
  // 5 MB, far from the 200 MB declared here.
  Patch(huge, kLocalSize, kCentralSize, 200u << 20);
  cases.push_back({"a declared size the stream cannot hold", huge});
  std::string garbled = good;
  const size_t data = garbled.find("PK\x03\x04") + 30 + 5;  // past the local header and the name
  // XOR with a nonzero value changes each of these 30 bytes for certain, whatever they held.
  for (size_t k = data + 10; k < data + 40; ++k) garbled[k] = static_cast<char>(garbled[k] ^ 0x5A);
  cases.push_back({"garbled deflate data", garbled});
  for (const Case& c : cases) {
    for (bool ahead : {false, true}) {
      ZipReader r;
      if (!r.Open(c.archive)) continue;  // refused as a whole: as good
      // InflateAhead reports nothing here, so a failure met early still has to show in Extract, as
      // false and an emptied output.
      if (ahead) r.InflateAhead({0});
      std::string out = "left over";
      EXPECT_FALSE(r.Extract(0, out)) << c.name << (ahead ? ", inflated ahead" : "");
      EXPECT_TRUE(out.empty()) << c.name;
    }
  }
}

TEST(ZipExtract, MembersInflatedAheadComeBackAsTheyWouldOtherwise) {
  ZipWriter w;
  std::vector<std::string> members;
  for (size_t size : {size_t{70000}, size_t{0}, size_t{300000}, size_t{5}, size_t{1} << 20}) {
    // The texts are prefixes of one another, so the number appended gives each its own ending. It
    // is taken before the push: the first ends in 0, and the one of size 0 is just "1".
    members.push_back(SampleText(size) + std::to_string(members.size()));
    ASSERT_TRUE(w.Add("m" + std::to_string(members.size()) + ".txt", members.back()));
  }
  const std::optional<std::string> archive = w.Finish();
  ASSERT_TRUE(archive);
  struct Case {
    const char* name;
    std::vector<int64_t> ahead;
    std::vector<int64_t> taken;
  };
  // The third case asks ahead for 99 and -1, which do not exist and must do no harm, and takes 2
  // and 4 twice, so a second Extract must work after the first. The last case destroys the reader
  // with its members still untaken.
  const Case cases[] = {
      {"in order", {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
      {"out of order", {0, 1, 2, 3, 4}, {3, 0, 4, 2, 1}},
      {"some twice, some not ahead", {4, 2, 99, -1}, {2, 2, 0, 4, 4, 1}},
      {"never taken", {0, 1, 2}, {}},
  };
  for (const Case& c : cases) {
    ZipReader r;
    ASSERT_TRUE(r.Open(*archive));
    r.InflateAhead(c.ahead);
    for (int64_t index : c.taken) {
      std::string out;
      ASSERT_TRUE(r.Extract(index, out)) << c.name << ", member " << index;
      // Compared inside EXPECT_TRUE so that a mismatch does not print up to a megabyte of text.
      EXPECT_TRUE(out == members[static_cast<size_t>(index)]) << c.name << ", member " << index;
    }
  }
  // A cap below a member's size refuses it, inflated ahead or not.
  ZipReader r;
  ASSERT_TRUE(r.Open(*archive));
  r.InflateAhead({2, 4});
  std::string out;
  EXPECT_FALSE(r.Extract(2, out, 1000));
  EXPECT_TRUE(out.empty());
  // The refusal of member 2 must not disturb member 4, which was inflated ahead in the same call.
  EXPECT_TRUE(r.Extract(4, out));
  EXPECT_TRUE(out == members[4]);
}

// An archive of one member compressed by libzip with the given method.
std::string ArchiveCompressedWith(const std::string& member, zip_int32_t method) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
  // zip_close gives up the archive's reference to the source. This extra one keeps the buffer
  // alive so the finished file can be read back from it; zip_source_free below releases it.
  zip_source_keep(source);
  zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &error);
  // The last argument 0 leaves the bytes with the caller. They are read when zip_close compresses
  // them, so the member must live until then.
  zip_source_t* bytes = zip_source_buffer(archive, member.data(), member.size(), 0);
  const zip_int64_t index = zip_file_add(archive, "member.txt", bytes, 0);
  EXPECT_EQ(zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), method, 0), 0);
  EXPECT_EQ(zip_close(archive), 0);
  zip_stat_t st;
  zip_stat_init(&st);
  EXPECT_EQ(zip_source_stat(source, &st), 0);
  EXPECT_EQ(zip_source_open(source), 0);
  std::string file(static_cast<size_t>(st.size), '\0');
  EXPECT_EQ(zip_source_read(source, file.data(), file.size()), static_cast<zip_int64_t>(file.size()));
  zip_source_close(source);
  zip_source_free(source);
  zip_error_fini(&error);
  return file;
}

// Another tool may repack a project with bzip2: such members are read as well, and their checksum
// is checked as any other's.
TEST(ZipExtract, Bzip2MembersAreReadToo) {
  // The 1 asks about compressing, not just reading, since the test has to make the archive itself.
  if (!zip_compression_method_supported(ZIP_CM_BZIP2, 1)) GTEST_SKIP() << "libzip here writes no bzip2";
  for (size_t size : {size_t{0}, size_t{100}, size_t{300000}}) {
    const std::string member = SampleText(size);
    const std::string file = ArchiveCompressedWith(member, ZIP_CM_BZIP2);
    ZipReader r;
    ASSERT_TRUE(r.Open(file));
    std::string out;
    ASSERT_TRUE(r.Extract(0, out)) << size;
    EXPECT_EQ(out, member);
    ASSERT_TRUE(r.ExtractStart(0, 7, out));
    EXPECT_EQ(out, member.substr(0, 7));
    // An empty member cannot exceed a cap, so the checks below need one with data.
    if (size == 0) continue;
    EXPECT_FALSE(r.Extract(0, out, size / 2)) << "beyond the cap";
    std::string badCrc = file;
    Patch(badCrc, kLocalCrc, kCentralCrc, libdeflate_crc32(0, member.data(), member.size()) ^ 0x100);
    ZipReader damaged;
    // Opening succeeds despite the wrong checksum; the mismatch comes to light when the member's
    // data is read.
    ASSERT_TRUE(damaged.Open(badCrc));
    EXPECT_FALSE(damaged.Extract(0, out));
    EXPECT_TRUE(out.empty());
  }
}

TEST(ZipExtract, StoredMembersAreReadToo) {
  const std::string member = SampleText(3000);
  const std::string file = ArchiveCompressedWith(member, ZIP_CM_STORE);
  ZipReader r;
  ASSERT_TRUE(r.Open(file));
  std::string out;
  ASSERT_TRUE(r.Extract(0, out));
  EXPECT_EQ(out, member);
  std::string badCrc = file;
  Patch(badCrc, kLocalCrc, kCentralCrc, libdeflate_crc32(0, member.data(), member.size()) ^ 0x100);
  ZipReader damaged;
  // Refusing the archive at Open is accepted as well; only if it opens must Extract fail.
  if (damaged.Open(badCrc)) {
    EXPECT_FALSE(damaged.Extract(0, out));
  }
}

}  // namespace
}  // namespace mv
