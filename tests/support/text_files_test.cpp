/*
 * Checks conversion between UTF-8, UTF-16 and Windows-1251, the splitting of paths, and the
 * reading and writing of whole files. The file tests work in a temporary folder of their own. Some
 * set a read or write fault after a given number of bytes; the fault stays set until it is cleared
 * with std::nullopt, so each such test clears it before going on to normal file work.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "scripted_ui.h"
#include "support/files.h"
#include "support/text.h"

namespace mv {
namespace {

using test::B;

// The emoji lies above U+FFFF: it takes two units in UTF-16 and four bytes in UTF-8, so the round
// trip also covers surrogate pairs.
TEST(TextConversion, Utf8AndUtf16RoundTrip) {
  const std::u16string text = u"Меню あい \U0001F600 A";
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
  EXPECT_TRUE(IsValidUtf8(Utf16ToUtf8(text)));
}

// Converting bad UTF-8 does not fail but puts U+FFFD in the result, so a caller that must refuse
// such text has to ask IsValidUtf8.
TEST(TextConversion, InvalidUtf8BecomesReplacementAndIsDetected) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // E3 81 is the start of a three-byte sequence, C0 AF would be a two-byte form of '/', and ED A0
  // 80 would be U+D800, half of a surrogate pair.
  const Case cases[] = {{"lone continuation", B({0x80})},
                        {"truncated sequence", B({0xE3, 0x81})},
                        {"overlong", B({0xC0, 0xAF})},
                        {"surrogate", B({0xED, 0xA0, 0x80})},
                        {"windows-1251 text", B({0xCC, 0xE5, 0xED, 0xFE})}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(IsValidUtf8(c.bytes));
    EXPECT_NE(Utf8ToUtf16(c.bytes).find(u'\uFFFD'), std::u16string::npos);
  }
}

// Windows-1251 assigns no character to 0x98. Giving it U+0098 lets all 256 bytes survive the way
// to UTF-16 and back.
TEST(TextConversion, Windows1251CoversEveryByteAndMaps98ByHand) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  std::u16string wide = Cp1251ToUtf16(all);
  ASSERT_EQ(wide.size(), 256u);
  EXPECT_EQ(wide[0x98], u'\u0098');
  EXPECT_EQ(wide[0xC0], u'А');
  EXPECT_EQ(wide[0xFF], u'я');
  EXPECT_EQ(wide[0xA8], u'Ё');
  EXPECT_EQ(Utf16ToCp1251(wide), all);
  // One question mark stands for each character, not each unit: the emoji is two units but gives
  // one mark.
  EXPECT_EQ(Utf16ToCp1251(u"あ\U0001F600"), "??");
}

// Both inputs are the same word. The second is not valid UTF-8, so its bytes are read as
// Windows-1251.
TEST(TextConversion, StoredNamesAreUtf8OrWindows1251) {
  EXPECT_EQ(StoredNameToUtf8("Меню"), "Меню");
  EXPECT_EQ(StoredNameToUtf8(B({0xCC, 0xE5, 0xED, 0xFE})), "Меню");
}

// The folder part keeps its closing slash. The extension is sought only after the last slash, so
// the dot in "b.c" does not count, and the base name loses only its last extension.
TEST(PathParts, SplitFolderNameAndExtension) {
  EXPECT_EQ(ExtractFilePath("/a/b/game.tbl"), "/a/b/");
  EXPECT_EQ(ExtractFileName("/a/b/game.tbl"), "game.tbl");
  EXPECT_EQ(ExtractBaseName("/a/b/game.old.tbl"), "game.old");
  EXPECT_EQ(ExtractFileExt("/a/b.c/game"), "");
  EXPECT_EQ(ExtractFilePath("game"), "");
}

// The new text is shorter than the old, so any remainder of the old contents would show.
TEST(SafeWrite, ReplacesTheFileWhole) {
  test::TempFolder dir;
  dir.Write("out.bin", "old contents");
  ASSERT_TRUE(WriteFileSafely(dir.File("out.bin"), std::string_view("new")));
  EXPECT_EQ(dir.Read("out.bin"), "new");
}

TEST(SafeWrite, AFailureAfterAnyNumberOfBytesLeavesThePreviousFileAsItWas) {
  test::TempFolder dir;
  const std::string previous = "previous file, byte for byte";
  dir.Write("out.bin", previous);
  const std::string replacement(5000, 'x');
  // Each count is below the 5000 bytes to be written, so the fault always strikes: before the
  // first byte, on the way, or one byte short of the end.
  for (size_t n : {size_t{0}, size_t{1}, size_t{100}, size_t{4096}, size_t{4999}}) {
    SCOPED_TRACE(n);
    SetWriteFaultAfter(n);
    std::string error;
    EXPECT_FALSE(WriteFileSafely(dir.File("out.bin"), replacement, &error));
    SetWriteFaultAfter(std::nullopt);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(dir.Read("out.bin"), previous);
  }
  // No temporary file is left behind.
  size_t files = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1u);
}

TEST(SafeWrite, AMissingFolderIsReportedNotCreated) {
  test::TempFolder dir;
  std::string error;
  EXPECT_FALSE(WriteFileSafely(dir.File("no/such/folder/out.bin"), std::string_view("x"), &error));
  EXPECT_FALSE(error.empty());
}

// A file over the limit is refused rather than cut: five bytes do not pass a limit of four.
TEST(ReadWholeFile, RefusesMissingFoldersAndOversizedFiles) {
  test::TempFolder dir;
  dir.Write("f", "12345");
  std::string out;
  EXPECT_TRUE(ReadWholeFile(dir.File("f"), out));
  EXPECT_EQ(out, "12345");
  EXPECT_FALSE(ReadWholeFile(dir.File("f"), out, 4));
  EXPECT_FALSE(ReadWholeFile(dir.File("missing"), out));
  EXPECT_FALSE(ReadWholeFile(dir.path(), out));
}

// An image read again into the room it had (as the output ROM is read over the input ROM) holds the
// new file exactly, whether the room was larger, smaller or the same.
TEST(ReadWholeFile, ARoomReadAgainHoldsExactlyTheNewFile) {
  test::TempFolder dir;
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // Each size is read after each other one and after itself. One size ends inside a page and
  // another exactly on a page boundary.
  const std::vector<size_t> sizes = {0, 1, 100, 2 * page + 7, 5 * page};
  for (size_t held : sizes) {
    for (size_t size : sizes) {
      SCOPED_TRACE(std::to_string(held) + " then " + std::to_string(size));
      std::string first(held, '\x11'), second(size, '\0');
      // The pattern differs from the 0x11 filling of the first file, so bytes left over from the
      // first read would show.
      for (size_t k = 0; k < size; ++k) second[k] = static_cast<char>(k * 7 + 3);
      dir.Write("first", first);
      dir.Write("second", second);
      ByteImage image;
      ASSERT_TRUE(ReadWholeFile(dir.File("first"), image));
      ASSERT_TRUE(ReadWholeFile(dir.File("second"), image));
      EXPECT_EQ(std::string(image.begin(), image.end()), second);
    }
  }
}

TEST(ReadWholeFile, AFailingReadFailsWithTheSystemsText) {
  test::TempFolder dir;
  dir.Write("rom.bin", std::string(100, 'x'));
  // Of the file's 100 bytes, the read fails before the first, after a few, or just before the
  // last.
  for (size_t after : {0, 3, 99}) {
    SCOPED_TRACE(after);
    SetReadFaultAfter(after);
    // The string starts out filled, so finding it empty afterwards proves that the failed read
    // cleared it.
    std::string out = "before", error;
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(ReadWholeFile(dir.File("rom.bin"), out, SIZE_MAX, &error));
    EXPECT_FALSE(ReadWholeFile(dir.File("rom.bin"), bytes));
    SetReadFaultAfter(std::nullopt);
    EXPECT_EQ(error, std::strerror(EIO));
    EXPECT_TRUE(out.empty()) << "never a shortened file";
  }
  std::string out, error;
  EXPECT_FALSE(ReadWholeFile(dir.File("missing"), out, SIZE_MAX, &error));
  EXPECT_EQ(error, std::strerror(ENOENT));
  EXPECT_TRUE(ReadWholeFile(dir.File("rom.bin"), out, SIZE_MAX, &error));
  EXPECT_EQ(out.size(), 100u);
}

// Reads the link itself, not its target.
std::string LinkText(const std::string& path) {
  // readlink adds no closing zero, so the length must come from its result. A path that is no link
  // gives -1 and therefore an empty string.
  std::array<char, 4096> buffer{};
  const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
  return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
}

// The write has to follow out.gba to inner.gba and on to roms/game.gba, then replace only that
// last file. Renaming a new file over out.gba would turn the link into a plain file and leave the
// real target old.
TEST(SafeWrite, ALinkStaysALinkAndItsTargetIsReplaced) {
  test::TempFolder dir;
  ASSERT_EQ(::mkdir(dir.File("roms").c_str(), 0700), 0);
  dir.Write("roms/game.gba", "old");
  // chmod is not subject to the umask, so the mode is exactly 0640 and can be compared after the
  // replacement.
  ASSERT_EQ(::chmod(dir.File("roms/game.gba").c_str(), 0640), 0);
  // A relative link to a relative link in another folder.
  ASSERT_EQ(::symlink("roms/game.gba", dir.File("inner.gba").c_str()), 0);
  ASSERT_EQ(::symlink("inner.gba", dir.File("out.gba").c_str()), 0);
  std::string error;
  ASSERT_TRUE(WriteFileSafely(dir.File("out.gba"), std::string_view("new"), &error)) << error;
  EXPECT_EQ(LinkText(dir.File("out.gba")), "inner.gba");
  EXPECT_EQ(LinkText(dir.File("inner.gba")), "roms/game.gba");
  EXPECT_EQ(dir.Read("roms/game.gba"), "new");
  struct stat st {};
  ASSERT_EQ(::stat(dir.File("roms/game.gba").c_str(), &st), 0);
  // The mask drops the file type bits and keeps the permission bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // No temporary file is left in either folder.
  size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 4u);  // roms, roms/game.gba and the two links

  // A link to a file that does not exist yet creates that file.
  ASSERT_EQ(::symlink(dir.File("roms/new.gba").c_str(), dir.File("fresh.gba").c_str()), 0);
  ASSERT_TRUE(WriteFileSafely(dir.File("fresh.gba"), std::string_view("made"), &error)) << error;
  EXPECT_EQ(LinkText(dir.File("fresh.gba")), dir.File("roms/new.gba"));
  EXPECT_EQ(dir.Read("roms/new.gba"), "made");
}

}  // namespace
}  // namespace mv
