// Program entry: console insertion (-i), the usage text (-?), or the workspace. The console paths
// never create a Qt application, so they need no display.
#include <clocale>
#include <cstring>
#include <iostream>
#include <string>

#include "app/command_line.h"
#include "app/console_insert.h"
#include "app/console_user_interface.h"
#include "support/files.h"
#include "ui/workspace_start.h"

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "");  // the console printers follow the terminal's codeset
  if (argc > 1 && std::strcmp(argv[1], "-i") == 0) {
    mv::ConsoleUserInterface console;
    return mv::RunConsoleInsert(mv::ProgramFolder(), argc > 2 ? argv[2] : "", console);
  }
  if (argc > 1 && std::strcmp(argv[1], "-?") == 0) {
    for (const std::string& line : mv::UsageLines()) std::cout << line << '\n';
    std::cout.flush();
    std::string answer;
    std::getline(std::cin, answer);  // wait for Enter; end of input ends the wait
    return 0;
  }
  if (!mv::ui::DisplayAvailable()) {
    // Qt would abort without a display: say so, and show what works without one.
    std::cout << "The workspace needs a display (DISPLAY is not set).\n";
    for (const std::string& line : mv::UsageLines()) std::cout << line << '\n';
    return 0;
  }
  return mv::ui::RunWorkspace(argc, argv);
}
