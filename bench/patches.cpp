// Making the patches of a translated ROM: a 16 MiB image (as far as IPS reaches) and a 32 MiB image
// (BPS), each with a translation's worth of edits: text rewritten in blocks, pointers changed one
// by one, a cleared area.
#include <benchmark/benchmark.h>

#include <random>

#include "tools/patches.h"

namespace mv {
namespace {

struct Roms {
  std::vector<uint8_t> input, output;
};

Roms Translated(size_t size) {
  std::mt19937 rng(7);
  Roms roms;
  roms.input.resize(size);
  for (uint8_t& b : roms.input) b = static_cast<uint8_t>(rng());
  roms.output = roms.input;
  for (int block = 0; block < 200; ++block) {
    const size_t at = rng() % (size - 0x2000);
    for (size_t i = 0; i < 0x1000; ++i) roms.output[at + i] = static_cast<uint8_t>(0x20 + rng() % 90);
  }
  for (int pointer = 0; pointer < 20000; ++pointer) roms.output[rng() % size] ^= 0x11;
  std::fill(roms.output.begin() + size / 2, roms.output.begin() + size / 2 + 0x40000, 0);
  return roms;
}

void BM_IpsPatch16MiB(benchmark::State& state) {
  static const Roms roms = Translated(size_t{16} << 20);
  for (auto _ : state) benchmark::DoNotOptimize(MakeIpsPatch(roms.input, roms.output));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * roms.output.size()));
}
BENCHMARK(BM_IpsPatch16MiB)->Unit(benchmark::kMillisecond);

void BM_BpsPatch32MiB(benchmark::State& state) {
  static const Roms roms = Translated(size_t{32} << 20);
  for (auto _ : state) benchmark::DoNotOptimize(MakeBpsPatch(roms.input, roms.output));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * roms.output.size()));
}
BENCHMARK(BM_BpsPatch32MiB)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mv
