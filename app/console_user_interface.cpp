/*
 * Prints what a console run has to tell and gives fixed answers where a user would be asked. The
 * event methods build an English line in UTF-8 and pass it to WriteLine, which hands it to the
 * printer given at construction; by default that is WriteToStdout, which converts it to the
 * terminal's codeset. Write and WriteLine also keep lineOpen_, from which a stopped run learns
 * whether a half-printed line must be ended first. The longer lines come from free functions that
 * return the text without printing it.
 */
#include "app/console_user_interface.h"

#include <langinfo.h>

#include <cstdio>

#include "support/hexunit.h"
#include "support/text.h"

namespace mv {

namespace {

// nl_langinfo answers for the current LC_CTYPE locale, so setlocale has to run first, as main
// does; before that, the "C" locale's codeset would be reported.
std::string TerminalCodeset() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset ? codeset : "";
}

}  // namespace

// The codeset name is matched without regard to case, so "cp866" works too. Any other name, an
// empty one included, gets the bytes unchanged.
std::string ToConsoleEncoding(std::string_view utf8, std::string_view codeset) {
  const std::string upper = AsciiUpper(codeset);
  if (upper == "CP866" || upper == "IBM866") return Cp1251ToCp866(Utf16ToCp1251(Utf8ToUtf16(utf8)));
  return std::string(utf8);
}

void WriteToStdout(std::string_view text) {
  const std::string bytes = ToConsoleEncoding(text, TerminalCodeset());
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  // Flushed at every call, because a part line such as "Loading libraries... " would otherwise
  // stay in the buffer while the slow work it announces is running.
  std::fflush(stdout);
}

ConsoleUserInterface::ConsoleUserInterface() : print_(WriteToStdout) {}
ConsoleUserInterface::ConsoleUserInterface(ConsolePrinter print) : print_(std::move(print)) {}

// Empty text leaves lineOpen_ as it was, since it changes nothing on the screen and back() needs
// at least one character. After "Loading libraries... " the flag is true; text ending in a line
// end makes it false.
void ConsoleUserInterface::Write(std::string_view text) const {
  if (!text.empty()) lineOpen_ = text.back() != '\n';
  if (print_) print_(text);
}
// The flag is cleared before the printer is looked at, so a console without a printer keeps the
// same state as a printing one. Text and line end go out in one call, so the printer receives the
// whole line at once.
void ConsoleUserInterface::WriteLine(std::string_view text) const {
  lineOpen_ = false;
  if (!print_) return;
  std::string line(text);
  line.push_back('\n');
  print_(line);
}

// Returns at once without printing the question, so an unattended run does not wait for input.
bool ConsoleUserInterface::AskYesNo(std::u16string_view) {
  return false;
}
Answer ConsoleUserInterface::AskYesNoCancel(std::u16string_view) {
  return Answer::Cancel;
}
void ConsoleUserInterface::Inform(std::u16string_view text) {
  WriteLine(Utf16ToUtf8(text));
}
std::optional<std::string> ConsoleUserInterface::ChooseOpenFile(std::u16string_view, std::string_view) {
  return std::nullopt;
}
std::optional<std::string> ConsoleUserInterface::ChooseSaveFile(std::u16string_view, std::string_view,
                                                                std::string_view) {
  return std::nullopt;
}
// The initial value is not taken as the answer: the caller gets nullopt, just as for the file
// choices.
std::optional<int32_t> ConsoleUserInterface::EnterNumber(std::u16string_view, std::u16string_view, int32_t) {
  return std::nullopt;
}
// Prints nothing and returns true whatever the position, so progress calls leave no trace among
// the console's lines.
bool ConsoleUserInterface::Progress(int64_t, int64_t, std::u16string_view) {
  return true;
}

void ConsoleUserInterface::OnGroupStart(std::u16string_view groupName, int32_t) {
  WriteLine("Working with \"" + Utf16ToUtf8(groupName) + "\" group...");
}
void ConsoleUserInterface::OnTableStart(std::u16string_view tableName, int32_t) {
  WriteLine("Inserting \"" + Utf16ToUtf8(tableName) + "\" string list...");
}
void ConsoleUserInterface::OnNotFitted(std::u16string_view groupName, int32_t bytes) {
  WriteLine(ConsoleNotFittedLine(groupName, bytes));
}

// An empty library name gets a sentence of its own; the other one would read: Library "" not
// found.
void ConsoleUserInterface::GroupPluginMissing(std::string_view groupName, std::string_view library) {
  const std::string group = "\"" + std::string(groupName) + "\" group";
  if (library.empty())
    WriteLine(group + " names no library: not inserted.");
  else
    WriteLine("Library \"" + std::string(library) + "\" not found: " + group + " not inserted.");
}

void ConsoleUserInterface::OnPointerOverflow(const PointerOverflow& overflow) {
  WriteLine(ConsolePointerOverflowLine(overflow));
}

