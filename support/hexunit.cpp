/*
 * Parses and checks typed numbers, tests file names and picks Russian plural forms. ParseNumber
 * chooses a parser by the first character, and a failed parse leaves through Bad, so its value is
 * 0. IsNumber and IsUnsignedNumber judge the shape alone, apart from the parsers: "9999999999"
 * passes them, yet ParseDecimal refuses it for its size, while "+5" parses but is no number to
 * IsNumber.
 */
#include "support/hexunit.h"

namespace mv {

namespace {

ParsedNumber Bad(NumberStatus status) {
  return ParsedNumber{0, status};
}

template <class Str, class View>
Str PluralOf(int64_t n, View one, View many, View few) {
  // C++ division truncates toward zero like the original integer arithmetic, so negative counts
  // fall through to `many` the same way.
  const int64_t tens = n / 10 % 10;
  const int64_t units = n % 10;
  if (n == 1) return Str(one);
  // A tens digit of 1 marks the teens: 21 has tens 2 and takes `one`, 11 has tens 1 and takes
  // `many`, and so does 112 with tens 1 and units 2.
  if (units == 1) return Str(tens != 1 ? one : many);
  if (units >= 2 && units <= 4) return Str(tens != 1 ? few : many);
  return Str(many);
}

}  // namespace

ParsedNumber ParseHex(std::string_view text) {
  // Eight digits fill 32 bits exactly, so this limit keeps the shift below from losing any.
  // Leading zeros count too: "000000001" is refused.
  if (text.size() > 8) return Bad(NumberStatus::BadHex);
  uint32_t value = 0;
  for (char c : text) {
    if (!IsHexDigit(static_cast<unsigned char>(c))) return Bad(NumberStatus::BadHex);
    value = value << 4 | static_cast<uint32_t>(HexDigitValue(c));
  }
  return ParsedNumber{static_cast<int32_t>(value), NumberStatus::Ok};
}

ParsedNumber ParseDecimal(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  // Either sign is stepped over, but only "-" makes `negative` true.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  bool hex = false;
  // The prefix is looked for after the sign, so "-$10" is -16. A plain "0" has no character after
  // it and stays decimal.
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // Input that ends before its first digit stops here: "", "-", "$" or "0x".
  if (i >= text.size()) return Bad(NumberStatus::BadDecimal);
  // Accumulate in 64 bits and stop as soon as the value leaves the 32-bit range, so that no
  // number of digits can overflow.
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (hex) {
      if (!IsHexDigit(c)) return Bad(NumberStatus::BadDecimal);
      value = value * 16 + static_cast<uint64_t>(HexDigitValue(static_cast<char>(c)));
      if (value > 0xFFFFFFFFull) return Bad(NumberStatus::BadDecimal);
    } else {
      if (c < '0' || c > '9') return Bad(NumberStatus::BadDecimal);
      value = value * 10 + (c - '0');
      // One more than INT32_MAX is let through because the sign is applied later: "-2147483648" is
      // valid, and "2147483648" is refused below.
      if (value > 2147483648ull) return Bad(NumberStatus::BadDecimal);
    }
  }
  int64_t result;
  if (hex) {
    // Hexadecimal keeps its bit pattern: "$FFFFFFFF" is -1.
    const int32_t pattern = static_cast<int32_t>(static_cast<uint32_t>(value));
    // The negation is done in 64 bits, since the pattern of "$80000000" is INT32_MIN, which has no
    // positive 32-bit counterpart. "-$FFFFFFFF" gives 1.
    result = negative ? -static_cast<int64_t>(pattern) : pattern;
    if (result > INT32_MAX) return Bad(NumberStatus::BadDecimal);  // "-$80000000"
  } else {
    result = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
    if (result > INT32_MAX) return Bad(NumberStatus::BadDecimal);
  }
  return ParsedNumber{static_cast<int32_t>(result), NumberStatus::Ok};
}

ParsedNumber ParseNumber(std::string_view text) {
  if (text.empty()) return Bad(NumberStatus::BadDecimal);
  if (text[0] == 'h' || text[0] == 'H') {
    if (text.size() == 1) return Bad(NumberStatus::BadHex);
    return ParseHex(text.substr(1));
  }
  return ParseDecimal(text);
}

bool IsUnsignedNumber(std::string_view text) {
  if (text.empty()) return false;
  if (text[0] == 'h' || text[0] == 'H') {
    const std::string_view digits = text.substr(1);
    if (digits.empty() || digits.size() > 8) return false;
    for (char c : digits)
      if (!IsHexDigit(static_cast<unsigned char>(c))) return false;
    return true;
  }
  // Ten digits is the length of the largest 32-bit values; the value itself is not compared with
  // any range.
  if (text.size() > 10) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool IsNumber(std::string_view text) {
  if (!text.empty() && text[0] == '-') {
    const std::string_view digits = text.substr(1);
    // A sign goes with decimal digits only; without this test "-h1F" would pass the unsigned
    // check.
    if (digits.empty() || digits[0] == 'h' || digits[0] == 'H') return false;
    return IsUnsignedNumber(digits);
  }
  return IsUnsignedNumber(text);
}

bool IsFileName(std::string_view name) {
  for (char c : name) {
    switch (c) {
      case '"':
      case '*':
      case '/':
      case ':':
      case '<':
      case '>':
      case '?':
      case '\\':
      case '|':
        return false;
      default:
        break;
    }
  }
  return true;
}

std::string Plural(int64_t n, std::string_view one, std::string_view many, std::string_view few) {
  return PluralOf<std::string>(n, one, many, few);
}

std::u16string Plural(int64_t n, std::u16string_view one, std::u16string_view many, std::u16string_view few) {
  return PluralOf<std::u16string>(n, one, many, few);
}

}  // namespace mv
