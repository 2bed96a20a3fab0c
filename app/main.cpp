// Program entry: console insertion (-i), the usage text (-?), or the workspace. The console paths
// never load the workspace module, so they need neither a display nor the Qt libraries.
#include <dlfcn.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/command_line.h"
#include "app/console_insert.h"
#include "app/console_user_interface.h"
#include "app/workspace_module.h"
#include "support/files.h"
#include "support/heap.h"

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "");  // the console printers follow the terminal's codeset
  if (argc > 1 && std::strcmp(argv[1], "-i") == 0) {
    mv::PrepareHeapForBatchRun();
    mv::ConsoleUserInterface console;
    // What the run loaded is left here, and the process ends without freeing it piece by piece:
    // the system takes it back at once.
    mv::ConsoleRunState leftovers;
    const int status =
        mv::RunConsoleInsert(mv::ProgramFolder(), argc > 2 ? argv[2] : "", console, &leftovers);
    std::fflush(stdout);
    std::_Exit(status);
  }
  if (argc > 1 && std::strcmp(argv[1], "-?") == 0) {
    for (const std::string& line : mv::UsageLines()) std::cout << line << '\n';
    std::cout.flush();
    std::string answer;
    std::getline(std::cin, answer);  // wait for Enter; end of input ends the wait
    return 0;
  }
  const std::string module = mv::ProgramFolder() + mv::kWorkspaceModule;
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  auto run = handle ? reinterpret_cast<mv::WorkspaceMainFn>(dlsym(handle, mv::kWorkspaceEntry)) : nullptr;
  if (!run) {
    const char* why = dlerror();
    std::cout << "The workspace could not be loaded: " << (why ? why : module) << "\n";
    for (const std::string& line : mv::UsageLines()) std::cout << line << '\n';
    return 0;
  }
  // The module stays loaded until the process ends: Qt's own clean-up runs at exit.
  return run(argc, argv);
}
