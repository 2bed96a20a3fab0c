/*
 * Checks the text of a report line and the way a report reaches its receiver. The line cases call
 * BuildReportLine directly, with no reporter involved. The last test sends reports through the
 * current reporter, which is state shared by the whole program, so it has to be put back after a
 * change.
 */
#include <gtest/gtest.h>

#include "seam/report.h"
#include "scripted_ui.h"
#include "support/text.h"

namespace mv {
namespace {

struct LineCase {
  const char* name;
  ReportKind kind;
  std::string source;
  int32_t number;
  std::u16string text;
  std::u16string expected;
};

class ReportLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReportLine, IsBuiltFromTitleSourceNumberAndText) {
  const LineCase& c = GetParam();
  EXPECT_EQ(BuildReportLine(c.kind, c.source, c.number, c.text), c.expected);
}

// A number is printed from 0 up, and only beside a source: Critical has number 3 but no source, so
// it is dropped. A notice has no title.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportLine,
    ::testing::Values(
        LineCase{"NoticeWithoutSourceHasNoBrackets", ReportKind::Notice, "", -1, u"Готово.", u"Готово."},
        LineCase{"WarningWithLine", ReportKind::Warning, "menu.tbl", 12, u"Неверная строка таблицы.",
                 u"[Предупреждение] menu.tbl(12): Неверная строка таблицы."},
        LineCase{"LineZeroIsPrinted", ReportKind::Error, "a.tbl", 0, u"x", u"[Ошибка] a.tbl(0): x"},
        LineCase{"NegativeNumberDropsParentheses", ReportKind::Hint, "a.tbl", -5, u"x", u"[Совет] a.tbl: x"},
        LineCase{"Critical", ReportKind::Critical, "", 3, u"x", u"[Критическая ошибка] x"},
        LineCase{"Utf8Source", ReportKind::Warning, "меню.tbl", 1, u"x", u"[Предупреждение] меню.tbl(1): x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Reporter, CurrentReporterReceivesEveryArgumentAndCanBeSilenced) {
  test::ReportCapture capture;
  Report(ReportKind::Error, "src", 7, u"text", true);
  ASSERT_EQ(capture.reports().size(), 1u);
  EXPECT_EQ(capture.reports()[0].source, "src");
  EXPECT_EQ(capture.reports()[0].number, 7);
  EXPECT_TRUE(capture.reports()[0].toPane);

  // The console run installs a reporter that discards everything.
  Reporter previous = SetReporter(nullptr);
  // With no reporter set, the call must simply do nothing.
  Report(ReportKind::Critical, "", -1, u"lost");
  // Puts the capture back, so that the count below is its own.
  SetReporter(std::move(previous));
  EXPECT_EQ(capture.reports().size(), 1u);
}

}  // namespace
}  // namespace mv
