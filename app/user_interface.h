// The one seam through which core operations reach the user: questions, file choices, numbers
// and progress. Reports go through the reporter of report.h. The workspace implements this with
// dialogs, the console run with fixed answers, tests with scripted answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mv {

enum class Answer { Yes, No, Cancel };

class UserInterface {
 public:
  virtual ~UserInterface() = default;

  // A question with Yes and No buttons.
  virtual bool AskYesNo(std::u16string_view text) = 0;
  // A question with Yes, No and Cancel buttons; closing the box counts as Cancel.
  virtual Answer AskYesNoCancel(std::u16string_view text) = 0;
  // An information box with an OK button.
  virtual void Inform(std::u16string_view text) = 0;
  // A file to open: filter in the "Caption|*.ext|..." form; nullopt when cancelled.
  virtual std::optional<std::string> ChooseOpenFile(std::u16string_view filter, std::string_view initialPath) = 0;
  // A file to save to; nullopt when cancelled.
  virtual std::optional<std::string> ChooseSaveFile(std::u16string_view filter, std::string_view initialPath,
                                                    std::string_view defaultExt) = 0;
  // A number typed by the user; nullopt when cancelled.
  virtual std::optional<int32_t> EnterNumber(std::u16string_view caption, std::u16string_view prompt,
                                             int32_t initial) = 0;
  // Progress of a long run: position of maximum, with a caption. Returns false when the user asked
  // to stop.
  virtual bool Progress(int64_t position, int64_t maximum, std::u16string_view caption) = 0;
};

// The console run: no one to ask. Questions get No (Cancel), choices are cancelled, information
// is printed through ConsoleWriteLine, progress is silent.
class ConsoleUserInterface : public UserInterface {
 public:
  bool AskYesNo(std::u16string_view text) override;
  Answer AskYesNoCancel(std::u16string_view text) override;
  void Inform(std::u16string_view text) override;
  std::optional<std::string> ChooseOpenFile(std::u16string_view filter, std::string_view initialPath) override;
  std::optional<std::string> ChooseSaveFile(std::u16string_view filter, std::string_view initialPath,
                                            std::string_view defaultExt) override;
  std::optional<int32_t> EnterNumber(std::u16string_view caption, std::u16string_view prompt,
                                     int32_t initial) override;
  bool Progress(int64_t position, int64_t maximum, std::u16string_view caption) override;
};

}  // namespace mv
