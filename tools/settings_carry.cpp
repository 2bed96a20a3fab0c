/*
 * Settles what becomes of the settings file beside a newly saved archive. The old project's file
 * is copied over when it exists; otherwise a file already at the new name is reset to defaults,
 * and with neither nothing is written.
 */
#include "tools/settings_carry.h"

#include <sys/stat.h>

#include "support/files.h"
#include "tools/tool_settings.h"

namespace mv {

namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

bool CarryToolSettings(const std::string& fromArchive, const std::string& toArchive,
                       SettingsCarryFailure* failure) {
  const std::string from = fromArchive.empty() ? std::string() : ToolSettingsPath(fromArchive);
  const std::string to = ToolSettingsPath(toArchive);
  // The path ignores the archive's extension, so a change of extension alone ends here.
  if (from == to) return true;
  SettingsCarryFailure seen;
  auto fail = [&](const std::string& path, bool reading) {
    seen.path = path;
    seen.reading = reading;
    if (failure) *failure = std::move(seen);
    return false;
  };
  if (!from.empty() && Exists(from)) {
    // As it is, with the lines a newer program may have added.
    std::string text;
    if (!ReadWholeFile(from, text, 16u << 20, &seen.error)) return fail(from, true);
    return WriteFileSafely(to, text, &seen.error) || fail(to, false);
  }
  if (!Exists(to)) return true;
  return SaveToolSettings(to, ToolSettings{}, &seen.error) || fail(to, false);
}

}  // namespace mv
