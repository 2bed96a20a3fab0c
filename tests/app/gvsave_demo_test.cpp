// The kept demo project over a real game (demo/gvsave/): it loads with the real plug-ins, every
// label is translated, the console inserter writes the German screen through the rewritten
// pointers and touches nothing else, and the generator still makes the project that is kept.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include "app/console_insert.h"
#include "project/archive.h"
#include "tables/codec.h"
#include "tests/common/scripted_ui.h"
#include "tests/project/project_fixture.h"

namespace mv::test {
namespace {

constexpr int32_t kRomBase = 0x08000000;
constexpr int32_t kBlockStart = 0x7000;
constexpr int32_t kBlockEnd = 0x8000;

std::string DemoFile(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(std::string(MORVASK_GVSAVE_DIR) + "/" + name, bytes)) << name;
  return bytes;
}

uint32_t Word(const std::string& rom, int32_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(rom.at(static_cast<size_t>(at + i)));
  return value;
}

// The zero-terminated string at a ROM offset.
std::string CString(const std::string& rom, int64_t at) {
  if (at < 0 || at >= static_cast<int64_t>(rom.size())) return "<outside>";
  const size_t end = rom.find('\0', static_cast<size_t>(at));
  return rom.substr(static_cast<size_t>(at), end - static_cast<size_t>(at));
}

class GvsaveDemo : public ::testing::Test {
 protected:
  // The kept project and its ROM in a fresh folder, with the output ROM a copy of the game, as
  // `make demo` sets them up.
  void SetUp() override {
    rom_ = DemoFile("main.gba");
    dir_.Write("main.gba", rom_);
    dir_.Write("gvsave_de.gba", rom_);
    dir_.Write("gvsave.mvz", DemoFile("gvsave.mvz"));
  }
  std::string Path() const { return dir_.File("gvsave.mvz"); }

  TempFolder dir_;
  std::string rom_;
};

TEST_F(GvsaveDemo, LoadsWithEveryLabelTranslated) {
  LoadedPlugins plugins;
  QuietUserInterface ui;
  ReportCapture reports;
  TMorvaskProject p;
  ASSERT_TRUE(LoadArchive(p, Path(), plugins.list, ui));
  EXPECT_TRUE(reports.reports().empty());
  // The ROM paths are stored relative to the project and resolve beside it.
  EXPECT_EQ(p.InputRom, dir_.File("main.gba"));
  EXPECT_EQ(p.OutputRom, dir_.File("gvsave_de.gba"));
  ASSERT_EQ(p.Groups.Count(), 1);
  const TGroup& group = *p.Groups.First();
  EXPECT_EQ(group.Library, "NULL.mvm");
  ASSERT_EQ(group.Blocks.Count(), 1);
  EXPECT_EQ(group.Blocks.First()->Start, kBlockStart);
  EXPECT_EQ(group.Blocks.First()->Start + group.Blocks.First()->Length, kBlockEnd);

  // The bar and the web address stay as they are; every other label is German.
  const std::set<int32_t> kept = {0xCD4, 0xCE4, 0xCE8};
  std::vector<std::pair<std::u16string, int>> lists;
  for (const TPointerTable& list : group.PointerTables) {
    lists.emplace_back(list.Name, list.Pointers.Count());
    EXPECT_EQ(list.PointerSize, 4);
    EXPECT_EQ(list.Reference, -kRomBase);
    for (const TPointer& pointer : list.Pointers) {
      ASSERT_TRUE(pointer.Strings.has_value());
      ASSERT_EQ(pointer.Strings->Count(), 1) << pointer.Position;
      const TString& s = *pointer.Strings->First();
      EXPECT_EQ(pointer.StringOffset + kRomBase, static_cast<int64_t>(Word(rom_, pointer.Position)));
      EXPECT_EQ(s.Original, CString(rom_, pointer.StringOffset));
      const Wide original = DecodeString(*pointer.InputTable, s.Original, 1, p.AutoLineBreak());
      if (kept.contains(pointer.Position))
        EXPECT_EQ(s.Translation, original) << pointer.Position;
      else
        EXPECT_NE(s.Translation, original) << pointer.Position;
    }
  }
  const std::vector<std::pair<std::u16string, int>> expected = {
      {u"Labels", 13}, {u"Action", 2}, {u"Results", 5}};
  EXPECT_EQ(lists, expected);
}

TEST_F(GvsaveDemo, InsertionWritesTheGermanScreen) {
  ConsoleCapture console;
  ASSERT_EQ(RunConsoleInsert(PluginProgramFolder(), Path(), console), insertDone) << console.text();
  const std::string out = dir_.Read("gvsave_de.gba");
  ASSERT_EQ(out.size(), rom_.size());

  struct Case {
    const char* name;
    int32_t pointer;
    std::string text;
  };
  const Case cases[] = {
      {"slashes written back from their escapes", 0xCB8, "Typ/Reset/Tausch:"},
      {"first size label", 0xCC8, "      Groesse:"},
      {"second size label", 0xCD0, "      Groesse:"},
      {"bar glyph 7F from its table entry", 0xCD4, std::string(30, '\x7F')},
      {"web address kept", 0xCE8, "github.com/velipso/gvsave"},
      {"padded action word", 0xD28, "Laden  "},
      {"longest action word", 0xD2C, "Sichern"},
      {"result", 0xD38, "Gesichert!"},
      {"last pointer", 0xD44, "Fehlschlag"},
  };
  for (const Case& c : cases) {
    const int64_t target = static_cast<int64_t>(Word(out, c.pointer)) - kRomBase;
    EXPECT_GE(target, kBlockStart) << c.name;
    EXPECT_LT(target, kBlockEnd) << c.name;
    EXPECT_EQ(CString(out, target), c.text) << c.name;
  }
  // Identical strings are stored once.
  EXPECT_EQ(Word(out, 0xCC8), Word(out, 0xCD0));
  EXPECT_EQ(Word(out, 0xCD4), Word(out, 0xCE4));

  // Nothing but the pointers and the free block changed: the program, its old strings and the
  // word at $D30 between the pointer blocks (an address in work RAM) are as they were.
  std::set<int32_t> pointerBytes;
  for (int32_t at : {0xCB8, 0xD28, 0xD34})
    for (int32_t p = at; p < (at == 0xCB8 ? 0xCEC : at == 0xD28 ? 0xD30 : 0xD48); ++p) pointerBytes.insert(p);
  for (int32_t i = 0; i < kBlockStart; ++i) {
    if (pointerBytes.contains(i)) continue;
    ASSERT_EQ(out[static_cast<size_t>(i)], rom_[static_cast<size_t>(i)]) << "changed at " << i;
  }
}

// The program itself, which readies its memory for the run before it starts, writes what the run
// writes in this process and says the same.
TEST_F(GvsaveDemo, TheProgramWritesWhatTheRunWrites) {
  ConsoleCapture console;
  ASSERT_EQ(RunConsoleInsert(PluginProgramFolder(), Path(), console), insertDone) << console.text();
  const std::string inProcess = dir_.Read("gvsave_de.gba");
  dir_.Write("gvsave_de.gba", rom_);

  const std::string command = std::string(MORVASK_PROGRAM) + " -i '" + Path() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string printed;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) printed.append(buffer, n);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << printed;
  EXPECT_EQ(WEXITSTATUS(status), insertDone) << printed;
  EXPECT_EQ(printed, console.text());
  EXPECT_EQ(dir_.Read("gvsave_de.gba"), inProcess);
}

