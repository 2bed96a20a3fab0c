/*
 * Checks how tool settings are stored in a text file beside the project archive. The file's path
 * is derived from the archive's, and settings are saved to it and loaded back into an equal
 * object. Loading is lenient about content: a missing file gives defaults, damaged lines are
 * skipped, and unknown lines are kept for the next save. Only a file that cannot be read makes it
 * fail.
 */
#include "tools/tool_settings.h"

#include <gtest/gtest.h>

#include "scripted_ui.h"
#include "support/files.h"

namespace mv {
namespace {

using test::TempFolder;

// Only the last dot of the file name counts. A dot in a folder name or at the start of the name
// does not begin an extension, so ".hidden" is kept whole.
TEST(ToolSettings, PathReplacesTheArchiveExtension) {
  struct Case {
    const char* archive;
    const char* settings;
  } cases[] = {
      {"/games/quest.mvz", "/games/quest.mvtools"},   {"/games/quest", "/games/quest.mvtools"},
      {"/games.v2/quest", "/games.v2/quest.mvtools"}, {"/games/.hidden", "/games/.hidden.mvtools"},
      {"quest.tar.mvz", "quest.tar.mvtools"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToolSettingsPath(c.archive), c.settings) << c.archive;
}

TEST(ToolSettings, RoundTripKeepsNamesThatNeedEscapes) {
  TempFolder folder;
  std::string path = folder.File("quest.mvtools");
  ToolSettings settings;
  settings.writeIps = true;
  SetLineWidth(settings, "Dialogue", u"Main", 28);
  // Tabs separate the fields of a width line and line breaks end it, so these names would break
  // the format if written as they are.
  SetLineWidth(settings, "Odd\tgroup\\name\n", u"Таблица\r", 16);
  SetLineWidth(settings, "Menu", u"Items", 0);  // no limit: not stored
  ASSERT_TRUE(SaveToolSettings(path, settings));

  ToolSettings read;
  ASSERT_TRUE(LoadToolSettings(path, read));
  EXPECT_EQ(read, settings);
  EXPECT_EQ(LineWidthOf(read, "Dialogue", u"Main"), 28);
  EXPECT_EQ(LineWidthOf(read, "Odd\tgroup\\name\n", u"Таблица\r"), 16);
  EXPECT_EQ(LineWidthOf(read, "Menu", u"Items"), 0);
  EXPECT_FALSE(read.writeBps);
}

TEST(ToolSettings, MissingFileGivesDefaultsAndDamagedLinesAreSkipped) {
  TempFolder folder;
  ToolSettings read;
  // Set beforehand to show that loading a missing file resets the object instead of leaving it
  // alone.
  read.writeBps = true;
  ASSERT_TRUE(LoadToolSettings(folder.File("none.mvtools"), read));
  EXPECT_EQ(read, ToolSettings{});

  std::string path = folder.File("damaged.mvtools");
  // ips=1 must be read despite the byte order mark and the CRLF. Then come a bad flag, a negative
  // width, a width with one name missing and an escape that is not accepted; only the width of 20
  // is stored.
  ASSERT_TRUE(WriteFileSafely(path,
                              "\xEF\xBB\xBF[Morvask 7 tools]\r\nips=1\r\nbps=x\nwidth=-3\tA\tB\nwidth=12\tA\n"
                              "width=9\tBad\\q\tB\nwidth=20\tG\tT\nfuture=whatever\n"));
  ASSERT_TRUE(LoadToolSettings(path, read));
  EXPECT_TRUE(read.writeIps);
  EXPECT_FALSE(read.writeBps);
  ASSERT_EQ(read.lineWidths.size(), 1u);
  EXPECT_EQ(LineWidthOf(read, "G", u"T"), 20);
  EXPECT_EQ(read.otherLines, std::vector<std::string>{"future=whatever"});
}

TEST(ToolSettings, ANewerProgramsSettingsSurviveASave) {
  TempFolder folder;
  const std::string path = folder.File("quest.mvtools");
  // The font line has a tab of its own and must come back as one whole line. Changing ips and the
  // width around it shows that a real edit does not lose it.
  ASSERT_TRUE(WriteFileSafely(path, "[Morvask 7 tools]\nips=0\nfont=Sans\twide\nwidth=8\tG\tT\n"));
  ToolSettings settings;
  ASSERT_TRUE(LoadToolSettings(path, settings));
  settings.writeIps = true;
  SetLineWidth(settings, "G", u"T", 12);
  ASSERT_TRUE(SaveToolSettings(path, settings));
  ToolSettings again;
  ASSERT_TRUE(LoadToolSettings(path, again));
  EXPECT_EQ(again, settings);
  EXPECT_EQ(again.otherLines, std::vector<std::string>{"font=Sans\twide"});
}

TEST(ToolSettings, UnreadableFileFailsAndKeepsWhatWasThere) {
  TempFolder folder;
  ToolSettings read;
  // A value other than the default, so that a reset by the failed load would show.
  read.writeIps = true;
  std::string error;
  // A folder in the file's place cannot be read as a file.
  EXPECT_FALSE(LoadToolSettings(folder.path(), read, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(read.writeIps);
}

}  // namespace
}  // namespace mv
