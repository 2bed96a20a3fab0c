// SizedEscape: zero-terminated strings whose control sequences (1A, length L, L - 2 more bytes) may
// hold zero bytes without ending the string.
#include "plugins/frame/frame.h"
#include "plugins/frame/zero_terminated.h"

namespace mvframe {

const char* const kDescription = "The Legend of Zelda for GC";

bool CutStrings(int32_t offset, int32_t, std::vector<std::string>& items) {
  RomView rom = Rom();
  if (!rom.Has(offset)) return false;
  std::string& item = items.emplace_back();
  int64_t pos = offset;
  while (rom.Has(pos) && rom.At(pos) != 0) {
    if (rom.At(pos) != 0x1A) {
      item.push_back(static_cast<char>(rom.At(pos)));
      ++pos;
      continue;
    }
    // A length below 2 cannot even cover the 1A and itself: the sequence is taken as those two bytes,
    // so the scan always moves on.
    int64_t length = rom.Has(pos + 1) ? rom.At(pos + 1) : 1;
    if (length < 2) length = 2;
    std::string_view sequence = rom.Span(pos, length);
    item.append(sequence);
    pos += length;
  }
  return true;
}

void JoinStrings(const std::vector<std::string_view>* items, std::string& bytes) {
  JoinZeroTerminated(items, bytes);
}

}  // namespace mvframe

uint32_t NeedEnd(void) {
  return 0;
}
uint8_t GetMethod(void) {
  return MVM_METHOD_OTHER;
}
