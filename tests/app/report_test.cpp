#include <gtest/gtest.h>

#include "app/report.h"
#include "app/user_interface.h"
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
  Report(ReportKind::Critical, "", -1, u"lost");
  SetReporter(std::move(previous));
  EXPECT_EQ(capture.reports().size(), 1u);
}

TEST(ConsolePrinters, Cp1251ToCp866Mapping) {
  // "Ошибка" in Windows-1251 becomes 8E E8 A8 A1 AA A0 in CP866.
  EXPECT_EQ(Cp1251ToCp866(Utf16ToCp1251(u"Ошибка")), test::B({0x8E, 0xE8, 0xA8, 0xA1, 0xAA, 0xA0}));
  EXPECT_EQ(Cp1251ToCp866(test::B({168, 184, 192, 239, 240, 255, 65})),
            test::B({240, 241, 128, 175, 224, 239, 65}));
  EXPECT_EQ(ToConsoleEncoding("Ошибка", "CP866"), test::B({0x8E, 0xE8, 0xA8, 0xA1, 0xAA, 0xA0}));
  EXPECT_EQ(ToConsoleEncoding("Ошибка", "UTF-8"), "Ошибка");
}

TEST(ConsolePrinters, WriteAndWriteLineGoThroughTheInstalledPrinters) {
  test::ConsoleCapture console;
  ConsoleWrite("Loading libraries... ");
  ConsoleWriteLine("Done.");
  EXPECT_EQ(console.text(), "Loading libraries... Done.\n");
}

TEST(ConsoleUserInterface, AnswersNoAndCancelsChoices) {
  ConsoleUserInterface ui;
  EXPECT_FALSE(ui.AskYesNo(u"?"));
  EXPECT_EQ(ui.AskYesNoCancel(u"?"), Answer::Cancel);
  EXPECT_FALSE(ui.ChooseOpenFile(u"*.*", "").has_value());
  EXPECT_FALSE(ui.EnterNumber(u"", u"", 0).has_value());
  EXPECT_TRUE(ui.Progress(1, 2, u""));
}

}  // namespace
}  // namespace mv
