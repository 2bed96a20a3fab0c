/*
 * Checks a reader that gives the lines of UTF-16 little-endian text, taken from memory or from a
 * file. After opening, lines are read until Eof. Input that does not begin with the mark FF FE is
 * treated as having no lines, with no error raised by OpenBytes.
 */
#include "support/unicode_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_ui.h"

namespace mv {
namespace {

using test::B;

// Writes the low byte first: U+041F becomes 1F 04. Without the mark it makes input that the reader
// must find empty.
std::string Utf16Le(std::u16string_view text, bool bom = true) {
  std::string out = bom ? B({0xFF, 0xFE}) : "";
  for (char16_t c : text) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

// Eof has to be asked before each read, because ReadLine gives an empty string both for an empty
// line and at the end.
std::vector<std::u16string> AllLines(TUnicodeTextFile& file) {
  std::vector<std::u16string> lines;
  while (!file.Eof()) lines.push_back(file.ReadLine());
  return lines;
}

// The unnamed namespace keeps this type apart from the LinesCase in lines_test.cpp.
struct LinesCase {
  std::string name;
  std::string bytes;
  std::vector<std::u16string> lines;
};

TEST(UnicodeTextFile, ReadsLines) {
  const std::vector<LinesCase> cases = {
      {"MixedLineEnds", Utf16Le(u"a\r\nb\rc\n\n"), {u"a", u"b", u"c", u""}},
      {"NoFinalLineEnd", Utf16Le(u"x\ny"), {u"x", u"y"}},
      {"CrAtEnd", Utf16Le(u"x\r"), {u"x"}},
      {"LfCr", Utf16Le(u"x\n\ry"), {u"x", u"", u"y"}},
      {"BomOnly", B({0xFF, 0xFE}), {}},
      {"OddTrailingByteIgnored", Utf16Le(u"ab") + B({0x41}), {u"ab"}},
      {"NoBom", Utf16Le(u"ab", false), {}},
      {"BigEndianBom", B({0xFE, 0xFF, 0x00, 0x41}), {}},
      {"OneByte", B({0xFF}), {}},
      {"Empty", "", {}},
      {"Cyrillic", Utf16Le(u"Привет\r\nмир"), {u"Привет", u"мир"}},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new reader for each row, so that no position or content carries over.
    TUnicodeTextFile file;
    file.OpenBytes(c.bytes, "mem");
    EXPECT_EQ(AllLines(file), c.lines);
    EXPECT_TRUE(file.Eof());
    EXPECT_EQ(file.ReadLine(), u"");  // at the end the result is empty
  }
}

TEST(UnicodeTextFile, OpensFiles) {
  test::TempFolder folder;
  folder.Write("t.txt", Utf16Le(u"a\r\nb"));
  folder.Write("bom.txt", B({0xFF, 0xFE}));
  TUnicodeTextFile file;
  ASSERT_TRUE(file.Open(folder.File("t.txt")));
  EXPECT_EQ(file.FileName, folder.File("t.txt"));
  EXPECT_EQ(AllLines(file), (std::vector<std::u16string>{u"a", u"b"}));
  file.Close();
  EXPECT_TRUE(file.Eof());

  ASSERT_TRUE(file.Open(folder.File("bom.txt")));
  EXPECT_TRUE(file.Content.empty());
  EXPECT_TRUE(file.Eof());

  // A failed Open leaves the reader empty and at its end, so a reading loop stops at once.
  EXPECT_FALSE(file.Open(folder.File("missing.txt")));
  EXPECT_TRUE(file.Content.empty());
  EXPECT_TRUE(file.Eof());
}

}  // namespace
}  // namespace mv
