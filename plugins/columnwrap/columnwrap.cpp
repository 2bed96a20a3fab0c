// ColumnWrap: zero-terminated strings of a game whose text box wraps lines at 16 characters by itself.
// The automatic breaks are shown to the translator as 0D bytes inserted after every 16 characters of a
// line, and taken out again on writing.
#include "plugins/frame/frame.h"

namespace mvframe {

const char* const kDescription =
    "ColumnWrap\r\n"
    "Библиотека для работы со строками, заканчивающимися нулевым байтом, с автоматическим переносом "
    "через каждые 16 символов строки.";

namespace {

constexpr int kColumns = 16;

// ROM bytes, terminator included, that the last cut consumed; 0 when it did not end at a terminator.
uint32_t consumed = 0;

bool EndsLine(uint8_t b) {
  return b == 0x0A || b == 0x0B || b == 0x0D;
}

}  // namespace

bool CutStrings(int32_t offset, int32_t length, Cut& cut) {
  // Reset first, so that a call that finds nothing never leaves an earlier string's size behind.
  consumed = 0;
  RomView rom = Rom();
  if (!rom.Has(offset)) return false;
  // The end codes are not used, but a table without them is not meant for this format.
  if (!vars.FirstEnd || vars.MaxEndCode <= 0) return false;
  std::string& item = cut.Make();
  int64_t pos = offset;
  int column = 0;
  int64_t read = 0;
  bool terminated = false;
  while (true) {
    if (rom.At(pos) == 0) {
      terminated = true;
      break;
    }
    uint8_t b = rom.At(pos);
    item.push_back(static_cast<char>(b));
    column = EndsLine(b) ? 0 : column + 1;
    ++pos;
    if (column == kColumns) {
      item.push_back('\x0D');
      column = 0;
    }
    ++read;
    if ((length > 0 && read == length) || !rom.Has(pos)) break;
  }
  if (terminated) consumed = static_cast<uint32_t>(read + 1);
  return true;
}

void JoinStrings(const std::vector<std::string_view>* items, Output& bytes) {
  if (!items) return;
  for (std::string_view item : *items) {
    int column = 0;
    for (char c : item) {
      uint8_t b = static_cast<uint8_t>(c);
      if (b == 0x0D && column >= kColumns) {
        column = 0;  // an automatic break: the game makes it by itself
        continue;
      }
      bytes.push_back(c);
      // EF takes no column of its own on writing.
      if (b != 0xEF) ++column;
      if (EndsLine(b)) column = 0;
    }
    bytes.push_back('\0');
  }
}

}  // namespace mvframe

uint32_t NeedEnd(void) {
  return mvframe::consumed;
}
uint8_t GetMethod(void) {
  return MVM_METHOD_OTHER;
}
