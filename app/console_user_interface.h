// The console run's side of the user seam: nobody to ask, so questions get No (Cancel) and file
// choices are cancelled; information, loading problems and the insertion engine's events are
// printed as the console's English lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "seam/user_interface.h"

namespace mv {

// Writes UTF-8 text somewhere: standard output, or a test's buffer.
using ConsolePrinter = std::function<void(std::string_view text)>;

// Converts UTF-8 text to the bytes the terminal expects, given its codeset name: UTF-8 as it is,
// CP866/IBM866 through the Windows-1251 to CP866 mapping.
std::string ToConsoleEncoding(std::string_view utf8, std::string_view codeset);
// Writes to standard output in the terminal's encoding and flushes.
void WriteToStdout(std::string_view text);

class ConsoleUserInterface : public UserInterface {
 public:
  // Prints to standard output.
  ConsoleUserInterface();
  // Prints through `print` (a line end is printed as "\n").
  explicit ConsoleUserInterface(ConsolePrinter print);

  // Text without a line end, then flushed.
  void Write(std::string_view text) const;
  void WriteLine(std::string_view text) const;
  // True after Write left a line unfinished.
  bool LineOpen() const { return lineOpen_; }

  bool AskYesNo(std::u16string_view text) override;
  Answer AskYesNoCancel(std::u16string_view text) override;
  void Inform(std::u16string_view text) override;
  std::optional<std::string> ChooseOpenFile(std::u16string_view filter,
                                            std::string_view initialPath) override;
  std::optional<std::string> ChooseSaveFile(std::u16string_view filter, std::string_view initialPath,
                                            std::string_view defaultExt) override;
  std::optional<int32_t> EnterNumber(std::u16string_view caption, std::u16string_view prompt,
                                     int32_t initial) override;
  bool Progress(int64_t position, int64_t maximum, std::u16string_view caption) override;

  void OnGroupStart(std::u16string_view groupName, int32_t tableCount) override;
  void OnTableStart(std::u16string_view tableName, int32_t steps) override;
  void OnNotFitted(std::u16string_view groupName, int32_t bytes) override;
  void GroupPluginMissing(std::string_view groupName, std::string_view library) override;
  void OnPointerOverflow(const PointerOverflow& overflow) override;
  void OnPointerOverflowsMore(std::string_view groupName, std::u16string_view list, int32_t count) override;
  void OnLongLine(const LongLineNote& line) override;
  void EndCodeMissing(std::u16string_view listName, std::string_view tableName) override;

  // The console's lines are fixed: the place of a failure is not printed.
  void LoadFailed(LoadFailure what, std::string_view name, LoadPlace where) override;
  void TableLinesSkipped(std::string_view tableName, int32_t count, int32_t firstLine) override;
  MissingFileAnswer FileMissing(std::string_view path, MissingFileRole role,
                                std::u16string_view filter) override;

 private:
  ConsolePrinter print_;
  mutable bool lineOpen_ = false;
};

// "\"%s\" - not enough space for %u ($%X) %s." with "byte" or "bytes".
std::string ConsoleNotFittedLine(std::u16string_view groupName, int32_t bytes);
// "\"G\" group, \"L\" string list: the pointer at $1A2B (2 bytes) cannot hold $12345: the game will
// read $2345 instead of the string at $22345."
std::string ConsolePointerOverflowLine(const PointerOverflow& overflow);
// "\"L\" string list, string 12 (pointer at $1A2B), line 0: 31 characters, 28 allowed: \"text\""
std::string ConsoleLongLine(const LongLineNote& line);

}  // namespace mv
