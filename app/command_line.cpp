/*
 * Supplies the program version, which the build can set by defining MORVASK_VERSION, and the usage
 * lines, the first of which carries that version.
 */
#include "app/command_line.h"

#ifndef MORVASK_VERSION
#define MORVASK_VERSION "7.0.0.0"
#endif

namespace mv {

std::string ProgramVersion() {
  return MORVASK_VERSION;
}

std::vector<std::string> UsageLines() {
  return {"Morvask " + ProgramVersion(),
          "",
          "To open project from console, type:",
          "\tmorvask7 ProjectFileName",
          "To insert text from project to output rom, type:",
          "\tmorvask7 -i ProjectFileName"};
}

}  // namespace mv
