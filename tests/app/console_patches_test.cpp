// The console inserter writes the patches its project's tool settings ask for: a line per patch,
// the reason when one was not written, and an exit status that does not hide it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/console_insert.h"
#include "app/console_patches.h"
#include "project/archive.h"
#include "tests/common/scripted_ui.h"
#include "tests/project/project_fixture.h"
#include "tests/tools/patch_appliers.h"
#include "tools/tool_settings.h"

namespace mv::test {
namespace {

ByteVector Vector(const std::string& text) {
  return ByteVector(text.begin(), text.end());
}

class ConsolePatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TMorvaskProject p;
    MakeFixtureProject(p, dir_, {"HELLO", "WORLD"}, {u"HI/00", u"ПРИВЕТ/00"});
    p.Groups.First()->Name = "Main";
    ASSERT_TRUE(SaveArchive(p));
    path_ = p.Folder + p.FileName;
    dir_.Write("out.gba", dir_.Read("game.gba"));
  }
  void Ask(bool ips, bool bps) {
    ToolSettings settings;
    settings.writeIps = ips;
    settings.writeBps = bps;
    ASSERT_TRUE(SaveToolSettings(ToolSettingsPath(path_), settings));
  }
  // What the run prints after the insertion's own lines.
  std::string Run(int expectedStatus) {
    ConsoleCapture console;
    EXPECT_EQ(RunConsoleInsert(PluginProgramFolder(), path_, console), expectedStatus);
    const std::string inserted = "Inserting \"List\" string list...\n";
    const size_t at = console.text().find(inserted);
    return at == std::string::npos ? console.text() : console.text().substr(at + inserted.size());
  }

  TempFolder dir_;
  std::string path_;
};

TEST_F(ConsolePatchTest, WritesThePatchesAskedForBesideTheOutputRom) {
  Ask(true, true);
  EXPECT_EQ(Run(insertDone), "Writing IPS patch \"" + dir_.File("out.ips") +
                                 "\"... Done.\nWriting BPS patch \"" + dir_.File("out.bps") +
                                 "\"... Done.\n");
  const ByteVector input = Vector(dir_.Read("game.gba")), output = Vector(dir_.Read("out.gba"));
  ASSERT_NE(input, output);
  std::string why;
  EXPECT_EQ(ApplyIps(input, Vector(dir_.Read("out.ips")), &why), output) << why;
  EXPECT_EQ(ApplyBps(input, Vector(dir_.Read("out.bps")), &why), output) << why;
}

