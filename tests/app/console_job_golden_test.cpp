// The whole console job against kept golden outputs: small generated projects that walk the paths of
// loading and insertion (several groups sharing blocks, repeated translations, a shortage, in-place
// and fixed-length strings, a list without end code, a group whose plug-in is missing, 2-, 3- and
// 4-byte pointers, strings without translation or output table, the other plug-ins) are inserted
// by RunConsoleInsert, and the output ROM's bytes (as a hash), the console lines and the exit
// status must stay exactly as they were recorded. Speed work must never change what is written.
//
// MORVASK_UPDATE_GOLDEN=1 rewrites the golden files from the current code instead of comparing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/console_insert.h"
#include "project/archive.h"
#include "tests/common/scripted_ui.h"
#include "tests/project/project_fixture.h"

#ifndef MORVASK_GOLDEN_DIR
#error "MORVASK_GOLDEN_DIR names the folder of the golden files"
#endif

namespace mv::test {
namespace {

// A small fixed pseudo-random sequence, so that every run makes the same projects.
class Sequence {
 public:
  explicit Sequence(uint32_t seed) : state_(seed) {}
  uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

 private:
  uint32_t state_;
};

uint64_t Fnv1a(const std::string& bytes) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// 20..7E as themselves ('=' excepted), 8081 "th" and 8283 "the" (longer codes and texts), FE a line
// break, then the end codes 00 and FFFF.
std::string RichTableText(bool withEnds = true) {
  std::string t;
  const char* hex = "0123456789ABCDEF";
  for (int c = 0x20; c <= 0x7E; ++c)
    if (c != '=') t += std::string{hex[c >> 4], hex[c & 15], '=', static_cast<char>(c)} + "\r\n";
  t += "8081=th\r\n8283=the\r\nFE\r\n";
  if (withEnds) t += "ends\r\n00\r\nFFFF\r\n";
  return t;
}

// A translation for string i: plain words, now and then a line break, an escape, a repeat of an
// earlier one or a word the table spells with its longer codes.
std::u16string Translation(Sequence& random, int i) {
  static const char* const words[] = {"the", "lantern", "keeper", "sea", "with", "north", "gate", "1/5"};
  std::string s;
  const int count = 1 + random.Below(5);
  for (int k = 0; k < count; ++k) {
    if (k) s += random.Below(6) == 0 ? "\r\n" : " ";
    s += words[random.Below(8)];
  }
  if (random.Below(7) == 0) s += "/FF";
  if (i % 9 == 4) s = "the same line";  // repeated across pointers
  return AsciiToUtf16(s + "/00");
}

struct ListSpec {
  ListSpec(const char* n, int size) : name(n), pointerSize(size) {}
  const char* name;
  int pointerSize = 2;
  bool motorola = false;
  int32_t reference = 0;
  int32_t stringLength = 0;
  int32_t multiply = 1;
  int32_t interval = 0;
  bool ptrToPtr = false;
  bool seekSame = true;
  bool noOutputTable = false;
  bool tableWithoutEnds = false;
  int strings = 12;
  int untranslatedEvery = 0;  // every n-th pointer keeps no stored translation (0: none)
};

struct GroupSpec {
  GroupSpec(const char* n, const char* l, std::vector<std::pair<int32_t, int32_t>> b, std::vector<ListSpec> s)
      : name(n), library(l), blocks(std::move(b)), lists(std::move(s)) {}
  const char* name;
  const char* library = "Standard.mvm";
  std::vector<std::pair<int32_t, int32_t>> blocks;  // start, length
  std::vector<ListSpec> lists;
};

struct JobSpec {
  explicit JobSpec(const char* n) : name(n) {}
  const char* name;
  int romSize = 0x4000;
  uint8_t coding = codingAnsi;
  uint32_t flags = flagAutoLineBreak;
  std::vector<GroupSpec> groups;
};

// Lays out a ROM with the strings of every list and a project over it, saved as game.mvz; the
// output ROM starts as a copy of the input ROM.
std::string MakeJob(const TempFolder& dir, const JobSpec& job) {
  Sequence random(0x5EED0000u + static_cast<uint32_t>(job.romSize));
  std::string rom(static_cast<size_t>(job.romSize), '\0');
  for (char& c : rom) c = static_cast<char>(random.Below(256));

  TMorvaskProject p;
  p.Folder = dir.path();
  p.FileName = "game.mvz";
  p.InputRom = dir.File("game.gba");
  p.OutputRom = dir.File("out.gba");
  p.Coding = job.coding;
  p.Flags = job.flags;
  TTable* font = AddTable(p);
  font->Name = "font";
  ReadTableBytes(*font, RichTableText(), "font.tbl", false, true);
  TTable* bare = AddTable(p);
  bare->Name = "bare";
  ReadTableBytes(*bare, RichTableText(false), "bare.tbl", false, true);

  int pointerAt = 0x100;  // pointer tables from here, strings from a quarter of the image on
  int stringAt = job.romSize / 4;
  for (const GroupSpec& gs : job.groups) {
    TGroup* g = AddGroup(p);
    g->Name = gs.name;
    g->Library = gs.library;
    for (auto [start, length] : gs.blocks) {
      TTextBlock* b = AddBlock(*g);
      b->Start = start;
      b->Length = length;
    }
    for (const ListSpec& ls : gs.lists) {
      TPointerTable* list = AddPointerTable(*g);
      list->Name = AsciiToUtf16(ls.name);
      TTable* table = ls.tableWithoutEnds ? bare : font;
      list->InputTable = table;
      list->OutputTable = ls.noOutputTable ? nullptr : table;
      list->PointerSize = ls.pointerSize;
      list->Motorola = ls.motorola;
      list->Reference = ls.reference;
      list->StringLength = ls.stringLength;
      list->Multiply = ls.multiply;
      list->Interval = ls.interval;
      list->PtrToPtr = ls.ptrToPtr;
      list->SeekSame = ls.seekSame;
      if (ls.interval > 0) {
        list->Parameters.BeforeBytes = 1;
        TParameter* v = AddParameter(list->Parameters);
        v->Name = "flag";
        v->Before = true;
      }
      const int step = ls.pointerSize > 0 ? ls.pointerSize + std::max(ls.interval, 0) : 0;
      for (int i = 0; i < ls.strings; ++i) {
        // The original: a few letters and an end code (or a fixed-length slot).
        std::string original;
        const int letters = 2 + random.Below(9);
        for (int k = 0; k < letters; ++k) original.push_back(static_cast<char>('A' + random.Below(26)));
        if (ls.stringLength > 0)
          original.resize(static_cast<size_t>(ls.stringLength), ' ');
        else
          original.push_back('\0');
        rom.replace(static_cast<size_t>(stringAt), original.size(), original);

        TPointer* ptr = AddPointer(*list);
        if (ls.pointerSize > 0) {
          ptr->Position = pointerAt + (ls.interval > 0 ? 1 : 0);
          const int64_t value = static_cast<int64_t>(stringAt) - ls.reference;
          for (int k = 0; k < ls.pointerSize; ++k) {
            const int shift = 8 * (ls.motorola ? ls.pointerSize - 1 - k : k);
            rom[static_cast<size_t>(ptr->Position + k)] = static_cast<char>((value >> shift) & 0xFF);
          }
          if (ls.interval > 0) {
            rom[static_cast<size_t>(pointerAt)] = static_cast<char>(0x40 + i);
            ptr->Variables = CaptureVariables(*list, reinterpret_cast<const uint8_t*>(rom.data()),
                                              job.romSize, ptr->Position);
          }
          pointerAt += step;
        } else {
          ptr->Position = stringAt;
        }
        ptr->StringOffset = stringAt;
        ptr->Reference = ls.reference;
        ptr->InputTable = list->InputTable;
        ptr->OutputTable = list->OutputTable;
        ptr->Strings.emplace();
        if (ls.untranslatedEvery == 0 || i % ls.untranslatedEvery != ls.untranslatedEvery - 1)
          AddString(*ptr)->Translation = Translation(random, i);
        stringAt += static_cast<int>(original.size());
      }
    }
  }
  dir.Write("game.gba", rom);
  dir.Write("out.gba", rom);
  EXPECT_TRUE(SaveArchive(p));
  return p.Folder + p.FileName;
}

// The run as kept in a golden file: status, the output ROM's size and hash, the console lines with
// the temporary folder written as <dir>/.
std::string RunJob(const TempFolder& dir, const std::string& path) {
  ConsoleCapture console;
  const int status = RunConsoleInsert(PluginProgramFolder(), path, console);
  std::string lines = console.text();
  for (size_t at; (at = lines.find(dir.path())) != std::string::npos;)
    lines.replace(at, dir.path().size(), "<dir>/");
  const std::string out = FileExists(dir.File("out.gba")) ? dir.Read("out.gba") : std::string();
  char head[96];
  std::snprintf(head, sizeof head, "status %d\nrom %zu %016llx\n", status, out.size(),
                static_cast<unsigned long long>(Fnv1a(out)));
  return head + std::string("console\n") + lines;
}

// The same insertion through the records the workspace loads (every string kept), for the status
// and the output ROM only.
std::string RunThroughRecords(const TempFolder& dir, const std::string& path) {
  ReportCapture reports;
  ConsoleCapture console;
  PluginList plugins;
  LoadPlugins(plugins, PluginProgramFolder());
  int status = insertNothingDone;
  {
    TMorvaskProject project;
    if (LoadArchive(project, path, plugins, console)) {
      const InsertRunResult result = InsertAllGroups(project, plugins, console);
      status = ConsoleInsertStatusOf(result, !project.Groups.Empty(), project.OutputRom, console);
    }
  }
  UnloadPlugins(plugins);
  const std::string out = FileExists(dir.File("out.gba")) ? dir.Read("out.gba") : std::string();
  char head[96];
  std::snprintf(head, sizeof head, "status %d\nrom %zu %016llx\n", status, out.size(),
                static_cast<unsigned long long>(Fnv1a(out)));
  return head;
}

std::vector<JobSpec> Jobs() {
  std::vector<JobSpec> jobs;
  {
    // 4-byte cartridge pointers, many strings with repeats, strings without a stored translation.
    JobSpec j("gba_four_byte");
    j.romSize = 0x8000;
    ListSpec all{"All", 4};
    all.reference = -0x08000000;
    all.strings = 300;
    all.untranslatedEvery = 13;
    j.groups.push_back({"Main", "Standard.mvm", {{0x5000, 0x3000}}, {all}});
    jobs.push_back(j);
  }
  {
    // 2-byte pointers in two groups declaring the same block; the second runs short of room;
    // repeats stored once or, without SeekSame, again; a list without output table.
    JobSpec j("two_byte_groups_shortage");
    ListSpec menu{"Menu", 2};
    menu.strings = 40;
    ListSpec plain{"Plain", 2};
    plain.strings = 20;
    plain.seekSame = false;
    plain.multiply = 2;
    ListSpec raw{"Raw", 2};
    raw.strings = 10;
    raw.noOutputTable = true;
    ListSpec talk{"Talk", 2};
    talk.strings = 120;
    j.groups.push_back({"Menus", "Standard.mvm", {{0x3000, 0x600}}, {menu, plain, raw}});
    j.groups.push_back({"Talk", "Standard.mvm", {{0x3000, 0x700}, {0x3900, 0x40}}, {talk}});
    jobs.push_back(j);
  }
  {
    // 3-byte big-endian pointers to pointers with variables around them.
    JobSpec j("three_byte_motorola");
    ListSpec deep{"Deep", 3};
    deep.motorola = true;
    deep.ptrToPtr = true;
    deep.interval = 2;
    deep.strings = 30;
    j.groups.push_back({"Deep", "Standard.mvm", {{0x3400, 0xC00}}, {deep}});
    jobs.push_back(j);
  }
  {
    // Strings in place: fixed-length slots (one translation too long for its slot) and a run laid
    // out in its block.
    JobSpec j("in_place");
    ListSpec slots{"Slots", 0};
    slots.stringLength = 12;
    slots.strings = 16;
    ListSpec run{"Run", 0};
    run.strings = 16;
    j.groups.push_back({"Fixed", "Standard.mvm", {{0x3800, 0x100}}, {slots}});
    j.groups.push_back({"Run", "Standard.mvm", {{0x3000, 0x200}}, {run}});
    jobs.push_back(j);
  }
  {
    // A list read through a table without end codes beside one that reads fine.
    JobSpec j("no_end_code");
    ListSpec good{"Good", 2};
    ListSpec bad{"Bad", 2};
    bad.tableWithoutEnds = true;
    j.groups.push_back({"Mixed", "Standard.mvm", {{0x3000, 0x800}}, {good, bad}});
    jobs.push_back(j);
  }
  {
    // A group whose plug-in is not there: the project does not load and nothing is written.
    JobSpec j("missing_plugin");
    j.groups.push_back({"Here", "Standard.mvm", {{0x3000, 0x400}}, {ListSpec{"List", 2}}});
    j.groups.push_back({"Gone", "Gone.mvm", {{0x3400, 0x400}}, {ListSpec{"List", 2}}});
    jobs.push_back(j);
  }
  {
    // The other plug-ins cut whatever the image holds and join the translations their way; the
    // project is stored in UTF-16 and without automatic line breaks.
    JobSpec j("other_plugins_unicode");
    j.coding = codingUnicode;
    j.flags = 0;
    int start = 0x2000;
    for (const char* library : {"ByteLength.mvm", "ByteLengthPlus.mvm", "TwinLength.mvm", "SizedEscape.mvm",
                                "ColumnWrap.mvm", "NULL.mvm", "TreeCoded.mvm"}) {
      ListSpec list{"List", 2};
      list.strings = 8;
      j.groups.push_back({library, library, {{start, 0x300}}, {list}});
      start += 0x300;
    }
    jobs.push_back(j);
  }
  return jobs;
}

class ConsoleJobGolden : public ::testing::TestWithParam<JobSpec> {};

TEST_P(ConsoleJobGolden, OutputsStayAsRecorded) {
  const JobSpec& job = GetParam();
  TempFolder dir;
  const std::string actual = RunJob(dir, MakeJob(dir, job));
  const std::string file = std::string(MORVASK_GOLDEN_DIR) + "/" + job.name + ".txt";
  if (const char* update = std::getenv("MORVASK_UPDATE_GOLDEN"); update && *update == '1') {
    std::ofstream(file, std::ios::binary) << actual;
    GTEST_SKIP() << "golden file written: " << job.name;
  }
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << "no golden file for " << job.name;
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(actual, expected.str());
}

TEST_P(ConsoleJobGolden, TheWorkspacesRecordsGiveTheSameRom) {
  const JobSpec& job = GetParam();
  TempFolder dir;
  const std::string actual = RunThroughRecords(dir, MakeJob(dir, job));
  std::ifstream in(std::string(MORVASK_GOLDEN_DIR) + "/" + job.name + ".txt", std::ios::binary);
  ASSERT_TRUE(in) << "no golden file for " << job.name;
  std::string status, rom;
  std::getline(in, status);
  std::getline(in, rom);
  EXPECT_EQ(actual, status + "\n" + rom + "\n");
}

INSTANTIATE_TEST_SUITE_P(Jobs, ConsoleJobGolden, ::testing::ValuesIn(Jobs()),
                         [](const ::testing::TestParamInfo<JobSpec>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace mv::test
