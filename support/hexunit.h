// Numbers typed by the user (decimal, or hexadecimal after "h"), checks of such input, file-name
// checks and the Russian plural rule.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mv {

enum class NumberStatus : uint8_t { Ok = 0, BadHex = 1, BadDecimal = 2 };

// A parsed number. Hexadecimal values keep their 32-bit pattern: "hFFFFFFFF" is 4294967295 as
// Unsigned() and -1 as Value.
struct ParsedNumber {
  int32_t Value = 0;
  NumberStatus Status = NumberStatus::Ok;

  bool Ok() const { return Status == NumberStatus::Ok; }
  uint32_t Unsigned() const { return static_cast<uint32_t>(Value); }
};

// "0"-"9" give 0-9, "A"-"F" give 10-15, any other character c gives c - 87 ("a"-"f" give 10-15).
// Inline: escapes in text are read digit by digit, often.
constexpr int32_t HexDigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return static_cast<int32_t>(c) - 87;
}
inline int32_t HexDigitValue(char c) {
  return HexDigitValue(static_cast<char16_t>(static_cast<uint8_t>(c)));
}
// True only for the ASCII characters 0-9, A-F and a-f.
constexpr bool IsHexDigit(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// 1 to 8 hexadecimal digits as an unsigned 32-bit value; the empty string is 0 and ok; more than 8
// characters or any other character: bad hexadecimal, value 0.
ParsedNumber ParseHex(std::string_view text);
// Leading spaces, an optional sign, then decimal digits, or hexadecimal digits after "$", "x", "X"
// or "0x"; anything else (the empty string too), or a value outside the signed 32-bit range: bad
// decimal, value 0.
ParsedNumber ParseDecimal(std::string_view text);
// "" is bad decimal; "h"/"H" followed by hexadecimal digits goes to ParseHex ("h" alone: bad
// hexadecimal); everything else to ParseDecimal. Exactly one status per parse.
ParsedNumber ParseNumber(std::string_view text);

// An optional "-" and 1 to 10 decimal digits, or "h"/"H" and 1 to 8 hexadecimal digits.
bool IsNumber(std::string_view text);
// As IsNumber, without the "-" form.
bool IsUnsignedNumber(std::string_view text);
// False when the name holds one of  " * / : < > ? \ |  (UTF-8 names: other characters, Cyrillic
// included, are fine); true for the empty string.
bool IsFileName(std::string_view name);

// Russian plural: `one` for 1, 21, 31..., `few` for 2-4, 22-24..., `many` otherwise (11-14 too).
std::string Plural(int64_t n, std::string_view one, std::string_view many, std::string_view few);
std::u16string Plural(int64_t n, std::u16string_view one, std::u16string_view many, std::u16string_view few);

}  // namespace mv
