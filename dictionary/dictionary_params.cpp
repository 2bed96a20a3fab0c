/*
 * Converts a group's dictionary parameters to dialog field values and back. DictionaryParametersOf
 * fills the fields, and ApplyDictionaryParameters parses them into the group. Only an unreadable
 * first code makes storing fail; the other fields are forced into a valid value instead, so what
 * is stored can differ from what was typed.
 */
#include "dictionary/dictionary_params.h"

#include <algorithm>

#include "support/hex_text.h"
#include "support/hexunit.h"
#include "support/text.h"

namespace mv {

namespace {

// The position is the item number, so the order must match kCodeSizeItems in the header.
constexpr std::pair<uint8_t, bool> kCodeSizes[] = {{1, false}, {2, false}, {2, true}, {3, false},
                                                   {3, true},  {4, false}, {4, true}};

}  // namespace

int CodeSizeItem(uint8_t codeSize, bool motorola) {
  for (int i = 0; i < static_cast<int>(std::size(kCodeSizes)); ++i)
    if (kCodeSizes[i].first == codeSize && kCodeSizes[i].second == motorola) return i;
  // A pair such as (1, true) lands here, and storing the unchanged fields then turns the Motorola
  // flag off.
  return 0;
}

std::pair<uint8_t, bool> CodeSizeOfItem(int item) {
  if (item < 0 || item >= static_cast<int>(std::size(kCodeSizes))) return kCodeSizes[0];
  return kCodeSizes[item];
}

int32_t MaxWordSizeFromText(std::u16string_view text) {
  const std::string narrow = Utf16ToUtf8(text);
  // The 0 used for unreadable text is raised to 2 by the clamp below, while "500" is lowered to
  // 64.
  const int32_t value = IsUnsignedNumber(narrow) ? ParseNumber(narrow).Value : 0;
  return std::clamp(value, kMinWordSizeField, kMaxWordSizeField);
}

std::u16string CleanPrefixText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    const char16_t upper = AsciiUpper(c);
    // One character out for each one in, so the length stays the same: "aG7" becomes "A07".
    out += IsHexDigit(upper) ? upper : u'0';
  }
  return out;
}

Bytes PrefixFromText(std::u16string_view text) {
  // Cleaning here too means HexPairValue meets only hexadecimal digits, whatever the caller
  // passes. "ABC" gives the single byte AB.
  const std::u16string clean = CleanPrefixText(text);
  Bytes prefix;
  for (size_t i = 0; i + 1 < clean.size(); i += 2)
    prefix.push_back(static_cast<char>(HexPairValue(clean[i], clean[i + 1])));
  return prefix;
}

std::u16string PrefixToText(std::string_view prefix) {
  std::u16string out;
  AppendHexPairs(out, prefix);
  return out;
}

std::u16string FirstCodeToText(int32_t firstCode) {
  // Unsigned, so the shift brings in zeros and the loop ends for negative codes too: -1 shows as
  // "hFFFFFFFF". The loop body runs once even for 0, which the padding then turns into "h00".
  uint32_t value = static_cast<uint32_t>(firstCode);
  std::u16string digits;
  do {
    digits.insert(digits.begin(), HexDigit(value));
    value >>= 4;
  } while (value != 0);
  if (digits.size() < 2) digits.insert(digits.begin(), u'0');
  return u"h" + digits;
}

std::optional<int32_t> FirstCodeFromText(std::u16string_view text) {
  const std::string narrow = Utf16ToUtf8(text);
  if (!IsUnsignedNumber(narrow)) return std::nullopt;
  // Ten decimal digits can still lie outside the 32-bit range, where the parse fails with value 0:
  // refuse that too rather than store a counting start of 0 without a word.
  const ParsedNumber number = ParseNumber(narrow);
  if (!number.Ok()) return std::nullopt;
  return number.Value;
}

DictionaryParameters DictionaryParametersOf(const TGroup& group) {
  DictionaryParameters fields;
  fields.Table = group.DictTable;
  // A stored size outside 2..64 is shown clamped, so storing the untouched fields changes it.
  const std::string size =
      std::to_string(std::clamp(group.MaxWordSize, kMinWordSizeField, kMaxWordSizeField));
  fields.MaxWordSizeText.assign(size.begin(), size.end());
  fields.CodeSizeItem = CodeSizeItem(group.DictCodeSize, group.DictMotorola);
  fields.PrefixText = PrefixToText(group.DictPrefix);
  fields.FirstCodeText = FirstCodeToText(group.DictFirstCode);
  return fields;
}

bool ApplyDictionaryParameters(TGroup& group, const DictionaryParameters& fields) {
  // Parsed before the first assignment, so that a refusal leaves the group wholly unchanged.
  const std::optional<int32_t> firstCode = FirstCodeFromText(fields.FirstCodeText);
  if (!firstCode) return false;
  group.DictTable = fields.Table;
  group.MaxWordSize = MaxWordSizeFromText(fields.MaxWordSizeText);
  const auto [size, motorola] = CodeSizeOfItem(fields.CodeSizeItem);
  group.DictCodeSize = size;
  group.DictMotorola = motorola;
  group.DictPrefix = PrefixFromText(fields.PrefixText);
  group.DictFirstCode = *firstCode;
  return true;
}

}  // namespace mv
