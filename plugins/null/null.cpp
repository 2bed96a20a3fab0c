// NULL: plain zero-terminated strings; the end codes of the table are not used.
#include <cstring>

#include "plugins/frame/frame.h"
#include "plugins/frame/zero_terminated.h"

namespace mvframe {

const char* const kDescription = "NULL";

bool CutStrings(int32_t offset, int32_t, Cut& cut) {
  RomView rom = Rom();
  if (!rom.Has(offset)) return false;
  // The string runs up to the first zero byte or the end of the image.
  const void* zero = std::memchr(rom.data + offset, 0, static_cast<size_t>(rom.size - offset));
  const int64_t end = zero ? static_cast<const uint8_t*>(zero) - rom.data : rom.size;
  cut.Add(rom.Span(offset, end - offset));
  return true;
}

void JoinStrings(const std::vector<std::string_view>* items, Output& bytes) {
  JoinZeroTerminated(items, bytes);
}

}  // namespace mvframe

// Not used for cutting, yet it makes the program insist on a table with end codes.
uint32_t NeedEnd(void) {
  return 1;
}
uint8_t GetMethod(void) {
  return MVM_METHOD_OTHER;
}
