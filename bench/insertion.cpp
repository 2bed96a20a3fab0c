// Inserting one group of pointers into a 16 MiB image, half of the translations repeating an earlier
// one, through the Standard plug-in loaded from the Lib/ folder beside the benchmark program. Run
// with 10,000 and 100,000 pointers to see how the cost grows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "plugins/host/plugin.h"
#include "records/project_model.h"
#include "app/console_user_interface.h"
#include "rom/insertion.h"
#include "support/files.h"
#include "support/text.h"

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

struct InsertionProject {
  TMorvaskProject project;
  TGroup* group = nullptr;

  explicit InsertionProject(int pointers) {
    TTable& table = *AddTable(project);
    for (char c = ' '; c <= '~'; ++c) AddChar(table, Bytes(1, c), Wide(1, static_cast<char16_t>(c)));
    AddEnd(table, Bytes(1, '\0'));
    UpdateLengths(table);
    group = AddGroup(project);
    group->Library = "Standard.mvm";
    *AddBlock(*group) = {kTextStart, kImageSize - kTextStart, false};
    TPointerTable& list = *AddPointerTable(*group);
    list.PointerSize = 4;
    list.OutputTable = &table;
    list.Pointers.Reserve(static_cast<size_t>(pointers));
    for (int i = 0; i < pointers; ++i) {
      TPointer& p = *AddPointer(list);
      p.Position = 4 * i;
      p.OutputTable = &table;
      p.Strings.emplace();
      // Every odd pointer repeats the translation of the pointer before it.
      const int text = i - (i & 1);
      p.Strings->Add()->Translation = Utf8ToUtf16("Line of game text number " + std::to_string(text) + "/00");
    }
    project.RomImage.assign(kImageSize, 0);
    project.RomSize = kImageSize;
  }
};

void BM_InsertGroup(benchmark::State& state) {
  if (!FindPlugin(Plugins(), "Standard.mvm")) {
    state.SkipWithError("Standard.mvm not found in Lib/");
    return;
  }
  const int pointers = static_cast<int>(state.range(0));
  InsertionProject fixture(pointers);
  ConsoleUserInterface none{ConsolePrinter{}};
  for (auto _ : state) {
    const bool fitted = InsertGroup(*fixture.group, fixture.project, Plugins(), none);
    benchmark::DoNotOptimize(fitted);
  }
  state.SetItemsProcessed(state.iterations() * pointers);
  state.SetComplexityN(pointers);
}
BENCHMARK(BM_InsertGroup)
    ->Arg(10000)
    ->Arg(100000)
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace mv
