// Cutting and joining strings through the plug-in modules, as the program does it: through the host
// layer, with the modules loaded from the Lib/ folder beside the benchmark program.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "plugins/host/plugin.h"
#include "rom/plugin_strings.h"
#include "support/files.h"

namespace mv {
namespace {

TDLL* Plugin(const char* name) {
  // Both statics are set up on the first call only, so the modules are loaded once however often a
  // benchmark asks. The list is declared before the load that fills it. The callers test the
  // result for null and skip their benchmark when the module isn't there.
  static PluginList plugins;
  static const int loaded = LoadPlugins(plugins, ProgramFolder());
  (void)loaded;
  return FindPlugin(plugins, name);
}

constexpr int kStrings = 100000;
constexpr int32_t kImageSize = 16 * 1024 * 1024;

// 100,000 strings terminated by 00 spread over a 16 MiB image, and where each starts.
struct TerminatedImage {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kImageSize, 0x20);
  std::vector<int32_t> offsets;
  TerminatedImage() {
    // 16,777,216 / 100,000 rounds down to 167, so each string is 166 letters and its 00. The last
    // one ends at 16,699,999, and the 77,216 bytes behind it keep their 0x20.
    const int32_t stride = kImageSize / kStrings;
    for (int i = 0; i < kStrings; ++i) {
      int32_t start = i * stride;
      offsets.push_back(start);
      for (int32_t k = 0; k < stride - 1; ++k) bytes[start + k] = static_cast<uint8_t>('A' + (i + k) % 26);
      bytes[start + stride - 1] = 0x00;
    }
  }
};

void BM_StandardCut100000Strings(benchmark::State& state) {
  TDLL* plugin = Plugin("Standard.mvm");
  if (!plugin) {
    state.SkipWithError("Standard.mvm not found in Lib/");
    return;
  }
  // Static, because the library may call this function several times while it settles the number
  // of iterations; the image is built only once.
  static const TerminatedImage image;
  TTable table;
  // The end code 00 is the table's only entry, which matches the byte TerminatedImage puts behind
  // each string.
  AddEnd(table, Bytes(1, '\0'));
  UpdateLengths(table);
  int64_t bytes = 0;
  for (auto _ : state) {
    PluginSetVariables(*plugin, image.bytes.data(), kImageSize, &table, 1);
    for (int32_t offset : image.offsets) {
      auto strings = PluginGetStrings(*plugin, offset, 0);
      // Counts the bytes cut, not the image size, and adds up over all iterations, so the total is
      // reported without multiplying it.
      bytes += static_cast<int64_t>(strings->front().size());
      benchmark::DoNotOptimize(strings);
    }
  }
  state.SetItemsProcessed(state.iterations() * kStrings);
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_StandardCut100000Strings)->Unit(benchmark::kMillisecond);

// 1,000 strings of game-like text, 10 to 80 bytes each.
std::vector<Bytes> ThousandStrings() {
  static const char kWords[] = "the quick brown fox jumps over a lazy dog while HERO says: Hello! 0123456789";
  std::vector<Bytes> strings;
  uint32_t seed = 1;
  for (int i = 0; i < 1000; ++i) {
    // The fixed start and the unsigned wrap-around give the same strings on every call, so
    // encoding and decoding measure the same data. The first step gives 1103527590; shifted by 16
    // that is 16838, and 16838 % 71 = 11 makes a length of 21.
    seed = seed * 1103515245u + 12345u;
    size_t length = 10 + (seed >> 16) % 71;
    Bytes s;
    // The shift and the product bind before the ^. The - 1 leaves out the literal's closing zero,
    // so no string contains a 00.
    for (size_t k = 0; k < length; ++k) s.push_back(kWords[(seed >> 8 ^ k * 7) % (sizeof kWords - 1)]);
    strings.push_back(std::move(s));
  }
  return strings;
}

void BM_TreeCodedEncode1000Strings(benchmark::State& state) {
  TDLL* plugin = Plugin("TreeCoded.mvm");
  if (!plugin) {
    state.SkipWithError("TreeCoded.mvm not found in Lib/");
    return;
  }
  const std::vector<Bytes> strings = ThousandStrings();
  size_t blockSize = 0;
  for (auto _ : state) {
    Bytes block = PluginGetData(*plugin, &strings);
    blockSize = block.size();
    benchmark::DoNotOptimize(block);
  }
  state.counters["block_bytes"] = static_cast<double>(blockSize);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TreeCodedEncode1000Strings)->Unit(benchmark::kMicrosecond);

void BM_TreeCodedDecode1000Strings(benchmark::State& state) {
  TDLL* plugin = Plugin("TreeCoded.mvm");
  if (!plugin) {
    state.SkipWithError("TreeCoded.mvm not found in Lib/");
    return;
  }
  const std::vector<Bytes> strings = ThousandStrings();
  // Encoded once, outside the timed loop. The block becomes the whole image, which is why decoding
  // starts at offset 0.
  const Bytes block = PluginGetData(*plugin, &strings);
  const std::vector<uint8_t> image(block.begin(), block.end());
  for (auto _ : state) {
    PluginSetVariables(*plugin, image.data(), static_cast<int32_t>(image.size()), nullptr, 1);
    auto decoded = PluginGetStrings(*plugin, 0, 0);
    // Only the number of strings is compared, not their text.
    if (!decoded || decoded->size() != strings.size()) {
      state.SkipWithError("block did not decode to its 1,000 strings");
      return;
    }
    benchmark::DoNotOptimize(decoded);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TreeCodedDecode1000Strings)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mv
