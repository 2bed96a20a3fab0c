/*
 * Answers for a console run without waiting for anyone: questions are declined, choices cancelled,
 * and only Inform produces output.
 */
#include "app/user_interface.h"

#include "app/report.h"
#include "support/text.h"

namespace mv {

bool ConsoleUserInterface::AskYesNo(std::u16string_view) { return false; }
Answer ConsoleUserInterface::AskYesNoCancel(std::u16string_view) { return Answer::Cancel; }
// Goes through the printers of report.cpp, so nothing appears until SetConsolePrinters has
// supplied a line printer.
void ConsoleUserInterface::Inform(std::u16string_view text) { ConsoleWriteLine(Utf16ToUtf8(text)); }
std::optional<std::string> ConsoleUserInterface::ChooseOpenFile(std::u16string_view, std::string_view) {
  return std::nullopt;
}
std::optional<std::string> ConsoleUserInterface::ChooseSaveFile(std::u16string_view, std::string_view,
                                                                 std::string_view) {
  return std::nullopt;
}
std::optional<int32_t> ConsoleUserInterface::EnterNumber(std::u16string_view, std::u16string_view, int32_t) {
  return std::nullopt;
}
// Returning true lets the long run go on; false would mean that the user asked to stop.
bool ConsoleUserInterface::Progress(int64_t, int64_t, std::u16string_view) { return true; }

}  // namespace mv
