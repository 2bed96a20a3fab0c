// NULL: plain zero-terminated strings; the end codes of the table are not used.
#include "plugins/frame/frame.h"
#include "plugins/frame/zero_terminated.h"

namespace mvframe {

const char* const kDescription = "NULL";

bool CutStrings(int32_t offset, int32_t, std::vector<std::string>& items) {
  RomView rom = Rom();
  if (!rom.Has(offset)) return false;
  std::string& item = items.emplace_back();
  for (int64_t pos = offset; rom.Has(pos) && rom.At(pos) != 0; ++pos)
    item.push_back(static_cast<char>(rom.At(pos)));
  return true;
}

void JoinStrings(const std::vector<std::string_view>* items, std::string& bytes) {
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
