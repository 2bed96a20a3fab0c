// Shared pieces of the ROM tests: the real plug-in modules, a plain ASCII table and small projects.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "plugins/host/plugin.h"
#include "records/project_model.h"
#include "support/files.h"

namespace mv::test {

// The folder that holds Lib/: from MORVASK_PLUGIN_DIR (set by ctest to .../bin/Lib), else the
// test program's own folder (the modules are built into bin/Lib beside it).
inline std::string PluginProgramFolder() {
  if (const char* dir = std::getenv("MORVASK_PLUGIN_DIR"); dir && *dir) {
    std::string lib(dir);
    while (!lib.empty() && lib.back() == '/') lib.pop_back();
    return ExtractFilePath(lib);
  }
  return ProgramFolder();
}

// Loaded once for the whole test program.
inline const PluginList& Plugins() {
  static PluginList list;
  static const int loaded = LoadPlugins(list, PluginProgramFolder());
  (void)loaded;
  return list;
}

inline bool HavePlugin(const char* name) {
  return FindPlugin(Plugins(), name) != nullptr;
}

// Letters, digits and space map to their ASCII codes; 00 is the end code, FE the line break.
inline TTable* AddAsciiTable(TMorvaskProject& project, const char* name = "Ascii") {
  TTable* table = AddTable(project);
  table->Name = name;
  for (char c = ' '; c <= '~'; ++c)
    AddChar(*table, std::string(1, c), std::u16string(1, static_cast<char16_t>(c)));
  AddEnd(*table, std::string(1, '\0'));
  AddBreak(*table, "\xFE");
  UpdateLengths(*table);
  return table;
}

}  // namespace mv::test
