// The core's messages in the workspace's language. The core speaks Russian and hands its messages
// over finished (the reporter, the questions of the user seam, file filters). When an English
// translation is installed, each line of such a text is matched against the core's message
// templates, and a match is rebuilt from the template's translation (context "CoreMessages") with
// the parts that were filled in. Text that matches no template stays as it is.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "seam/report.h"

namespace mv::ui {

// The text in the workspace's language.
QString CoreText(std::u16string_view text);
// The title of a report kind ("Ошибка", ...) in the workspace's language.
QString ReportTitleText(ReportKind kind);
// The line the workspace shows for a report: "[Title] source(number): text", translated.
QString WorkspaceReportLine(ReportKind kind, const std::string& source, int32_t number,
                            std::u16string_view text);

}  // namespace mv::ui
