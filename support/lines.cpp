#include "support/lines.h"

namespace mv {

namespace {

template <class Char>
bool Next(std::basic_string_view<Char> text, size_t& pos, std::basic_string_view<Char>& line) {
  if (pos >= text.size()) return false;
  size_t end = pos;
  while (end < text.size() && text[end] != Char{'\r'} && text[end] != Char{'\n'}) ++end;
  if (end == text.size()) {
    line = text.substr(pos);
    pos = text.size();
    return true;
  }
  line = text.substr(pos, end - pos);
  pos = end + 1;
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
