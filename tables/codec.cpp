#include "tables/codec.h"

#include <algorithm>
#include <cstring>

#include "support/hex_text.h"
#include "support/hexunit.h"
#include "support/text.h"
#include "tables/lookup_index.h"

namespace mv {

namespace {

int32_t CodeLimit(const TTable& table) {
  return std::max({table.MaxEndCode, table.MaxBreakCode, table.MaxCharCode});
}

}  // namespace

const TTableItem* FindByCodes(const TTable& table, const uint8_t* data, size_t remaining) {
  if (!data || remaining == 0) return nullptr;
  return LookupIndexOf(table).FindCode(data, remaining, CodeLimit(table));
}

const TTableItem* FindByText(const TTable& table, const char16_t* text, size_t remaining) {
  if (!text || remaining == 0) return nullptr;
  return LookupIndexOf(table).FindText(text, remaining, table.MaxCharText);
}

namespace {

// A character whose text begins with "/" reads back as an escape when two hexadecimal digits
// follow it in the decoded text. Which characters follow is known only later, so the decoder keeps
// the last such character pending and, once it is settled, writes it as the escapes of its code.
class PendingSlash {
 public:
  void Set(size_t at, size_t textLength, std::string_view code) {
    at_ = at;
    textLength_ = textLength;
    code_ = code;
    pending_ = true;
  }
  bool Pending() const { return pending_; }
  // Settles the pending character as far as `out` tells; at the end of the text it stays as it is.
  void Settle(Wide& out) {
    if (!pending_) return;
    for (size_t k = 1; k <= 2; ++k) {
      if (at_ + k >= out.size()) return;  // not known yet
      if (!IsHexDigit(out[at_ + k])) {
        pending_ = false;
        return;
      }
    }
    pending_ = false;
    Wide escapes;
    AppendEscapes(escapes, code_);
    out.replace(at_, textLength_, escapes);
  }

