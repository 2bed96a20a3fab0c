// Joining for the formats whose strings each end in one zero byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mvframe {

inline void JoinZeroTerminated(const std::vector<std::string_view>* items, std::string& bytes) {
  if (items)
    for (std::string_view item : *items) {
      bytes.append(item);
      bytes.push_back('\0');
    }
}

}  // namespace mvframe
