/*
 * Both directions pass through a whole ToolSettings: loading copies the width table out of it,
 * while saving changes one entry and writes the full set back.
 */
#include "tools/line_width_settings.h"

#include <algorithm>

namespace mv {

LineWidths LineWidthsOf(const ToolSettings& settings) {
  LineWidths widths;
  widths.byTable = settings.lineWidths;
  return widths;
}

bool LoadLineWidths(const std::string& archivePath, LineWidths& out, std::string* error) {
  out = LineWidths{};
  ToolSettings settings;
  if (!LoadToolSettings(ToolSettingsPath(archivePath), settings, error)) return false;
  out = LineWidthsOf(settings);
  return true;
}

bool SaveLineWidth(const std::string& archivePath, std::string_view group, std::u16string_view pointerTable,
                   int width, std::string* error) {
  const std::string path = ToolSettingsPath(archivePath);
  ToolSettings settings;
  // A file that cannot be read is not written over: what else it holds would be lost.
  if (!LoadToolSettings(path, settings, error)) return false;
  // Negative widths compare as 0, so asking for -3 where the lookup gives 0 succeeds here without
  // rewriting the file.
  if (LineWidthOf(settings, group, pointerTable) == std::max(width, 0)) return true;
  SetLineWidth(settings, group, pointerTable, width);
  return SaveToolSettings(path, settings, error);
}

}  // namespace mv
