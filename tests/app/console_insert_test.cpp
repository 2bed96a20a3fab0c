// The console inserter: its exact lines, the output ROM it writes, and its exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>

#include "app/command_line.h"
#include "app/console_insert.h"
#include "project/archive.h"
#include "project/zip_file.h"
#include "tests/common/scripted_ui.h"
#include "tests/project/project_fixture.h"

namespace mv::test {
namespace {

// Checks the console inserter at three levels: single helpers that word a line or choose a status,
// whole runs of RunConsoleInsert inside the test process, and the built program started through a
// shell. The in-process runs save a small project into a temporary folder, put an output ROM
// beside it, run the insertion with a capturing console, then compare the status, the text and the
// ROM bytes. The text is mostly compared whole, so a changed word or line break in a message fails
// here. Steps inside a test often share the folder's files, so their order matters.
TEST(ConsoleInsert, NotFittedLinesUseTheEnglishPlural) {
  struct Case {
    int32_t bytes;
    const char* line;
  };
  // Each line gives the count in decimal and again in upper-case hexadecimal without leading
  // zeros: 300 = 1*256 + 2*16 + 12, hence $12C.
  const Case cases[] = {
      {1, "\"Меню\" - not enough space for 1 ($1) byte."},
      {21, "\"Меню\" - not enough space for 21 ($15) byte."},
      {11, "\"Меню\" - not enough space for 11 ($B) bytes."},
      {300, "\"Меню\" - not enough space for 300 ($12C) bytes."},
  };
  for (const Case& c : cases) EXPECT_EQ(ConsoleNotFittedLine(u"Меню", c.bytes), c.line);
}

class ConsoleInsertTest : public ::testing::Test {
 protected:
  // Saves the fixture project (translations given) and returns its path.
  std::string SaveProject(const std::vector<std::u16string>& translations,
                          const std::string& group = "Main") {
    TMorvaskProject p;
    MakeFixtureProject(p, dir_, {"HELLO", "WORLD"}, translations);
    // The name is changed before saving, since the run sees only what the archive holds; the
    // console lines then quote this name.
    p.Groups.First()->Name = group;
    // GoogleTest's ASSERT_ macros return without a value and so can't stand in a function that
    // returns a string; a failed save is recorded here and the path is still returned.
    EXPECT_TRUE(SaveArchive(p));
    return p.Folder + p.FileName;
  }
  // Fits only runs whose loading finished with nothing to report. A message during loading breaks
  // the "Loading" line in two, so tests that expect one write out the whole text themselves.
  std::string Expected(const std::string& path, const std::string& rest) {
    return "Loading libraries... Done.\nLoading \"" + path + "\"... Done.\nInserting text...\n" + rest;
  }
  // GoogleTest makes a new fixture object for each test, but within one test the files stay from
  // one step to the next.
  TempFolder dir_;
};

TEST_F(ConsoleInsertTest, EverythingFits) {
  const std::string path = SaveProject({u"HI/00", u"ПРИВЕТ/00"});
  // Filled with 11 instead of a copy of the game, so that bytes the run wrote or cleared can be
  // told from bytes it left alone.
  dir_.Write("out.gba", std::string(kRomSize, '\x11'));
  ConsoleCapture console;
  EXPECT_EQ(RunConsoleInsert(PluginProgramFolder(), path, console), insertDone);
  EXPECT_EQ(console.text(),
            Expected(path, "Working with \"Main\" group...\nInserting \"List\" string list...\n"));
  const std::string out = dir_.Read("out.gba");
  // Stops the test on a wrong size, because the substr calls below throw when their start lies
  // past the end.
  ASSERT_EQ(out.size(), static_cast<size_t>(kRomSize));
  // The first translation went to the start of the free block and its pointer follows it.
  EXPECT_EQ(out.substr(kFreeStart, 3), B({'H', 'I', 0}));
  // The two-byte pointer is stored low byte first and equals the ROM offset itself, with nothing
  // subtracted.
  EXPECT_EQ(out.substr(kPointerTable, 2), B({kFreeStart & 0xFF, kFreeStart >> 8}));
  // The rest of the free block was cleared, also where nothing was placed.
  EXPECT_EQ(out.substr(kFreeStart + 3), std::string(kFreeLength - 3, '\0'));
  EXPECT_EQ(out.substr(0x100, 1), "\x11");  // the rest of the output ROM is kept
}

TEST_F(ConsoleInsertTest, TextThatDoesNotFitIsReported) {
  // 0x180 is 384 letters; at one byte each plus the end code that makes 385 bytes, and "B/00" adds
  // 2. The expected shortage of 131 therefore means 387 - 131 = 256 bytes of room.
  std::u16string longText(0x180, u'A');
  const std::string path = SaveProject({longText + u"/00", u"B/00"}, "Диалоги");
  dir_.Write("out.gba", dir_.Read("game.gba"));
  ConsoleCapture console;
  EXPECT_EQ(RunConsoleInsert(PluginProgramFolder(), path, console), insertNotFitted);
  EXPECT_EQ(console.text(), Expected(path,
                                     "Working with \"Диалоги\" group...\nInserting \"List\" string list...\n"
                                     "\"Диалоги\" - not enough space for 131 ($83) byte.\n"));
  // A shortage doesn't make the output ROM grow: text that finds no room is reported, not appended
  // behind the image.
  EXPECT_EQ(dir_.Read("out.gba").size(), static_cast<size_t>(kRomSize));
}

TEST_F(ConsoleInsertTest, FailuresWriteNothing) {
  const std::string path = SaveProject({u"HI/00", u"YO/00"});
  {
    SCOPED_TRACE("no plug-ins");
    ConsoleCapture console;
    // The project's own folder is passed as the program folder. It holds no plug-ins, so the run
    // ends before the project is even mentioned.
    EXPECT_EQ(RunConsoleInsert(dir_.path(), path, console), insertNothingDone);
    EXPECT_EQ(console.text(), "Loading libraries... Failed.\n");
  }
  {
    SCOPED_TRACE("project missing");
    ConsoleCapture console;
    const std::string missing = dir_.File("none.mvz");
    EXPECT_EQ(RunConsoleInsert(PluginProgramFolder(), missing, console), insertNothingDone);
    EXPECT_EQ(console.text(), "Loading libraries... Done.\nLoading \"" + missing + "\"... File \"" + missing +
                                  "\" not found.\nFailed.\n");
  }
  {
    SCOPED_TRACE("no project path");
    ConsoleCapture console;
    EXPECT_EQ(RunConsoleInsert(PluginProgramFolder(), "", console), insertNothingDone);
    // Only the failure itself is checked here; the full text for an empty path is compared in the
    // CommandLine test, which runs the program with "-i" alone.
    EXPECT_NE(console.text().find("Failed.\n"), std::string::npos);
  }
  // Must come before the steps below, which create out.gba. It shows that none of the failed runs
  // above made the file, and the next step needs it to be absent.
  EXPECT_FALSE(FileExists(dir_.File("out.gba")));
  {
    SCOPED_TRACE("output ROM missing");
    ConsoleCapture console;
    EXPECT_EQ(RunConsoleInsert(PluginProgramFolder(), path, console), insertNothingDone);
    // A missing output ROM is noticed while the project loads, so "Inserting text..." is not
    // reached.
    EXPECT_EQ(console.text(), "Loading libraries... Done.\nLoading \"" + path + "\"... File \"" +
                                  dir_.File("out.gba") + "\" not found.\nFailed.\n");
  }
  {
    SCOPED_TRACE("input ROM too large to read");
    dir_.Write("out.gba", "old");
    // Kept in memory because the resize spoils the file. It is written back right after the run,
    // since the last step needs a readable input ROM to get as far as saving.
    const std::string game = dir_.Read("game.gba");
    // One byte over the limit, the smallest size that has to be refused.
    std::filesystem::resize_file(dir_.File("game.gba"), kMaxRomSize + 1);  // sparse: nothing is written
    ConsoleCapture console;
    const int status = RunConsoleInsert(PluginProgramFolder(), path, console);
    dir_.Write("game.gba", game);
    EXPECT_EQ(status, insertNothingDone);
    EXPECT_EQ(console.text(), "Loading libraries... Done.\nLoading \"" + path + "\"... Failed.\n");
    EXPECT_EQ(dir_.Read("out.gba"), "old");
  }
  {
    SCOPED_TRACE("output ROM not writable");
    dir_.Write("out.gba", "old");
    // Switched on only after "old" is written, otherwise the preparation itself would meet the
    // fault. The setting outlives this block, so it is taken back directly after the run, before
    // the checks.
    SetWriteFaultAfter(0);
    ConsoleCapture console;
    int status = RunConsoleInsert(PluginProgramFolder(), path, console);
    SetWriteFaultAfter(std::nullopt);
    EXPECT_EQ(status, insertNothingDone);
    // The insertion runs through all its lines and only the final save fails; the old file must
    // then still be whole, neither cut short nor half written.
    EXPECT_EQ(console.text(), Expected(path,
                                       "Working with \"Main\" group...\nInserting \"List\" string list...\n"
                                       "Unable to save \"" +
                                           dir_.File("out.gba") + "\".\n"));
    EXPECT_EQ(dir_.Read("out.gba"), "old");
  }
}

TEST_F(ConsoleInsertTest, ProjectWithoutGroupsTouchesNothing) {
  TMorvaskProject p;
  MakeFixtureProject(p, dir_, {"HELLO"});
  RemoveGroup(p, p.Groups.First());
  ASSERT_TRUE(SaveArchive(p));
  // Nine bytes that are no ROM image: if the run wrote anything at all, the comparison at the end
  // would show it.
  dir_.Write("out.gba", "untouched");
  ConsoleCapture console;
  // Having nothing to insert counts as success, not as a failed run.
  EXPECT_EQ(RunConsoleInsert(PluginProgramFolder(), dir_.File("game.mvz"), console), insertDone);
  EXPECT_EQ(console.text(), Expected(dir_.File("game.mvz"), ""));
  EXPECT_EQ(dir_.Read("out.gba"), "untouched");
}

TEST_F(ConsoleInsertTest, ListReadWithoutAnEndCodeIsToldAndFailsTheRun) {
  TMorvaskProject p;
  MakeFixtureProject(p, dir_, {"HELLO", "WORLD"}, {u"HI/00", u"YO/00"});
  TTable& table = *p.Tables.First();
  // Without an end code the loader can't tell where a string stops, so it leaves the list's
  // strings unread instead of guessing.
  table.Ends.Clear();
  // The table's maximum lengths are derived from its lists, so they are brought up to date after
  // the direct change to Ends.
  UpdateLengths(table);
  ASSERT_TRUE(SaveArchive(p));
  const std::string path = p.Folder + p.FileName;
  dir_.Write("out.gba", dir_.Read("game.gba"));
  ConsoleCapture console;
  // Nothing ran out of room, yet the status is the one for a shortage: the run went through, but a
  // list was left out.
  EXPECT_EQ(RunConsoleInsert(PluginProgramFolder(), path, console), insertNotFitted);
  EXPECT_EQ(
      console.text(),
      "Loading libraries... Done.\nLoading \"" + path +
          "\"... Table \"font\" has no end code: the strings of \"List\" string list were not read.\n"
          "Done.\nInserting text...\nWorking with \"Main\" group...\nInserting \"List\" string list...\n");
}

TEST_F(ConsoleInsertTest, GroupWithoutALibraryIsToldAndFailsTheRun) {
  dir_.Write("game.gba", FixtureRom({"HELLO", "WORLD"}));
  dir_.Write("font.tbl", TableFileText());
  dir_.Write("out.gba", FixtureRom({"HELLO", "WORLD"}));
  // The second group names no method: it is cut with the first group's plug-in but names none.
  const std::string group =
      "[PointerUse]=true\r\n[PointerSize]=2\r\n%METHOD%[TablesStart]\r\nfont.tbl\r\nfont.tbl\r\n"
      "[TablesEnd]\r\n[BlocksStart]\r\n%BLOCK%[BlocksEnd]\r\n[DefineTextBlock]=Lines\r\n[UsedTableSet]=0\r\n"
      "[PtrTableStart]=%TABLE%\r\n[StringPointer]=0\r\n[StringStart]\r\nHI\r\n[StringEnd]\r\n"
      "[PtrTableEnd]\r\n[GroupEnd]\r\n";
  // Works on a copy, so the template serves both groups. The numbers 8, 7 and 7 are the lengths of
  // the placeholders; a placeholder missing from the template would make replace throw.
  const auto fill = [&](const std::string& method, const std::string& block, const std::string& table) {
    std::string g = group;
    g.replace(g.find("%METHOD%"), 8, method);
    g.replace(g.find("%BLOCK%"), 7, block);
    g.replace(g.find("%TABLE%"), 7, table);
    return g;
  };
  // The groups are kept apart so that each one's effect can be read alone: pointer entries at h10
  // and h12, two bytes each, and blocks h300 to h37F and h380 to h3FF, which adjoin without
  // overlapping.
  dir_.Write("old.mvl",
             "[MorvaskProject]=6\r\n[InputROM]=game.gba\r\n[OutputROM]=out.gba\r\n"
             "[DefineGroup]=First\r\n" +
                 fill("[Method]=0\r\n", "h300\r\nh37F\r\n", "h10") + "[DefineGroup]=Second\r\n" +
                 fill("", "h380\r\nh3FF\r\n", "h12") + "[ProjectEnd]\r\n");
  ConsoleCapture console;
  const std::string path = dir_.File("old.mvl");
  EXPECT_EQ(RunConsoleInsert(PluginProgramFolder(), path, console), insertNotFitted);
  EXPECT_EQ(console.text(), Expected(path,
                                     "Working with \"First\" group...\nInserting \"Lines\" string list...\n"
                                     "\"Second\" group names no library: not inserted.\n"));
  const std::string out = dir_.Read("out.gba");
  // 00 03 read low byte first is 0x0300, the start of the first group's block.
  EXPECT_EQ(out.substr(kPointerTable, 2), B({0x00, 0x03})) << "the first group was inserted";
  EXPECT_EQ(out.substr(0x380, 2), B({0, 0})) << "the second group's block is cleared, nothing put in";
}

TEST_F(ConsoleInsertTest, TableLinesThatCannotBeReadAreCountedPerTable) {
  const std::string path = SaveProject({u"HI/00", u"YO/00"});
  dir_.Write("out.gba", dir_.Read("game.gba"));
  // The same archive with two lines of the table member spoilt.
  ZipReader saved;
  ASSERT_TRUE(saved.Open(dir_.Read("game.mvz")));
  ZipWriter spoilt;
  // Members are copied in their old order under their raw names, so the table's bytes are the only
  // content that changes.
  for (int64_t i = 0; i < saved.Count(); ++i) {
    std::string bytes;
    ASSERT_TRUE(saved.Extract(i, bytes));
    if (saved.RawName(i) == "font.tbl") bytes = "41=A\r\n42=\r\n" + bytes + "#\r\n";
    ASSERT_TRUE(spoilt.Add(saved.RawName(i), bytes));
  }
  dir_.Write("game.mvz", *spoilt.Finish());
  ConsoleCapture console;
  // Unreadable table lines are told but don't lower the status, unlike a list without an end code.
  EXPECT_EQ(RunConsoleInsert(PluginProgramFolder(), path, console), insertDone);
  EXPECT_EQ(console.text(),
            "Loading libraries... Done.\nLoading \"" + path +
                "\"... Table \"font\": 2 lines could not be read, the first is line 2.\nDone.\n"
                "Inserting text...\nWorking with \"Main\" group...\nInserting \"List\" string "
                "list...\n");
}

TEST_F(ConsoleInsertTest, ExceptionsStopTheRunWithAMessage) {
  const std::string path = SaveProject({u"HI/00", u"YO/00"});
  // A console whose engine events throw what the plug-in host and the containers throw.
  class Throwing : public ConsoleCapture {
   public:
    explicit Throwing(std::function<void()> fault) : fault_(std::move(fault)) {}
    // Called when a list is begun, after the group line is out. The override prints nothing, so
    // the expected text goes from the group line straight to the error.
    void OnTableStart(std::u16string_view, int32_t) override { fault_(); }

   private:
    std::function<void()> fault_;
  };
  struct Case {
    const char* name;
    std::function<void()> fault;
    std::string line;
  };
  // Running out of memory has its own wording; the other exceptions are shown as "Error: " with
  // their what() text and a full stop.
  const Case cases[] = {
      {"out of memory", [] { throw std::bad_alloc(); }, "Out of memory."},
      {"too long", [] { throw std::length_error("string too long for a plug-in"); },
       "Error: string too long for a plug-in."},
      {"anything else", [] { throw std::runtime_error("odd"); }, "Error: odd."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.Write("out.gba", "old");
    Throwing console(c.fault);
    EXPECT_EQ(RunConsoleInsert(PluginProgramFolder(), path, console), insertNothingDone);
    EXPECT_EQ(console.text(), Expected(path, "Working with \"Main\" group...\n" + c.line +
                                                 " The run was stopped; the output ROM was not written.\n"));
    // The exception leaves the run before saving, so the old output file must be unchanged.
    EXPECT_EQ(dir_.Read("out.gba"), "old");
  }
  // Stopped in the middle of a line, the line is closed first.
  class ThrowingWhileLoading : public ConsoleCapture {
    // Throws in place of printing the reason, which leaves the "Loading" line open. The run has to
    // end it with "Failed." before the message about memory. The override may be private, since it
    // is called through the base class.
    void LoadFailed(LoadFailure, std::string_view, LoadPlace) override { throw std::bad_alloc(); }
  } loading;
  EXPECT_EQ(RunConsoleInsert(PluginProgramFolder(), dir_.File("none.mvz"), loading), insertNothingDone);
  EXPECT_EQ(loading.text(),
            "Loading libraries... Done.\nLoading \"" + dir_.File("none.mvz") +
                "\"... Failed.\nOut of memory. The run was stopped; the output ROM was not written.\n");
}

TEST(ConsoleInsertStatus, EveryWayOfFallingShort) {
  struct Case {
    const char* name;
    InsertRunResult result;
    bool hasGroups;
    int status;
  };
  // Takes the three flags in the order ran, written, fitted; the calls below are easy to misread
  // without it.
  const auto run = [](bool ran, bool written, bool fitted, std::vector<std::string> groups,
                      std::vector<Wide> lists) {
    InsertRunResult r;
    r.Ran = ran;
    r.Written = written;
    r.AllFitted = fitted;
    r.GroupsWithoutPlugin = std::move(groups);
    r.ListsWithoutEndCode = std::move(lists);
    return r;
  };
  // Two cases have the same flags and differ in the rest: with no groups at all an unwritten ROM
  // is a success, while groups that all lack their plug-in mean nothing was done. One such group
  // beside a written ROM gives only the middle status. A run whose save failed is not in this
  // table; FailuresWriteNothing covers it.
  const Case cases[] = {
      {"everything in", run(true, true, true, {}, {}), true, insertDone},
      {"no groups", run(false, false, true, {}, {}), false, insertDone},
      {"shortage", run(true, true, false, {}, {}), true, insertNotFitted},
      {"a group without its plug-in", run(true, true, true, {"G"}, {}), true, insertNotFitted},
      {"no group with its plug-in", run(false, false, true, {"G", "H"}, {}), true, insertNothingDone},
      {"a list without end code", run(true, true, true, {}, {u"L"}), true, insertNotFitted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConsoleCapture console;
    EXPECT_EQ(ConsoleInsertStatusOf(c.result, c.hasGroups, "out.gba", console), c.status);
    // In these cases the function only chooses the status and adds no line of its own.
    EXPECT_EQ(console.text(), "");
  }
}

// The program itself: exit status and the usage text.
std::pair<int, std::string> RunProgram(const std::string& args,
                                       const std::string& program = MORVASK_PROGRAM) {
  // Without a display, whatever the test runner's environment holds.
  std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + program + " " + args + " </dev/null 2>&1";
  // The command goes through a shell, with error output joined to normal output and empty input.
  // As env comes first, the program argument may begin with NAME=value settings, which then hold
  // for the program alone.
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, ""};
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  // Closed only after reading to the end, so the program is never cut off while it still prints;
  // pclose then waits for it and gives its wait status.
  int status = pclose(pipe);
  // -1 stands for a program that could not be started or was ended by a signal; a real exit status
  // lies in 0 to 255 and can't be mistaken for it.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(Program, CommandLine) {
  std::string usage;
  for (const std::string& line : UsageLines()) usage += line + "\n";
  EXPECT_EQ(UsageLines().front(), "Morvask " + ProgramVersion());
  struct Case {
    const char* name;
    std::string args;
    int status;
    std::string output;  // everything printed, checked in every case
  };
  // Everything but -i and -? starts the workspace, which without a display says so.
  const std::string workspace = "The workspace needs a display (DISPLAY is not set).\n" + usage;
  // A workspace that can't start still exits with 0, so the status alone doesn't tell these cases
  // from "-?"; the printed text does.
  const Case cases[] = {
      {"usage", "-?", 0, usage},
      {"no arguments", "", 0, workspace},
      {"capital I is no option", "-I x.mvz", 0, workspace},
      {"-i only counts first", "x.mvz -i", 0, workspace},
      {"insertion without a project", "-i", 1,
       "Loading libraries... Done.\nLoading \"\"... File \"\" not found.\nFailed.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto [status, out] = RunProgram(c.args);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(out, c.output);
  }
}

TEST(Program, WithoutItsWorkspaceModuleTheConsoleStillRuns) {
  // The program alone in a folder: the workspace cannot start and says why; -? needs no module.
  TempFolder dir;
  const std::string program = dir.File("morvask7");
  std::filesystem::copy_file(MORVASK_PROGRAM, program);
  // The shell can only start the copy if its owner may execute it.
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  std::string usage;
  for (const std::string& line : UsageLines()) usage += line + "\n";
  auto [status, out] = RunProgram("", program);
  EXPECT_EQ(status, 0);
  // rfind with position 0 tests only the start of the text. The reason in the middle may differ
  // between systems, so just the beginning, the module's file name and the usage text at the end
  // are compared.
  EXPECT_EQ(out.rfind("The workspace could not be loaded: ", 0), 0u) << out;
  EXPECT_NE(out.find("morvask7-workspace.so"), std::string::npos) << out;
  EXPECT_TRUE(out.ends_with(usage)) << out;
  EXPECT_EQ(RunProgram("-?", program), std::make_pair(0, usage));
  EXPECT_EQ(RunProgram("-i", program).first, 1);  // no Lib/ beside it
}

// Loading a library is a good part of a console run's start: the program loads what it calls, and
// the ZIP library the project writer uses (with the cryptography library it brings) stays with the
// workspace module.
TEST(Program, StartsWithoutTheZipAndCryptographyLibraries) {
  // The system's loader lists what the program loads, and stops there.
  const auto [status, out] = RunProgram("", std::string("LD_TRACE_LOADED_OBJECTS=1 ") + MORVASK_PROGRAM);
  EXPECT_EQ(status, 0);
  // This check gives the two below their meaning: with an empty or failed listing, the searches
  // for absent libraries would succeed as well.
  EXPECT_NE(out.find("libdeflate"), std::string::npos) << out;
  EXPECT_EQ(out.find("libzip"), std::string::npos) << out;
  EXPECT_EQ(out.find("libcrypto"), std::string::npos) << out;
}

}  // namespace
}  // namespace mv::test
