// Legacy project files, in console mode (no questions), on any bytes.
#include "project/legacy_import.h"
#include "app/console_user_interface.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mv::fuzz::Silence();
  static mv::fuzz::GameFolder folder("game.mvl");
  const std::string& path = folder.WriteProject(data, size);
  mv::TMorvaskProject project;
  mv::ConsoleUserInterface ui{mv::ConsolePrinter{}};
  mv::ImportLegacy(project, path, mv::fuzz::Plugins(), ui);
  return 0;
}
