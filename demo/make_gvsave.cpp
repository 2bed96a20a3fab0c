// Makes the second demonstration project, over a real game: the demo ROM of the gvsave library (a
// GBA homebrew under the BSD Zero Clause licence, kept in demo/gvsave/ with its LICENSE and
// SOURCE.md). The project is built the way a translator builds it in the workspace: a table is
// read from gvsave.tbl, one group uses the zero-terminated strings plug-in, three pointer lists are
// filled by adding the blocks of pointers found in the program's literal pools, and every label
// gets its German translation. With --dump it lists the strings the ROM's pointers lead to, so
// that the result of an insertion can be read back.
//
// What the ROM holds: ASCII text, each string ended by 00, drawn on a 30-column screen by a routine
// that takes the glyph of each byte from 20 to 7F (7F is a horizontal bar). The strings are
// reached through 4-byte little-endian pointers whose value is the file offset + 0x08000000: the
// labels from $CB8 to $CE8, the two action words at $D28 and $D2C, the five results from $D34 to
// $D44 ($D30 between them points into work RAM, not at text). The zero padding at the end of the
// 32 KiB image is free; the translation goes to its last 4 KiB.
//
// usage: morvask7_make_gvsave FOLDER      reads FOLDER/main.gba and FOLDER/gvsave.tbl, writes
//                                          FOLDER/gvsave.mvz
//        morvask7_make_gvsave --dump ROM  prints the strings behind the pointers of ROM
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "plugins/host/plugin.h"
#include "project/archive.h"
#include "rom/extraction.h"
#include "seam/report.h"
#include "support/files.h"
#include "support/text.h"
#include "tables/table_file.h"

