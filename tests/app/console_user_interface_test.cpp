#include <gtest/gtest.h>

#include "app/console_user_interface.h"
#include "scripted_ui.h"
#include "support/text.h"

namespace mv {
namespace {

TEST(ConsolePrinters, Cp1251ToCp866Mapping) {
  // "Ошибка" in Windows-1251 becomes 8E E8 A8 A1 AA A0 in CP866.
  EXPECT_EQ(Cp1251ToCp866(Utf16ToCp1251(u"Ошибка")), test::B({0x8E, 0xE8, 0xA8, 0xA1, 0xAA, 0xA0}));
  EXPECT_EQ(Cp1251ToCp866(test::B({168, 184, 192, 239, 240, 255, 65})),
            test::B({240, 241, 128, 175, 224, 239, 65}));
  EXPECT_EQ(ToConsoleEncoding("Ошибка", "CP866"), test::B({0x8E, 0xE8, 0xA8, 0xA1, 0xAA, 0xA0}));
  EXPECT_EQ(ToConsoleEncoding("Ошибка", "UTF-8"), "Ошибка");
}

TEST(ConsolePrinters, WriteAndWriteLineGoThroughThePrinter) {
  test::ConsoleCapture console;
  console.Write("Loading libraries... ");
  console.WriteLine("Done.");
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
