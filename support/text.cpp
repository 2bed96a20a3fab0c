/*
 * Converts text between UTF-8, UTF-16, Windows-1251 and code page 866. UTF-8 is decoded in one
 * place, NextCodePoint, so the converter and the validity check agree on what is malformed.
 * Malformed UTF-8 and unpaired surrogates become U+FFFD, and characters without a Windows-1251
 * byte become "?", so these conversions lose information rather than report an error.
 * StoredNameToUtf8 uses the validity check to choose the encoding of a name.
 */
#include "support/text.h"

#include <array>
#include <cstdint>

namespace mv {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Windows-1251 bytes 0x80..0xBF; 0x98 is undefined in the page and maps to U+0098.
constexpr std::array<char16_t, 64> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

char16_t Cp1251Char(uint8_t b) {
  if (b < 0x80) return b;
  // The last 64 bytes run in step with U+0410..U+044F, so only 0x80..0xBF need the table: 0xE0
  // gives U+0430.
  if (b >= 0xC0) return static_cast<char16_t>(0x0410 + (b - 0xC0));
  return kCp1251High[b - 0x80];
}

// The reverse of Cp1251Char; on false `out` is left unset. The table is searched only for
// characters outside ASCII and the main Cyrillic range: U+0401 is found at index 40 and gives byte
// 168.
bool Cp1251Byte(char16_t c, uint8_t& out) {
  if (c < 0x80) {
    out = static_cast<uint8_t>(c);
    return true;
  }
  if (c >= 0x0410 && c <= 0x044F) {
    out = static_cast<uint8_t>(0xC0 + (c - 0x0410));
    return true;
  }
  for (size_t i = 0; i < kCp1251High.size(); ++i)
    if (kCp1251High[i] == c) {
      out = static_cast<uint8_t>(0x80 + i);
      return true;
    }
  return false;
}

// Decodes one UTF-8 sequence at text[i]; returns the code point or -1, and advances i.
int32_t NextCodePoint(std::string_view text, size_t& i) {
  // Bytes are read as unsigned, because a plain char may be negative from 0x80 up and would pass
  // for ASCII below.
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  uint8_t b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra;
  int32_t cp;
  // The smallest code point that needs this length; anything lower is an overlong form. C0 80
  // decodes to 0, below 0x80, and is refused.
  int32_t minimum;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1, cp = b0 & 0x1F, minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, cp = b0 & 0x0F, minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, cp = b0 & 0x07, minimum = 0x10000;
  } else {
    // A stray continuation byte or an impossible lead byte is skipped alone, so the caller always
    // moves forward.
    ++i;
    return -1;
  }
  size_t k = i + 1;
  for (int n = 0; n < extra; ++n, ++k) {
    if (k >= text.size() || (byte(k) & 0xC0) != 0x80) {
      // The byte that broke the sequence is not consumed, as it may start the next one: E2 41
      // gives one error and then "A".
      i = k;
      return -1;
    }
    cp = (cp << 6) | (byte(k) & 0x3F);
  }
  // A sequence of full length is consumed whole even when its value is refused, so ED A0 80
  // (U+D800) counts as one error.
  i = k;
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  return cp;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // Enough for any input: no sequence yields more UTF-16 units than it has bytes, and an error
  // yields one unit for at least one byte.
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    int32_t cp = NextCodePoint(text, i);
    if (cp < 0) {
      out.push_back(kReplacement);
    } else if (cp >= 0x10000) {
      // The remaining 20 bits are split into two tens: U+1F600 leaves 0xF600, which gives D83D and
      // DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size())
    if (NextCodePoint(text, i) < 0) return false;
  return true;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // Joins the pair back into one code point, D83D DE00 into U+1F600; the low half is then
      // skipped so that it is not taken for an unpaired one.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

std::u16string Cp1251ToUtf16(std::string_view bytes) {
  std::u16string out;
  Cp1251ToUtf16(bytes, out);
  return out;
}

void Cp1251ToUtf16(std::string_view bytes, std::u16string& out) {
  // Whole text members go through here: one table lookup per byte into storage sized once.
  static const auto table = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b) t[static_cast<size_t>(b)] = Cp1251Char(static_cast<uint8_t>(b));
    return t;
  }();
  // Earlier contents of `out` are overwritten, not appended to; a string used again keeps its
  // storage when that is large enough.
  out.resize(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) out[i] = table[static_cast<uint8_t>(bytes[i])];
}

std::string Utf16ToCp1251(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint8_t b;
    if (Cp1251Byte(text[i], b)) {
      out.push_back(static_cast<char>(b));
    } else {
      out.push_back('?');
      // A surrogate pair is one character: one replacement.
      if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
          text[i + 1] <= 0xDFFF)
        ++i;
    }
  }
  return out;
}

std::string StoredNameToUtf8(std::string_view bytes) {
  // Plain ASCII is valid UTF-8 and reads the same either way. C0 E1 is not valid, so it is read as
  // Windows-1251; D0 90 is valid and stays as it is, the UTF-8 form of U+0410.
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return Utf16ToUtf8(Cp1251ToUtf16(bytes));
}

std::string Cp1251ToCp866(std::string_view bytes) {
  std::string out(bytes);
  for (char& c : out) {
    // Code page 866 splits the Cyrillic letters: 192..239 move to 128..175 and 240..255 to
    // 224..239, with 168 and 184 placed at 240 and 241. Other bytes, those from 128 to 191
    // included, are kept unchanged.
    uint8_t b = static_cast<uint8_t>(c);
    if (b == 168)
      b = 240;
    else if (b == 184)
      b = 241;
    else if (b >= 192 && b <= 239)
      b = static_cast<uint8_t>(b - 64);
    else if (b >= 240)
      b = static_cast<uint8_t>(b - 16);
    c = static_cast<char>(b);
  }
  return out;
}

std::u16string AsciiToUtf16(std::string_view ascii) {
  std::u16string out;
  out.reserve(ascii.size());
  // Going through uint8_t keeps a byte from 0x80 up from being sign-extended: 0xE9 becomes U+00E9,
  // not U+FFE9.
  for (char c : ascii) out.push_back(static_cast<char16_t>(static_cast<uint8_t>(c)));
  return out;
}

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

std::u16string AsciiUpper(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = AsciiUpper(c);
  return out;
}

void AppendUtf16Le(std::string& out, std::u16string_view text) {
  out.reserve(out.size() + text.size() * 2);
  for (char16_t unit : text) {
    // The low byte goes first whatever the machine's byte order: U+0410 is written as 10 04. No
    // byte order mark is added.
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
  }
}

std::u16string Utf16LeToText(std::string_view bytes) {
  // The division drops an odd last byte, which also keeps index 2 * i + 1 within `bytes`.
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                    static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
  return text;
}

}  // namespace mv
