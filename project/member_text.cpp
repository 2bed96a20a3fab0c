#include "project/member_text.h"

#include "support/text.h"
#include "support/uniconv.h"

namespace mv {

std::string EncodeMemberText(std::u16string_view text, uint8_t coding) {
  std::string out;
  if (coding == 1) {
    out.reserve(2 + text.size() * 2);
    out += "\xFF\xFE";
    for (char16_t unit : text) {
      out.push_back(static_cast<char>(unit & 0xFF));
      out.push_back(static_cast<char>(unit >> 8));
    }
    return out;
  }
  if (coding == 2) {
    // Line by line, so that one unconvertible line cannot swallow its neighbours.
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find(u"\r\n", start);
      if (end == std::u16string_view::npos) {
        out += WideToShiftJis(std::u16string(text.substr(start)));
        break;
      }
      out += WideToShiftJis(std::u16string(text.substr(start, end - start)));
      out += "\r\n";
      start = end + 2;
    }
    return out;
  }
  return Utf16ToCp1251(text);
}

std::u16string DecodeMemberText(std::string_view bytes, uint8_t coding) {
  if (coding == 1) {
    if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xFE)
      bytes.remove_prefix(2);
    std::u16string out;
    out.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
      out.push_back(
          static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8)));
    return out;
  }
  if (coding == 2) return ShiftJisToWide(std::string(bytes));
  return Cp1251ToUtf16(bytes);
}

std::vector<std::u16string> SplitMemberLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of(u"\r\n", pos);
    if (end == std::u16string_view::npos) {
      lines.emplace_back(text.substr(pos));
      break;
    }
    lines.emplace_back(text.substr(pos, end - pos));
    pos = end + ((text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ? 2 : 1);
  }
  return lines;
}

void TranslationWriter::Add(std::u16string_view translation) {
  text_ += translation;
  text_ += u"\r\n{END}\r\n\r\n";
}

bool TranslationReader::NextLine(std::u16string_view& line) {
  if (pos_ >= text_.size()) return false;
  const std::u16string_view text(text_);
  size_t end = text.find_first_of(u"\r\n", pos_);
  if (end == std::u16string_view::npos) {
    line = text.substr(pos_);
    pos_ = text.size();
    return true;
  }
  line = text.substr(pos_, end - pos_);
  pos_ = end + ((text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ? 2 : 1);
  return true;
}

std::u16string TranslationReader::Next() {
  std::u16string out;
  bool first = true;
  std::u16string_view line;
  while (NextLine(line)) {
    if (line == u"{END}") {
      NextLine(line);  // the empty line after each translation
      break;
    }
    if (!first) out += u"\r\n";
    out += line;
    first = false;
  }
  return out;
}

}  // namespace mv
