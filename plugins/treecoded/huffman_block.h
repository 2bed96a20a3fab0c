// The Huffman block format of TreeCoded, apart from the module's exports.
//
// Block: [u32 H][N u16 tree entries][padding to H][C u32 string offsets][bit streams], little-endian,
// offsets from the block's first byte. Tree entries come in pairs (bit 0, bit 1); an entry below 256
// is a byte, 256 + k continues with pair k; byte 00 ends a string. Bits are read from bit 0 upwards.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plugins/frame/frame.h"

namespace treecoded {

// Decodes the block in `data` (the `size` bytes from the block's start to the end of the image).
// Returns false when the header or the first string offset lies outside. A block that leads outside
// the image, into a cycle of its tree or into a stream without end symbol ends there: the strings
// decoded so far are kept, the last one possibly cut short.
bool DecodeBlock(const uint8_t* data, int64_t size, mvframe::Cut& items);

// A new block holding the strings; empty when there are none or all are empty. Bytes 0D are left out.
// When only one symbol occurs (strings of nothing but 0D and 00 bytes) the tree is the single pair
// (00, 00): the end symbol gets the one-bit code 0 and each string is one zero byte.
std::string EncodeBlock(const std::vector<std::string_view>& items);

}  // namespace treecoded
