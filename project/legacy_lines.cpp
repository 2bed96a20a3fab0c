/*
 * Decodes the whole file into UTF-16 lines once, then hands them out through one forward cursor.
 * Keyed and raw reads share that cursor, so a caller may mix them freely, but no line can be read
 * twice.
 */
#include "project/legacy_lines.h"

#include "project/member_text.h"
#include "records/project_model.h"
#include "support/text.h"

namespace mv {

LegacyLines::LegacyLines(std::string_view bytes) {
  std::u16string text;
  if (bytes.starts_with(kUtf16LeBom)) {
    unicode_ = true;
    text = DecodeMemberText(bytes, codingUnicode);
  } else {
    // Only 8-bit text is cut at 1A; in UTF-16 that byte can be half of an ordinary character.
    size_t stop = bytes.find('\x1A');
    if (stop != std::string_view::npos) bytes = bytes.substr(0, stop);
    text = Cp1251ToUtf16(bytes);
  }
  lines_ = SplitMemberLines(text);
}

bool ParseKeyLine(std::u16string_view line, KeyLine& out) {
  size_t open = line.find(u'[');
  if (open == std::u16string_view::npos) return false;
  size_t close = line.find(u']', open + 1);
  if (close == std::u16string_view::npos) return false;
  out.Key = AsciiUpper(line.substr(open, close - open + 1));
  std::u16string_view rest = line.substr(close + 1);
  // "[Interval] = 4" leaves " = 4" here: one space, the separator (whatever character it is) and
  // another space are passed, giving "4". Trailing spaces stay in the value.
  size_t i = 0;
  while (i < rest.size() && rest[i] == u' ') ++i;
  if (i < rest.size()) ++i;  // the separator, normally "="
  while (i < rest.size() && rest[i] == u' ') ++i;
  out.Value.assign(rest.substr(i));
  return true;
}

KeyLine LegacyLines::ReadKeyLine() {
  KeyLine out;
  while (cursor_ < lines_.size())
    if (ParseKeyLine(lines_[cursor_++], out)) return out;
  return {};
}

std::optional<std::u16string> LegacyLines::ReadRawLine() {
  if (cursor_ >= lines_.size()) return std::nullopt;
  return lines_[cursor_++];
}

}  // namespace mv
