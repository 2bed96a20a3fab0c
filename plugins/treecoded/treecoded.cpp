// TreeCoded: blocks of Huffman-coded text. A block holds its code tree, a table of string offsets and
// the bit streams of several strings; one pointer addresses a whole block.
#include <array>

#include "plugins/frame/frame.h"
#include "plugins/treecoded/huffman_block.h"

namespace mvframe {

const char* const kDescription =
    "Библиотека для работы с текстом, сжатым методом Хаффмана, использующимся в играх от Amaze "
    "Entertainment.";

bool CutStrings(int32_t offset, int32_t, Cut& cut) {
  RomView rom = Rom();
  if (!rom.Has(offset)) return false;
  return treecoded::DecodeBlock(rom.data + offset, rom.size - offset, cut);
}

void JoinStrings(const std::vector<std::string_view>* items, Output& bytes) {
  if (items) bytes.append(treecoded::EncodeBlock(*items));
}

}  // namespace mvframe

uint32_t NeedEnd(void) {
  return 0;
}
uint8_t GetMethod(void) {
  return MVM_METHOD_OTHER;
}
