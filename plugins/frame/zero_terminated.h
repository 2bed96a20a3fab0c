// Joining for the formats whose strings each end in one zero byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plugins/frame/frame.h"

namespace mvframe {

inline void JoinZeroTerminated(const std::vector<std::string_view>* items, Output& bytes) {
  if (items)
    for (std::string_view item : *items) {
      bytes.append(item);
      bytes.push_back('\0');
    }
}

}  // namespace mvframe
