// The pieces under the archive: the bounded stream reader, ROM path storage and text members.
#include <gtest/gtest.h>

#include "project/data_stream.h"
#include "project/member_text.h"
#include "project/project_paths.h"
#include "project/zip_file.h"
#include "tests/common/scripted_ui.h"

namespace mv::test {
namespace {

// Checks the layers an archive is built from, each on bytes or strings held in memory. The stream
// tests pin the byte layout first and then feed the reader damaged input, which must fail and stay
// failed. The path tests turn ROM paths into their stored form and back. The text tests put
// translations through writer, encoder, decoder and reader, and compare the two ways of reading.
// The ZIP tests build an archive, reopen it, and then alter its headers by hand.
TEST(DataStream, WritesEachFormLittleEndian) {
  StreamWriter w;
  w.U32(0x01020304);
  w.I32(-2);
  w.Bool32(true);
  w.Z8("ab");
  // A c8 is a 4-byte count followed by its bytes, so unlike a z8 it can hold zeros. The z16 after
  // it ends in a two-byte zero: Ж is U+0416, stored as 16 04 00 00.
  w.C8(B({0, 1}));
  w.Z16(u"Ж");
  EXPECT_EQ(w.Data(), B({4,   3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 1,    0,    0, 0, 'a',
                         'b', 0, 2, 0, 0,    0,    0,    1,    0x16, 0x04, 0, 0}));
}

struct ReadCase {
  const char* name;
  std::string bytes;
  bool ok;
};

// Each reads one z8, one c8 and one z16 in this order.
TEST(DataStream, ReaderNeverReadsPastItsBytes) {
  // The first case splits as z8 "a" (61 00), c8 "x" (01 00 00 00 78) and z16 "b" (62 00 00 00).
  // The others break one of these forms each. In the last one "b" is followed by a single zero
  // byte, which is half a terminator and must not count as one.
  const ReadCase cases[] = {
      {"whole", B({'a', 0, 1, 0, 0, 0, 'x', 'b', 0, 0, 0}), true},
      {"z8 without terminator", B({'a', 'b'}), false},
      {"c8 count of 4 billion", B({0, 0x00, 0x28, 0x6B, 0xEE, 'x'}), false},
      {"c8 count of -1", B({0, 0xFF, 0xFF, 0xFF, 0xFF}), false},
      {"c8 count one past the end", B({0, 2, 0, 0, 0, 'x'}), false},
      {"c8 count cut short", B({0, 2, 0}), false},
      {"z16 without terminator", B({0, 0, 0, 0, 0, 'b', 0, 'c'}), false},
      {"z16 odd byte at the end", B({0, 0, 0, 0, 0, 'b', 0, 0}), false},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    StreamReader r(c.bytes);
    std::string z8, c8;
    std::u16string z16;
    // The && stops at the first field that fails, so the later reads are skipped and the failure
    // checked below is the one the case is about.
    bool ok = r.Z8(z8) && r.C8(c8) && r.Z16(z16);
    EXPECT_EQ(ok, c.ok);
    if (!ok) {
      EXPECT_TRUE(r.Failed());
      uint32_t v = 0;
      EXPECT_FALSE(r.U32(v));  // a failed stream stays failed
    }
  }
}

TEST(DataStream, CountsAreCheckedAgainstTheRemainingBytes) {
  // 5 records of 8 bytes fill the 40 bytes exactly, 6 would need 48. The last count times 32 does
  // not fit in 32 bits, and the answer must still be no.
  std::string bytes(40, '\0');
  StreamReader r(bytes);
  EXPECT_TRUE(r.CountFits(5, 8));
  EXPECT_FALSE(r.CountFits(6, 8));
  EXPECT_FALSE(r.CountFits(0xFFFFFFFFu, 32));
}

struct PathCase {
  const char* name;
  std::string folder;
  std::string rom;
  std::string stored;
};

TEST(ProjectPaths, RomPathsAreStoredRelativeAndResolvedBack) {
  // Stored paths use backslashes and climb once for each folder below the common part: from
  // /p/q/r/ to /p/x/game.gba the folders r and q are left, giving ..\..\x\game.gba. Folder names
  // are compared with case. A drive path has no common part with the folder, so it is kept as
  // written both ways.
  const PathCase cases[] = {
      {"same folder", "/p/q/", "/p/q/game.gba", "game.gba"},
      {"sub folder", "/p/q/", "/p/q/roms/game.gba", "roms\\game.gba"},
      {"climb two", "/p/q/r/", "/p/x/game.gba", "..\\..\\x\\game.gba"},
      {"other tree", "/a/b/", "/c/game.gba", "..\\..\\c\\game.gba"},
      {"folder names differ in case only", "/p/Q/", "/p/q/game.gba", "..\\q\\game.gba"},
      {"empty", "/p/", "", ""},
      {"Windows drive written in full", "/p/", "D:\\out\\game.gba", "D:\\out\\game.gba"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RelativeRomPath(c.folder, c.rom), c.stored);
    EXPECT_EQ(ResolveStoredPath(c.folder, c.stored), c.rom);
  }
}

TEST(ProjectPaths, StoredPathsResolveByTheirForm) {
  // These are checked in the resolving direction alone, because saving writes another form: a ROM
  // beside the project is stored as game.gba, not .\game.gba. Climbing three times from /p/ runs
  // out of folders after one step, and the other two have no effect.
  const PathCase cases[] = {
      {"dot step", "/p/q/", "/p/q/game.gba", ".\\game.gba"},
      {"forward slashes", "/p/q/", "/p/x/game.gba", "../x/game.gba"},
      {"climbing stops at the root", "/p/", "/game.gba", "..\\..\\..\\game.gba"},
      {"absolute stays", "/p/", "/roms/game.gba", "/roms/game.gba"},
      {"drive path stays as it is", "/p/", "C:\\roms\\game.gba", "C:\\roms\\game.gba"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ResolveStoredPath(c.folder, c.stored), c.rom);
  }
}

TEST(ProjectPaths, SplitAndExtension) {
  EXPECT_EQ(SplitProjectPath("/a/b/game.mvz").Folder, "/a/b/");
  EXPECT_EQ(SplitProjectPath("/a/b/game.mvz").FileName, "game.mvz");
  EXPECT_EQ(SplitProjectPath("game.mvz").Folder.back(), '/');
  EXPECT_EQ(SplitProjectPath("/a/./b/../c//game.mvz").Folder, "/a/c/");
  EXPECT_EQ(SplitProjectPath("/../game.mvz").Folder, "/");
  EXPECT_EQ(StripExtension("game.v2.mvz"), "game.v2");
  EXPECT_EQ(StripExtension("game"), "game");
}

struct TextCase {
  const char* name;
  std::vector<std::u16string> translations;
  std::u16string member;  // UTF-16 before encoding
};

TEST(MemberText, TranslationsAreWrittenAndReadBack) {
  // Each translation is followed by a line break, an "{END}" line and one blank line. A
  // translation that itself ends in a break therefore shows two breaks before "{END}", and the
  // reader must take off just one to give it back unchanged.
  const TextCase cases[] = {
      {"empty translation", {u""}, u"\r\n{END}\r\n\r\n"},
      {"two lines", {u"a\r\nb", u"c"}, u"a\r\nb\r\n{END}\r\n\r\nc\r\n{END}\r\n\r\n"},
      {"ends in a line break", {u"a\r\n"}, u"a\r\n\r\n{END}\r\n\r\n"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    TranslationWriter w;
    for (const auto& t : c.translations) w.Add(t);
    EXPECT_EQ(w.Text(), c.member);
    for (uint8_t coding : {0, 1, 2}) {
      TranslationReader r(DecodeMemberText(EncodeMemberText(w.Text(), coding), coding));
      for (const auto& t : c.translations) EXPECT_EQ(r.Next(), t);
      EXPECT_TRUE(r.AtEnd());
    }
  }
}

TEST(MemberText, EndLineInsideATranslationSplitsIt) {
  // After each "{END}" line the reader drops one line without looking at it. Here that line is
  // "b", so the next translation starts right at the second "{END}" and is empty.
  TranslationReader r(u"a\r\n{END}\r\nb\r\n{END}\r\n\r\nc\r\n{END}\r\n\r\n");
  EXPECT_EQ(r.Next(), u"a");
  EXPECT_EQ(r.Next(), u"");  // "b" was taken as the skipped line after "{END}"
  EXPECT_EQ(r.Next(), u"c");
  EXPECT_EQ(r.Next(), u"");  // past the end every translation is empty
}

TEST(MemberText, ReadingFromBytesGivesWhatReadingTheDecodedTextGives) {
  // Members in every coding, with line ends of every kind inside translations, a missing last
  // "{END}", Cyrillic letters and bytes the page leaves undefined.
  const std::u16string members[] = {
      u"a\r\nb\r\n{END}\r\n\r\nc\n{END}\n\nd\re\r{END}\r\rf",
      u"\r\n{END}\r\n\r\n\r\n\r\n{END}\r\n\r\nЖук\r\nс\nлапками\u0098\r\n{END}\r\n\r\n",
      u"one\r\ntwo\r\nthree",
      u"",
  };
  for (const std::u16string& member : members) {
    // 7 is not one of the codings the other tests use. It is here so that both ways of reading
    // agree on an unknown value too.
    for (uint8_t coding : {0, 1, 2, 7}) {
      SCOPED_TRACE(testing::Message() << "coding " << int(coding));
      const std::string bytes = EncodeMemberText(member, coding);
      TranslationReader fromText(DecodeMemberText(bytes, coding));
      TranslationReader fromBytes(bytes, coding);
      // The fullest member holds four translations, so six calls also compare both readers past
      // the end.
      for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(fromBytes.AtEnd(), fromText.AtEnd()) << k;
        const std::u16string viewed(fromBytes.NextView());
        EXPECT_EQ(viewed, fromText.Next()) << k;
      }
    }
  }
}

TEST(MemberText, LineEndsOfEveryKind) {
  // The final break closes the last line and does not open another: "c\n\n" gives "c" and one
  // empty line, not two.
  EXPECT_EQ(SplitMemberLines(u"a\r\nb\rc\n\n"), (std::vector<std::u16string>{u"a", u"b", u"c", u""}));
  EXPECT_EQ(EncodeMemberText(u"Жa", 0), B({0xC6, 'a'}));
  EXPECT_EQ(EncodeMemberText(u"a", 1), B({0xFF, 0xFE, 'a', 0}));
  EXPECT_EQ(EncodeMemberText(u"あ\r\nb", 2), B({0x82, 0xA0, '\r', '\n', 'b'}));
}

TEST(ZipFile, MembersKeepOrderAndNames) {
  ZipWriter w;
  ASSERT_TRUE(w.Add("Шрифт.tbl", "x"));
  ASSERT_TRUE(w.Add("b.mvb", std::string(1000, 'y')));
  EXPECT_FALSE(w.Add("b.mvb", "again"));  // a name is never silently replaced
  auto bytes = w.Finish();
  ASSERT_TRUE(bytes);
  // The central directory entry of the Cyrillic name carries the UTF-8 flag (bit 11).
  size_t central = bytes->find("PK\x01\x02");
  ASSERT_NE(central, std::string::npos);
  // The flags word starts at offset 8 of a central entry and is little-endian, so bit 11 is bit 3
  // (0x08) of the byte at offset 9.
  EXPECT_TRUE(static_cast<uint8_t>((*bytes)[central + 9]) & 0x08);
  ZipReader r;
  ASSERT_TRUE(r.Open(*bytes));
  ASSERT_EQ(r.Count(), 2);
  EXPECT_EQ(r.RawName(0), "Шрифт.tbl");
  EXPECT_EQ(r.Find("b.mvb"), 1);
  EXPECT_EQ(r.FindSuffix(".MVB"), 1);
  EXPECT_EQ(r.Find("none"), -1);
  std::string out;
  ASSERT_TRUE(r.Extract(1, out));
  EXPECT_EQ(out, std::string(1000, 'y'));
}

TEST(ZipFile, ExtractionIsCapped) {
  ZipWriter w;
  ASSERT_TRUE(w.Add("big", std::string(1 << 20, '\0')));
  auto bytes = w.Finish();
  ASSERT_TRUE(bytes);
  ZipReader r;
  ASSERT_TRUE(r.Open(*bytes));
  std::string out;
  EXPECT_FALSE(r.Extract(0, out, 1000));
  EXPECT_TRUE(out.empty());

  // A member whose headers claim a tiny size still stops at the cap (or fails its size check).
  std::string patched = *bytes;
  // The uncompressed size stands at offset 22 of a local header and at 24 of a central entry. Both
  // are changed so that they agree on 16 bytes for a member that holds a megabyte.
  for (size_t at = 0; (at = patched.find("PK\x03\x04", at)) != std::string::npos; at += 4)
    patched.replace(at + 22, 4, B({16, 0, 0, 0}));
  for (size_t at = 0; (at = patched.find("PK\x01\x02", at)) != std::string::npos; at += 4)
    patched.replace(at + 24, 4, B({16, 0, 0, 0}));
  ZipReader lying;
  // Open may refuse such an archive already. If it accepts it, extraction has to fail both with
  // the small cap and with the default one.
  if (lying.Open(patched)) {
    EXPECT_FALSE(lying.Extract(0, out, 1000));
    EXPECT_FALSE(lying.Extract(0, out));
  }
}

TEST(ZipFile, GarbageIsNotAnArchive) {
  // The last input has the end record's signature but stops after 8 bytes, short of the 22 a whole
  // record takes.
  const std::string inputs[] = {"", "PK", std::string(100, 'x'), B({'P', 'K', 5, 6, 0, 0, 0, 0})};
  for (const std::string& in : inputs) {
    ZipReader r;
    EXPECT_FALSE(r.Open(in) && r.Count() > 0);
  }
}

}  // namespace
}  // namespace mv::test
