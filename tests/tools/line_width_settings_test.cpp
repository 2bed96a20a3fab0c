/*
 * Checks line width limits, which are stored per table and list name in the settings file that
 * ToolSettingsPath derives from an archive path. The tests save single widths and read them back,
 * making sure that other settings survive, that a file appears only when needed and that an
 * unreadable one is left alone.
 */
#include "tools/line_width_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "scripted_ui.h"
#include "support/files.h"

namespace mv {
namespace {

using test::TempFolder;

TEST(LineWidthSettings, SavingOneWidthKeepsWhatElseTheFileHolds) {
  TempFolder folder;
  const std::string archive = folder.File("quest.mvz");
  ToolSettings others;
  others.writeBps = true;
  SetLineWidth(others, "Menu", u"Items", 12);
  ASSERT_TRUE(SaveToolSettings(ToolSettingsPath(archive), others));

  ASSERT_TRUE(SaveLineWidth(archive, "Dialogue", u"Main", 28));
  ASSERT_TRUE(SaveLineWidth(archive, "Menu", u"Items", 0));  // the limit taken away
  ToolSettings read;
  ASSERT_TRUE(LoadToolSettings(ToolSettingsPath(archive), read));
  EXPECT_TRUE(read.writeBps) << "a setting of another tool survives";
  EXPECT_EQ(LineWidthOf(read, "Dialogue", u"Main"), 28);
  EXPECT_EQ(LineWidthOf(read, "Menu", u"Items"), 0);

  LineWidths widths;
  ASSERT_TRUE(LoadLineWidths(archive, widths));
  EXPECT_EQ(widths.Of("Dialogue", u"Main"), 28);
  // Width 0 means no limit and removes the entry, so only "Dialogue" remains.
  EXPECT_EQ(widths.byTable.size(), 1u);
}

TEST(LineWidthSettings, AProjectWithoutAFileHasNoWidthsAndGetsOneOnlyWhenAWidthIsSet) {
  TempFolder folder;
  const std::string archive = folder.File("quest.mvz");
  LineWidths widths;
  // A leftover entry that the load must clear: a missing file counts as success with no widths.
  widths.byTable[{"x", u"y"}] = 3;
  ASSERT_TRUE(LoadLineWidths(archive, widths));
  EXPECT_TRUE(widths.Empty());
  ASSERT_TRUE(SaveLineWidth(archive, "G", u"L", 0));
  EXPECT_FALSE(FileExists(ToolSettingsPath(archive))) << "no limit to remove, nothing to write";
  ASSERT_TRUE(SaveLineWidth(archive, "G", u"L", 40));
  ASSERT_TRUE(LoadLineWidths(archive, widths));
  EXPECT_EQ(widths.Of("G", u"L"), 40);
}

TEST(LineWidthSettings, AnUnreadableFileIsNeitherReadNorWrittenOver) {
  TempFolder folder;
  const std::string archive = folder.File("quest.mvz");
  // A folder in the file's place exists but can't be read as a file, which sets this case apart
  // from a missing file.
  std::filesystem::create_directory(ToolSettingsPath(archive));
  LineWidths widths;
  std::string error;
  EXPECT_FALSE(LoadLineWidths(archive, widths, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(widths.Empty());
  error.clear();
  EXPECT_FALSE(SaveLineWidth(archive, "G", u"L", 40, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_directory(ToolSettingsPath(archive)));
}

}  // namespace
}  // namespace mv
