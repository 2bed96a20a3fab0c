// The safe write begun early: whatever the file held when it began and whatever it holds by then,
// the committed file is exactly the bytes given, and a replacement that is not committed or fails
// leaves the file as it was and no file behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "scripted_ui.h"
#include "support/files.h"

namespace mv {
namespace {

// Every case runs with unnamed temporary files and with named ones (file systems without the first).
class FileReplacementTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { SetUnnamedTemporaryFiles(GetParam()); }
  void TearDown() override { SetUnnamedTemporaryFiles(true); }
};

size_t FilesIn(const std::string& folder) {
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
  return files;
}

// A ROM-like file: pages of distinct bytes, so that a page written at the wrong place shows.
std::string Pages(size_t size, char salt) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i / 4096 * 7 + i + salt) & 0xFF);
  return bytes;
}

TEST_P(FileReplacementTest, TheFileBecomesExactlyTheBytesGiven) {
  const std::string before = Pages(5 * 4096 + 100, 1);
  struct Case {
    const char* name;
    std::optional<std::string> previous;  // nullopt: no file yet
    std::string next;
  };
  std::string changedPages = before;
  changedPages[10] ^= 1;                 // first page
  changedPages[3 * 4096 + 5] ^= 1;       // a page in the middle
  changedPages[before.size() - 1] ^= 1;  // the short last page
  const Case cases[] = {
      {"Unchanged", before, before},
      {"SomePagesChanged", before, changedPages},
      {"Grown", before, before + Pages(9000, 3)},
      {"Shrunk", before, before.substr(0, 4096 + 17)},
      {"Emptied", before, ""},
      {"AllNew", before, Pages(before.size(), 9)},
      {"NoFileYet", std::nullopt, before},
      {"FromEmpty", std::string(), before},
      {"LargerThanAChunk", Pages(300000, 1), Pages(300000, 1).replace(70000, 3, "abc")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder dir;
    if (c.previous) dir.Write("out.gba", *c.previous);
    FileReplacement replacement(dir.File("out.gba"));
    std::string error;
    ASSERT_TRUE(replacement.Commit(c.next.data(), c.next.size(), &error)) << error;
    EXPECT_TRUE(dir.Read("out.gba") == c.next);
    EXPECT_EQ(FilesIn(dir.path()), 1u);
  }
}

TEST_P(FileReplacementTest, AFileChangedAfterTheStartIsStillReplacedExactly) {
  test::TempFolder dir;
  dir.Write("out.gba", Pages(40000, 1));
  FileReplacement replacement(dir.File("out.gba"));
  // Another program writes the file meanwhile: the copy begun may hold either version.
  dir.Write("out.gba", Pages(50000, 2));
  const std::string next = Pages(45000, 3);
  ASSERT_TRUE(replacement.Commit(next.data(), next.size()));
  EXPECT_TRUE(dir.Read("out.gba") == next);
}

TEST_P(FileReplacementTest, NotCommittedOrFailingLeavesTheFileAndNothingElse) {
  const std::string previous = Pages(20000, 1);
  const std::string next = Pages(20000, 2);
  {
    test::TempFolder dir;
    dir.Write("out.gba", previous);
    { FileReplacement dropped(dir.File("out.gba")); }
    EXPECT_TRUE(dir.Read("out.gba") == previous);
    EXPECT_EQ(FilesIn(dir.path()), 1u);
  }
  for (size_t n : {size_t{0}, size_t{4096}, next.size() - 1}) {
    SCOPED_TRACE(n);
    test::TempFolder dir;
    dir.Write("out.gba", previous);
    FileReplacement replacement(dir.File("out.gba"));
    SetWriteFaultAfter(n);
    std::string error;
    EXPECT_FALSE(replacement.Commit(next.data(), next.size(), &error));
    SetWriteFaultAfter(std::nullopt);
    EXPECT_EQ(error, std::strerror(ENOSPC));
    EXPECT_TRUE(dir.Read("out.gba") == previous);
    // A second commit does not write either.
    EXPECT_FALSE(replacement.Commit(next.data(), next.size()));
    EXPECT_TRUE(dir.Read("out.gba") == previous);
    EXPECT_EQ(FilesIn(dir.path()), 1u);
  }
  test::TempFolder dir;
  std::string error;
  FileReplacement nowhere(dir.File("no/such/folder/out.gba"));
  EXPECT_FALSE(nowhere.Commit(next.data(), next.size(), &error));
  EXPECT_FALSE(error.empty());
}

TEST_P(FileReplacementTest, KeepsLinksAndPermissionsAsTheSafeWriteDoes) {
  test::TempFolder dir;
  dir.Write("game.gba", Pages(9000, 1));
  ASSERT_EQ(::chmod(dir.File("game.gba").c_str(), 0640), 0);
  ASSERT_EQ(::symlink("game.gba", dir.File("out.gba").c_str()), 0);
  const std::string next = Pages(9000, 2);
  FileReplacement replacement(dir.File("out.gba"));
  ASSERT_TRUE(replacement.Commit(next.data(), next.size()));
  struct stat st {};
  ASSERT_EQ(::lstat(dir.File("out.gba").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_TRUE(dir.Read("game.gba") == next);
  ASSERT_EQ(::stat(dir.File("game.gba").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(FilesIn(dir.path()), 2u);
}

INSTANTIATE_TEST_SUITE_P(Temporary, FileReplacementTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Unnamed") : std::string("Named");
                         });

}  // namespace
}  // namespace mv
