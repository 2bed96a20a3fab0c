/*
 * Checks the splitting of text into lines at CR, LF or CR LF, for both char and char16_t text.
 * SplitLines gives all lines at once, while NextLine gives one at a time and keeps its place in a
 * position held by the caller.
 */
#include "support/lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mv {
namespace {

struct LinesCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
};

TEST(Lines, EveryKindOfLineEndInBothWidths) {
  const LinesCase cases[] = {
      {"empty", "", {}},
      {"no line end", "a", {"a"}},
      {"line end at the end adds no line", "a\r\n", {"a"}},
      {"mixed ends", "a\r\nb\rc\n\nd", {"a", "b", "c", "", "d"}},
      {"CR CR is two line ends", "a\r\rb", {"a", "", "b"}},
      {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
      {"only line ends", "\r\n\n", {"", ""}},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> narrow;
    for (std::string_view line : SplitLines(c.text)) narrow.emplace_back(line);
    EXPECT_EQ(narrow, c.lines);
    // Copying unit by unit between the widths is enough because the rows hold only ASCII.
    const std::u16string wide(c.text.begin(), c.text.end());
    std::vector<std::string> fromWide;
    for (std::u16string_view line : SplitLines(wide)) fromWide.emplace_back(line.begin(), line.end());
    EXPECT_EQ(fromWide, c.lines);
  }
}

// CR LF counts as one line end, so the position goes from 0 to 4, then to 6, the size of the text.
TEST(Lines, NextLineMovesPastTheLineEndAndStopsAtTheEnd) {
  const std::u16string_view text = u"ab\r\ncd";
  size_t pos = 0;
  std::u16string_view line;
  ASSERT_TRUE(NextLine(text, pos, line));
  EXPECT_EQ(line, u"ab");
  EXPECT_EQ(pos, 4u);
  ASSERT_TRUE(NextLine(text, pos, line));
  EXPECT_EQ(line, u"cd");
  EXPECT_EQ(pos, text.size());
  EXPECT_FALSE(NextLine(text, pos, line));
  EXPECT_EQ(line, u"cd");  // untouched at the end
  // A position beyond the end is refused just like the end itself.
  pos = 99;
  EXPECT_FALSE(NextLine(text, pos, line));
}

}  // namespace
}  // namespace mv