// The generator, run on the ROM and table kept beside the project, makes the project that is kept
// (so a change of either is not forgotten in the other).
TEST_F(GvsaveDemo, GeneratorMakesTheKeptProject) {
  TempFolder fresh;
  fresh.Write("main.gba", rom_);
  fresh.Write("gvsave.tbl", DemoFile("gvsave.tbl"));
  const std::string command = std::string(MORVASK_MAKE_GVSAVE) + " '" + fresh.path() + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

  LoadedPlugins plugins;
  QuietUserInterface ui;
  TMorvaskProject kept;
  TMorvaskProject made;
  ASSERT_TRUE(LoadArchive(kept, Path(), plugins.list, ui));
  ASSERT_TRUE(LoadArchive(made, fresh.File("gvsave.mvz"), plugins.list, ui));
  ASSERT_EQ(made.Tables.Count(), 1);
  EXPECT_EQ(TableFileBytes(*made.Tables.First(), 1), TableFileBytes(*kept.Tables.First(), 1));
  ASSERT_EQ(made.Groups.Count(), kept.Groups.Count());
  const TGroup& a = *made.Groups.First();
  const TGroup& b = *kept.Groups.First();
  EXPECT_EQ(a.Library, b.Library);
  EXPECT_EQ(a.Blocks.First()->Start, b.Blocks.First()->Start);
  EXPECT_EQ(a.Blocks.First()->Length, b.Blocks.First()->Length);
  ASSERT_EQ(a.PointerTables.Count(), b.PointerTables.Count());
  for (int t = 0; t < a.PointerTables.Count(); ++t) {
    const TPointerTable& x = *a.PointerTables.At(t);
    const TPointerTable& y = *b.PointerTables.At(t);
    EXPECT_EQ(x.Name, y.Name);
    ASSERT_EQ(x.Pointers.Count(), y.Pointers.Count());
    for (int i = 0; i < x.Pointers.Count(); ++i) {
      const TPointer& px = *x.Pointers.At(i);
      const TPointer& py = *y.Pointers.At(i);
      EXPECT_EQ(px.Position, py.Position);
      EXPECT_EQ(px.StringOffset, py.StringOffset);
      EXPECT_EQ(px.Strings->First()->Translation, py.Strings->First()->Translation) << px.Position;
    }
  }
}

}  // namespace
}  // namespace mv::test
