/*
 * Cuts 8-bit and 16-bit text into lines with the same templates. Next finds the line's end through
 * the LineEnd overload for the character type and moves `pos` past it; Split repeats that until
 * the text runs out. The lines are views, so the caller's text must outlive them.
 */
#include "support/lines.h"

#include <cstring>

namespace mv {

namespace {

// Where the line from `pos` ends: the first CR or LF, or the end of the text.
size_t LineEnd(std::string_view text, size_t pos) {
  // Bytes: the library's vectorised search for each of the two.
  const char* from = text.data() + pos;
  const size_t n = text.size() - pos;
  const void* lf = std::memchr(from, '\n', n);
  const size_t lfAt = lf ? static_cast<size_t>(static_cast<const char*>(lf) - from) : n;
  // Searching for CR only before the LF makes the nearer one win: in "a\r\nb" LF is at 2, CR at 1,
  // and the line ends at 1.
  const void* cr = std::memchr(from, '\r', lfAt);
  return pos + (cr ? static_cast<size_t>(static_cast<const char*>(cr) - from) : lfAt);
}

size_t LineEnd(std::u16string_view text, size_t pos) {
  size_t end = pos;
  while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
  return end;
}

template <class Char>
bool Next(std::basic_string_view<Char> text, size_t& pos, std::basic_string_view<Char>& line) {
  if (pos >= text.size()) return false;
  const size_t end = LineEnd(text, pos);
  // With no line end left, the rest is the last line, and the next call returns false.
  if (end == text.size()) {
    line = text.substr(pos);
    pos = text.size();
    return true;
  }
  line = text.substr(pos, end - pos);
  pos = end + 1;
  // CR LF is one line end, but LF CR is two: "a\n\rb" gives "a", "" and "b".
  if (text[end] == Char{'\r'} && pos < text.size() && text[pos] == Char{'\n'}) ++pos;
  return true;
}

template <class Char>
std::vector<std::basic_string_view<Char>> Split(std::basic_string_view<Char> text) {
  std::vector<std::basic_string_view<Char>> lines;
  size_t pos = 0;
  std::basic_string_view<Char> line;
  while (Next(text, pos, line)) lines.push_back(line);
  return lines;
}

}  // namespace

bool NextLine(std::string_view text, size_t& pos, std::string_view& line) {
  return Next(text, pos, line);
}

bool NextLine(std::u16string_view text, size_t& pos, std::u16string_view& line) {
  return Next(text, pos, line);
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  return Split(text);
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
  return Split(text);
}

}  // namespace mv
