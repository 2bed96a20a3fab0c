// ByteLength: a length byte Len, then Len bytes.
#include "plugins/frame/frame.h"
#include "plugins/frame/length_prefix.h"

namespace mvframe {

// Cutting yields one string per offset, and joining packs the whole list behind a single length
// byte.
const char* const kDescription =
    "Библиотека для работы со строками формата:\r\n"
    "Длина строки $Len - один байт;\r\n"
    "Строка длиной $Len байт.";

bool CutStrings(int32_t offset, int32_t, Cut& cut) {
  RomView rom = Rom();
  if (!rom.Has(offset)) return false;
  cut.Add(LengthPrefixedPart(rom, offset, rom.At(offset)));
  return true;
}

void JoinStrings(const std::vector<std::string_view>* items, Output& bytes) {
  if (!items) {
    // With no list the result is a lone zero, the length byte of an empty string.
    bytes.assign(1, '\0');
    return;
  }
  // Items are run together without separators, so their boundaries are lost.
  std::string joined;
  for (std::string_view item : *items) joined.append(item);
  AppendLengthPrefixed(bytes, joined);
}

}  // namespace mvframe

uint32_t NeedEnd(void) {
  return 0;
}
uint8_t GetMethod(void) {
  return MVM_METHOD_BYTE_LENGTH;
}
