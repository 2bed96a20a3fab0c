// Relative search over a 32 MiB image of noise with a few words in it: a Latin word in every code
// layout, and a kana word in both kana orders.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "tools/relative_search.h"

namespace mv {
namespace {

constexpr size_t kImageSize = 32u << 20;

const std::vector<uint8_t>& Image() {
  static const std::vector<uint8_t> image = [] {
    std::vector<uint8_t> rom(kImageSize);
    uint32_t x = 2463534242u;
    for (uint8_t& b : rom) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      b = static_cast<uint8_t>(x);
    }
    // "Lantern" with A at 0x80 and a at 0xA0, every 4 MiB.
    const uint8_t word[] = {0x8B, 0xA0, 0xAD, 0xB3, 0xA4, 0xB1, 0xAD};
    for (size_t at = 0x100; at + sizeof word < rom.size(); at += 4u << 20)
      for (size_t i = 0; i < sizeof word; ++i) rom[at + i] = word[i];
    return rom;
  }();
  return image;
}

void BM_LatinWordEveryLayout(benchmark::State& state) {
  const std::vector<uint8_t>& image = Image();
  RelativeSearchOptions options;
  for (auto _ : state) {
    RelativeSearchResult result = RelativeSearch(image, u"Lantern", options);
    benchmark::DoNotOptimize(result.hits.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_LatinWordEveryLayout)->Unit(benchmark::kMillisecond);

void BM_ShortWordOneByte(benchmark::State& state) {
  const std::vector<uint8_t>& image = Image();
  RelativeSearchOptions options;
  options.twoBytesBigEndian = options.twoBytesLittleEndian = false;
  for (auto _ : state) {
    RelativeSearchResult result = RelativeSearch(image, u"Help", options);
    benchmark::DoNotOptimize(result.hits.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_ShortWordOneByte)->Unit(benchmark::kMillisecond);

void BM_KanaBothOrdersEveryLayout(benchmark::State& state) {
  const std::vector<uint8_t>& image = Image();
  RelativeSearchOptions options;
  options.gojuon = options.jis = true;
  options.ignoreCase = true;
  for (auto _ : state) {
    RelativeSearchResult result = RelativeSearch(image, u"ようこそ", options);
    benchmark::DoNotOptimize(result.hits.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_KanaBothOrdersEveryLayout)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mv
