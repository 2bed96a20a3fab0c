// TwinLength: two length-prefixed parts one after the other, read as two strings of one pointer.
#include "plugins/frame/frame.h"
#include "plugins/frame/length_prefix.h"

namespace mvframe {

const char* const kDescription =
    "Библиотека для работы со строками формата:\r\n"
    "Длина строки $Len - один байт;\r\n"
    "Строка длиной $Len байт;\r\n"
    "Длина строки $Len - один байт;\r\n"
    "Строка длиной $Len байт.";

bool CutStrings(int32_t offset, int32_t, Cut& cut) {
  RomView rom = Rom();
  if (!rom.Has(offset)) return false;
  int64_t firstLength = rom.At(offset);
  const std::string_view first = LengthPrefixedPart(rom, offset, firstLength);
  cut.Add(first);
  if (first.empty()) return true;
  // The second length byte follows the first part as stated, even when the image cut that part short.
  int64_t second = offset + 1 + firstLength;
  cut.Add(rom.Has(second) ? LengthPrefixedPart(rom, second, rom.At(second)) : std::string_view());
  return true;
}

void JoinStrings(const std::vector<std::string_view>* items, Output& bytes) {
  if (!items) {
    bytes.assign(2, '\0');
    return;
  }
  for (size_t i = 0; i < items->size() && i < 2; ++i) AppendLengthPrefixed(bytes, (*items)[i]);
  if (items->size() == 1) bytes.push_back('\0');  // an empty second part
}

}  // namespace mvframe

uint32_t NeedEnd(void) {
  return 0;
}
uint8_t GetMethod(void) {
  return MVM_METHOD_TWIN_LENGTH;
}
