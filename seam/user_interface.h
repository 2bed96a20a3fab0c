// The one seam through which core operations reach the user: questions, file choices, numbers,
// progress, the events of the insertion engine and the problems met while a project is loaded.
// The core never asks in which mode it runs; the workspace implements this seam with dialogs, the
// console run with printed lines and fixed answers, the tests with scripted answers.
// Reports (warnings and errors of any operation) go through the reporter of report.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mv {

enum class Answer { Yes, No, Cancel };

// Why loading a project stopped. `name` says which file, member or library.
enum class LoadFailure {
  FileMissing,      // the project file (or a file it names) does not exist
  ArchiveDamaged,   // the archive cannot be read; name is the archive
  MemberMissing,    // a member the stream names is not in the archive
  StreamMissing,    // the archive holds no data stream (name is "*.mvb")
  LibraryMissing,   // a group's plug-in is not loaded; name is the plug-in's file name
  LegacyMalformed,  // a legacy project is not laid out as expected; name is the file
};

// Where in the file loading stopped, when that is known: the byte offset in the archive's data
// stream (counted from the stream's first byte) at which it could not be read on, or the line (from
// 1) of a legacy project that was being read. The failure's message stays as it is; the place is
// its detail.
struct LoadPlace {
  enum class Kind : uint8_t { None, StreamOffset, Line };
  Kind kind = Kind::None;
  int64_t value = 0;

  static LoadPlace StreamOffset(int64_t offset) { return {Kind::StreamOffset, offset}; }
  static LoadPlace Line(int64_t line) { return {Kind::Line, line}; }
  bool Known() const { return kind != Kind::None; }
};

// What a missing file named by a project is needed for.
enum class MissingFileRole {
  InputRom,   // the input ROM of an archive: nothing can be cut without it
  OutputRom,  // the output ROM of an archive: may stay missing until insertion
  LegacyRom,  // the ROM of a legacy project
  LegacyTable,
};

// The answer to a missing file: give up loading, keep the missing path, or use another file.
struct MissingFileAnswer {
  enum class Kind { Fail, Keep, Replace } kind = Kind::Fail;
  std::string path;  // for Replace
};

// A pointer insertion wrote although its value does not fit in its bytes (only the low bytes were
// kept) or loses bits to its shift: the game will read another address.
struct PointerOverflow {
  std::string_view group;
  std::u16string_view list;  // the pointer table
  int32_t position = 0;      // where the pointer lies
  int32_t size = 0;          // its bytes
  int32_t address = 0;       // the string's address it had to give
  int64_t value = 0;         // the value it had to hold (may be below zero)
  int32_t readBack = 0;      // the address the game reads from what was written
};

// A line of a translation longer than its pointer table's width (see rom/line_widths.h).
struct LongLineNote {
  std::string_view group;
  std::u16string_view list;  // the pointer table
  int32_t string = 0;        // its place in the list, from 1 as the string list shows it
  int32_t position = 0;      // the address of its pointer
  int32_t row = 0;           // the line, from 0 as the editor's gutter numbers it
  int32_t length = 0;        // its characters
  int32_t width = 0;         // the table's width
  std::u16string_view text;  // the line (cut short when very long)
};

class UserInterface {
 public:
  virtual ~UserInterface() = default;

  // ----- Questions -----
  // A question with Yes and No buttons.
  virtual bool AskYesNo(std::u16string_view text) = 0;
  // A question with Yes, No and Cancel buttons; closing the box counts as Cancel.
  virtual Answer AskYesNoCancel(std::u16string_view text) = 0;
  // An information box with an OK button.
  virtual void Inform(std::u16string_view text) = 0;
  // A file to open: filter in the "Caption|*.ext|..." form; nullopt when cancelled.
  virtual std::optional<std::string> ChooseOpenFile(std::u16string_view filter,
                                                    std::string_view initialPath) = 0;
  // A file to save to; nullopt when cancelled.
  virtual std::optional<std::string> ChooseSaveFile(std::u16string_view filter, std::string_view initialPath,
                                                    std::string_view defaultExt) = 0;
  // A number typed by the user; nullopt when cancelled.
  virtual std::optional<int32_t> EnterNumber(std::u16string_view caption, std::u16string_view prompt,
                                             int32_t initial) = 0;
  // Progress of a long run: position of maximum, with a caption. Returns false when the user asked
  // to stop.
  virtual bool Progress(int64_t position, int64_t maximum, std::u16string_view caption) = 0;

  // ----- Events of the insertion engine (nothing by default) -----
  // Once per group, after the preparatory pass: group name, number of pointer tables.
  virtual void OnGroupStart(std::u16string_view groupName, int32_t tableCount);
  // Before each pointer table: its name and 2 x its number of pointers.
  virtual void OnTableStart(std::u16string_view tableName, int32_t steps);
  // After each pointer is encoded and again after it is placed (count is 1).
  virtual void OnStep(int32_t count);
  // After each pointer table (count is 1).
  virtual void OnTableDone(int32_t count);
  // At the end of a group's run, for each shortage (at most two): group name and missing bytes.
  virtual void OnNotFitted(std::u16string_view groupName, int32_t bytes);
  // A group reached insertion without a loaded plug-in (library: its file name, may be empty):
  // nothing of it was inserted. The default reports "Библиотека \"%s\" не найдена." (kind 3) with
  // the group's name as source.
  virtual void GroupPluginMissing(std::string_view groupName, std::string_view library);
  // After a group's run, for the first pointers of each list whose value did not fit; the bytes
  // were written as always. The default reports it (kind 3, to the message pane) with the group's
  // name as source.
  virtual void OnPointerOverflow(const PointerOverflow& overflow);
  // After those, how many more pointers of the list did not fit (at least 1). Reported likewise.
  virtual void OnPointerOverflowsMore(std::string_view groupName, std::u16string_view list, int32_t count);
  // After a group's run, each line of its translations longer than its list's width, in list
  // order. The default reports it (kind 2, to the message pane) with the group's name as source.
  virtual void OnLongLine(const LongLineNote& line);

  // ----- Loading a project -----
  // Loading stopped. The default reports it (kind 3) in the workspace's words; a missing library
  // is told in an information box. With a known place the report's source is `name` and its number
  // the offset or line; a malformed legacy project (whose failure the workspace also announces in a
  // box of its own) goes to the message pane only.
  virtual void LoadFailed(LoadFailure what, std::string_view name, LoadPlace where);
  // A file the project names does not exist. The default asks: for an archive's ROM "load
  // another?" (No keeps a missing output ROM and fails for the input ROM), for a legacy project
  // it informs and offers a file choice (cancel fails). `filter` is for the file choice.
  virtual MissingFileAnswer FileMissing(std::string_view path, MissingFileRole role,
                                        std::u16string_view filter);
  // The strings of a list could not be cut: its plug-in needs end codes and the list's input table
  // has none, so the list holds no strings and its stored translations were not taken. Told once
  // per list. The default reports "В таблице \"%s\" нет символа окончания строки." (kind 3, to
  // the message pane) with the list's name as source.
  virtual void EndCodeMissing(std::u16string_view listName, std::string_view tableName);
  // A table read while loading had lines it could not read (each one was reported already
  // through the reporter); firstLine is 0-based. Nothing by default.
  virtual void TableLinesSkipped(std::string_view tableName, int32_t count, int32_t firstLine);
};

}  // namespace mv
