// The pointer finder over a 32 MiB image of noise holding a text of 1,000 or 10,000 strings and a
// GBA pointer table to them: cutting the text, one known format, and all the common formats.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "rom/pointers.h"
#include "tools/pointer_finder.h"

namespace mv {
namespace {

constexpr size_t kImageSize = 32 * 1024 * 1024;
// Even 10,000 pointers of 4 bytes end at 0x109C40, well below the text. The text needs at most 30
// bytes a string, under 300,000 in all, and fits in the 8 MiB from 0x1800000 to the end.
constexpr int32_t kTableAt = 0x100000;
constexpr int32_t kTextAt = 0x1800000;

struct Rom {
  std::vector<uint8_t> image;
  int32_t textEnd = 0;
};

// Made once per string count and kept for the program's life.
const Rom& MakeRom(int strings) {
  // A returned reference holds only until a call with a new count, since adding to the vector may
  // move the pairs. Each benchmark therefore fetches its own at the start.
  static std::vector<std::pair<int, Rom>> made;
  for (const auto& [count, rom] : made)
    if (count == strings) return rom;
  Rom rom;
  rom.image.resize(kImageSize);
  std::mt19937 random(5);
  for (uint8_t& b : rom.image) b = static_cast<uint8_t>(random());
  TPointerTable table;
  table.PointerSize = 4;
  // The stored value is the address minus the reference, so the first string at 0x1800000 gets the
  // pointer 0x09800000.
  table.Reference = -0x08000000;
  int32_t at = kTextAt;
  for (int i = 0; i < strings; ++i) {
    const std::string text = "Line of game text number " + std::to_string(i);
    std::copy(text.begin(), text.end(), rom.image.begin() + at);
    // The 00 replaces a noise byte, so that the string ends where the next one begins.
    rom.image[static_cast<size_t>(at) + text.size()] = 0;
    WritePointer(table, rom.image, kTableAt + 4 * i, 0, at, table.Reference);
    at += static_cast<int32_t>(text.size()) + 1;
  }
  // The address of the last string's 00, not the one behind it.
  rom.textEnd = at - 1;
  made.emplace_back(strings, std::move(rom));
  return made.back().second;
}

TTable ZeroEnd() {
  TTable table;
  AddEnd(table, std::string(1, '\0'));
  UpdateLengths(table);
  return table;
}

void BM_SplitIntoStrings(benchmark::State& state) {
  const Rom& rom = MakeRom(static_cast<int>(state.range(0)));
  const TTable table = ZeroEnd();
  for (auto _ : state) benchmark::DoNotOptimize(SplitIntoStrings(rom.image, table, kTextAt, rom.textEnd));
}
BENCHMARK(BM_SplitIntoStrings)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FindPointersKnownFormat(benchmark::State& state) {
  const Rom& rom = MakeRom(static_cast<int>(state.range(0)));
  // Cutting the text stays outside the timed loop; BM_SplitIntoStrings measures it by itself.
  const std::vector<FinderString> strings = SplitIntoStrings(rom.image, ZeroEnd(), kTextAt, rom.textEnd);
  FinderFormat gba;
  gba.Format.PointerSize = 4;
  gba.Format.Reference = -0x08000000;
  for (auto _ : state) {
    const FinderResult result = FindPointers(rom.image, strings, {gba});
    // Every string has to be counted in a run, so a search that finds only part of the table is
    // reported as an error.
    if (result.Formats.front().StringsInRuns != state.range(0))
      state.SkipWithError("the table was not found");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kImageSize));
}
BENCHMARK(BM_FindPointersKnownFormat)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FindPointersCommonFormats(benchmark::State& state) {
  const Rom& rom = MakeRom(static_cast<int>(state.range(0)));
  const std::vector<FinderString> strings = SplitIntoStrings(rom.image, ZeroEnd(), kTextAt, rom.textEnd);
  // The candidates are worked out from the image and strings before timing starts; their number is
  // shown as a counter because it bears on the time per search.
  const std::vector<FinderFormat> formats = CommonFormats(rom.image, strings);
  state.counters["formats"] = static_cast<double>(formats.size());
  for (auto _ : state) {
    const FinderResult result = FindPointers(rom.image, strings, formats);
    // Finding the table isn't enough here: the GBA format has to rank ahead of all the other
    // candidates. Best() is tested first because it can be null.
    if (!result.Best() || result.Best()->Format.Origin != FormatOrigin::Gba)
      state.SkipWithError("the GBA table did not come first");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kImageSize));
}
BENCHMARK(BM_FindPointersCommonFormats)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mv