// Gives only a count, for overflows that are not listed one by one. The group name is already
// UTF-8, while the list name is UTF-16 and has to be converted.
void ConsoleUserInterface::OnPointerOverflowsMore(std::string_view groupName, std::u16string_view list,
                                                  int32_t count) {
  std::string line;
  line.append("\"").append(groupName).append("\" group, \"").append(Utf16ToUtf8(list));
  line.append("\" string list: ").append(std::to_string(count));
  line.append(count == 1 ? " more pointer cannot hold its value."
                         : " more pointers cannot hold their values.");
  WriteLine(line);
}

void ConsoleUserInterface::OnLongLine(const LongLineNote& line) {
  WriteLine(ConsoleLongLine(line));
}

void ConsoleUserInterface::EndCodeMissing(std::u16string_view listName, std::string_view tableName) {
  WriteLine("Table \"" + std::string(tableName) + "\" has no end code: the strings of \"" +
            Utf16ToUtf8(listName) + "\" string list were not read.");
}

// Each case returns by itself and there is no default, so a new LoadFailure value prints nothing
// until it gets a case here.
void ConsoleUserInterface::LoadFailed(LoadFailure what, std::string_view name, LoadPlace) {
  const std::string quoted = "\"" + std::string(name) + "\"";
  switch (what) {
    case LoadFailure::FileMissing:
      WriteLine("File " + quoted + " not found.");
      return;
    case LoadFailure::ArchiveDamaged:
      WriteLine("File " + quoted + " is damaged.");
      return;
    // The member line has no final period, the stream line has one.
    case LoadFailure::MemberMissing:
      WriteLine("File " + quoted + " not found in project");
      return;
    case LoadFailure::StreamMissing:
      WriteLine("File " + quoted + " not found in project.");
      return;
    case LoadFailure::LibraryMissing:
      WriteLine("Library " + quoted + " not found.");
      return;
    // The run's "Failed." line says it; the console has no line of its own for it.
    case LoadFailure::LegacyMalformed:
      return;
  }
}

void ConsoleUserInterface::TableLinesSkipped(std::string_view tableName, int32_t count, int32_t firstLine) {
  // Lines are counted from 1 here, as a text editor shows them.
  WriteLine("Table \"" + std::string(tableName) + "\": " + std::to_string(count) +
            (count == 1 ? " line" : " lines") + " could not be read, the first is line " +
            std::to_string(firstLine + 1) + ".");
}

// Reports the file through LoadFailed, so the wording is the same as for other missing files, then
// answers Fail with no replacement path.
MissingFileAnswer ConsoleUserInterface::FileMissing(std::string_view path, MissingFileRole,
                                                    std::u16string_view) {
  LoadFailed(LoadFailure::FileMissing, path, {});
  return {MissingFileAnswer::Kind::Fail, {}};
}

// The count is shown in decimal and in hexadecimal: for group Main and 26 bytes the line is "Main"
// - not enough space for 26 ($1A) bytes. The number part takes at most 23 characters, well within
// its buffer.
std::string ConsoleNotFittedLine(std::u16string_view groupName, int32_t bytes) {
  const uint32_t n = static_cast<uint32_t>(bytes);
  char numbers[48];
  std::snprintf(numbers, sizeof numbers, "%u ($%X) ", n, n);
  // Built by appending: g++ 12 mistakes "literal" + std::string for an overlapping copy.
  std::string line;
  line.append("\"").append(Utf16ToUtf8(groupName)).append("\" - not enough space for ");
  line.append(numbers).append(Plural(n, "byte", "bytes", "bytes")).append(".");
  return line;
}

}  // namespace mv

namespace mv {

namespace {

// Keeps the sign in front of the $ instead of printing the two's complement form: 26 gives $1A and
// -16 gives -$10.
std::string Hex(int64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, value < 0 ? "-$%llX" : "$%llX",
                static_cast<unsigned long long>(value < 0 ? -value : value));
  return text;
}

}  // namespace

std::string ConsolePointerOverflowLine(const PointerOverflow& o) {
  std::string line;
  line.append("\"").append(o.group).append("\" group, \"").append(Utf16ToUtf8(o.list));
  line.append("\" string list: the pointer at ").append(Hex(o.position)).append(" (");
  line.append(std::to_string(o.size)).append(o.size == 1 ? " byte" : " bytes").append(") cannot hold ");
  // The value read back is cut to 32 unsigned bits before printing, so -1 shows as $FFFFFFFF, not
  // as -$1. The value that did not fit keeps its sign.
  line.append(Hex(o.value)).append(": the game will read ").append(Hex(static_cast<uint32_t>(o.readBack)));
  line.append(" instead of the string at ").append(Hex(o.address)).append(".");
  return line;
}

// String and row numbers are printed as they come, without the 1 that TableLinesSkipped adds to
// its line number. The offending text stands last, in quotes, and no full stop follows it.
std::string ConsoleLongLine(const LongLineNote& l) {
  std::string line;
  line.append("\"")
      .append(Utf16ToUtf8(l.list))
      .append("\" string list, string ")
      .append(std::to_string(l.string));
  line.append(" (pointer at ").append(Hex(l.position)).append("), line ").append(std::to_string(l.row));
  line.append(": ").append(std::to_string(l.length)).append(" characters, ").append(std::to_string(l.width));
  line.append(" allowed: \"").append(Utf16ToUtf8(l.text)).append("\"");
  return line;
}

}  // namespace mv
