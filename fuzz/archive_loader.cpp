// Project archives: random and mutated ZIP files (seeded with real saved projects) go through the
// whole loader in console mode, once into records and once preparing the insertion as a console
// run does.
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
  mv::TMorvaskProject prepared;
  mv::PreparedInsertion work;
  mv::LoadArchive(prepared, path, mv::fuzz::Plugins(), ui, &work);
  return 0;
}
