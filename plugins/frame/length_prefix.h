// Reading and writing one length-prefixed part, shared by the three length-prefixed plug-ins.
#pragma once

#include <string>
#include <string_view>

#include "plugins/frame/frame.h"

namespace mvframe {

// The `length` bytes after position `pos` (the length byte's position), shortened so that the string
// ends at the last byte of the image at most.
inline std::string_view LengthPrefixedPart(const RomView& rom, int64_t pos, int64_t length) {
  while (length > 0 && pos + length >= rom.size) --length;
  return rom.Span(pos + 1, length);
}

// The string cut to 255 bytes, preceded by its length.
inline void AppendLengthPrefixed(Output& out, std::string_view bytes) {
  if (bytes.size() > 255) bytes = bytes.substr(0, 255);
  out.push_back(static_cast<char>(bytes.size()));
  out.append(bytes);
}

}  // namespace mvframe
