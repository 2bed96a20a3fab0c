// A UserInterface for tests: answers come from a script given in advance; a question the script did
// not expect fails the test loudly.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/console_user_interface.h"
#include "seam/report.h"
#include "seam/user_interface.h"

namespace mv::test {

struct ScriptedAnswer {
  enum class Kind { YesNo, YesNoCancel, Inform, OpenFile, SaveFile, Number } kind;
  // For YesNo: Yes/No; for YesNoCancel: any answer.
  Answer answer = Answer::Yes;
  // For file choices: the chosen path, or nullopt for cancel.
  std::optional<std::string> path;
  // For Number: the value, or nullopt for cancel.
  std::optional<int32_t> number;
  // When not empty, the question text must contain this.
  std::u16string expectText;
};

ScriptedAnswer Yes(std::u16string expect = {});
ScriptedAnswer No(std::u16string expect = {});
ScriptedAnswer YesNoCancel(Answer answer, std::u16string expect = {});
ScriptedAnswer InformOk(std::u16string expect = {});
ScriptedAnswer OpenFile(std::optional<std::string> path);
ScriptedAnswer SaveFile(std::optional<std::string> path);
ScriptedAnswer Number(std::optional<int32_t> value);

class ScriptedUserInterface : public UserInterface {
 public:
  ScriptedUserInterface() = default;
  explicit ScriptedUserInterface(std::vector<ScriptedAnswer> script);
  ~ScriptedUserInterface() override;

  void Expect(ScriptedAnswer answer) { script_.push_back(std::move(answer)); }
  // The texts of every question and information box, in order.
  const std::vector<std::u16string>& Asked() const { return asked_; }
  bool ScriptDone() const { return script_.empty(); }
  // When set, Progress returns false once this many calls were made.
  std::optional<int> stopAfterProgressCalls;
  int progressCalls = 0;

  bool AskYesNo(std::u16string_view text) override;
  Answer AskYesNoCancel(std::u16string_view text) override;
  void Inform(std::u16string_view text) override;
  std::optional<std::string> ChooseOpenFile(std::u16string_view filter, std::string_view initialPath) override;
  std::optional<std::string> ChooseSaveFile(std::u16string_view filter, std::string_view initialPath,
                                            std::string_view defaultExt) override;
  std::optional<int32_t> EnterNumber(std::u16string_view caption, std::u16string_view prompt,
                                     int32_t initial) override;
  bool Progress(int64_t position, int64_t maximum, std::u16string_view caption) override;

  // The insertion engine's events, as "GroupStart name count", "TableStart name steps", "Step 1",
  // "TableDone 1", "NotFitted name bytes", "GroupPluginMissing group library",
  // "PointerOverflow group list position size address value readBack", "PointerOverflowsMore group
  // list count", "LongLine group list string position row length width text" (numbers in decimal);
  // and the loading events "EndCodeMissing list table", "TableLinesSkipped table count firstLine".
  void OnGroupStart(std::u16string_view groupName, int32_t tableCount) override;
  void OnTableStart(std::u16string_view tableName, int32_t steps) override;
  void OnStep(int32_t count) override;
  void OnTableDone(int32_t count) override;
  void OnNotFitted(std::u16string_view groupName, int32_t bytes) override;
  void GroupPluginMissing(std::string_view groupName, std::string_view library) override;
  void OnPointerOverflow(const PointerOverflow& overflow) override;
  void OnPointerOverflowsMore(std::string_view groupName, std::u16string_view list, int32_t count) override;
  void OnLongLine(const LongLineNote& line) override;
  void EndCodeMissing(std::u16string_view listName, std::string_view tableName) override;
  void TableLinesSkipped(std::string_view tableName, int32_t count, int32_t firstLine) override;
  std::vector<std::string> events;

 private:
  ScriptedAnswer Next(ScriptedAnswer::Kind kind, std::u16string_view text);
  std::deque<ScriptedAnswer> script_;
  std::vector<std::u16string> asked_;
};

// Captures every report while alive and restores the previous reporter afterwards.
struct ReportRecord {
  ReportKind kind;
  std::string source;
  int32_t number;
  std::u16string text;
  bool toPane;
};

class ReportCapture {
 public:
  ReportCapture();
  ~ReportCapture();
  const std::vector<ReportRecord>& reports() const { return reports_; }
  std::vector<std::u16string> Lines() const;

 private:
  std::vector<ReportRecord> reports_;
  Reporter previous_;
};

// The console's side of the seam, printing into a string ('\n' after each line).
// The newest capture alive is Latest(), for fixtures that load "in console mode".
class ConsoleCapture : public ConsoleUserInterface {
 public:
  ConsoleCapture();
  ~ConsoleCapture() override;
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;
  const std::string& text() const { return text_; }
  static ConsoleCapture* Latest();

 private:
  std::string text_;
  ConsoleCapture* previous_;
};

// The workspace's wording with nobody to ask: every question is answered No (Cancel), every
// choice cancelled; the insertion events are recorded.
class QuietUserInterface : public UserInterface {
 public:
  bool AskYesNo(std::u16string_view) override { return false; }
  Answer AskYesNoCancel(std::u16string_view) override { return Answer::Cancel; }
  void Inform(std::u16string_view text) override { informed.emplace_back(text); }
  std::optional<std::string> ChooseOpenFile(std::u16string_view, std::string_view) override { return std::nullopt; }
  std::optional<std::string> ChooseSaveFile(std::u16string_view, std::string_view, std::string_view) override {
    return std::nullopt;
  }
  std::optional<int32_t> EnterNumber(std::u16string_view, std::u16string_view, int32_t) override {
    return std::nullopt;
  }
  bool Progress(int64_t, int64_t, std::u16string_view) override { return true; }
  std::vector<std::u16string> informed;
};

// A fresh empty folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  // The folder, ending in '/'.
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + name; }
  void Write(const std::string& name, std::string_view bytes) const;
  std::string Read(const std::string& name) const;

 private:
  std::string path_;
};

// A string of raw bytes from a list of byte values.
std::string B(std::initializer_list<int> bytes);

}  // namespace mv::test
