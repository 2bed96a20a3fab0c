// Runs one workspace action so that an exception escaping it ends the action, not the program:
// the user is told what stopped it and the window is left usable.
#pragma once

#include <functional>

namespace mv::ui {

class WorkspaceUserInterface;

void RunGuarded(WorkspaceUserInterface& ui, const std::function<void()>& action);

}  // namespace mv::ui
