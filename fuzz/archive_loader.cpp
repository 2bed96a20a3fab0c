// Project archives: random and mutated ZIP files (seeded with real saved projects) go through the
// whole loader in console mode.
#include "app/console_user_interface.h"
#include "fuzz_common.h"
#include "project/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mv::fuzz::Silence();
  static mv::fuzz::GameFolder folder("game.mvz");
  const std::string& path = folder.WriteProject(data, size);
  mv::TMorvaskProject project;
  mv::ConsoleUserInterface ui{mv::ConsolePrinter{}};
  mv::LoadArchive(project, path, mv::fuzz::Plugins(), ui);
  return 0;
}
