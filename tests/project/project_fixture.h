// A small made-up game for the archive, legacy and console tests: a ROM with a 2-byte pointer
// table and zero-terminated strings, a table file, and a project over them.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "plugins/host/plugin.h"
#include "records/project_model.h"
#include "support/files.h"
#include "support/text.h"
#include "tables/table_file.h"
#include "tests/common/scripted_ui.h"

namespace mv::test {

// The folder whose Lib/ holds the plug-in modules.
inline std::string PluginProgramFolder() {
  if (const char* dir = std::getenv("MORVASK_PLUGIN_DIR"); dir && *dir) {
    std::string d(dir);
    while (!d.empty() && d.back() == '/') d.pop_back();
    return d.substr(0, d.rfind('/') + 1);
  }
  return ProgramFolder();
}

struct LoadedPlugins {
  PluginList list;
  LoadedPlugins() { LoadPlugins(list, PluginProgramFolder()); }
  ~LoadedPlugins() { UnloadPlugins(list); }
};

// Table text: 41..5A are A..Z, 20 a space, FE a line break, 00 the end code.
inline std::string TableFileText() {
  std::string t;
  const char* hex = "0123456789ABCDEF";
  for (int c = 0x41; c <= 0x5A; ++c) {
    t += hex[c >> 4];
    t += hex[c & 15];
    t += '=';
    t += static_cast<char>(c);
    t += "\r\n";
  }
  t += "20= \r\nFE\r\nends\r\n00\r\n";
  return t;
}

constexpr int kRomSize = 0x400;
constexpr int kPointerTable = 0x10;
constexpr int kFreeStart = 0x300;
constexpr int kFreeLength = 0x100;

// A ROM with a pointer table at 0x10 pointing at the given strings (each gets an end code 00),
// laid out from 0x100; bytes after the strings are 0xEE.
inline std::string FixtureRom(const std::vector<std::string>& strings) {
  std::string rom(kRomSize, '\xEE');
  int at = 0x100;
  for (size_t i = 0; i < strings.size(); ++i) {
    rom[kPointerTable + 2 * i] = static_cast<char>(at & 0xFF);
    rom[kPointerTable + 2 * i + 1] = static_cast<char>(at >> 8);
    for (char c : strings[i]) rom[at++] = c;
    rom[at++] = '\0';
  }
  return rom;
}

// The frame of the fixture's projects: game.mvz in the folder over game.gba (output out.gba), the
// table "font" (TableFileText) and one group "Main" (Standard.mvm, free block 0x300..0x3FF) with no
// pointer list yet. Returns the group; the table is the project's first.
inline TGroup* MakeFixtureFrame(TMorvaskProject& p, const TempFolder& dir) {
  p.Folder = dir.path();
  p.FileName = "game.mvz";
  p.InputRom = dir.File("game.gba");
  p.OutputRom = dir.File("out.gba");
  p.Named = true;
  p.Saved = true;
  TTable* t = AddTable(p);
  t->Name = "font";
  ReadTableBytes(*t, TableFileText(), "font.tbl", false, true);
  TGroup* g = AddGroup(p);
  g->Name = "Main";
  g->Library = "Standard.mvm";
  TTextBlock* b = AddBlock(*g);
  b->Start = kFreeStart;
  b->Length = kFreeLength;
  return g;
}

// Writes game.gba and font.tbl into the folder and builds a project game.mvz over them with one
// group "Main" (Standard.mvm, free block 0x300..0x3FF) and one pointer list of the strings, whose
// translations are the decoded originals unless given.
inline void MakeFixtureProject(TMorvaskProject& p, const TempFolder& dir,
                               const std::vector<std::string>& strings,
                               const std::vector<std::u16string>& translations = {}) {
  dir.Write("game.gba", FixtureRom(strings));
  dir.Write("font.tbl", TableFileText());
  TGroup* g = MakeFixtureFrame(p, dir);
  TTable* t = p.Tables.First();
  TPointerTable* list = AddPointerTable(*g);
  list->Name = u"List";
  list->InputTable = t;
  list->OutputTable = t;
  list->PointerSize = 2;
  list->Interval = 0;
  int at = 0x100;
  for (size_t i = 0; i < strings.size(); ++i) {
    TPointer* ptr = AddPointer(*list);
    ptr->Position = kPointerTable + 2 * static_cast<int>(i);
    ptr->StringOffset = at;
    ptr->InputTable = t;
    ptr->OutputTable = t;
    TString* s = AddString(*ptr);
    s->Original = strings[i] + std::string(1, '\0');
    s->Translation = i < translations.size() ? translations[i] : AsciiToUtf16(strings[i]) + u"/00";
    at += static_cast<int>(strings[i].size()) + 1;
  }
}

}  // namespace mv::test
