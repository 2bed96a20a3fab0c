// The entry of the workspace module (kWorkspaceModule beside the program), looked up by name.
#pragma once

namespace mv {

inline constexpr const char* kWorkspaceModule = "morvask7-workspace.so";
inline constexpr const char* kWorkspaceEntry = "MorvaskWorkspaceMain";

// Says why the workspace cannot start without a display, or runs it until its window closes;
// returns the exit status (always 0).
using WorkspaceMainFn = int (*)(int argc, char** argv);

}  // namespace mv
