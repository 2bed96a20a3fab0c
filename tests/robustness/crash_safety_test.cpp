// A write that fails part-way (after n bytes, or because the disk is full) must leave the previous
// file byte for byte and say that it failed: project archives, output ROMs and table files.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "project/archive.h"
#include "rom/insertion_driver.h"
#include "support/files.h"
#include "tables/table_file.h"
#include "tests/project/project_fixture.h"

namespace mv {
namespace {

// Makes writes beyond `bytes` fail with EFBIG, as a full disk would, while alive.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

struct Fault {
  const char* name;
  std::function<std::optional<size_t>()> setup;  // returns the byte count for the injected fault
  rlim_t sizeLimit;                              // 0: no file-size limit
};

const Fault kFaults[] = {
    {"FailsAtOnce", [] { return size_t{0}; }, 0},
    {"FailsAfterOneByte", [] { return size_t{1}; }, 0},
    {"FailsAfter50Bytes", [] { return size_t{50}; }, 0},
    {"FailsAfter120Bytes", [] { return size_t{120}; }, 0},
    {"DiskFullAfter64Bytes", [] { return std::nullopt; }, 64},
    {"DiskFullAfter128Bytes", [] { return std::nullopt; }, 128},
};

class CrashSafety : public ::testing::TestWithParam<Fault> {
 protected:
  // Runs `write` under the fault; it must fail and leave `path` as it was.
  void ExpectSafeFailure(const std::string& path, const std::function<bool(std::string&)>& write) {
    std::string before;
    ASSERT_TRUE(ReadWholeFile(path, before));
    const Fault& fault = GetParam();
    std::string error;
    bool ok;
    {
      std::optional<FileSizeLimit> limit;
      if (fault.sizeLimit) limit.emplace(fault.sizeLimit);
      SetWriteFaultAfter(fault.setup());
      ok = write(error);
      SetWriteFaultAfter(std::nullopt);
    }
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.empty()) << "the failure must carry the system's error text";
    std::string after;
    ASSERT_TRUE(ReadWholeFile(path, after));
    EXPECT_EQ(after, before) << "the previous file changed";
  }
};

TEST_P(CrashSafety, ProjectArchive) {
  test::TempFolder dir;
  test::LoadedPlugins plugins;
  TMorvaskProject project;
  test::MakeFixtureProject(project, dir, {"HELLO", "WORLD", "LONGER STRING OF TEXT"});
  ASSERT_TRUE(SaveArchive(project));
  // The second save would write different content.
  project.Tables.First()->Name = "renamed";
  for (TPointerTable& list : project.Groups.First()->PointerTables)
    for (TPointer& p : list.Pointers) p.Strings->First()->Translation = std::u16string(300, u'Z');
  ExpectSafeFailure(dir.File("game.mvz"), [&](std::string& error) { return SaveArchive(project, &error); });
}

// Both ways an output ROM is written: in one go, and through the replacement a run begins when it
// reads the ROM (begun here under the fault too). Neither leaves a temporary file.
TEST_P(CrashSafety, OutputRom) {
  for (bool early : {false, true}) {
    SCOPED_TRACE(early ? "begun early" : "in one go");
    test::TempFolder dir;
    TMorvaskProject project;
    test::MakeFixtureProject(project, dir, {"HELLO", "WORLD"});
    dir.Write("out.gba", std::string(0x400, '\x55'));
    ASSERT_TRUE(LoadRom(project, project.OutputRom));
    project.RomImage[0x300] = 0x12;
    const auto files = [&] { return std::distance(std::filesystem::directory_iterator(dir.path()), {}); };
    const auto before = files();
    ExpectSafeFailure(project.OutputRom, [&](std::string& error) {
      if (!early) return SaveOutputRom(project, &error);
      FileReplacement replacement(project.OutputRom);
      return SaveOutputRom(project, &replacement, &error);
    });
    EXPECT_EQ(files(), before) << "no temporary file is left behind";
  }
}

TEST_P(CrashSafety, TableFile) {
  test::TempFolder dir;
  TTable table;
  ReadTableBytes(table, test::TableFileText(), "font.tbl", false, true);
  dir.Write("font.tbl", "41=A\r\n");
  for (uint8_t coding = 0; coding < 3; ++coding) {
    SCOPED_TRACE(coding);
    ExpectSafeFailure(dir.File("font.tbl"), [&](std::string& error) {
      return WriteTableFile(table, dir.File("font.tbl"), coding, &error);
    });
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, CrashSafety, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mv
