// Reading the directory of archives made by other tools: ZIP64 fields, a comment after the end
// record, members that cannot be read (encrypted, another compression method), and directories whose
// counts and offsets point outside the archive.
#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cstdint>
#include <string>
#include <vector>

#include "project/zip_file.h"

namespace mv {
namespace {

void Put16(std::string& b, uint32_t v) {
  b.push_back(static_cast<char>(v & 0xFF));
  b.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void Put64(std::string& b, uint64_t v) {
  Put32(b, static_cast<uint32_t>(v));
  Put32(b, static_cast<uint32_t>(v >> 32));
}

struct Entry {
  std::string name;
  std::string data;
  bool deflate = false;
  uint16_t flags = 0;
  uint16_t method = 0xFFFF;  // as stored: the real one unless set
};

struct Shape {
  bool zip64 = false;  // sizes and offsets in ZIP64 fields, counts in a ZIP64 end record
  std::string comment;
  std::string otherExtra;  // another extra field after the ZIP64 one, as it stands
};

std::string Deflated(const std::string& data) {
  libdeflate_compressor* c = libdeflate_alloc_compressor(6);
  std::string out(libdeflate_deflate_compress_bound(c, data.size()), '\0');
  out.resize(libdeflate_deflate_compress(c, data.data(), data.size(), out.data(), out.size()));
  libdeflate_free_compressor(c);
  return out;
}

// An archive laid out by hand, as other tools lay theirs out.
std::string MakeZip(const std::vector<Entry>& entries, const Shape& shape) {
  std::string zip, central;
  for (const Entry& e : entries) {
    const std::string stored = e.deflate ? Deflated(e.data) : e.data;
    const uint32_t crc = libdeflate_crc32(0, e.data.data(), e.data.size());
    const uint16_t method = e.method != 0xFFFF ? e.method : (e.deflate ? 8 : 0);
    const uint64_t local = zip.size();
    std::string extra;
    if (shape.zip64) {
      Put16(extra, 1);
      Put16(extra, 24);
      Put64(extra, e.data.size());
      Put64(extra, stored.size());
      Put64(extra, local);
    }
    extra += shape.otherExtra;
    const uint32_t small = shape.zip64 ? 0xFFFFFFFF : 0;
    // The fields the local header and the directory entry share, from "needed version" on.
    const auto common = [&](std::string& b) {
      Put16(b, 20);
      Put16(b, e.flags);
      Put16(b, method);
      Put32(b, 0);
      Put32(b, crc);
      Put32(b, small ? small : static_cast<uint32_t>(stored.size()));
      Put32(b, small ? small : static_cast<uint32_t>(e.data.size()));
      Put16(b, static_cast<uint32_t>(e.name.size()));
      Put16(b, static_cast<uint32_t>(extra.size()));
    };
    Put32(zip, 0x04034B50);
    common(zip);
    zip += e.name + extra + stored;
    Put32(central, 0x02014B50);
    Put16(central, 20);
    common(central);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put32(central, 0x20);
    Put32(central, small ? small : static_cast<uint32_t>(local));
    central += e.name + extra;
  }
  const uint64_t directory = zip.size();
  zip += central;
  if (shape.zip64) {
    const uint64_t record = zip.size();
    Put32(zip, 0x06064B50);
    Put64(zip, 44);
    Put16(zip, 45);
    Put16(zip, 45);
    Put32(zip, 0);
    Put32(zip, 0);
    Put64(zip, entries.size());
    Put64(zip, entries.size());
    Put64(zip, central.size());
    Put64(zip, directory);
    Put32(zip, 0x07064B50);
    Put32(zip, 0);
    Put64(zip, record);
    Put32(zip, 1);
  }
  Put32(zip, 0x06054B50);
  Put16(zip, 0);
  Put16(zip, 0);
  Put16(zip, shape.zip64 ? 0xFFFF : static_cast<uint32_t>(entries.size()));
  Put16(zip, shape.zip64 ? 0xFFFF : static_cast<uint32_t>(entries.size()));
  Put32(zip, shape.zip64 ? 0xFFFFFFFF : static_cast<uint32_t>(central.size()));
  Put32(zip, shape.zip64 ? 0xFFFFFFFF : static_cast<uint32_t>(directory));
  Put16(zip, static_cast<uint32_t>(shape.comment.size()));
  return zip + shape.comment;
}

const std::vector<Entry> kMembers = {
    {"Project.mvb", std::string(3000, 'x') + "tail", true},
    {"Main.txt", "Line one\r\n{END}\r\n\r\n", false},
    {"empty.txt", "", true},
};

TEST(ZipDirectory, ArchivesOfOtherToolsReadAsOurOwn) {
  const std::vector<std::pair<const char*, Shape>> shapes = {
      {"plain", {}},
      {"ZIP64 fields and end record", {true, "", ""}},
      {"a comment after the end record", {false, "made by another tool PK\x05\x06 (not a record)", ""}},
      {"ZIP64 and a comment", {true, "comment", ""}},
      // Its length claims more bytes than the field has: nothing needs it, so nothing reads it.
      {"an extra field written oddly", {false, "", std::string("\x75\x70\x40\x00\x01", 5)}},
  };
  for (const auto& [name, shape] : shapes) {
    ZipReader r;
    ASSERT_TRUE(r.Open(MakeZip(kMembers, shape))) << name;
    ASSERT_EQ(r.Count(), 3) << name;
    for (int64_t i = 0; i < 3; ++i) {
      const Entry& e = kMembers[static_cast<size_t>(i)];
      EXPECT_EQ(r.RawName(i), e.name) << name;
      EXPECT_EQ(r.Find(e.name), i) << name;
      std::string out;
      ASSERT_TRUE(r.Extract(i, out)) << name << " " << e.name;
      EXPECT_EQ(out, e.data) << name << " " << e.name;
      ASSERT_TRUE(r.ExtractStart(i, 5, out)) << name << " " << e.name;
      EXPECT_EQ(out, e.data.substr(0, 5)) << name << " " << e.name;
    }
  }
}

TEST(ZipDirectory, MembersThatCannotBeReadAreRefusedAlone) {
  std::vector<Entry> members = kMembers;
  members.push_back({"locked.txt", "secret", false, 1});             // encrypted
  members.push_back({"lzma.txt", "another method", false, 0, 14});   // compressed another way
  members.push_back({"bzip2.txt", "not bzip2 data", false, 0, 12});  // damaged
  ZipReader r;
  ASSERT_TRUE(r.Open(MakeZip(members, {})));
  ASSERT_EQ(r.Count(), 6);
  for (int64_t i : {3, 4, 5}) {
    EXPECT_EQ(r.RawName(i), members[static_cast<size_t>(i)].name);
    std::string out = "left over";
    EXPECT_FALSE(r.Extract(i, out)) << i;
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(r.ExtractStart(i, 4, out)) << i;
  }
  std::string out;
  EXPECT_TRUE(r.Extract(1, out));
  EXPECT_EQ(out, members[1].data);
}

// Directories that point outside the archive, or whose counts it cannot hold, are refused whole;
// nothing is read outside the bytes (the sanitizer build watches).
TEST(ZipDirectory, DirectoriesPointingOutsideTheArchiveAreRefused) {
  const std::string good = MakeZip(kMembers, {});
  const size_t end = good.size() - 22;
  const size_t directory = good.find("PK\x01\x02");
  ASSERT_NE(directory, std::string::npos);
  struct Case {
    const char* name;
    size_t at;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"more entries than the directory holds", end + 8, "\xFF\x00\xFF\x00"},
      {"a directory larger than the archive", end + 12, "\xFF\xFF\x00\x00"},
      {"a directory beyond the end record", end + 16, "\xF0\xFF\x00\x00"},
      {"another disk", end + 4, "\x01\x00"},
      {"a local header offset beyond the archive", directory + 42, "\xFF\xFF\x00\x00"},
      {"a name longer than the directory", directory + 28, "\xFF\xFF"},
      {"a stored size beyond the archive", directory + 20, "\xFF\xFF\x00\x00"},
      {"a local header that is not one", 0, "PK\x07\x08"},
      {"a local name that differs", 30, "X"},
  };
  for (const Case& c : cases) {
    std::string bad = good;
    bad.replace(c.at, c.bytes.size(), c.bytes);
    ZipReader r;
    EXPECT_FALSE(r.Open(bad)) << c.name;
    EXPECT_EQ(r.Count(), 0) << c.name;
    std::string out;
    EXPECT_FALSE(r.Extract(0, out)) << c.name;
  }
  for (size_t cut : {size_t{0}, size_t{10}, size_t{21}, end, good.size() - 1}) {
    ZipReader r;
    EXPECT_FALSE(r.Open(good.substr(0, cut))) << cut;
  }
}

}  // namespace
}  // namespace mv
