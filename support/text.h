// Conversions between UTF-8 (names, paths), UTF-16 (text) and the 8-bit code pages the
// program meets: Windows-1251 (the system's 8-bit page) and CP866 (old consoles).
#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace mv {

// Raw bytes (names, paths, string bytes) and UTF-16 text.
using Bytes = std::string;
using Wide = std::u16string;

// Invalid UTF-8 sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
bool IsValidUtf8(std::string_view text);

// Windows-1251; byte 0x98, which the page leaves undefined, maps to U+0098 and back.
std::u16string Cp1251ToUtf16(std::string_view bytes);
// The same into `out` (replacing what it held), so that its room serves again.
void Cp1251ToUtf16(std::string_view bytes, std::u16string& out);
// Characters without a Windows-1251 form become '?', the page's replacement character.
std::string Utf16ToCp1251(std::u16string_view text);
// A stored name or path: UTF-8 when valid, else read as Windows-1251.
std::string StoredNameToUtf8(std::string_view bytes);

// The byte mapping of the console printers: Windows-1251 Cyrillic to CP866.
std::string Cp1251ToCp866(std::string_view bytes);

std::u16string AsciiToUtf16(std::string_view ascii);

// Latin letters a-z made upper case; every other character stays.
template <class Char>
requires std::same_as<Char, char> || std::same_as<Char, char16_t> || std::same_as<Char, char32_t>
constexpr Char AsciiUpper(Char c) {
  return c >= Char{'a'} && c <= Char{'z'} ? static_cast<Char>(c - Char{'a'} + Char{'A'}) : c;
}
std::string AsciiUpper(std::string_view text);
std::u16string AsciiUpper(std::u16string_view text);

// UTF-16LE: the byte-order mark, the text's units as little-endian byte pairs (appended to `out`),
// and the units of such bytes (a trailing odd byte is ignored).
inline constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
void AppendUtf16Le(std::string& out, std::u16string_view text);
std::u16string Utf16LeToText(std::string_view bytes);

}  // namespace mv
