// The command line: console insertion (-i), the usage text (-?), or the workspace.
#pragma once

#include <string>
#include <vector>

namespace mv {

// The program version, from the build.
std::string ProgramVersion();
// The usage text lines, in order.
std::vector<std::string> UsageLines();

}  // namespace mv
