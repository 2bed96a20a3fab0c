// The workspace's seam for tests: the questions of the core are answered by a ScriptedUserInterface,
// the workspace's own dialogs are recorded (and the add-block dialog answered) without a window.
#pragma once

#include <deque>
#include <functional>

#include "tests/common/scripted_ui.h"
#include "ui/workspace_ui.h"

namespace mv::test {

class ScriptedWorkspaceUI : public ui::WorkspaceUserInterface {
 public:
  ScriptedUserInterface script;
  std::deque<std::optional<AddressRange>> ranges;  // answers of the add-block dialog
  std::deque<std::vector<std::string>> openFiles;  // answers of the multi-file open dialog
  std::vector<std::vector<Wide>> results;          // every result dialog shown
  std::vector<std::string> runEvents;              // Begin / ProjectStep / End of insertion runs
  int aboutShown = 0;
  // Stands in for the modal variables dialog; a test drives a real dialog from here.
  std::function<bool(TParameterList&, int32_t, const std::function<void()>&)> editVariables;
  int librariesShown = 0;

  bool AskYesNo(std::u16string_view text) override { return script.AskYesNo(text); }
  Answer AskYesNoCancel(std::u16string_view text) override { return script.AskYesNoCancel(text); }
  void Inform(std::u16string_view text) override { script.Inform(text); }
  std::optional<std::string> ChooseOpenFile(std::u16string_view filter,
                                            std::string_view initialPath) override {
    return script.ChooseOpenFile(filter, initialPath);
  }
  std::optional<std::string> ChooseSaveFile(std::u16string_view filter, std::string_view initialPath,
                                            std::string_view defaultExt) override {
    return script.ChooseSaveFile(filter, initialPath, defaultExt);
  }
  std::optional<int32_t> EnterNumber(std::u16string_view caption, std::u16string_view prompt,
                                     int32_t initial) override {
    return script.EnterNumber(caption, prompt, initial);
  }
  bool Progress(int64_t position, int64_t maximum, std::u16string_view caption) override {
    return script.Progress(position, maximum, caption);
  }
  void OnGroupStart(std::u16string_view groupName, int32_t tableCount) override {
    script.OnGroupStart(groupName, tableCount);
  }
  void OnNotFitted(std::u16string_view groupName, int32_t bytes) override {
    script.OnNotFitted(groupName, bytes);
  }

  std::vector<std::string> ChooseOpenFiles(std::u16string_view, std::string_view) override {
    if (openFiles.empty()) {
      ADD_FAILURE() << "unexpected open dialog";
      return {};
    }
    std::vector<std::string> answer = openFiles.front();
    openFiles.pop_front();
    return answer;
  }
  std::optional<AddressRange> AskAddressRange(const AddressDialogTexts&) override {
    if (ranges.empty()) {
      ADD_FAILURE() << "unexpected add-block dialog";
      return std::nullopt;
    }
    std::optional<AddressRange> answer = ranges.front();
    ranges.pop_front();
    return answer;
  }
  // The add-block dialog filled in beforehand: what it was filled with is kept, the answer is taken
  // from `ranges`.
  std::vector<AddressRange> filledRanges;
  std::optional<AddressRange> AskFilledAddressRange(const AddressDialogTexts& texts,
                                                    const AddressRange& filled) override {
    filledRanges.push_back(filled);
    return AskAddressRange(texts);
  }
  void ShowInsertResult(const std::vector<Wide>& lines) override { results.push_back(lines); }
  void ShowLibraries(PluginList&, const std::string&) override { ++librariesShown; }
  void ShowAbout() override { ++aboutShown; }
  bool EditVariables(TParameterList& list, int32_t interval, const std::function<void()>& applied) override {
    if (!editVariables) {
      ADD_FAILURE() << "unexpected variables dialog";
      return false;
    }
    return editVariables(list, interval, applied);
  }
  void BeginInsertRun(std::u16string_view label, int32_t groups) override {
    runEvents.push_back("Begin " + Utf16ToUtf8(label) + " " + std::to_string(groups));
  }
  void ProjectStep() override { runEvents.push_back("ProjectStep"); }
  void EndInsertRun(bool allFitted) override { runEvents.push_back(allFitted ? "End fitted" : "End short"); }

  // The search, replace and dictionary dialogs: each answer is a function that fills the state the
  // dialog was opened with and says how it was left.
  std::deque<std::function<bool(ui::SearchDialogState&)>> searchDialogs;
  std::deque<std::function<ui::ReplaceDialogResult(ui::ReplaceDialogState&)>> replaceDialogs;
  std::deque<ui::ReplaceAnswer> replaceAnswers;  // answers to "Заменить?"
  int replaceQuestions = 0;
  std::deque<std::function<bool(DictionaryParameters&)>> dictionaryDialogs;
  std::deque<bool> wordsAnswers;               // OK or Cancel of the words dialog
  std::vector<std::vector<TWord>> wordsShown;  // the words of every words dialog
  std::vector<std::string> wordSearchEvents;   // Begin N / End

  bool AskSearchText(ui::SearchDialogState& state) override {
    return Take(
        searchDialogs, "search dialog", [&](auto& f) { return f(state); }, false);
  }
  ui::ReplaceDialogResult AskReplaceText(ui::ReplaceDialogState& state) override {
    return Take(
        replaceDialogs, "replace dialog", [&](auto& f) { return f(state); }, ui::ReplaceDialogResult::Cancel);
  }
  ui::ReplaceAnswer AskReplaceMatch(std::u16string_view text) override {
    EXPECT_EQ(text, u"Заменить?");
    ++replaceQuestions;
    return Take(
        replaceAnswers, "replace question", [](ui::ReplaceAnswer a) { return a; }, ui::ReplaceAnswer::Cancel);
  }
  bool EditDictionaryParameters(const TMorvaskProject&, DictionaryParameters& fields) override {
    return Take(
        dictionaryDialogs, "dictionary dialog", [&](auto& f) { return f(fields); }, false);
  }
  void BeginWordSearch(int32_t count) override {
    wordSearchEvents.push_back("Begin " + std::to_string(count));
  }
  void EndWordSearch() override { wordSearchEvents.push_back("End"); }
  // Stands in for the modal pointer finder; a test drives the real dialog from here.
  std::function<void(ui::PointerFinderDialog&)> pointerFinder;
  int pointerFindersShown = 0;
  void ShowPointerFinder(ui::PointerFinderDialog& dialog) override {
    ++pointerFindersShown;
    if (!pointerFinder) {
      ADD_FAILURE() << "unexpected pointer finder";
      return;
    }
    pointerFinder(dialog);
  }

  bool ConfirmWords(const std::vector<TWord>& words) override {
    wordsShown.push_back(words);
    return Take(
        wordsAnswers, "words dialog", [](bool b) { return b; }, false);
  }

 private:
  template <class T, class F, class R>
  static R Take(std::deque<T>& answers, const char* what, F&& use, R fallback) {
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected " << what;
      return fallback;
    }
    T answer = std::move(answers.front());
    answers.pop_front();
    return use(answer);
  }
};

}  // namespace mv::test