namespace {

constexpr int32_t kRomBase = 0x08000000;  // where the cartridge appears in the GBA's address space
constexpr int32_t kFreeStart = 0x7000;
constexpr int32_t kFreeLength = 0x1000;

struct PointerBlock {
  const char16_t* name;
  int32_t first;
  int32_t last;
};

const PointerBlock kBlocks[] = {
    {u"Labels", 0xCB8, 0xCE8},
    {u"Action", 0xD28, 0xD2C},
    {u"Results", 0xD34, 0xD44},
};

// The game's strings as the editor shows them (a '/' travels as the escape /2F, the bar glyph 7F
// as an em dash) and their German translations. The screen has 30 columns: labels start in column
// 2 and values in column 20, so a label has 17 columns. The action word is drawn at column 22
// inside the bracket string that starts at column 20; results are drawn at column 20 over the
// previous one, so the words of one list are padded to one width.
struct Line {
  const char* original;
  const char* translation;
};

const char kBar[] =
    "\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014"
    "\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014";

const Line kScript[] = {
    {"Type/2FReset/2FSwap:", "Typ/2FReset/2FTausch:"},
    {"Fail Code:", "Fehlercode:"},
    {"Cart ID:", "Modul-ID:"},
    {"Sector 1 Addr:", "Sektor 1 Adr.:"},
    {"Sector 2 Addr:", "Sektor 2 Adr.:"},
    {"         Size:", "      Groesse:"},
    {kBar, kBar},
    {"Action:", "Aktion:"},
    {"<      >", "<        >"},
    {"Result:", "Ergebnis:"},
    {"github.com/2Fvelipso/2Fgvsave", "github.com/2Fvelipso/2Fgvsave"},
    {"Load", "Laden  "},
    {"Save", "Sichern"},
    {"N/2FA      ", "k. A.     "},
    {"Saved!   ", "Gesichert!"},
    {"Verified!", "Geprueft! "},
    {"Bad save ", "Ungueltig "},
    {"Save fail", "Fehlschlag"},
};

void PrintReport(mv::ReportKind kind, const std::string& source, int32_t number, const std::u16string& text,
                 bool) {
  if (kind == mv::ReportKind::Notice) return;
  std::fprintf(stderr, "%s\n", mv::Utf16ToUtf8(mv::BuildReportLine(kind, source, number, text)).c_str());
}

int Make(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  mv::SetReporter(PrintReport);
  mv::PluginList plugins;
  mv::LoadPlugins(plugins, mv::ProgramFolder());

  mv::TMorvaskProject p;
  p.Folder = folder;
  p.FileName = "gvsave.mvz";
  p.Named = true;
  p.InputRom = folder + "main.gba";
  // The output ROM lies beside the project; an insertion needs it to exist (a copy of main.gba).
  p.OutputRom = folder + "gvsave_de.gba";
  mv::TTable* table = mv::AddTable(p);
  table->Name = "gvsave";
  if (!mv::ReadTableFile(*table, folder + "gvsave.tbl", false, false)) {
    std::fprintf(stderr, "Unable to read %sgvsave.tbl\n", folder.c_str());
    return 1;
  }
  mv::TGroup* group = mv::AddGroup(p);
  group->Name = "Screen";
  group->Library = "NULL.mvm";
  mv::TTextBlock* block = mv::AddBlock(*group);
  block->Start = kFreeStart;
  block->Length = kFreeLength;

  std::map<std::string, std::string> german;
  for (const Line& line : kScript) german[line.original] = line.translation;
  for (const PointerBlock& b : kBlocks) {
    mv::TPointerTable* list = mv::AddPointerTable(*group);
    list->Name = b.name;
    list->InputTable = list->OutputTable = table;
    list->PointerSize = 4;
    list->Reference = -kRomBase;
    const auto range = [&b](const mv::AddressDialogTexts&) {
      return std::optional<mv::AddressRange>(mv::AddressRange{b.first, b.last});
    };
    if (!mv::AddPointerBlock(p, *group, *list, plugins, range)) return 1;
    for (mv::TPointer& pointer : list->Pointers) {
      if (!pointer.Strings || pointer.Strings->Count() != 1) {
        std::fprintf(stderr, "No string behind the pointer at $%X\n",
                     static_cast<unsigned>(pointer.Position));
        return 1;
      }
      mv::TString& s = *pointer.Strings->First();
      const auto found = german.find(mv::Utf16ToUtf8(s.Translation));
      if (found == german.end()) {
        std::fprintf(stderr, "No translation for \"%s\" at $%X\n", mv::Utf16ToUtf8(s.Translation).c_str(),
                     static_cast<unsigned>(pointer.Position));
        return 1;
      }
      s.Translation = mv::Utf8ToUtf16(found->second);
    }
  }
  mv::UnloadPlugins(plugins);

  std::string error;
  if (!mv::SaveArchive(p, &error)) {
    std::fprintf(stderr, "Unable to save the project: %s\n", error.c_str());
    return 1;
  }
  std::printf("Project written to %sgvsave.mvz\n", folder.c_str());
  return 0;
}

// Lists the string behind every pointer of the three blocks, read straight from the ROM; the bar
// glyph 7F is shown as '-'.
int Dump(const std::string& path) {
  std::string rom;
  if (!mv::ReadWholeFile(path, rom, 1 << 24)) {
    std::fprintf(stderr, "Unable to read %s\n", path.c_str());
    return 1;
  }
  const auto size = static_cast<int64_t>(rom.size());
  for (const PointerBlock& b : kBlocks) {
    for (int32_t at = b.first; at <= b.last; at += 4) {
      if (at + 4 > size) return 1;
      uint32_t value = 0;
      for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<uint8_t>(rom[static_cast<size_t>(at + i)]);
      int64_t offset = static_cast<int64_t>(value) - kRomBase;
      const int64_t start = offset;
      std::string text;
      while (offset >= 0 && offset < size && rom[static_cast<size_t>(offset)] != '\0') {
        const char c = rom[static_cast<size_t>(offset++)];
        text += c == '\x7F' ? '-' : c;
      }
      std::printf("$%03X -> $%04llX  \"%s\"\n", static_cast<unsigned>(at), static_cast<long long>(start),
                  text.c_str());
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--dump") return Dump(argv[2]);
  if (argc == 2) return Make(argv[1]);
  std::fprintf(stderr, "usage: morvask7_make_gvsave FOLDER | --dump ROM\n");
  return 2;
}
