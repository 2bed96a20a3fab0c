#include "project/member_text.h"

#include <bit>
#include <cstdint>
#include <cstring>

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

namespace {

// Where the first CR or LF of `bytes` is (its size when none): eight bytes at a time, then one by
// one. Translations are mostly a short line each, for which two library searches cost more than
// the search itself.
size_t LineEndIn(std::string_view bytes) {
  static_assert(std::endian::native == std::endian::little, "the lowest mark is the first byte");
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  constexpr uint64_t kCr = kOnes * '\r', kLf = kOnes * '\n';
  size_t i = 0;
  for (; bytes.size() - i >= 8; i += 8) {
    uint64_t v;
    std::memcpy(&v, bytes.data() + i, sizeof v);
    const uint64_t cr = v ^ kCr, lf = v ^ kLf;
    // A byte becomes zero where it was CR or LF. The test may also mark bytes above a zero byte,
    // never below one, so the lowest mark is the first line end.
    const uint64_t marks = (((cr - kOnes) & ~cr) | ((lf - kOnes) & ~lf)) & kHighs;
    if (marks != 0) return i + static_cast<size_t>(std::countr_zero(marks)) / 8;
  }
  for (; i < bytes.size(); ++i)
    if (bytes[i] == '\r' || bytes[i] == '\n') return i;
  return bytes.size();
}

// The next translation of `text` from `pos`: lines up to "{END}" joined with CR LF. Lines that end in
// CR LF already are the text itself, so a view of it serves; a copy into `joined` is made only from
// the first line end of another kind on.
template <class Char>
std::basic_string_view<Char> NextTranslation(std::basic_string_view<Char> text, size_t& pos,
                                             std::basic_string<Char>& joined) {
  static constexpr Char kEnd[] = {'{', 'E', 'N', 'D', '}'};
  static constexpr Char kLineEnd[] = {'\r', '\n'};
  const std::basic_string_view<Char> endLine(kEnd, 5), lineEnd(kLineEnd, 2);
  // A translation of one line as the writer leaves it: the line, then "{END}" and an empty line,
  // each ended by CR LF. Found with one search for the line's end; any other shape is read line by
  // line below.
  static constexpr Char kTail[] = {'\r', '\n', '{', 'E', 'N', 'D', '}', '\r', '\n', '\r', '\n'};
  const std::basic_string_view<Char> tail(kTail, 11);
  if (pos < text.size()) {
    const std::basic_string_view<Char> rest = text.substr(pos);
    if (rest.starts_with(tail.substr(2))) {
      pos += tail.size() - 2;
      return rest.substr(0, 0);
    }
    size_t end = 0;
    if constexpr (sizeof(Char) == 1) {
      end = LineEndIn(rest);
    } else {
      while (end < rest.size() && rest[end] != Char('\r') && rest[end] != Char('\n')) ++end;
    }
    // A line "{END}" ends the translation before it, so it is never one.
    if (rest.substr(end).starts_with(tail) && rest.substr(0, end) != endLine) {
      pos += end + tail.size();
      return rest.substr(0, end);
    }
  }
  std::basic_string_view<Char> line;
  size_t start = 0, end = 0;
  bool first = true, copied = false;
  while (NextLine(text, pos, line)) {
    if (line == endLine) {
      NextLine(text, pos, line);  // the empty line after each translation
      break;
    }
    const size_t at = static_cast<size_t>(line.data() - text.data());
    if (first) {
      start = at;
    } else if (!copied && (at != end + 2 || text[end] != Char('\r') || text[end + 1] != Char('\n'))) {
      joined.assign(text.substr(start, end - start));
      copied = true;
    }
    if (copied) {
      if (!first) joined.append(lineEnd);
      joined.append(line);
    }
    end = at + line.size();
    first = false;
  }
  if (copied) return joined;
  return text.substr(start, end - start);
}

}  // namespace

TranslationReader::TranslationReader(std::string bytes, uint8_t coding) {
  if (coding == codingUnicode || coding == codingShiftJis) {
    text_ = DecodeMemberText(bytes, coding);
    return;
  }
  bytes_ = std::move(bytes);
  bytewise_ = true;
}

std::string_view TranslationReader::NextBytes() {
  if (!bytewise_) {
    NextView();
    return {};
  }
  return NextTranslation<char>(bytes_, pos_, joinedBytes_);
}

std::u16string_view TranslationReader::NextView() {
  if (!bytewise_) return NextTranslation<char16_t>(text_, pos_, joined_);
  Cp1251ToUtf16(NextTranslation<char>(bytes_, pos_, joinedBytes_), joined_);
  return joined_;
}

}  // namespace mv
