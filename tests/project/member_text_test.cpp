// Reading translations back from text members of every shape, against a reader that goes line by
// line as the member's rules say.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "project/member_text.h"
#include "records/project_model.h"
#include "support/lines.h"
#include "support/text.h"

namespace mv {
namespace {

// Each translation: its lines up to a "{END}" line, joined by CR LF; the line after "{END}" is
// passed over; past the end every translation is empty.
std::vector<std::u16string> ByLines(std::u16string_view member, size_t count) {
  std::vector<std::u16string> translations;
  size_t pos = 0;
  std::u16string_view line;
  for (size_t n = 0; n < count; ++n) {
    std::u16string t;
    bool first = true;
    while (NextLine(member, pos, line)) {
      if (line == u"{END}") {
        NextLine(member, pos, line);
        break;
      }
      if (!first) t += u"\r\n";
      t += line;
      first = false;
    }
    translations.push_back(t);
  }
  return translations;
}

void ExpectReadAsByLines(const std::u16string& member, const std::string& name) {
  const size_t count = 8;
  const std::vector<std::u16string> expected = ByLines(member, count);
  TranslationReader text(member);
  TranslationReader bytes(Utf16ToCp1251(member), codingAnsi);
  TranslationReader views(Utf16ToCp1251(member), codingAnsi);
  for (size_t n = 0; n < count; ++n) {
    EXPECT_EQ(text.Next(), expected[n]) << name << " #" << n;
    EXPECT_EQ(Cp1251ToUtf16(bytes.NextBytes()), expected[n]) << name << " #" << n;
    EXPECT_EQ(std::u16string(views.NextView()), expected[n]) << name << " #" << n;
  }
}

TEST(TranslationReader, MembersOfEveryShapeReadAsTheirLinesSay) {
  const std::vector<std::pair<std::string, std::u16string>> cases = {
      {"one line each", u"a\r\n{END}\r\n\r\nbc\r\n{END}\r\n\r\n"},
      {"empty translations", u"\r\n{END}\r\n\r\n{END}\r\n\r\nx\r\n{END}\r\n\r\n"},
      {"an end line as the first line", u"{END}\r\n{END}\r\n\r\nx\r\n{END}\r\n\r\n"},
      {"a second end line right after one", u"a\r\n{END}\r\n{END}\r\n\r\nb\r\n{END}\r\n\r\n"},
      {"no empty line after the end line", u"a\r\n{END}\r\nb\r\n{END}\r\n\r\nc"},
      {"the last empty line missing", u"a\r\n{END}\r\n"},
      {"the last end line missing", u"a\r\nb"},
      {"several lines", u"a\r\nb\r\n{END}\r\n\r\nc\r\n{END}\r\n\r\n"},
      {"lone line ends", u"a\nb\r{END}\n\nc\r\n{END}\r\r"},
      {"a line that only looks like the end", u"{END} \r\n{END}\r\n\r\n{end}\r\n{END}\r\n\r\n"},
  };
  for (const auto& [name, member] : cases) ExpectReadAsByLines(member, name);
}

// Line ends are looked for several bytes at a time: one at every place of a long first line, after
// bytes that differ from CR or LF in one bit, is found where it is.
TEST(TranslationReader, ALineEndIsFoundAtEveryPlace) {
  const std::u16string near = u"\x0B\x0C\x0E\x09\x1D\u040C\u0409";  // Ќ and Љ are 8D and 8A
  for (const std::u16string end : {u"\r\n{END}\r\n\r\n", u"\r\n", u"\n", u"\r", u"\n\r"}) {
    for (size_t at = 0; at <= 70; ++at) {
      std::u16string line;
      for (size_t k = 0; k < at; ++k) line += near[k % near.size()];
      ExpectReadAsByLines(line + end + u"x\r\n{END}\r\n\r\n", "at " + std::to_string(at));
      if (HasFailure()) return;
    }
  }
}

TEST(TranslationReader, RandomMembersReadAsTheirLinesSay) {
  const std::u16string pieces[] = {
      u"a", u"Жук", u"{END}", u"\r\n", u"\n", u"\r", u"\r\n{END}\r\n\r\n", u"{END}\r\n\r\n", u"{"};
  std::mt19937 random(5);
  for (int round = 0; round < 2000; ++round) {
    std::u16string member;
    const int length = std::uniform_int_distribution<int>(0, 10)(random);
    for (int k = 0; k < length; ++k)
      member += pieces[std::uniform_int_distribution<size_t>(0, std::size(pieces) - 1)(random)];
    ExpectReadAsByLines(member, "round " + std::to_string(round));
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace mv