TEST_F(ConsolePatchTest, OnlyThePatchesAskedForAreWritten) {
  struct Case {
    const char* name;
    bool settingsFile, ips, bps;
  } cases[] = {{"NoSettingsFile", false, false, false},
               {"NothingAsked", true, false, false},
               {"OnlyBps", true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(ToolSettingsPath(path_).c_str());
    std::remove(dir_.File("out.bps").c_str());
    if (c.settingsFile) Ask(c.ips, c.bps);
    const std::string lines = Run(insertDone);
    EXPECT_EQ(lines, c.bps ? "Writing BPS patch \"" + dir_.File("out.bps") + "\"... Done.\n" : "");
    EXPECT_FALSE(FileExists(dir_.File("out.ips")));
    EXPECT_EQ(FileExists(dir_.File("out.bps")), c.bps);
  }
}

TEST_F(ConsolePatchTest, APatchNotWrittenIsToldAndTheStatusSaysSo) {
  Ask(true, true);
  // A folder where the BPS patch would go: it cannot be replaced by a file.
  ASSERT_EQ(::mkdir(dir_.File("out.bps").c_str(), 0755), 0);
  const std::string lines = Run(insertPatchNotWritten);
  const std::string expected = "Writing IPS patch \"" + dir_.File("out.ips") +
                               "\"... Done.\nWriting BPS patch \"" + dir_.File("out.bps") +
                               "\"... Failed.\nUnable to save \"" + dir_.File("out.bps") + "\": ";
  EXPECT_EQ(lines.substr(0, expected.size()), expected);
  EXPECT_TRUE(FileExists(dir_.File("out.ips")));
  // The ROM itself was written.
  EXPECT_NE(dir_.Read("out.gba"), dir_.Read("game.gba"));
}

TEST_F(ConsolePatchTest, UnreadableSettingsAreToldAndNoPatchIsWritten) {
  ASSERT_EQ(::mkdir(ToolSettingsPath(path_).c_str(), 0755), 0);
  ConsoleCapture console;
  // Whether a patch was asked for is not known: the run does not end as a success.
  EXPECT_EQ(RunConsoleInsert(PluginProgramFolder(), path_, console), insertPatchNotWritten);
  const std::string start =
      "Loading libraries... Done.\nUnable to read \"" + ToolSettingsPath(path_) + "\" (";
  EXPECT_EQ(console.text().substr(0, start.size()), start);
  EXPECT_NE(console.text().find("): line widths are not checked and no patch is written.\n"),
            std::string::npos);
  EXPECT_EQ(console.text().find("patch \""), std::string::npos) << console.text();
  EXPECT_FALSE(FileExists(dir_.File("out.ips")));
  EXPECT_NE(dir_.Read("out.gba"), dir_.Read("game.gba")) << "the ROM itself is written";
}

TEST_F(ConsolePatchTest, TextThatDidNotFitKeepsItsStatusAndThePatchesFollowTheRomAsWritten) {
  TMorvaskProject p;
  MakeFixtureProject(p, dir_, {"HELLO", "WORLD"}, {std::u16string(0x180, u'A') + u"/00", u"B/00"});
  p.Groups.First()->Name = "Main";
  ASSERT_TRUE(SaveArchive(p));
  dir_.Write("out.gba", dir_.Read("game.gba"));
  Ask(false, true);
  ASSERT_EQ(::mkdir(dir_.File("out.bps").c_str(), 0755), 0);
  EXPECT_NE(Run(insertNotFitted).find("Failed.\nUnable to save"), std::string::npos);
}

TEST_F(ConsolePatchTest, NoPatchWhenTheOutputRomWasNotWritten) {
  Ask(true, true);
  std::remove(dir_.File("out.gba").c_str());
  ConsoleCapture console;
  EXPECT_EQ(RunConsoleInsert(PluginProgramFolder(), path_, console), insertNothingDone);
  EXPECT_EQ(console.text().find("patch"), std::string::npos);
  EXPECT_FALSE(FileExists(dir_.File("out.ips")));
}

TEST(ConsolePatchProblem, EveryReasonIsASentence) {
  struct Case {
    PatchProblem problem;
    const char* line;
  } cases[] = {
      {PatchProblem::SameRom,
       "The input ROM and the output ROM are one file: the original to compare with is gone."},
      {PatchProblem::PatchIsRom, "The patch's name \"/g/out.ips\" is the name of a ROM of the project."},
      {PatchProblem::InputUnreadable, "Unable to read \"/g/in.gba\": No such file or directory."},
      {PatchProblem::IpsPastLimit,
       "The output ROM changes at $1000004, past the 16 MiB that IPS offsets can reach; use a BPS patch."},
      {PatchProblem::IpsSizePastLimit,
       "The output ROM is shorter than the input ROM, and IPS cannot cut it to $1000004 bytes (16 MiB or "
       "more); use "
       "a BPS patch."},
      {PatchProblem::WriteFailed, "Unable to save \"/g/out.ips\": No such file or directory."},
  };
  for (const Case& c : cases) {
    PatchOutcome outcome;
    outcome.path = "/g/out.ips";
    outcome.problem = c.problem;
    outcome.offset = 0x1000004;
    outcome.file = "/g/in.gba";
    outcome.detail = "No such file or directory";
    EXPECT_EQ(ConsolePatchProblem(outcome), c.line);
  }
}

}  // namespace
}  // namespace mv::test
