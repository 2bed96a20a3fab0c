#include "project/member_text.h"

#include "records/project_model.h"
#include "support/lines.h"
#include "support/text.h"
#include "support/uniconv.h"

namespace mv {

std::string EncodeMemberText(std::u16string_view text, uint8_t coding) {
  std::string out;
  if (coding == codingUnicode) {
    out = kUtf16LeBom;
    AppendUtf16Le(out, text);
    return out;
  }
  if (coding == codingShiftJis) {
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
  if (coding == codingUnicode) {
    if (bytes.starts_with(kUtf16LeBom)) bytes.remove_prefix(kUtf16LeBom.size());
    return Utf16LeToText(bytes);
  }
  if (coding == codingShiftJis) return ShiftJisToWide(std::string(bytes));
  return Cp1251ToUtf16(bytes);
}

std::vector<std::u16string> SplitMemberLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  for (std::u16string_view line : SplitLines(text)) lines.emplace_back(line);
  return lines;
}

void TranslationWriter::Add(std::u16string_view translation) {
  text_ += translation;
  text_ += u"\r\n{END}\r\n\r\n";
}

bool TranslationReader::NextLine(std::u16string_view& line) {
  return mv::NextLine(text_, pos_, line);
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
