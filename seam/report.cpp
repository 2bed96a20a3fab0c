/*
 * Passes messages to one process-wide callback and formats their text. Report copies its views
 * into strings, as the callback takes string references; BuildReportLine is a separate helper that
 * Report does not call.
 */
#include "seam/report.h"

#include <array>
#include <string>

#include "support/text.h"

namespace mv {

namespace {

Reporter& CurrentReporter() {
  // Built on first use, so a reporter can be installed even while other static objects are being
  // initialised.
  static Reporter reporter;
  return reporter;
}

}  // namespace

Reporter SetReporter(Reporter reporter) {
  Reporter previous = std::move(CurrentReporter());
  CurrentReporter() = std::move(reporter);
  return previous;
}

void Report(ReportKind kind, std::string_view source, int32_t number, std::u16string_view text, bool toPane) {
  const Reporter& reporter = CurrentReporter();
  if (reporter) reporter(kind, std::string(source), number, std::u16string(text), toPane);
}

const std::u16string& ReportTitle(ReportKind kind) {
  static const std::array<std::u16string, 5> titles = {u"", u"Совет", u"Предупреждение", u"Ошибка",
                                                       u"Критическая ошибка"};
  // A kind beyond the titles falls back to the empty title of kind 0.
  size_t index = static_cast<size_t>(kind);
  return titles[index < titles.size() ? index : 0];
}

std::u16string BuildReportLine(ReportKind kind, std::string_view source, int32_t number, std::u16string_view text) {
  std::u16string line;
  // An Error from "a.tbl" with number 12 starts "[Ошибка] a.tbl(12): "; with number -1 the
  // parentheses go, and with no source the number is dropped too.
  if (kind != ReportKind::Notice) line += u"[" + ReportTitle(kind) + u"] ";
  if (source.empty()) {
    line += text;
  } else if (number < 0) {
    line += Utf8ToUtf16(source) + u": ";
    line += text;
  } else {
    line += Utf8ToUtf16(source) + u"(" + AsciiToUtf16(std::to_string(number)) + u"): ";
    line += text;
  }
  return line;
}

}  // namespace mv
