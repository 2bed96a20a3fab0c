// Bytes shown as hexadecimal text: the digit pairs of table files and dictionary prefixes, and the
// "/XX" escape by which text shows a byte that has no character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/hexunit.h"

namespace mv {

// The upper-case hexadecimal digit of the low four bits of `value`.
constexpr char16_t HexDigit(uint32_t value) {
  return u"0123456789ABCDEF"[value & 15];
}
// Each byte as two upper-case digits ("1F0A"), appended to `out`.
void AppendHexPairs(std::u16string& out, std::string_view bytes);
// The byte two hexadecimal digits (either case) stand for; both must pass IsHexDigit.
inline uint8_t HexPairValue(char16_t high, char16_t low) {
  return static_cast<uint8_t>(HexDigitValue(high) << 4 | HexDigitValue(low));
}

// "/" and the byte's two upper-case digits, appended to `out`; the second form escapes every byte.
void AppendEscape(std::u16string& out, uint8_t byte);
void AppendEscapes(std::u16string& out, std::string_view bytes);
std::u16string Escaped(std::string_view bytes);
// True when text[at] starts an escape: "/" and two hexadecimal digits of either case.
bool IsEscapeAt(std::u16string_view text, size_t at);
// The byte of the escape at text[at]; only where IsEscapeAt holds.
uint8_t EscapeValueAt(std::u16string_view text, size_t at);

}  // namespace mv