 private:
  bool pending_ = false;
  size_t at_ = 0;
  size_t textLength_ = 0;
  std::string_view code_;
};

}  // namespace

Wide DecodeString(const TTable& table, std::string_view raw, int32_t align, bool autoLineBreak) {
  Wide out;
  if (raw.empty()) return out;
  out.reserve(raw.size() * 2);
  // Alignments outside 1 and 2 only come from damaged data; below 1 they act as 1, larger ones
  // follow the same rule as 2.
  const size_t alignment = align < 1 ? 1 : static_cast<size_t>(align);
  const TableLookupIndex& index = LookupIndexOf(table);
  const int32_t limit = CodeLimit(table);
  const uint8_t* data = reinterpret_cast<const uint8_t*>(raw.data());
  PendingSlash slash;
  // A one-byte code is taken at any place under the alignments 1 and 2 (see below).
  const bool fast = limit > 0 && alignment <= 2;
  size_t pos = 0;
  while (pos < raw.size()) {
    // A byte that is a character's whole code, with nothing pending: its one unit, looked up at once.
    if (fast && !slash.Pending()) {
      const int32_t unit = index.fastUnit[data[pos]];
      if (unit >= 0) {
        out.push_back(static_cast<char16_t>(unit));
        ++pos;
        continue;
      }
    }
    size_t n = 0;
    const int32_t found = index.FindCodeNode(data + pos, raw.size() - pos, limit, n);
    if (found >= 0) {
      const size_t misalignment = alignment == 1 ? 0 : pos % alignment;
      if (misalignment == 0 || misalignment == n) {
        const CodeNode& node = index.codeNodes[static_cast<size_t>(found)];
        switch (node.kind) {
          case kindEnd:
            AppendEscapes(out, node.entry->Code);
            break;
          case kindBreak:
            if (!(autoLineBreak && node.entry == index.firstBreak)) AppendEscapes(out, node.entry->Code);
            out.append(u"\r\n", 2);
            break;
          default:
            if (node.textLength == 1)
              out.push_back(index.textPool[node.textStart]);
            else
              out.append(index.textPool.data() + node.textStart, node.textLength);
            break;
        }
        slash.Settle(out);
        if (node.kind != kindEnd && node.kind != kindBreak && node.textLength > 0 &&
            index.textPool[node.textStart] == u'/') {
          slash.Set(out.size() - node.textLength, node.textLength, node.entry->Code);
          slash.Settle(out);
        }
        pos += n;
        continue;
      }
    }
    AppendEscape(out, data[pos]);
    slash.Settle(out);
    ++pos;
  }
  return out;
}

Wide HexString(std::string_view raw) {
  return Escaped(raw);
}

Bytes EncodeText(const TTable& table, std::u16string_view text, bool autoLineBreak) {
  Bytes out;
  if (text.empty()) return out;
  out.reserve(text.size());
  AppendEncodedText(table, text, autoLineBreak, out);
  return out;
}

void AppendEncodedText(const TTable& table, std::u16string_view text, bool autoLineBreak, Bytes& out) {
  if (text.empty()) return;
  const TableLookupIndex& index = LookupIndexOf(table);
  const bool breakOnLineEnd = autoLineBreak && index.firstBreak != nullptr;
  const bool fast = table.MaxCharText > 0;
  // The escapes written since the last character or line break, which are the tail of `out` from
  // here on: a line break right after an escaped line-break code must not add a second one.
  size_t recent = out.size();
  size_t i = 0;
  while (i < text.size()) {
    const char16_t c = text[i];
    if (c == u'\r') {
      ++i;
    } else if (c == u'\n') {
      if (breakOnLineEnd && !index.EndsWithBreak(std::string_view(out).substr(recent)))
        out += index.firstBreak->Code;
      recent = out.size();
      ++i;
    } else if (c == u'/' && IsEscapeAt(text, i)) {
      out.push_back(static_cast<char>(EscapeValueAt(text, i)));
      i += 3;
    } else if (fast && c < TableLookupIndex::kFastUnits && index.fastByte[c] >= 0) {
      // Characters of one unit with a one-byte code: what the trie would find, looked up at once,
      // a whole run of them written in one go. Line ends and "/" go the long way.
      size_t end = i + 1;
      while (end < text.size() && text[end] < TableLookupIndex::kFastUnits &&
             index.fastByte[text[end]] >= 0 && text[end] != u'\r' && text[end] != u'\n' && text[end] != u'/')
        ++end;
      const size_t at = out.size();
      out.resize(at + (end - i));
      char* to = out.data() + at;
      for (; i < end; ++i) *to++ = static_cast<char>(index.fastByte[text[i]]);
      recent = out.size();
    } else {
      // Any other character, a "/" that starts no escape included ("1/5", "N/A"), goes through the
      // table like any other character.
      const int32_t found = index.FindTextNode(text.data() + i, text.size() - i, table.MaxCharText);
      if (found >= 0) {
        const TextNode& node = index.textNodes[static_cast<size_t>(found)];
        if (node.codeLength == 1)
          out.push_back(index.codePool[node.codeStart]);
        else
          out.append(index.codePool.data() + node.codeStart, node.codeLength);
        i += node.textLength;
      } else {
        ++i;
      }
      recent = out.size();
    }
  }
}

namespace {

// Where the encoding of Windows-1251 bytes stands: the next byte read, the next byte written, and
// where the escapes written since the last character or line end begin.
struct Cp1251Cursor {
  size_t i = 0, to = 0, recent = 0;
};

enum class Cp1251Stop { End, LongBreak, Other };

// What AppendEncodedText does for characters with a one-byte code, escapes and line ends, done on the
// bytes themselves (Windows-1251 keeps ASCII as it is); each takes no more room than its own bytes.
// Stops at the end, at a line end whose break code is longer than a byte (LongBreak), or at any
// other character (Other). Whatever that character is, the escapes written before it no longer count
// for a line end after it, so AppendEncodedText may go on from there and give the same bytes.
Cp1251Stop EncodePlainCp1251(const TableLookupIndex& index, bool breakOnLineEnd, std::string_view bytes,
                             char* data, Cp1251Cursor& c) {
  const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t n = bytes.size();
  const int16_t* codes = index.fastCp1251Byte.data();
  while (c.i < n) {
    // A run of characters, the bulk of any text, in a tight loop: four at a time while all four
    // have a one-byte code, then one by one up to whatever ends the run.
    const size_t runStart = c.i;
    size_t i = c.i, to = c.to;
    for (; n - i >= 4; i += 4, to += 4) {
      const int16_t c0 = codes[in[i]], c1 = codes[in[i + 1]], c2 = codes[in[i + 2]], c3 = codes[in[i + 3]];
      if ((c0 | c1 | c2 | c3) < 0) break;
      data[to] = static_cast<char>(c0);
      data[to + 1] = static_cast<char>(c1);
      data[to + 2] = static_cast<char>(c2);
      data[to + 3] = static_cast<char>(c3);
    }
    for (int16_t code; i < n && (code = codes[in[i]]) >= 0; ++i) data[to++] = static_cast<char>(code);
    c.i = i;
    c.to = to;
    if (i > runStart) c.recent = to;
    if (i == n) break;
    if (in[i] == '/' && n - i >= 3 && IsHexDigit(in[i + 1]) && IsHexDigit(in[i + 2])) {
      data[c.to++] = static_cast<char>(HexPairValue(in[i + 1], in[i + 2]));
      c.i += 3;
    } else if (in[i] == '\r') {
      ++c.i;
    } else if (in[i] == '\n') {
      if (breakOnLineEnd && !index.EndsWithBreak(std::string_view(data + c.recent, c.to - c.recent))) {
        const std::string_view code = index.firstBreak->Code;
        if (code.size() > 1) return Cp1251Stop::LongBreak;
        std::memcpy(data + c.to, code.data(), code.size());
        c.to += code.size();
      }
      c.recent = c.to;
      ++c.i;
    } else {
      return Cp1251Stop::Other;
    }
  }
  return Cp1251Stop::End;
}

}  // namespace

void AppendEncodedCp1251(const TTable& table, std::string_view bytes, bool autoLineBreak, Bytes& out) {
  if (bytes.empty()) return;
  size_t i = 0;
  if (table.MaxCharText > 0) {
    const TableLookupIndex& index = LookupIndexOf(table);
    const bool breakOnLineEnd = autoLineBreak && index.firstBreak != nullptr;
    const size_t at = out.size();
    // Room for the bytes is enough but for a break code longer than a byte, which makes its own.
    out.resize(at + bytes.size());
    Cp1251Cursor c{0, at, at};
    while (EncodePlainCp1251(index, breakOnLineEnd, bytes, out.data(), c) == Cp1251Stop::LongBreak) {
      const std::string_view code = index.firstBreak->Code;
      out.resize(out.size() + code.size() - 1);
      std::memcpy(out.data() + c.to, code.data(), code.size());
      c.to += code.size();
      c.recent = c.to;
      ++c.i;
    }
    out.resize(c.to);
    i = c.i;
  }
  if (i < bytes.size()) AppendEncodedText(table, Cp1251ToUtf16(bytes.substr(i)), autoLineBreak, out);
}

bool EncodeCp1251Into(const TTable& table, std::string_view bytes, bool autoLineBreak, char* out,
                      size_t& written) {
  written = 0;
  if (bytes.empty()) return true;
  if (table.MaxCharText <= 0) return false;
  const TableLookupIndex& index = LookupIndexOf(table);
  Cp1251Cursor c;
  if (EncodePlainCp1251(index, autoLineBreak && index.firstBreak != nullptr, bytes, out, c) !=
      Cp1251Stop::End)
    return false;
  written = c.to;
  return true;
}

std::optional<std::vector<Bytes>> EncodeStrings(const TTable* outputTable, const TPointer& pointer,
                                                bool autoLineBreak) {
  if (!pointer.Strings) return std::nullopt;
  std::vector<Bytes> list;
  list.reserve(static_cast<size_t>(pointer.Strings->Count()));
  for (const TString& s : *pointer.Strings)
    list.push_back(outputTable ? EncodeText(*outputTable, s.Translation, autoLineBreak) : s.Original);
  return list;
}

int IndexOfString(const std::vector<Bytes>& list, std::string_view item) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == item) return static_cast<int>(i);
  return -1;
}

}  // namespace mv
