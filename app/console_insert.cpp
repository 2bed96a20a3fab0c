#include "app/console_insert.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/report.h"
#include "project/archive.h"
#include "support/files.h"
#include "support/hexunit.h"
#include "support/text.h"

namespace mv {

namespace {

// Silences the reporter for the run and restores the previous one afterwards.
class SilentReporter {
 public:
  SilentReporter() : previous_(SetReporter(Reporter())) {}
  ~SilentReporter() { SetReporter(std::move(previous_)); }

 private:
  Reporter previous_;
};

}  // namespace

std::string ConsoleNotFittedLine(const Wide& groupName, int32_t bytes) {
  const uint32_t n = static_cast<uint32_t>(bytes);
  char numbers[48];
  std::snprintf(numbers, sizeof numbers, "%u ($%X) ", n, n);
  // Built by appending: g++ 12 mistakes "literal" + std::string for an overlapping copy.
  std::string line;
  line.append("\"").append(Utf16ToUtf8(groupName)).append("\" - not enough space for ");
  line.append(numbers).append(Plural(n, "byte", "bytes", "bytes")).append(".");
  return line;
}

InsertCallbacks ConsoleInsertCallbacks() {
  InsertCallbacks c;
  c.OnGroupStart = [](const Wide& name, int32_t) {
    ConsoleWriteLine("Working with \"" + Utf16ToUtf8(name) + "\" group...");
  };
  c.OnTableStart = [](const Wide& name, int32_t) {
    ConsoleWriteLine("Inserting \"" + Utf16ToUtf8(name) + "\" string list...");
  };
  c.OnStep = [](int32_t) {};
  c.OnTableDone = [](int32_t) {};
  c.OnNotFitted = [](const Wide& name, int32_t bytes) {
    ConsoleWriteLine(ConsoleNotFittedLine(name, bytes));
  };
  return c;
}

int InsertProjectIntoRom(TMorvaskProject& project, const PluginList& plugins) {
  if (project.Groups.Empty()) return insertDone;
  int64_t minSize = 0;
  for (const TGroup& g : project.Groups)
    for (const TTextBlock& b : g.Blocks) minSize = std::max<int64_t>(minSize, int64_t{b.Start} + b.Length);
  minSize = std::min<int64_t>(minSize, 0x7FFFFFFF);
  if (!LoadRom(project, project.OutputRom, static_cast<int32_t>(minSize))) return insertNothingDone;

  // Every byte of every text block is cleared first, also where no string will be placed.
  for (const TGroup& g : project.Groups)
    for (const TTextBlock& b : g.Blocks) {
      int64_t from = std::max<int64_t>(b.Start, 0);
      int64_t to = std::min<int64_t>(int64_t{b.Start} + b.Length, project.RomSize);
      if (from < to) std::memset(project.RomImage.data() + from, 0, static_cast<size_t>(to - from));
    }

  bool allFitted = true;
  for (TGroup& g : project.Groups)
    if (!InsertGroup(g, project, plugins)) allFitted = false;

  std::string error;
  // An empty output path would mean the input ROM, which insertion must never overwrite.
  bool written = !project.OutputRom.empty() && WriteFileSafely(project.OutputRom, project.RomImage.data(),
                                                               static_cast<size_t>(project.RomSize), &error);
  FreeRom(project);
  if (!written) {
    ConsoleWriteLine("Unable to save \"" + project.OutputRom + "\".");
    return insertNothingDone;
  }
  return allFitted ? insertDone : insertNotFitted;
}

int RunConsoleInsert(const std::string& programFolder, const std::string& projectPath) {
  SilentReporter silent;
  ConsoleWrite("Loading libraries... ");
  PluginList plugins;
  if (LoadPlugins(plugins, programFolder) < 1) {
    ConsoleWriteLine("Failed.");
    return insertNothingDone;
  }
  ConsoleWriteLine("Done.");
  ConsoleWrite("Loading \"" + projectPath + "\"... ");
  int status = insertNothingDone;
  {
    TMorvaskProject project;
    if (!LoadArchive(project, projectPath, true, plugins, nullptr)) {
      ConsoleWriteLine("Failed.");
    } else {
      ConsoleWriteLine("Done.");
      ConsoleWriteLine("Inserting text...");
      SetInsertCallbacks(ConsoleInsertCallbacks());
      status = InsertProjectIntoRom(project, plugins);
    }
  }
  UnloadPlugins(plugins);
  return status;
}

}  // namespace mv
