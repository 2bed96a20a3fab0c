// The line widths of a project's pointer tables as the tools' settings file beside the project
// keeps them: read for the editor, the group listing and insertion, written by the width command.
// The file is read anew each time, so that whoever else keeps settings in it (and writes it the
// same way: load, change, save) never loses what the other wrote.
#pragma once

#include <string>
#include <string_view>

#include "rom/line_widths.h"
#include "tools/tool_settings.h"

namespace mv {

LineWidths LineWidthsOf(const ToolSettings& settings);

// The widths kept beside the project archive at `archivePath`. A missing file gives none and
// succeeds; an unreadable one fails with the reason and leaves `out` empty.
bool LoadLineWidths(const std::string& archivePath, LineWidths& out, std::string* error = nullptr);

// Sets one table's width (0 or less: no limit) in the file beside the project, keeping everything
// else the file holds. False with the reason when the file cannot be read or written; it is then
// left as it was.
bool SaveLineWidth(const std::string& archivePath, std::string_view group, std::u16string_view pointerTable,
                   int width, std::string* error = nullptr);

}  // namespace mv
