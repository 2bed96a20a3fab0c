// The rules of the dictionary parameters dialog, kept out of the dialog so that they can be tested:
// how each field shows a group's parameter, how typed text is cleaned, and what OK stores.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "records/project_model.h"

namespace mv {

inline constexpr std::u16string_view kFirstCodeInvalid = u"\"Начало отсчёта\" - неверное значение!";
inline constexpr int32_t kMinWordSizeField = 2;
inline constexpr int32_t kMaxWordSizeField = 64;

// The code-size list: "1", "2", "2 (Motorola)", "3", "3 (Motorola)", "4", "4 (Motorola)".
inline constexpr std::u16string_view kCodeSizeItems[] = {
    u"1", u"2", u"2 (Motorola)", u"3", u"3 (Motorola)", u"4", u"4 (Motorola)"};
// The item showing a (size, Motorola) pair; a pair not in the list shows item 0.
int CodeSizeItem(uint8_t codeSize, bool motorola);
// The pair an item stands for; an item outside the list counts as item 0.
std::pair<uint8_t, bool> CodeSizeOfItem(int item);

// Maximum word size from the spin field's text: text that is no unsigned number gives the field's
// minimum; any number is held within 2..64.
int32_t MaxWordSizeFromText(std::u16string_view text);

// Prefix field: every character upper-cased, anything still not a hexadecimal digit becomes "0".
std::u16string CleanPrefixText(std::u16string_view text);
// The bytes of the cleaned text, two digits a byte; an odd last digit is ignored.
Bytes PrefixFromText(std::u16string_view text);
// Upper-case hexadecimal, two digits a byte.
std::u16string PrefixToText(std::string_view prefix);

// First code field: "h" and at least two upper-case hexadecimal digits.
std::u16string FirstCodeToText(int32_t firstCode);
// nullopt when the text is no unsigned number or lies outside the 32-bit range (show
// kFirstCodeInvalid and keep the dialog open).
std::optional<int32_t> FirstCodeFromText(std::u16string_view text);

// The dialog's fields at OK.
struct DictionaryParameters {
  TTable* Table = nullptr;  // nullptr: "[Нет]"
  std::u16string MaxWordSizeText;
  int CodeSizeItem = 0;
  std::u16string PrefixText;
  std::u16string FirstCodeText;
};

// The fields as the dialog opens for the group.
DictionaryParameters DictionaryParametersOf(const TGroup& group);
// Stores the fields in the group; false (nothing stored) when the first code is invalid.
bool ApplyDictionaryParameters(TGroup& group, const DictionaryParameters& fields);

}  // namespace mv
