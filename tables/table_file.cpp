#include "tables/table_file.h"

#include "seam/report.h"
#include "support/files.h"
#include "support/hex_text.h"
#include "support/hexunit.h"
#include "support/text.h"
#include "support/unicode_files.h"
#include "support/uniconv.h"

namespace mv {

namespace {

// Table files are small; anything larger than this is not a table and is not read into memory.
constexpr size_t kMaxTableFileSize = size_t{256} << 20;

constexpr char16_t kBadLine[] = u"Неверная строка таблицы.";

// One line of a table file, either as raw 8-bit bytes (examined byte by byte, converted only
// where text is taken) or as UTF-16 units. Only ASCII characters ever count as hexadecimal digits,
// spaces or "=", so the same rules serve both forms.
template <class Char>
struct LineView {
  std::basic_string_view<Char> text;

  size_t Size() const { return text.size(); }
  char32_t At(size_t i) const {
    if constexpr (sizeof(Char) == 1)
      return static_cast<uint8_t>(text[i]);
    else
      return text[i];
  }
};

// Reads hexadecimal pairs from the start of `line`; returns how many characters they took.
template <class Char>
size_t TakeHexPairs(const LineView<Char>& line, size_t from, Bytes& code) {
  size_t i = from;
  while (i + 1 < line.Size() && IsHexDigit(line.At(i)) && IsHexDigit(line.At(i + 1))) {
    code.push_back(static_cast<char>(
        HexPairValue(static_cast<char16_t>(line.At(i)), static_cast<char16_t>(line.At(i + 1)))));
    i += 2;
  }
  return i - from;
}

template <class Char>
bool IsEnds(const LineView<Char>& line) {
  static constexpr char kEnds[] = "ENDS";
  if (line.Size() != 4) return false;
  for (size_t i = 0; i < 4; ++i) {
    if (AsciiUpper(line.At(i)) != static_cast<char32_t>(kEnds[i])) return false;
  }
  return true;
}

template <class Char>
bool HasEquals(const LineView<Char>& line) {
  for (size_t i = 0; i < line.Size(); ++i)
    if (line.At(i) == '=') return true;
  return false;
}

struct ReaderState {
  TTable& table;
  bool beforeEnds = true;
};

// Examines one line; false when it is bad. `convertText` turns the part after "=" into text,
// `labelLength`/`convertLabel` give the first character of a label line.
template <class Char, class TextFn, class LabelLenFn, class LabelFn>
bool ReadLine(ReaderState& state, const LineView<Char>& line, TextFn convertText, LabelLenFn labelLength,
              LabelFn convertLabel) {
  if (HasEquals(line)) {
    Bytes code;
    size_t pos = TakeHexPairs(line, 0, code);
    if (code.empty()) return false;
    if (line.Size() - pos < 2) return false;
    if (line.At(pos) != ' ' && line.At(pos) != '=') return false;
    while (line.Size() - pos > 1 && line.At(pos) == ' ') ++pos;
    if (line.Size() - pos > 1 && line.At(pos) == '=') {
      AddChar(state.table, std::move(code), convertText(line.text.substr(pos + 1)));
      return true;
    }
    return false;
  }
  if (line.Size() == 0) return true;
  if (!IsHexDigit(line.At(0))) {
    const size_t labelSize = labelLength(line);
    Bytes code;
    TakeHexPairs(line, labelSize, code);
    if (code.empty()) return false;
    Wide label = convertLabel(line.text.substr(0, labelSize));
    if (state.beforeEnds && label != u"/")
      AddBreak(state.table, std::move(code), std::move(label));
    else
      AddEnd(state.table, std::move(code), std::move(label));
    return true;
  }
  if (IsEnds(line)) {
    state.beforeEnds = false;
    return true;
  }
  Bytes code;
  TakeHexPairs(line, 0, code);
  if (code.empty()) return false;
  if (state.beforeEnds)
    AddBreak(state.table, std::move(code));
  else
    AddEnd(state.table, std::move(code));
  return true;
}

// Splits at CR LF, lone CR and lone LF; a line end at the very end adds no empty line.
template <class Char, class LineFn>
void ForEachLine(std::basic_string_view<Char> text, LineFn onLine) {
  size_t start = 0;
  int32_t index = 0;
  while (start < text.size()) {
    size_t end = start;
    while (end < text.size() && text[end] != Char('\r') && text[end] != Char('\n')) ++end;
    onLine(text.substr(start, end - start), index++);
    start = end;
    if (start < text.size())
      start +=
          (text[start] == Char('\r') && start + 1 < text.size() && text[start + 1] == Char('\n')) ? 2 : 1;
  }
}

// The bad lines of one reading: how many, and the first.
struct BadLines {
  std::string_view sourceName;
  bool quiet;
  int32_t count = 0;
  int32_t first = -1;

