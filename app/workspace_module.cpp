// The workspace as a module of its own beside the program, loaded only when the workspace starts:
// a console run (-i, -?) never loads the Qt libraries, and so starts fast and small.
#include <iostream>
#include <string>

#include "app/command_line.h"
#include "app/workspace_module.h"
#include "ui/workspace_start.h"

extern "C" __attribute__((visibility("default"))) int MorvaskWorkspaceMain(int argc, char** argv) {
  if (!mv::ui::DisplayAvailable()) {
    // Qt would abort without a display: say so, and show what works without one.
    std::cout << "The workspace needs a display (DISPLAY is not set).\n";
    for (const std::string& line : mv::UsageLines()) std::cout << line << '\n';
    return 0;
  }
  return mv::ui::RunWorkspace(argc, argv);
}
