// SizedEscape: zero-terminated strings whose control sequences (1A, length L, L - 2 more bytes) may
// hold zero bytes without ending the string.
#include <algorithm>

#include "plugins/frame/frame.h"
#include "plugins/frame/zero_terminated.h"

namespace mvframe {

const char* const kDescription = "The Legend of Zelda for GC";

bool CutStrings(int32_t offset, int32_t, Cut& cut) {
  RomView rom = Rom();
  if (!rom.Has(offset)) return false;
  // The string is the image's bytes up to the first zero byte outside a control sequence; a sequence
  // cut short by the end of the image ends it there.
  int64_t pos = offset;
  while (rom.Has(pos) && rom.At(pos) != 0) {
    if (rom.At(pos) != 0x1A) {
      ++pos;
      continue;
    }
    // A length below 2 cannot even cover the 1A and itself: the sequence is taken as those two bytes,
    // so the scan always moves on.
    int64_t length = rom.Has(pos + 1) ? rom.At(pos + 1) : 1;
    if (length < 2) length = 2;
    pos += length;
  }
  cut.Add(rom.Span(offset, std::min(pos, rom.size) - offset));
  return true;
}

void JoinStrings(const std::vector<std::string_view>* items, Output& bytes) {
  JoinZeroTerminated(items, bytes);
}

}  // namespace mvframe

uint32_t NeedEnd(void) {
  return 0;
}
uint8_t GetMethod(void) {
  return MVM_METHOD_OTHER;
}
