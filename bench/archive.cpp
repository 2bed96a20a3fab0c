// Project archives of a large game: 100,000 pointers into a 16 MiB ROM. Loading re-cuts every
// string through the plug-in (and decodes those without a stored translation); saving writes every
// member; the console insertion runs end to end in-process.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/console_insert.h"
#include "project/archive.h"
#include "seam/report.h"
#include "support/files.h"
#include "support/hex_text.h"
#include "tables/codec.h"
#include "tables/table_file.h"

namespace {

constexpr int kPointers = 100000;
constexpr int kRomSize = 16 << 20;
// The pointers fill 4 * 100,000 = 400,000 bytes ($61A80) from offset 0, so they end below the
// text. A string takes at most 32 bytes, which ends the text by $40D400, below the free half.
constexpr int kTextStart = 0x100000;
constexpr int kFreeStart = 0x800000;
// Start and length add up to $1000000, exactly the ROM's size.
constexpr int kFreeLength = 0x800000;

// The fixture's strings use only the codes listed here: capital letters, the space, FE between the
// two lines and 00 at the end.
std::string TableText() {
  std::string t;
  for (int c = 0x41; c <= 0x5A; ++c)
    t += std::string{static_cast<char>(mv::HexDigit(c >> 4)), static_cast<char>(mv::HexDigit(c)), '=',
                     static_cast<char>(c)} +
         "\r\n";
  return t + "20= \r\nFE\r\nends\r\n00\r\n";
}

// Writes the ROMs and both projects to a temporary folder and removes it at the end. The folder
// name keeps its trailing slash because file names are simply appended to it.
struct Fixture {
  std::string folder;
  mv::PluginList plugins;
  mv::ConsoleUserInterface quiet{mv::ConsolePrinter{}};  // nobody asked, nothing printed

  Fixture() {
    folder = (std::filesystem::temp_directory_path() / "morvask-bench-archive/").string();
    std::filesystem::create_directories(folder);
    mv::LoadPlugins(plugins, mv::ProgramFolder());
    std::string rom(kRomSize, '\0');
    int at = kTextStart;
    for (int i = 0; i < kPointers; ++i) {
      // Stores the address little-endian, lowest byte first: $100000 becomes 00 00 10 00.
      for (int k = 0; k < 4; ++k) rom[4 * i + k] = static_cast<char>((at >> (8 * k)) & 0xFF);
      std::string s = "STRING NUMBER " + std::to_string(i);
      for (char& c : s)
        if (c >= '0' && c <= '9') c = static_cast<char>('A' + (c - '0'));
      s.push_back('\xFE');
      s += "SECOND LINE";
      s.push_back('\0');
      // Replaces as many bytes as it inserts, so the ROM keeps its size and later offsets stay
      // valid.
      rom.replace(at, s.size(), s);
      at += static_cast<int>(s.size());
    }
    mv::WriteFileSafely(folder + "big.gba", rom);
    mv::WriteFileSafely(folder + "big_out.gba", rom);
    // The ROM files are already on disk here, and each project is destroyed at the end of its
    // pass, before the plug-ins are unloaded.
    for (bool translated : {true, false}) {
      mv::TMorvaskProject p;
      Build(p, rom, translated);
      mv::SaveArchive(p);
    }
  }
  ~Fixture() {
    mv::UnloadPlugins(plugins);
    std::filesystem::remove_all(folder);
  }

