// Starting the workspace from the program entry.
#pragma once

namespace mv::ui {

// True when a window can be shown: a Qt platform is named, or an X or Wayland display is set.
bool DisplayAvailable();

// Creates the application and the main window, opens the files named on the command line and runs
// until the window closes. Returns the exit status (always 0).
int RunWorkspace(int argc, char** argv);

}  // namespace mv::ui
