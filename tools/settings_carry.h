// A project saved under a new name takes its tool settings along, so that its line widths and
// patch options are not lost with the old name.
#pragma once

#include <string>

namespace mv {

struct SettingsCarryFailure {
  std::string path;      // the settings file that could not be read or written
  bool reading = false;  // it could not be read (else written)
  std::string error;     // the system's reason
};

// Makes the settings beside the archive `toArchive` those of the project that was `fromArchive`
// (empty: a project that had no file yet, so no settings). Their file is copied as it is; when the
// project has none and a file of an archive that this save replaced lies beside the new name, it
// is reset to the defaults, as it no longer belongs to anything. False when a file cannot be read
// or written, with what happened in `failure`.
bool CarryToolSettings(const std::string& fromArchive, const std::string& toArchive,
                       SettingsCarryFailure* failure = nullptr);

}  // namespace mv
