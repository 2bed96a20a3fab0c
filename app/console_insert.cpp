#include "app/console_insert.h"

#include <exception>
#include <new>

#include "app/console_patches.h"
#include "project/archive.h"
#include "seam/report.h"
#include "tools/line_width_settings.h"
#include "tools/tool_settings.h"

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

int ConsoleInsertStatusOf(const InsertRunResult& result, bool hasGroups, const std::string& outputRom,
                          const ConsoleUserInterface& console) {
  if (!result.Ran) return hasGroups ? insertNothingDone : insertDone;
  if (!result.Written) {
    console.WriteLine("Unable to save \"" + outputRom + "\".");
    return insertNothingDone;
  }
  return result.Complete() ? insertDone : insertNotFitted;
}

namespace {

int RunInsert(const std::string& programFolder, const std::string& projectPath, ConsoleUserInterface& console,
              ConsoleRunState& state) {
  console.Write("Loading libraries... ");
  if (LoadPlugins(state.plugins, programFolder) < 1) {
    console.WriteLine("Failed.");
    return insertNothingDone;
  }
  console.WriteLine("Done.");
  // The tools' settings beside the project: the line widths checked after each group and the
  // patches written after the run. Without them the run goes on unchecked and writes no patch.
  ToolSettings settings;
  const bool settingsRead = [&] {
    std::string error;
    if (LoadToolSettings(ToolSettingsPath(projectPath), settings, &error)) return true;
    console.WriteLine("Unable to read \"" + ToolSettingsPath(projectPath) + "\" (" + error +
                      "): line widths are not checked and no patch is written.");
    return false;
  }();
  LineWidths widths = LineWidthsOf(settings);
  console.Write("Loading \"" + projectPath + "\"... ");
  // Nothing but insertion follows: the strings are prepared for it as they are read.
  if (!LoadArchive(state.project, projectPath, state.plugins, console, &state.prepared, &widths)) {
    console.WriteLine("Failed.");
    return insertNothingDone;
  }
  console.WriteLine("Done.");
  console.WriteLine("Inserting text...");
  const InsertRunResult result =
      InsertAllGroups(state.project, &state.prepared, state.plugins, console, {}, &widths);
  const int status =
      ConsoleInsertStatusOf(result, !state.project.Groups.Empty(), state.project.OutputRom, console);
  // The output ROM as written goes out as the patches the project asks for.
  if (result.Written && !WriteConsolePatches(settingsRead ? &settings : nullptr, state.project, console) &&
      status == insertDone)
    return insertPatchNotWritten;
  return status;
}

// Frees the project before the plug-ins are unloaded.
int RunAndFree(const std::string& programFolder, const std::string& projectPath,
               ConsoleUserInterface& console) {
  ConsoleRunState state;
  const int status = RunInsert(programFolder, projectPath, console, state);
  state.prepared = PreparedInsertion();
  state.project = TMorvaskProject();
  UnloadPlugins(state.plugins);
  return status;
}

// A run stopped by an exception: the output ROM is written only at the very end, so it is as it was.
int Stopped(const ConsoleUserInterface& console, const std::string& why) {
  if (console.LineOpen()) console.WriteLine("Failed.");
  console.WriteLine(why + " The run was stopped; the output ROM was not written.");
  return insertNothingDone;
}

}  // namespace

int RunConsoleInsert(const std::string& programFolder, const std::string& projectPath,
                     ConsoleUserInterface& console, ConsoleRunState* leftovers) {
  SilentReporter silent;
  // Memory and container limits (a damaged project, a plug-in handing back absurd sizes) end the run
  // with a message instead of an abort.
  try {
    return leftovers ? RunInsert(programFolder, projectPath, console, *leftovers)
                     : RunAndFree(programFolder, projectPath, console);
  } catch (const std::bad_alloc&) {
    return Stopped(console, "Out of memory.");
  } catch (const std::exception& e) {
    return Stopped(console, std::string("Error: ") + e.what() + ".");
  }
}

}  // namespace mv
