// Makes the demonstration project: a small made-up game ROM ("The Lantern of Vask"), its table
// file, an output ROM to insert into, and a project archive whose one group is translated into
// German. With --dump it lists the strings a ROM's pointer table leads to, so that the result of
// an insertion can be read back.
#include <cstdio>
#include <string>
#include <vector>

#include "project/archive.h"
#include "support/files.h"
#include "support/hex_text.h"
#include "tables/codec.h"
#include "tables/table_file.h"

namespace {

// The game's encoding: ASCII letters, digits and punctuation one byte each, FE a line break, FF
// the end of a string.
constexpr char kBreak = '\xFE';
// A plain char like the bytes of a std::string, so the comparisons in Dump hold even where char is
// signed and FF is negative.
constexpr char kEnd = '\xFF';
constexpr int kRomSize = 0x8000;
// The 32 pointers of 2 bytes take 0x0100 to 0x013F.
constexpr int kPointerTable = 0x0100;
constexpr int kTextBase = 0x4000;  // pointers hold offsets from here
// The free area runs to the end of the image: 0x6000 + 0x2000 = 0x8000. Seen from kTextBase its
// offsets are 0x2000 to 0x3FFF, so they still fit a 2-byte pointer.
constexpr int kFreeStart = 0x6000;
constexpr int kFreeLength = 0x2000;

// Both texts go through Encode, which passes characters on unchanged except for the line break.
// They must keep to the characters TableFile lists, hence "druecken" without an umlaut.
struct Line {
  const char* original;
  const char* translation;
};

// '\n' is the game's line break.
const Line kScript[] = {
    {"THE LANTERN OF VASK", "DIE LATERNE VON VASK"},
    {"Press START", "START druecken"},
    {"New game", "Neues Spiel"},
    {"Continue", "Weiter"},
    {"Long ago, the lantern\nkept the valley warm.", "Vor langer Zeit hielt die\nLaterne das Tal warm."},
    {"Then the light went out.", "Dann erlosch das Licht."},
    {"Wake up, Ilsa!", "Wach auf, Ilsa!"},
    {"The well froze again.\nFather is worried.", "Der Brunnen ist wieder\ngefroren. Vater sorgt sich."},
    {"Take this torch.", "Nimm diese Fackel."},
    {"You got a TORCH!", "Du hast eine FACKEL!"},
    {"The bridge is out.\nFind another way.", "Die Bruecke ist weg.\nSuch einen anderen Weg."},
    {"A wolf blocks the path!", "Ein Wolf versperrt den Weg!"},
    {"Fight", "Kampf"},
    {"Run", "Flucht"},
    {"Items", "Dinge"},
    {"The wolf ran away.", "Der Wolf rannte davon."},
    {"You found 12 coins.", "Du hast 12 Muenzen gefunden."},
    {"Not enough coins.", "Nicht genug Muenzen."},
    {"Welcome to the inn!\nA bed is 5 coins.", "Willkommen im Gasthaus!\nEin Bett kostet 5 Muenzen."},
    {"Sleep here?", "Hier schlafen?"},
    {"Yes", "Ja"},
    {"No", "Nein"},
    {"You feel rested.", "Du fuehlst dich erholt."},
    {"The old keeper lives\nat the top of the hill.", "Der alte Waechter wohnt\noben auf dem Huegel."},
    {"Who goes there?", "Wer da?"},
    {"The lantern needs\nthree embers.", "Die Laterne braucht\ndrei Glutstuecke."},
    {"You got an EMBER!", "Du hast ein GLUTSTUECK!"},
    {"The lantern glows again!", "Die Laterne leuchtet wieder!"},
    {"The valley is warm.\nThank you, Ilsa.", "Das Tal ist warm.\nDanke, Ilsa."},
    {"THE END", "ENDE"},
    {"Save game?", "Spiel speichern?"},
    {"Game saved.", "Spiel gespeichert."},
};
// Dump reads this many pointers too, so a ROM it lists must have a table of the same length.
constexpr int kLines = sizeof kScript / sizeof kScript[0];

// "Run" becomes four bytes: its three letters and FF.
std::string Encode(const char* text) {
  std::string out;
  for (const char* c = text; *c; ++c) out.push_back(*c == '\n' ? kBreak : *c);
  out.push_back(kEnd);
  return out;
}

std::string TableFile() {
  std::string t;
  // Each character gives a line of its two hex digits, '=' and itself, such as "41=A". The second
  // HexDigit call gets the whole code and relies on only its low four bits being used.
  for (int c = 0x20; c <= 0x7E; ++c) {
    if (c == '=' || c == '/') continue;  // '/' starts escapes in text; '=' splits table lines
    t += std::string{static_cast<char>(mv::HexDigit(c >> 4)), static_cast<char>(mv::HexDigit(c)), '=',
                     static_cast<char>(c)} +
         "\r\n";
  }
  // FE and FF have to agree with kBreak and kEnd, which Encode writes into the ROM.
  return t + "FE\r\nends\r\nFF\r\n";
}

bool Write(const std::string& path, const std::string& bytes) {
  std::string error;
  if (mv::WriteFileSafely(path, bytes, &error)) return true;
  std::fprintf(stderr, "Unable to write %s: %s\n", path.c_str(), error.c_str());
  return false;
}

int Make(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  std::string rom(kRomSize, '\0');
  rom.replace(0, 16, "VASK LANTERN 1.0");
  // The first string goes to 0x4010, so its pointer is 0x0010, stored as 10 00. It takes 19
  // letters and FF, 20 bytes, which puts the second string at 0x4024 with the pointer 0x0024.
  int at = kTextBase + 0x10;
  std::vector<int> addresses;
  for (const Line& line : kScript) {
    const std::string bytes = Encode(line.original);
    const int value = at - kTextBase;
    // addresses.size() is the index of the current line only because its address is added further
    // down; adding it earlier would move every pointer by one place.
    rom[kPointerTable + 2 * addresses.size()] = static_cast<char>(value & 0xFF);
    rom[kPointerTable + 2 * addresses.size() + 1] = static_cast<char>(value >> 8);
    // Replaces as many bytes as it writes, so the image keeps its size and the later addresses
    // stay right.
    rom.replace(at, bytes.size(), bytes);
    addresses.push_back(at);
    at += static_cast<int>(bytes.size());
  }
  // The output ROM starts as an exact copy of the input. The first write that fails stops the
  // rest, and Write has already printed the reason.
  if (!Write(folder + "lantern.gba", rom) || !Write(folder + "lantern_de.gba", rom) ||
      !Write(folder + "lantern.tbl", TableFile()))
    return 1;

  mv::TMorvaskProject p;
  p.Folder = folder;
  p.FileName = "lantern.mvz";
  p.InputRom = folder + "lantern.gba";
  p.OutputRom = folder + "lantern_de.gba";
  mv::TTable* table = mv::AddTable(p);
  table->Name = "lantern";
  // Parses the same text that was just written to lantern.tbl, so the project's table and the file
  // agree.
  mv::ReadTableBytes(*table, TableFile(), "lantern.tbl", false, false);
  mv::TGroup* group = mv::AddGroup(p);
  group->Name = "Dialogue";
  group->Library = "Standard.mvm";
  mv::TTextBlock* block = mv::AddBlock(*group);
  block->Start = kFreeStart;
  block->Length = kFreeLength;
  mv::TPointerTable* list = mv::AddPointerTable(*group);
  list->Name = u"Script";
  list->InputTable = list->OutputTable = table;
  list->PointerSize = 2;
  // Size and reference have to match the way the pointers were written into the ROM above: two
  // bytes, counted from kTextBase.
  list->Reference = kTextBase;
  for (int i = 0; i < kLines; ++i) {
    mv::TPointer* ptr = mv::AddPointer(*list);
    ptr->Position = kPointerTable + 2 * i;
    // The address in the ROM, 0x4010 for the first string, not the stored value 0x0010.
    ptr->StringOffset = addresses[static_cast<size_t>(i)];
    ptr->Reference = kTextBase;
    ptr->InputTable = ptr->OutputTable = table;
    mv::TString* s = mv::AddString(*ptr);
    // The original is kept as raw game bytes, with FE and FF in place, while the translation is
    // turned from such bytes back into text.
    s->Original = Encode(kScript[i].original);
    // The translation in the editor's own notation, as the workspace would hold it.
    s->Translation = mv::DecodeString(*table, Encode(kScript[i].translation), 1, p.AutoLineBreak());
  }
  std::string error;
  if (!mv::SaveArchive(p, &error)) {
    std::fprintf(stderr, "Unable to save the project: %s\n", error.c_str());
    return 1;
  }
  std::printf("Demo project written to %slantern.mvz\n", folder.c_str());
  return 0;
}

// Lists every string of the pointer table, read straight from the ROM.
int Dump(const std::string& path) {
  std::string rom;
  // Up to four times the demo's size is accepted. A shorter image than the demo's is refused,
  // because the pointer table below is read without further checks.
  if (!mv::ReadWholeFile(path, rom, kRomSize * 4) || rom.size() < kRomSize) {
    std::fprintf(stderr, "Unable to read %s\n", path.c_str());
    return 1;
  }
  for (int i = 0; i < kLines; ++i) {
    // The casts keep bytes from 80 up from turning negative and spoiling the high half of the
    // value.
    const int value = static_cast<uint8_t>(rom[kPointerTable + 2 * i]) |
                      static_cast<uint8_t>(rom[kPointerTable + 2 * i + 1]) << 8;
    int at = kTextBase + value;
    std::string text;
    // A value can be as high as 0xFFFF and lead to 0x13FFF, beyond a 32 KiB image. The size test
    // then ends the loop at once and the line shows an empty text.
    while (at < static_cast<int>(rom.size()) && rom[at] != kEnd) {
      text += rom[at] == kBreak ? std::string(" | ") : std::string(1, rom[at]);
      ++at;
    }
    std::printf("%2d  $%04X  %s\n", i, kTextBase + value, text.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--dump") return Dump(argv[2]);
  if (argc == 2) return Make(argv[1]);
  std::fprintf(stderr, "usage: morvask7_make_demo FOLDER | --dump ROM\n");
  // Wrong usage gives 2, while Make and Dump return 1 when they fail.
  return 2;
}
