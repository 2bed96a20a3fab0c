/*
 * Turns typed or stored text into address ranges. The dialog path takes two fields, decimal or "h"
 * hexadecimal, and answers with a range or the message to show, while the file path takes one bare
 * hexadecimal line and drops what it cannot read without a message. Neither compares a range with
 * the ROM size: that is left to the scan.
 */
#include "rom/address_range.h"

#include "support/hexunit.h"
#include "support/text.h"

namespace mv {

AddressDialogTexts AddBlockDialogTexts(const TPointerTable& table) {
  if (table.PointerSize > 0)
    return {u"Добавить блок пойнтеров", u"Адрес первого пойнтера", u"Адрес последнего пойнтера"};
  return {u"Добавить блок текста", u"Адрес первого символа", u"Адрес последнего символа"};
}

namespace {

// A number as the dialog accepts it: decimal (an optional "-" and up to 10 digits, within the
// 32-bit range) or "h" and up to 8 hexadecimal digits.
std::optional<int32_t> DialogNumber(std::u16string_view text) {
  const std::string ascii = Utf16ToUtf8(text);
  if (!IsNumber(ascii)) return std::nullopt;
  const ParsedNumber n = ParseNumber(ascii);
  if (!n.Ok()) return std::nullopt;
  return n.Value;
}

Wide BadNumber(std::u16string_view text) {
  // Built by appending: GCC 12 warns falsely about operator+ on a temporary here.
  Wide message(u"\"");
  message.append(text);
  message.append(u"\" - неверное числовое значение.");
  return message;
}

}  // namespace

RangeCheck ValidateAddressRange(std::u16string_view firstText, std::u16string_view lastText) {
  const std::optional<int32_t> first = DialogNumber(firstText);
  if (!first) return {std::nullopt, BadNumber(firstText)};
  // Decided before the last field is parsed, so an empty field is no bad number: "100" alone gives
  // {100, 100}.
  if (lastText.empty()) {
    if (*first < 0) return {std::nullopt, u"Первый адрес меньше нуля."};
    return {AddressRange{*first, *first}, {}};
  }
  const std::optional<int32_t> last = DialogNumber(lastText);
  if (!last) return {std::nullopt, BadNumber(lastText)};
  // Signs are compared only once both fields are numbers, so "-5" with "x" complains about "x".
  if (*first < 0) return {std::nullopt, u"Первый адрес меньше нуля."};
  if (*last < 0) return {std::nullopt, u"Второй адрес меньше нуля."};
  if (*last < *first) return {std::nullopt, u"Второй адрес меньше первого."};
  return {AddressRange{*first, *last}, {}};
}

std::optional<AddressRange> ParseRangeLine(std::string_view line) {
  // Without a dash both views are the whole line: "1F0" gives {0x1F0, 0x1F0}. Order is not
  // checked, and a Last below First makes the scan loops add nothing.
  const size_t dash = line.find('-');
  const std::string_view firstText = dash == std::string_view::npos ? line : line.substr(0, dash);
  const std::string_view lastText = dash == std::string_view::npos ? line : line.substr(dash + 1);
  const ParsedNumber first = ParseHex(firstText);
  const ParsedNumber last = ParseHex(lastText);
  if (!first.Ok() || !last.Ok()) return std::nullopt;
  return AddressRange{first.Value, last.Value};
}

}  // namespace mv
