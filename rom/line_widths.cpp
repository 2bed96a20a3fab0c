#include "rom/line_widths.h"

#include "support/hexunit.h"

namespace mv {
namespace {

// The longest piece of a line a report quotes: enough to find it, not a screenful.
constexpr size_t kQuoteLength = 80;

bool EndsWithBreakCode(const TTable& table, std::string_view recent) {
  for (const TTableItem& code : table.Breaks)
    if (!code.Code.empty() && recent.ends_with(code.Code)) return true;
  return false;
}

}  // namespace

std::vector<LongLine> FindLongLines(std::u16string_view text, int32_t width, const TTable* breaks) {
  std::vector<LongLine> found;
  if (width <= 0) return found;
  const bool codes = breaks && breaks->BreakCount() > 0;
  const auto n = static_cast<int32_t>(text.size());
  int32_t row = 0;
  LongLine line;
  const auto open = [&](int32_t at) { line = LongLine{row, at, at, at, 0}; };
  const auto close = [&](int32_t end) {
    if (line.Length <= width) return;
    while (end > line.Start && text[static_cast<size_t>(end - 1)] == u'\r') --end;
    line.End = end;
    found.push_back(line);
  };
  // The escapes written since the last drawn character or line end, as the encoder keeps them to
  // see whether a typed line end follows a break code; and where their run began.
  std::string recent;
  int32_t escapesFrom = -1;
  open(0);
  int32_t i = 0;
  while (i < n) {
    const char16_t c = text[static_cast<size_t>(i)];
    if (c == u'\r') {
      ++i;
      continue;
    }
    if (c == u'\n') {
      // After a break code with nothing drawn since, the line just opened is empty: closing it
      // lists nothing, so the typed end that shows the code is no second break.
      close(i);
      ++row;
      recent.clear();
      escapesFrom = -1;
      open(++i);
      continue;
    }
    if (c == u'/' && i + 1 < n) {
      if (i + 2 < n && IsHexDigit(text[static_cast<size_t>(i + 1)]) &&
          IsHexDigit(text[static_cast<size_t>(i + 2)])) {
        recent.push_back(static_cast<char>(HexDigitValue(text[static_cast<size_t>(i + 1)]) * 16 +
                                           HexDigitValue(text[static_cast<size_t>(i + 2)])));
        if (escapesFrom < 0) escapesFrom = i;
        i += 3;
        if (codes && EndsWithBreakCode(*breaks, recent)) {
          close(escapesFrom);
          escapesFrom = -1;
          open(i);
        }
      } else {
        ++i;  // the encoder drops the slash and goes on with what follows
      }
      continue;
    }
    recent.clear();
    escapesFrom = -1;
    if (line.Length == width) line.Cut = i;
    ++line.Length;
    const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < n && text[static_cast<size_t>(i + 1)] >= 0xDC00 &&
                      text[static_cast<size_t>(i + 1)] <= 0xDFFF;
    i += pair ? 2 : 1;
  }
  close(n);
  return found;
}

int32_t LineWidths::Of(std::string_view group, std::u16string_view pointerTable) const {
  if (byTable.empty()) return 0;
  const auto it = byTable.find({Bytes(group), Wide(pointerTable)});
  return it == byTable.end() ? 0 : it->second;
}

std::vector<GroupLongLine> FindGroupLongLines(const TGroup& group, const LineWidths& widths) {
  std::vector<GroupLongLine> found;
  int32_t tableIndex = 0;
  for (const TPointerTable& table : group.PointerTables) {
    const int32_t width = widths.Of(group.Name, table.Name);
    int32_t listIndex = 0;
    for (const TPointer& pointer : table.Pointers) {
      if (!pointer.Strings) continue;
      for (const TString& string : *pointer.Strings) {
        if (width > 0 && pointer.OutputTable)
          for (const LongLine& line : FindLongLines(string.Translation, width, pointer.OutputTable))
            found.push_back({&table, tableIndex, &pointer, &string, listIndex, width, line});
        ++listIndex;
      }
    }
    ++tableIndex;
  }
  return found;
}

void NoteLongLines(std::vector<LongLineFound>& out, uint32_t table, int32_t position, int32_t listIndex,
                   std::u16string_view translation, int32_t width, const TTable* breaks) {
  for (const LongLine& line : FindLongLines(translation, width, breaks)) {
    LongLineFound& f = out.emplace_back();
    f.Table = table;
    f.Position = position;
    f.ListIndex = listIndex;
    f.Row = line.Row;
    f.Length = line.Length;
    f.Width = width;
    for (char16_t c :
         translation.substr(static_cast<size_t>(line.Start), static_cast<size_t>(line.End - line.Start))) {
      if (c == u'\r') continue;  // a lone CR draws nothing and would break the report's line
      if (f.Text.size() >= kQuoteLength) {
        // Never half a surrogate pair.
        if (f.Text.back() >= 0xD800 && f.Text.back() <= 0xDBFF) f.Text.pop_back();
        f.Text += u'…';
        break;
      }
      f.Text += c;
    }
  }
}

}  // namespace mv