  // Both variants share the ROMs, table, free block and pointers; they differ in the file name and
  // in whether each pointer has a stored string.
  void Build(mv::TMorvaskProject& p, const std::string& rom, bool translated) {
    p.Folder = folder;
    p.FileName = translated ? "big.mvz" : "big_untranslated.mvz";
    p.InputRom = folder + "big.gba";
    p.OutputRom = folder + "big_out.gba";
    mv::TTable* t = mv::AddTable(p);
    t->Name = "font";
    mv::ReadTableBytes(*t, TableText(), "font.tbl", false, true);
    mv::TGroup* g = mv::AddGroup(p);
    g->Name = "Main";
    g->Library = "Standard.mvm";
    mv::TTextBlock* b = mv::AddBlock(*g);
    b->Start = kFreeStart;
    b->Length = kFreeLength;
    mv::TPointerTable* list = mv::AddPointerTable(*g);
    list->Name = u"All";
    list->InputTable = list->OutputTable = t;
    list->PointerSize = 4;
    list->Pointers.Reserve(kPointers);
    for (int i = 0; i < kPointers; ++i) {
      mv::TPointer* ptr = mv::AddPointer(*list);
      ptr->Position = 4 * i;
      ptr->InputTable = ptr->OutputTable = t;
      if (!translated) continue;  // no stored translation: loading decodes every string
      // Reads back three of the four pointer bytes, enough since every address is below $1000000.
      // The casts keep bytes from $80 up from being sign-extended.
      size_t at = static_cast<uint8_t>(rom[4 * i]) | static_cast<uint8_t>(rom[4 * i + 1]) << 8 |
                  static_cast<uint8_t>(rom[4 * i + 2]) << 16;
      mv::TString* s = mv::AddString(*ptr);
      // The + 1 keeps the closing 00 in the original. The added exclamation mark makes the
      // translation differ from the plain decoding.
      s->Original = rom.substr(at, rom.find('\0', at) - at + 1);
      s->Translation = mv::DecodeString(*t, s->Original, 1, true) + u"!";
    }
  }
};

// Built by the first benchmark that asks for it, before its timed loop, and kept for the others
// until the process ends.
Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void Load(benchmark::State& state, const char* name) {
  Fixture& f = Shared();
  for (auto _ : state) {
    // The project lives inside the loop, so the time includes freeing it as well as loading it.
    mv::TMorvaskProject p;
    bool ok = mv::LoadArchive(p, f.folder + name, f.plugins, f.quiet);
    if (!ok) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(p.Groups.First());
  }
  // Counts pointers as items, so the reported rate is pointers per second.
  state.SetItemsProcessed(state.iterations() * kPointers);
}

void BM_LoadArchive(benchmark::State& state) {
  Load(state, "big.mvz");
}
BENCHMARK(BM_LoadArchive)->Unit(benchmark::kMillisecond);

void BM_LoadArchiveDecodingEveryString(benchmark::State& state) {
  Load(state, "big_untranslated.mvz");
}
BENCHMARK(BM_LoadArchiveDecodingEveryString)->Unit(benchmark::kMillisecond);

void BM_SaveArchive(benchmark::State& state) {
  Fixture& f = Shared();
  mv::TMorvaskProject p;
  if (!mv::LoadArchive(p, f.folder + "big.mvz", f.plugins, f.quiet)) state.SkipWithError("load failed");
  // Saving under another name leaves big.mvz as the fixture wrote it for the other benchmarks. The
  // load above stays outside the timed loop.
  p.FileName = "saved.mvz";
  for (auto _ : state) {
    std::string error;
    if (!mv::SaveArchive(p, &error)) state.SkipWithError(error.c_str());
  }
  state.SetItemsProcessed(state.iterations() * kPointers);
}
BENCHMARK(BM_SaveArchive)->Unit(benchmark::kMillisecond);

void BM_ConsoleInsertEndToEnd(benchmark::State& state) {
  Fixture& f = Shared();
  mv::ConsoleUserInterface console{mv::ConsolePrinter{}};
  for (auto _ : state) {
    // No leftovers are passed, so each pass also loads the plug-ins afresh, frees the project and
    // unloads them. Text that did not fit gives another status and counts as a failure.
    int status = mv::RunConsoleInsert(mv::ProgramFolder(), f.folder + "big.mvz", console);
    if (status != mv::insertDone) state.SkipWithError("insertion failed");
  }
  state.SetItemsProcessed(state.iterations() * kPointers);
}
BENCHMARK(BM_ConsoleInsertEndToEnd)->Unit(benchmark::kMillisecond);

}  // namespace
