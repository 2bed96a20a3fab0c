// Decoding and encoding 1 MiB of text through a large two-byte table and a small one-byte table.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "tables/codec.h"

namespace mv {
namespace {

constexpr size_t kTextBytes = size_t{1} << 20;

struct Fixture {
  TTable table;
  std::string raw;
  std::u16string text;
};

// 7,000 two-byte characters (lead bytes 80..9B), ASCII as one-byte characters, a line-break code
// and an end code; the raw text mixes two-byte characters, ASCII and line breaks like real script.
Fixture& LargeTable() {
  static Fixture f = [] {
    Fixture f;
    for (int i = 0; i < 7000; ++i) {
      const std::string code = {static_cast<char>(0x80 + i / 256), static_cast<char>(i % 256)};
      AddChar(f.table, code, std::u16string(1, static_cast<char16_t>(0x4E00 + i)));
    }
    for (int b = 0x20; b < 0x7F; ++b) AddChar(f.table, std::string(1, static_cast<char>(b)), {char16_t(b)});
    AddBreak(f.table, "\x0A");
    AddEnd(f.table, std::string(1, '\0'));
    UpdateLengths(f.table);
    std::mt19937 rng(1);
    while (f.raw.size() < kTextBytes) {
      const unsigned pick = rng() % 100;
      if (pick < 80) {
        const unsigned i = rng() % 7000;
        f.raw += static_cast<char>(0x80 + i / 256);
        f.raw += static_cast<char>(i % 256);
      } else if (pick < 98) {
        f.raw += static_cast<char>(0x20 + rng() % 0x5F);
      } else {
        f.raw += '\x0A';
      }
    }
    f.text = DecodeString(f.table, f.raw, 1, true);
    return f;
  }();
  return f;
}

// 100 one-byte characters; bytes outside them become escapes.
Fixture& SmallTable() {
  static Fixture f = [] {
    Fixture f;
    for (int b = 0x20; b < 0x20 + 100; ++b)
      AddChar(f.table, std::string(1, static_cast<char>(b)), {static_cast<char16_t>(0x0400 + b)});
    AddBreak(f.table, "\x0A");
    AddEnd(f.table, std::string(1, '\0'));
    UpdateLengths(f.table);
    std::mt19937 rng(2);
    while (f.raw.size() < kTextBytes) {
      const unsigned pick = rng() % 100;
      f.raw += pick < 97   ? static_cast<char>(0x20 + rng() % 100)
               : pick < 99 ? '\x0A'
                           : static_cast<char>(0xF0);
    }
    f.text = DecodeString(f.table, f.raw, 1, true);
    return f;
  }();
  return f;
}

void Decode(benchmark::State& state, Fixture& f) {
  for (auto _ : state) benchmark::DoNotOptimize(DecodeString(f.table, f.raw, 1, true));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.raw.size()));
}

void Encode(benchmark::State& state, Fixture& f) {
  for (auto _ : state) benchmark::DoNotOptimize(EncodeText(f.table, f.text, true));
  // Counted in encoded bytes, so the figure compares with decoding.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.raw.size()));
}

void BM_DecodeLargeTable(benchmark::State& state) {
  Decode(state, LargeTable());
}
void BM_EncodeLargeTable(benchmark::State& state) {
  Encode(state, LargeTable());
}
void BM_DecodeSmallTable(benchmark::State& state) {
  Decode(state, SmallTable());
}
void BM_EncodeSmallTable(benchmark::State& state) {
  Encode(state, SmallTable());
}

BENCHMARK(BM_DecodeLargeTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeLargeTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeSmallTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeSmallTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mv
