// A project saved under a new name takes its tool settings along.
#include "tools/settings_carry.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "scripted_ui.h"
#include "support/files.h"
#include "tools/tool_settings.h"

namespace mv {
namespace {

using test::TempFolder;

// A newer program's line is carried too.
constexpr const char* kSettings = "[Morvask 7 tools]\nips=1\nbps=0\nwidth=20\tMain\tList\nfuture=1\n";

TEST(SettingsCarry, TheSettingsBesideTheNewNameBecomeTheProjects) {
  struct Case {
    const char* name;
    bool named;            // the project had a file
    bool hasSettings;      // and settings beside it
    bool staleAtTarget;    // settings of a replaced archive lie beside the new name
    const char* expected;  // the file beside the new name afterwards; nullptr: none
  } cases[] = {
      {"Copied", true, true, false, kSettings},
      {"CopiedOverStale", true, true, true, kSettings},
      {"NoneAndNothingThere", true, false, false, nullptr},
      {"NoneOverStaleGivesDefaults", true, false, true, "[Morvask 7 tools]\nips=0\nbps=0\n"},
      {"UnnamedOverStaleGivesDefaults", false, false, true, "[Morvask 7 tools]\nips=0\nbps=0\n"},
      {"UnnamedAndNothingThere", false, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    if (c.hasSettings) dir.Write("old.mvtools", kSettings);
    // Differs from both kSettings and the defaults (bps=1, width 9), so the result shows whether
    // stale lines were replaced, reset to ips=0 and bps=0, or left behind.
    if (c.staleAtTarget) dir.Write("new.mvtools", "[Morvask 7 tools]\nips=0\nbps=1\nwidth=9\tMain\tList\n");
    EXPECT_TRUE(CarryToolSettings(c.named ? dir.File("old.mvz") : "", dir.File("new.mvz")));
    if (c.expected) {
      EXPECT_EQ(dir.Read("new.mvtools"), c.expected);
    } else {
      EXPECT_FALSE(FileExists(dir.File("new.mvtools")));
    }
    // The settings are copied, not moved, so the file beside the old name must read as before.
    if (c.hasSettings) {
      EXPECT_EQ(dir.Read("old.mvtools"), kSettings);
    }
  }
}

TEST(SettingsCarry, TheSameSettingsFileIsLeftAlone) {
  TempFolder dir;
  dir.Write("game.mvtools", kSettings);
  // Only the extension differs, so both archive names lead to game.mvtools and source and target
  // are one file. The call must succeed and leave its contents as they are.
  EXPECT_TRUE(CarryToolSettings(dir.File("game.mvz"), dir.File("game.zip")));
  EXPECT_EQ(dir.Read("game.mvtools"), kSettings);
}

TEST(SettingsCarry, FailuresSayWhichFileAndWhy) {
  TempFolder dir;
  // A folder in the settings file's place exists but cannot be read as a file. That counts as a
  // failure, whereas a project with no settings at all succeeds in the table above.
  ASSERT_EQ(::mkdir(dir.File("old.mvtools").c_str(), 0755), 0);
  SettingsCarryFailure failure;
  EXPECT_FALSE(CarryToolSettings(dir.File("old.mvz"), dir.File("new.mvz"), &failure));
  EXPECT_EQ(failure.path, dir.File("old.mvtools"));
  EXPECT_TRUE(failure.reading);
  EXPECT_FALSE(failure.error.empty());

  dir.Write("a.mvtools", kSettings);
  dir.Write("b.mvtools", "previous");
  SetWriteFaultAfter(4);
  // Without the reset, the path, flag and text of the read failure would still be there when the
  // write failure is checked.
  failure = {};
  EXPECT_FALSE(CarryToolSettings(dir.File("a.mvz"), dir.File("b.mvz"), &failure));
  // The fault is switched off straight after the one call it is meant for.
  SetWriteFaultAfter(std::nullopt);
  EXPECT_EQ(failure.path, dir.File("b.mvtools"));
  EXPECT_FALSE(failure.reading);
  EXPECT_FALSE(failure.error.empty());
  // A write that breaks off must leave the target's former contents whole.
  EXPECT_EQ(dir.Read("b.mvtools"), "previous");
}

}  // namespace
}  // namespace mv
