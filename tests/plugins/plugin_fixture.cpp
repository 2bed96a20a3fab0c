#include "plugin_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace mv::test {

std::string ModuleProgramFolder() {
  const char* env = std::getenv("MORVASK_PLUGIN_DIR");
  std::string lib = env && *env ? env : MORVASK_DEFAULT_PLUGIN_DIR;
  while (!lib.empty() && lib.back() == '/') lib.pop_back();
  // The variable names the Lib folder itself; the program folder is the one above it.
  if (lib.size() >= 3 && lib.compare(lib.size() - 3, 3, "Lib") == 0) lib.resize(lib.size() - 3);
  if (!lib.empty() && lib.back() != '/') lib += '/';
  return lib;
}

TDLL& RealPlugin(const std::string& fileName) {
  // Loaded once and kept for the whole test program.
  static PluginList plugins;
  static const int loaded = LoadPlugins(plugins, ModuleProgramFolder());
  (void)loaded;
  TDLL* plugin = FindPlugin(plugins, fileName);
  if (!plugin) {
    ADD_FAILURE() << "plug-in " << fileName << " not loaded from " << ModuleProgramFolder() << "Lib/";
    std::abort();
  }
  return *plugin;
}

std::optional<std::vector<Bytes>> Cut(TDLL& plugin, const CutInput& input) {
  // Exactly the image's size on the heap: one byte more read is an overflow the sanitizer reports.
  std::vector<uint8_t> image(input.rom.begin(), input.rom.end());
  TTable table;
  for (const Bytes& code : input.ends) AddEnd(table, code);
  UpdateLengths(table);
  PluginSetVariables(plugin, image.empty() ? nullptr : image.data(), static_cast<int32_t>(image.size()),
                     input.ends.empty() ? nullptr : &table, input.align);
  auto strings = PluginGetStrings(plugin, input.offset, input.length);
  // The plug-in keeps the addresses until the next call; leave it nothing that dangles.
  PluginSetVariables(plugin, nullptr, 0, nullptr, 1);
  return strings;
}

std::string Hex(const Bytes& bytes) {
  std::string out;
  char buf[4];
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02X ", c);
    out += buf;
  }
  if (!out.empty()) out.pop_back();
  return "[" + out + "]";
}

std::string Describe(const std::optional<std::vector<Bytes>>& strings) {
  if (!strings) return "no list";
  std::string out = "{";
  for (const Bytes& s : *strings) out += Hex(s) + " ";
  return out + "}";
}

}  // namespace mv::test
