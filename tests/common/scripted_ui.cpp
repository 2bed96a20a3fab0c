#include "scripted_ui.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/text.h"

namespace mv::test {

namespace {
const char* KindName(ScriptedAnswer::Kind kind) {
  switch (kind) {
    case ScriptedAnswer::Kind::YesNo: return "yes/no question";
    case ScriptedAnswer::Kind::YesNoCancel: return "yes/no/cancel question";
    case ScriptedAnswer::Kind::Inform: return "information box";
    case ScriptedAnswer::Kind::OpenFile: return "open-file choice";
    case ScriptedAnswer::Kind::SaveFile: return "save-file choice";
    case ScriptedAnswer::Kind::Number: return "number entry";
  }
  return "?";
}
}  // namespace

ScriptedAnswer Yes(std::u16string expect) {
  return {ScriptedAnswer::Kind::YesNo, Answer::Yes, std::nullopt, std::nullopt, std::move(expect)};
}
ScriptedAnswer No(std::u16string expect) {
  return {ScriptedAnswer::Kind::YesNo, Answer::No, std::nullopt, std::nullopt, std::move(expect)};
}
ScriptedAnswer YesNoCancel(Answer answer, std::u16string expect) {
  return {ScriptedAnswer::Kind::YesNoCancel, answer, std::nullopt, std::nullopt, std::move(expect)};
}
ScriptedAnswer InformOk(std::u16string expect) {
  return {ScriptedAnswer::Kind::Inform, Answer::Yes, std::nullopt, std::nullopt, std::move(expect)};
}
ScriptedAnswer OpenFile(std::optional<std::string> path) {
  return {ScriptedAnswer::Kind::OpenFile, Answer::Yes, std::move(path), std::nullopt, {}};
}
ScriptedAnswer SaveFile(std::optional<std::string> path) {
  return {ScriptedAnswer::Kind::SaveFile, Answer::Yes, std::move(path), std::nullopt, {}};
}
ScriptedAnswer Number(std::optional<int32_t> value) {
  return {ScriptedAnswer::Kind::Number, Answer::Yes, std::nullopt, value, {}};
}

ScriptedUserInterface::ScriptedUserInterface(std::vector<ScriptedAnswer> script)
    : script_(script.begin(), script.end()) {}

ScriptedUserInterface::~ScriptedUserInterface() {
  EXPECT_TRUE(script_.empty()) << script_.size() << " scripted answer(s) were never asked for";
}

ScriptedAnswer ScriptedUserInterface::Next(ScriptedAnswer::Kind kind, std::u16string_view text) {
  asked_.emplace_back(text);
  if (script_.empty()) {
    ADD_FAILURE() << "unexpected " << KindName(kind) << ": " << Utf16ToUtf8(text);
    ScriptedAnswer fallback{kind, Answer::Cancel, std::nullopt, std::nullopt, {}};
    if (kind == ScriptedAnswer::Kind::YesNo) fallback.answer = Answer::No;
    return fallback;
  }
  ScriptedAnswer answer = std::move(script_.front());
  script_.pop_front();
  EXPECT_EQ(KindName(answer.kind), std::string(KindName(kind))) << "while asked: " << Utf16ToUtf8(text);
  if (!answer.expectText.empty()) {
    EXPECT_NE(text.find(answer.expectText), std::u16string_view::npos)
        << "asked: " << Utf16ToUtf8(text) << "\nexpected to contain: " << Utf16ToUtf8(answer.expectText);
  }
  return answer;
}

bool ScriptedUserInterface::AskYesNo(std::u16string_view text) {
  return Next(ScriptedAnswer::Kind::YesNo, text).answer == Answer::Yes;
}
Answer ScriptedUserInterface::AskYesNoCancel(std::u16string_view text) {
  return Next(ScriptedAnswer::Kind::YesNoCancel, text).answer;
}
void ScriptedUserInterface::Inform(std::u16string_view text) { Next(ScriptedAnswer::Kind::Inform, text); }
std::optional<std::string> ScriptedUserInterface::ChooseOpenFile(std::u16string_view filter, std::string_view) {
  return Next(ScriptedAnswer::Kind::OpenFile, filter).path;
}
std::optional<std::string> ScriptedUserInterface::ChooseSaveFile(std::u16string_view filter, std::string_view,
                                                                 std::string_view) {
  return Next(ScriptedAnswer::Kind::SaveFile, filter).path;
}
std::optional<int32_t> ScriptedUserInterface::EnterNumber(std::u16string_view, std::u16string_view prompt,
                                                          int32_t) {
  return Next(ScriptedAnswer::Kind::Number, prompt).number;
}
bool ScriptedUserInterface::Progress(int64_t, int64_t, std::u16string_view) {
  ++progressCalls;
  return !(stopAfterProgressCalls && progressCalls >= *stopAfterProgressCalls);
}

void ScriptedUserInterface::OnGroupStart(std::u16string_view groupName, int32_t tableCount) {
  events.push_back("GroupStart " + Utf16ToUtf8(groupName) + " " + std::to_string(tableCount));
}
void ScriptedUserInterface::OnTableStart(std::u16string_view tableName, int32_t steps) {
  events.push_back("TableStart " + Utf16ToUtf8(tableName) + " " + std::to_string(steps));
}
void ScriptedUserInterface::OnStep(int32_t count) { events.push_back("Step " + std::to_string(count)); }
void ScriptedUserInterface::OnTableDone(int32_t count) { events.push_back("TableDone " + std::to_string(count)); }
void ScriptedUserInterface::OnNotFitted(std::u16string_view groupName, int32_t bytes) {
  events.push_back("NotFitted " + Utf16ToUtf8(groupName) + " " + std::to_string(bytes));
}
void ScriptedUserInterface::GroupPluginMissing(std::string_view groupName, std::string_view library) {
  events.push_back("GroupPluginMissing " + std::string(groupName) + " " + std::string(library));
}
void ScriptedUserInterface::OnPointerOverflow(const PointerOverflow& o) {
  events.push_back("PointerOverflow " + std::string(o.group) + " " + Utf16ToUtf8(o.list) + " " +
                   std::to_string(o.position) + " " + std::to_string(o.size) + " " +
                   std::to_string(o.address) + " " + std::to_string(o.value) + " " +
                   std::to_string(o.readBack));
}
void ScriptedUserInterface::OnPointerOverflowsMore(std::string_view groupName, std::u16string_view list,
                                                   int32_t count) {
  events.push_back("PointerOverflowsMore " + std::string(groupName) + " " + Utf16ToUtf8(list) + " " +
                   std::to_string(count));
}
void ScriptedUserInterface::OnLongLine(const LongLineNote& l) {
  events.push_back("LongLine " + std::string(l.group) + " " + Utf16ToUtf8(l.list) + " " +
                   std::to_string(l.string) + " " + std::to_string(l.position) + " " + std::to_string(l.row) +
                   " " + std::to_string(l.length) + " " + std::to_string(l.width) + " " +
                   Utf16ToUtf8(l.text));
}
void ScriptedUserInterface::EndCodeMissing(std::u16string_view listName, std::string_view tableName) {
  events.push_back("EndCodeMissing " + Utf16ToUtf8(listName) + " " + std::string(tableName));
}
void ScriptedUserInterface::TableLinesSkipped(std::string_view tableName, int32_t count, int32_t firstLine) {
  events.push_back("TableLinesSkipped " + std::string(tableName) + " " + std::to_string(count) + " " +
                   std::to_string(firstLine));
}

ReportCapture::ReportCapture() {
  previous_ = SetReporter([this](ReportKind kind, const std::string& source, int32_t number,
                                 const std::u16string& text, bool toPane) {
    reports_.push_back({kind, source, number, text, toPane});
  });
}
ReportCapture::~ReportCapture() { SetReporter(std::move(previous_)); }
std::vector<std::u16string> ReportCapture::Lines() const {
  std::vector<std::u16string> lines;
  for (const ReportRecord& r : reports_) lines.push_back(BuildReportLine(r.kind, r.source, r.number, r.text));
  return lines;
}

namespace {
ConsoleCapture*& LatestCapture() {
  static ConsoleCapture* latest = nullptr;
  return latest;
}
}  // namespace

ConsoleCapture::ConsoleCapture()
    : ConsoleUserInterface([this](std::string_view t) { text_ += t; }), previous_(LatestCapture()) {
  LatestCapture() = this;
}
ConsoleCapture::~ConsoleCapture() { LatestCapture() = previous_; }
ConsoleCapture* ConsoleCapture::Latest() { return LatestCapture(); }

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "morvask-test-XXXXXX").string();
  char* made = ::mkdtemp(pattern.data());
  if (!made) throw std::runtime_error("mkdtemp failed");
  path_ = std::string(made) + "/";
}
TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}
void TempFolder::Write(const std::string& name, std::string_view bytes) const {
  std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
std::string TempFolder::Read(const std::string& name) const {
  std::ifstream in(File(name), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string B(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

}  // namespace mv::test
