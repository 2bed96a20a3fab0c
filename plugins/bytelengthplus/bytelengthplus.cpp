// ByteLengthPlus: a length byte Len, then Len + 1 bytes.
#include "plugins/frame/frame.h"
#include "plugins/frame/length_prefix.h"

namespace mvframe {

const char* const kDescription =
    "Библиотека для работы со строками формата:\r\n"
    "Длина строки $Len - один байт;\r\n"
    "Строка длиной ($Len + 1) байт.";

bool CutStrings(int32_t offset, int32_t, Cut& cut) {
  RomView rom = Rom();
  if (!rom.Has(offset)) return false;
  cut.Add(LengthPrefixedPart(rom, offset, int64_t{rom.At(offset)} + 1));
  return true;
}

void JoinStrings(const std::vector<std::string_view>* items, Output& bytes) {
  if (!items) {
    bytes.assign(2, '\0');
    return;
  }
  std::string joined;
  for (std::string_view item : *items) joined.append(item);
  if (joined.size() > 255) joined.resize(255);
  // The format cannot say "no bytes": an empty string is written as the length byte alone.
  if (joined.empty()) {
    bytes.assign(1, '\0');
    return;
  }
  bytes.assign(1, static_cast<char>(joined.size() - 1));
  bytes.append(joined);
}

}  // namespace mvframe

uint32_t NeedEnd(void) {
  return 0;
}
uint8_t GetMethod(void) {
  return MVM_METHOD_BYTE_LENGTH_PLUS;
}
