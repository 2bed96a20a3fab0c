/*
 * Holds the process-wide reporter and console printers and formats what goes through them. Report
 * passes a message to the reporter set by SetReporter, and ConsoleWrite and ConsoleWriteLine pass
 * text to the printers set by SetConsolePrinters; until these are set, the text is dropped. The
 * Stdout functions make printers that convert to the terminal's codeset. BuildReportLine only
 * formats and leaves the output to its caller.
 */
#include "app/report.h"

#include <langinfo.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/text.h"

namespace mv {

namespace {

// A function-local static is built on first use, so a call made during the start-up of another
// source file finds it ready.
Reporter& CurrentReporter() {
  static Reporter reporter;
  return reporter;
}

struct Printers {
  ConsolePrinter write;
  ConsolePrinter writeLine;
};

Printers& CurrentPrinters() {
  static Printers printers;
  return printers;
}

// Changes ASCII letters only, so the result does not depend on the locale.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string TerminalCodeset() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset ? codeset : "";
}

}  // namespace

// Hands back the replaced reporter, so that a caller can silence reports for a while and then
// restore it.
Reporter SetReporter(Reporter reporter) {
  Reporter previous = std::move(CurrentReporter());
  CurrentReporter() = std::move(reporter);
  return previous;
}

void Report(ReportKind kind, std::string_view source, int32_t number, std::u16string_view text, bool toPane) {
  const Reporter& reporter = CurrentReporter();
  if (reporter) reporter(kind, std::string(source), number, std::u16string(text), toPane);
}

// The titles are indexed by the numeric value of ReportKind, so both must keep the same order. A
// value past the end gets the empty title.
const std::u16string& ReportTitle(ReportKind kind) {
  static const std::array<std::u16string, 5> titles = {u"", u"Совет", u"Предупреждение", u"Ошибка",
                                                       u"Критическая ошибка"};
  size_t index = static_cast<size_t>(kind);
  return titles[index < titles.size() ? index : 0];
}

// With source font.tbl, number 12 gives "font.tbl(12): text" and -1 gives "font.tbl: text"; 0
// counts as a number and is shown. Without a source the number is dropped.
std::u16string BuildReportLine(ReportKind kind, std::string_view source, int32_t number, std::u16string_view text) {
  std::u16string line;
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

void SetConsolePrinters(ConsolePrinter write, ConsolePrinter writeLine) {
  CurrentPrinters().write = std::move(write);
  CurrentPrinters().writeLine = std::move(writeLine);
}

void ConsoleWrite(std::string_view text) {
  if (CurrentPrinters().write) CurrentPrinters().write(text);
}

void ConsoleWriteLine(std::string_view text) {
  if (CurrentPrinters().writeLine) CurrentPrinters().writeLine(text);
}

std::string ToConsoleEncoding(std::string_view utf8, std::string_view codeset) {
  std::string upper = Upper(codeset);
  if (upper == "CP866" || upper == "IBM866") return Cp1251ToCp866(Utf16ToCp1251(Utf8ToUtf16(utf8)));
  return std::string(utf8);
}

ConsolePrinter StdoutConsoleWrite() {
  return [](std::string_view text) {
    // The codeset is looked up at each call, not when the printer is made, so a later setlocale
    // still takes effect.
    std::string bytes = ToConsoleEncoding(text, TerminalCodeset());
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
  };
}

ConsolePrinter StdoutConsoleWriteLine() {
  return [](std::string_view text) {
    std::string bytes = ToConsoleEncoding(text, TerminalCodeset());
    bytes.push_back('\n');
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
  };
}

}  // namespace mv
