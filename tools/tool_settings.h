// What the tools remember per project, kept in a small text file of their own beside the project
// archive ("game.mvz" -> "game.mvtools") so that the archive's format stays as it is: the maximum
// line length of each pointer table and whether insertion writes patches beside the output ROM.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/text.h"

namespace mv {

struct ToolSettings {
  // Maximum characters per line, keyed by group name and pointer-table name; absent means no limit.
  std::map<std::pair<Bytes, Wide>, int> lineWidths;
  bool writeIps = false;  // an IPS patch from the input ROM to the output ROM after insertion
  bool writeBps = false;  // a BPS patch likewise
  // Lines this program does not know (a newer program's settings), written back as they were read.
  std::vector<std::string> otherLines;

  bool operator==(const ToolSettings&) const = default;
};

// The settings file that belongs to a project archive: its extension replaced by ".mvtools".
std::string ToolSettingsPath(std::string_view archivePath);

// Reads a settings file. A file that does not exist gives the defaults and succeeds; a file that
// cannot be read fails with the reason in `error` and leaves `out` as it was. Lines of settings this
// program does not know are kept aside and saved again, so that a newer program's file still opens
// and loses nothing; damaged lines of known settings are dropped.
bool LoadToolSettings(const std::string& path, ToolSettings& out, std::string* error = nullptr);
// Writes the settings through a safe write (the old file stays whole if writing fails).
bool SaveToolSettings(const std::string& path, const ToolSettings& settings, std::string* error = nullptr);

// The maximum line length of a pointer table, 0 when it has none.
int LineWidthOf(const ToolSettings& settings, std::string_view group, std::u16string_view pointerTable);
// Sets it; 0 or less removes the limit.
void SetLineWidth(ToolSettings& settings, std::string_view group, std::u16string_view pointerTable,
                  int width);

}  // namespace mv
