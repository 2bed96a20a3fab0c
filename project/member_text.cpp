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

std::u16string_view TranslationReader::NextView() {
  // Lines joined with CR LF are the member's own text wherever its lines end in CR LF, so a view of
  // it serves; a copy is made only from the first line end of another kind on.
  std::u16string_view line;
  size_t start = 0, end = 0;
  bool first = true, copied = false;
  while (NextLine(line)) {
    if (line == u"{END}") {
      NextLine(line);  // the empty line after each translation
      break;
    }
    const size_t at = static_cast<size_t>(line.data() - text_.data());
    if (first) {
      start = at;
    } else if (!copied && (at != end + 2 || text_[end] != u'\r' || text_[end + 1] != u'\n')) {
      joined_.assign(text_, start, end - start);
      copied = true;
    }
    if (copied) {
      if (!first) joined_ += u"\r\n";
      joined_ += line;
    }
    end = at + line.size();
    first = false;
  }
  if (copied) return joined_;
  return std::u16string_view(text_).substr(start, end - start);
}

}  // namespace mv
