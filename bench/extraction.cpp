// Extracting a block of pointers from a 16 MiB ROM file: reading every pointer, cutting its string
// through the Standard plug-in and decoding it. Run with 10,000 and 100,000 pointers to see how the
// cost grows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "plugins/host/plugin.h"
#include "records/project_model.h"
#include "rom/extraction.h"
#include "support/files.h"

namespace mv {
namespace {

const PluginList& Plugins() {
  static PluginList plugins;
  static const int loaded = LoadPlugins(plugins, ProgramFolder());
  (void)loaded;
  return plugins;
}

constexpr int32_t kImageSize = 16 * 1024 * 1024;
constexpr int32_t kTextStart = 0x100000;
constexpr int32_t kStride = 48;

// A ROM file of 100,000 little-endian 4-byte pointers, each to its own terminated string.
// Removed when the benchmark program ends.
struct TempRom {
  std::string path;
  ~TempRom() { std::remove(path.c_str()); }
};

const std::string& RomFile() {
  static const TempRom file{[] {
    std::string rom(kImageSize, '\0');
    for (int32_t i = 0; i < 100000; ++i) {
      const int32_t at = kTextStart + i * kStride;
      for (int b = 0; b < 4; ++b) rom[4 * i + b] = static_cast<char>((at >> (8 * b)) & 0xFF);
      const std::string text = "Line of game text number " + std::to_string(i);
      rom.replace(static_cast<size_t>(at), text.size(), text);
    }
    std::string path = "/tmp/morvask-bench-extraction-" + std::to_string(::getpid()) + ".bin";
    WriteFileSafely(path, rom);
    return path;
  }()};
  return file.path;
}

void BM_AddPointerBlock(benchmark::State& state) {
  if (!FindPlugin(Plugins(), "Standard.mvm")) {
    state.SkipWithError("Standard.mvm not found in Lib/");
    return;
  }
  const int pointers = static_cast<int>(state.range(0));
  TMorvaskProject project;
  project.InputRom = RomFile();
  TTable& table = *AddTable(project);
  for (char c = ' '; c <= '~'; ++c) AddChar(table, Bytes(1, c), Wide(1, static_cast<char16_t>(c)));
  AddEnd(table, Bytes(1, '\0'));
  UpdateLengths(table);
  TGroup& group = *AddGroup(project);
  group.Library = "Standard.mvm";
  TPointerTable& list = *AddPointerTable(group);
  list.PointerSize = 4;
  list.InputTable = &table;
  const AddressRange range{0, 4 * (pointers - 1)};
  for (auto _ : state) {
    AddPointerBlock(project, group, list, Plugins(), [&](const AddressDialogTexts&) { return range; });
    state.PauseTiming();
    if (list.Pointers.Count() != pointers) state.SkipWithError("wrong number of pointers");
    list.Pointers.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * pointers);
  state.SetComplexityN(pointers);
}
BENCHMARK(BM_AddPointerBlock)
    ->Arg(10000)
    ->Arg(100000)
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace mv