  void Add(int32_t index) {
    if (count++ == 0) first = index;
    if (!quiet) Report(ReportKind::Warning, sourceName, index, kBadLine);
  }
};

void ReadWide(ReaderState& state, std::u16string_view text, BadLines& bad) {
  const auto labelLength = [](const LineView<char16_t>& line) -> size_t {
    // A label is one character: a surrogate pair stays whole.
    const char32_t c = line.At(0);
    if (c >= 0xD800 && c <= 0xDBFF && line.Size() > 1 && line.At(1) >= 0xDC00 && line.At(1) <= 0xDFFF)
      return 2;
    return 1;
  };
  const auto same = [](std::u16string_view s) { return Wide(s); };
  ForEachLine<char16_t>(text, [&](std::u16string_view raw, int32_t index) {
    if (!ReadLine(state, LineView<char16_t>{raw}, same, labelLength, same)) bad.Add(index);
  });
}

// Text without a byte-order mark ends at Ctrl+Z.
std::string_view BeforeCtrlZ(std::string_view bytes) {
  const size_t eof = bytes.find('\x1A');
  return eof == std::string_view::npos ? bytes : bytes.substr(0, eof);
}

void Read8Bit(ReaderState& state, std::string_view bytes, bool shiftJis, BadLines& bad) {
  const auto text = [shiftJis](std::string_view s) {
    return shiftJis ? ShiftJisToWide(s) : Cp1251ToUtf16(s);
  };
  const auto labelLength = [](const LineView<char>&) -> size_t { return 1; };
  const auto label = [](std::string_view s) { return Cp1251ToUtf16(s); };
  // Lines are split and examined on the raw bytes: converting first could let the second byte of a
  // double-byte character pass for a hexadecimal digit or a line end.
  ForEachLine<char>(bytes, [&](std::string_view raw, int32_t index) {
    if (!ReadLine(state, LineView<char>{raw}, text, labelLength, label)) bad.Add(index);
  });
}

// UTF-8 without a mark: valid as a whole and not plain ASCII (which reads the same either way).
bool IsUtf8Text(std::string_view bytes) {
  bool multiByte = false;
  for (char c : bytes)
    if (static_cast<uint8_t>(c) >= 0x80) {
      multiByte = true;
      break;
    }
  return multiByte && IsValidUtf8(bytes);
}

std::u16string Utf16BeAfterBom(std::string_view bytes) {
  std::u16string text((bytes.size() - 2) / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 + 2 * i]) << 8 |
                                    static_cast<uint8_t>(bytes[3 + 2 * i]));
  return text;
}

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() && bytes.substr(0, prefix.size()) == prefix;
}

}  // namespace

int32_t ReadTableBytes(TTable& table, std::string_view bytes, std::string_view sourceName, bool shiftJis,
                       bool quiet, int32_t* firstBadLine) {
  BadLines bad{sourceName, quiet};
  if (bytes.size() >= 2) {
    ReaderState state{table};
    if (StartsWith(bytes, kUtf16LeBom)) {
      ReadWide(state, Utf16LeAfterBom(bytes), bad);
    } else if (StartsWith(bytes, "\xFE\xFF")) {
      ReadWide(state, Utf16BeAfterBom(bytes), bad);
    } else if (StartsWith(bytes, "\xEF\xBB\xBF")) {
      ReadWide(state, Utf8ToUtf16(bytes.substr(3)), bad);
    } else if (IsUtf8Text(BeforeCtrlZ(bytes))) {
      ReadWide(state, Utf8ToUtf16(BeforeCtrlZ(bytes)), bad);
    } else {
      if (std::string why; shiftJis && !ShiftJisAvailable(&why))
        Report(ReportKind::Error, sourceName, -1,
               u"Текст в кодировке Shift-JIS не прочитан: " + Utf8ToUtf16(why));
      Read8Bit(state, BeforeCtrlZ(bytes), shiftJis, bad);
    }
  }
  UpdateLengths(table);
  if (firstBadLine) *firstBadLine = bad.first;
  return bad.count;
}

bool ReadTableFile(TTable& table, const std::string& path, bool shiftJis, bool quiet, int32_t* badLines,
                   int32_t* firstBadLine) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes, kMaxTableFileSize)) return false;
  const int32_t bad = ReadTableBytes(table, bytes, path, shiftJis, quiet, firstBadLine);
  if (badLines) *badLines = bad;
  return true;
}

Bytes TableFileBytes(const TTable& table, uint8_t coding) {
  if (coding == codingUnicode) {
    Wide text;
    for (const TTableItem& item : table.Chars) {
      AppendHexPairs(text, item.Code);
      text += u'=';
      text += item.Text;
      text += u"\r\n";
    }
    for (const TTableItem& item : table.Breaks) {
      AppendHexPairs(text, item.Code);
      text += u"\r\n";
    }
    text += u"ends\r\n";
    for (const TTableItem& item : table.Ends) {
      AppendHexPairs(text, item.Code);
      text += u"\r\n";
    }
    Bytes out(kUtf16LeBom);
    AppendUtf16Le(out, text);
    return out;
  }
  // The codes are ASCII in both 8-bit forms; only the character texts differ.
  Bytes out;
  const auto appendCode = [&out](std::string_view code) {
    Wide hex;
    AppendHexPairs(hex, code);
    for (char16_t c : hex) out.push_back(static_cast<char>(c));
  };
  for (const TTableItem& item : table.Chars) {
    appendCode(item.Code);
    out += '=';
    out += coding == codingShiftJis ? WideToShiftJis(item.Text) : Utf16ToCp1251(item.Text);
    out += "\r\n";
  }
  for (const TTableItem& item : table.Breaks) {
    appendCode(item.Code);
    out += "\r\n";
  }
  out += "ends\r\n";
  for (const TTableItem& item : table.Ends) {
    appendCode(item.Code);
    out += "\r\n";
  }
  return out;
}

bool WriteTableFile(const TTable& table, const std::string& path, uint8_t coding, std::string* error) {
  // Without the converter every text would be written empty.
  if (std::string why; coding == codingShiftJis && !ShiftJisAvailable(&why)) {
    if (error) *error = "Shift-JIS: " + why;
    return false;
  }
  return WriteFileSafely(path, TableFileBytes(table, coding), error);
}

}  // namespace mv
