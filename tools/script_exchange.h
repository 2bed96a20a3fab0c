// Script exchange: a pointer list's originals and translations as a plain-text script in the
// command style of script-based inserters, and its translations read back onto the same pointers.
//
// The dialect, exactly as written and read here
// ----------------------------------------------
// The file is UTF-8 text without a byte-order mark; lines end in CR LF. Reading also takes a UTF-8
// mark, UTF-16 files with a mark (FF FE or FE FF), and lines ending in LF or a lone CR. A line that
// begins with "//" is a comment, anywhere. A line that begins with "#" is a command
// "#NAME(argument, ...)" (the name in any letter case, spaces allowed around arguments and after the
// closing parenthesis). Arguments are `$` and 1 to 8 hexadecimal digits (an address, its 32-bit
// pattern), decimal digits (a number), a name of letters, digits and "_", or a string in double
// quotes in which \" is a quote and the escapes below apply. Outside an entry, blank lines are
// skipped and leading spaces are ignored.
//
// Header, written once at the top (it names the list, the tables and the pointer format):
//   #LIST("group", "list")                 the group and pointer list the script was written from
//   #VAR(Table1, TABLE)                    one per output table the list's pointers use
//   #ADDTBL("Name.tbl", Table1)            the table's file name (its name and ".tbl")
//   #ACTIVETBL(Table1)                     the table that encodes the entries that follow
//   #VAR(Pointer, CUSTOMPOINTER)           only for lists of pointers
//   #CREATEPTR(Pointer, "LINEAR", $ref, bits)  ref: the value added to a pointer value to give a
//                                          ROM offset; bits: 8 x the pointer size
// followed by comment lines that spell out the whole pointer format (byte order, shift, signed,
// split, pointer to pointer, automatic start, interval), which the commands cannot say.
//
// One entry per string, in list order:
//   // $000100 -> $008010                  a comment: the pointer and where its string lies
//   #WRITE(Pointer, $000100)               the pointer's address; "#WRITE(Pointer, $000100, 2)" for
//                                          its second string, and so on. A list of text in place
//                                          (no pointer bytes) writes "#JMP($000100)" instead.
//   //original line 1                      the original text decoded through the pointer's input
//   //original line 2                      table (its /XX escapes as in the editor), one comment
//                                          line per line
//   translation line 1                     the translation, one script line per line of it
//   translation line 2
//   #END()                                 ends the entry ("#END" alone is read too)
// An "#ACTIVETBL(TableN)" line comes before an entry whose pointer uses another output table than
// the entry before it.
//
// Translation lines are the translation exactly: each line break of the translation (CR LF) is a
// line break of the script, an empty translation is one empty line, and the table's /XX escapes
// stay as they are. Comment lines between them are skipped. Within a translation line:
//   \\  a backslash (every backslash of a translation is written so)
//   \#  "#", and \/  "/": written before a line that begins with "#" or "//"
//   \r  \n  a carriage return or line feed that is not part of a CR LF pair
//   \t  a tab (tabs are written as they are; the escape is read for hand-written scripts)
//   \uXXXX  one UTF-16 unit, 4 hexadecimal digits: written for control characters other than
//           the tab, for DEL and for surrogates without their pair
// Any other character after a backslash makes the line malformed.
//
// Reading back: entries are matched to the list's pointers by address (the first of several
// pointers at one address takes the first entry for it, the next one the next) and string number.
// Malformed lines and entries that match no string are reported with their 1-based line numbers
// and change nothing; an entry with a malformed line in it is not taken.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/project_model.h"
#include "seam/user_interface.h"
#include "support/text.h"

namespace mv {

// The script of a pointer list, as the bytes of a UTF-8 file.
std::string WriteScript(const TMorvaskProject& project, const TGroup& group, const TPointerTable& table);
// Writes it through a safe write (a file that was there stays whole if writing fails). Returns the
// number of entries written, or nullopt with the system's reason in `error`.
std::optional<int32_t> ExportScript(const TMorvaskProject& project, const TGroup& group,
                                    const TPointerTable& table, const std::string& path,
                                    std::string* error = nullptr);

// Something wrong in a script: a 1-based line number (0: the file as a whole) and the message.
struct ScriptProblem {
  int32_t line = 0;
  Wide text;
};

// One well-read entry.
struct ScriptEntry {
  int32_t address = 0;       // the pointer's Position
  int32_t stringNumber = 1;  // 1-based place among the pointer's strings
  Wide translation;
  int32_t line = 0;  // of its #WRITE / #JMP
};

struct ParsedScript {
  // From #LIST: the group and the list the script was written from, when it says.
  std::optional<Wide> group;
  std::optional<Wide> list;
  std::vector<ScriptEntry> entries;
  std::vector<ScriptProblem> problems;  // in line order
};

// Reads a script from its bytes; never fails as a whole: what cannot be read becomes problems.
ParsedScript ParseScript(std::string_view bytes);

// Where an import keeps the translations it replaces: beside the script, "<name>.previous<ext>",
// or "<name>.previous-2<ext>" and on when that exists, so that no earlier copy is overwritten.
std::string ScriptBackupPath(const std::string& scriptPath);

enum class ScriptImportOutcome {
  Failed,     // the file could not be read, or holds nothing for this list
  Cancelled,  // the user said no to a question
  Unchanged,  // every matched translation was the same already
  Applied,    // translations were replaced
};

struct ScriptImportResult {
  ScriptImportOutcome outcome = ScriptImportOutcome::Failed;
  int32_t matched = 0;                  // entries that name a string of the list
  int32_t changed = 0;                  // of them, translations that differed and were replaced
  int32_t notInScript = 0;              // strings of the list that no entry names (their translations stay)
  std::vector<ScriptProblem> problems;  // malformed lines and entries that match nothing, in line order
  std::string backupPath;               // where the replaced translations were written, if anywhere
};

// Imports the script at `path` onto the list's strings. Nothing changes unless the file reads and
// at least one entry matches; a script written for another list (by its #LIST) and a script with
// problems are applied only when the user agrees (ui.AskYesNo). Problems go to the message pane
// (warnings with the script's path and line); the outcome is reported too. Before anything is
// replaced the list's current translations are written as a script to `backupPath` (empty: no
// copy); if that fails the user is asked whether to go on without it. Does not mark the project.
ScriptImportResult ImportScript(const TMorvaskProject& project, const TGroup& group, TPointerTable& table,
                                const std::string& path, const std::string& backupPath, UserInterface& ui);

}  // namespace mv
