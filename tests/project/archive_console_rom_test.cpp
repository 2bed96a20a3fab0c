// The input ROM of a console load, read on a thread while the rest of the archive is read: the
// image is exactly the file, and a ROM that cannot be read is told once, as a workspace load tells
// it, whatever way the read fails.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "project/archive.h"
#include "project_fixture.h"
#include "support/uniconv.h"

namespace mv::test {
namespace {

TEST(ArchiveConsoleRom, ImageIsTheFileWhenReadAhead) {
  TempFolder dir;
  TMorvaskProject p;
  MakeFixtureProject(p, dir, {"HELLO", "WORLD"}, {u"HI/00", u"YO/00"});
  ASSERT_TRUE(SaveArchive(p));
  LoadedPlugins plugins;
  QuietUserInterface quiet;
  // Many times, so that the thread and the loader each come to the read first.
  for (int round = 0; round < 20; ++round) {
    TMorvaskProject console;
    PreparedInsertion prepared;
    ASSERT_TRUE(LoadArchive(console, p.Folder + p.FileName, plugins.list, quiet, &prepared));
    const std::string game = dir.Read("game.gba");
    ASSERT_EQ(console.RomImage.size(), game.size());
    EXPECT_EQ(std::memcmp(console.RomImage.data(), game.data(), game.size()), 0);
    EXPECT_EQ(console.RomSize, static_cast<int32_t>(game.size()));
  }
}

TEST(ArchiveConsoleRom, RomChosenInPlaceOfAMissingOneIsTheOneRead) {
  TempFolder dir;
  TMorvaskProject p;
  MakeFixtureProject(p, dir, {"HELLO", "WORLD"}, {u"HI/00", u"YO/00"});
  ASSERT_TRUE(SaveArchive(p));
  // The same strings at the same places, and other bytes elsewhere.
  std::string other = dir.Read("game.gba");
  other.back() = static_cast<char>(other.back() ^ 0x5A);
  dir.Write("other.gba", other);
  std::filesystem::remove(dir.File("game.gba"));
  dir.Write("out.gba", other);
  LoadedPlugins plugins;
  ScriptedUserInterface ui({Yes(), OpenFile(dir.File("other.gba"))});
  TMorvaskProject console;
  PreparedInsertion prepared;
  ASSERT_TRUE(LoadArchive(console, p.Folder + p.FileName, plugins.list, ui, &prepared));
  EXPECT_TRUE(ui.ScriptDone());
  EXPECT_EQ(console.InputRom, dir.File("other.gba"));
  ASSERT_EQ(console.RomImage.size(), other.size());
  EXPECT_EQ(std::memcmp(console.RomImage.data(), other.data(), other.size()), 0);
  EXPECT_TRUE(prepared.output.has_value());
}

TEST(ArchiveConsoleRom, UnreadableRomIsToldOnceAsTheWorkspaceTellsIt) {
  TempFolder dir;
  TMorvaskProject p;
  MakeFixtureProject(p, dir, {"HELLO", "WORLD"}, {u"HI/00", u"YO/00"});
  ASSERT_TRUE(SaveArchive(p));
  std::filesystem::resize_file(dir.File("game.gba"), kMaxRomSize + 1);  // sparse: nothing is written
  const std::u16string told = u"Не удалось загрузить файл \"" + Utf8ToUtf16(dir.File("game.gba")) + u"\". " +
                              Utf8ToUtf16(std::strerror(EFBIG));
  LoadedPlugins plugins;
  QuietUserInterface quiet;
  for (bool console : {false, true}) {
    SCOPED_TRACE(console ? "console" : "workspace");
    ReportCapture reports;
    TMorvaskProject loaded;
    PreparedInsertion prepared;
    EXPECT_FALSE(
        LoadArchive(loaded, p.Folder + p.FileName, plugins.list, quiet, console ? &prepared : nullptr));
    ASSERT_EQ(reports.reports().size(), 1u);
    EXPECT_EQ(reports.reports()[0].text, told);
    EXPECT_TRUE(loaded.RomImage.empty());
  }
}

}  // namespace
}  // namespace mv::test
