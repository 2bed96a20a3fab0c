/*
 * Writes a pointer list out as an editable script and carries a script's translations back onto
 * the list's strings. Writing is one pass over the list that builds UTF-16 text and converts it to
 * UTF-8 at the end; the header has to come first because the entries refer to the tables it
 * numbers. Importing parses the bytes, pairs entries with strings, reports what did not pair and
 * puts its questions to the user, all without altering the list. Only then does it save the
 * current translations, through the same export, and replace them. Strings and entries are held by
 * pointer between pairing and replacing, so neither the list nor the parsed script may be rebuilt
 * in that span.
 */
#include "tools/script_exchange.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "seam/report.h"
#include "support/files.h"
#include "tables/codec.h"
#include "tools/script_text.h"

namespace mv {

using script::Address;
using script::AppendEscaped;
using script::Number;

namespace {

// A script is text a translator edits; anything larger is not one.
constexpr size_t kMaxScriptSize = 64u << 20;
// More problems than this are counted, not listed one by one.
constexpr size_t kMaxListedProblems = 100;

Wide Quoted(std::u16string_view text) {
  Wide out = u"\"";
  AppendEscaped(out, text, true);
  out += u'"';
  return out;
}

// A translation line: escaped, and kept from reading as a command or a comment.
void AppendTranslationLine(Wide& out, std::u16string_view line) {
  // The guard is added by hand before the escaping, so it is not doubled as a backslash of the
  // text would be: a line "#END()" goes out as "\#END()" and "//x" as "\//x". A single leading "/"
  // needs no guard, since only two begin a comment.
  if (!line.empty() && (line[0] == u'#' || line.substr(0, 2) == u"//")) out += u'\\';
  AppendEscaped(out, line);
  out += u"\r\n";
}

// The parts of a text between its CR LF pairs: one part for a text without them.
std::vector<std::u16string_view> SplitAtCrLf(std::u16string_view text) {
  // The parts are views into the text, so it must outlive them. "a\r\n\r\nb" gives "a", "" and
  // "b"; an empty text gives one empty part, which is why an empty translation still writes one
  // line. A lone CR or LF does not split and is left to the escaping.
  std::vector<std::u16string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(u"\r\n", start);
    if (at == std::u16string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 2;
  }
}

const char16_t* YesNo(bool value) {
  return value ? u"yes" : u"no";
}

Wide TableNameOf(const TTable* table) {
  return table ? Quoted(Utf8ToUtf16(table->Name)) : Wide(u"none");
}

// A pointer with no string list counts as zero, so a nonzero count is also the check that Strings
// may be dereferenced.
int32_t StringCount(const TPointer& pointer) {
  return pointer.Strings ? pointer.Strings->Count() : 0;
}

}  // namespace

// ----- Writing -----

std::string WriteScript(const TMorvaskProject& project, const TGroup& group, const TPointerTable& table) {
  // A pointer size of zero marks text in place; it switches the header, the address comments and
  // the entry command together.
  const bool pointers = table.PointerSize > 0;
  Wide out;
  auto line = [&out](std::u16string_view text) {
    out += text;
    out += u"\r\n";
  };
  // Comment lines: every name in them is quoted with its escapes, so nothing breaks the line.
  auto comment = [&out](std::u16string_view text) {
    out += u"// ";
    out += text;
    out += u"\r\n";
  };

  // Group and table names are stored as UTF-8 and need converting, while the list's name is
  // already UTF-16.
  comment(u"Morvask 7 script of the list " + Quoted(table.Name) + u" of the group " +
          Quoted(Utf8ToUtf16(group.Name)) + u".");
  if (pointers) {
    comment(u"Pointers: " + Number(table.PointerSize) + u" bytes, " +
            (table.Motorola ? u"big-endian" : u"little-endian") + u", reference " + Address(table.Reference) +
            u", shift left " + Number(table.ShiftLeft) + u", signed " + YesNo(table.Signed) + u", split " +
            YesNo(table.PunType) + u", pointer to pointer " + YesNo(table.PtrToPtr) + u", automatic start " +
            YesNo(table.AutoStart) + u", interval " + Number(table.Interval) + u", multiply " +
            Number(table.Multiply) + u".");
  } else {
    comment(u"Text in place: no pointers; each entry's address is where its string lies.");
  }
  comment(u"Input table " + TableNameOf(table.InputTable) + u", output table " +
          TableNameOf(table.OutputTable) + u".");
  comment(u"Each entry: the address, the original as // lines, the translation, #END(). In a translation");
  comment(u"line write \\\\ for \\, and \\# or \\/ for a # or / that begins the line.");
  line(u"#LIST(" + Quoted(Utf8ToUtf16(group.Name)) + u", " + Quoted(table.Name) + u")");

  // The output tables in the order the entries first use them, the list's own first.
  std::vector<const TTable*> tables;
  // Null tables and repeats are dropped, so each table is declared once and its place in the
  // vector stays fixed.
  auto use = [&tables](const TTable* t) {
    if (t && std::find(tables.begin(), tables.end(), t) == tables.end()) tables.push_back(t);
  };
  use(table.OutputTable);
  for (const TPointer& pointer : table.Pointers) use(pointer.OutputTable);
  // The name comes from the 1-based place in the vector: the first table is Table1. It holds only
  // for tables passed through use() before; a table not in the vector would get the number after
  // the last one.
  auto variable = [&tables](const TTable* t) {
    return u"Table" + Number(std::find(tables.begin(), tables.end(), t) - tables.begin() + 1);
  };
  for (const TTable* t : tables) {
    line(u"#VAR(" + variable(t) + u", TABLE)");
    line(u"#ADDTBL(" + Quoted(Utf8ToUtf16(t->Name) + u".tbl") + u", " + variable(t) + u")");
  }
  // Follows the last #ACTIVETBL written, so the command is repeated only when the table changes. A
  // list without an output table of its own starts with the first one its pointers use.
  const TTable* active = tables.empty() ? nullptr : tables.front();
  if (active) line(u"#ACTIVETBL(" + variable(active) + u")");
  if (pointers) {
    line(u"#VAR(Pointer, CUSTOMPOINTER)");
    // The command wants bits, not bytes: a 2-byte pointer writes 16.
    line(u"#CREATEPTR(Pointer, \"LINEAR\", " + Address(table.Reference) + u", " +
         Number(table.PointerSize * 8) + u")");
  }

  for (const TPointer& pointer : table.Pointers) {
    out += u"\r\n";
    // A pointer without an output table leaves the active one as it was. The switch is written
    // even when the pointer has no strings, and the next comparison stays right because active
    // moves with it.
    if (pointer.OutputTable && pointer.OutputTable != active) {
      active = pointer.OutputTable;
      line(u"#ACTIVETBL(" + variable(active) + u")");
    }
    const int32_t count = StringCount(pointer);
    Wide about = Address(pointer.Position);
    if (pointers) about += u" -> " + Address(pointer.StringOffset);
    if (count == 0) about += u": no strings";
    if (!pointer.OutputTable) about += u" (no output table: its original bytes are inserted)";
    comment(about);
    // Such a pointer leaves only its comment line; going on would dereference a string list that
    // may be null.
    if (count == 0) continue;
    int32_t number = 0;
    for (const TString& string : *pointer.Strings) {
      ++number;
      Wide header =
          pointers ? u"#WRITE(Pointer, " + Address(pointer.Position) : u"#JMP(" + Address(pointer.Position);
      if (number > 1) header += u", " + Number(number);
      line(header + u")");
      // Without an input table there is nothing to decode with, so the original is shown as hex.
      const Wide original = pointer.InputTable ? DecodeString(*pointer.InputTable, string.Original,
                                                              table.Align, project.AutoLineBreak())
                                               : HexString(string.Original);
      // Each line of the original needs its own "//": an unmarked second line would read back as
      // part of the translation.
      for (std::u16string_view part : SplitAtCrLf(original)) {
        out += u"//";
        AppendEscaped(out, part);
        out += u"\r\n";
      }
      for (std::u16string_view part : SplitAtCrLf(string.Translation)) AppendTranslationLine(out, part);
      line(u"#END()");
    }
  }
  return Utf16ToUtf8(out);
}

std::optional<int32_t> ExportScript(const TMorvaskProject& project, const TGroup& group,
                                    const TPointerTable& table, const std::string& path, std::string* error) {
  if (!WriteFileSafely(path, WriteScript(project, group, table), error)) return std::nullopt;
  // One entry is written per string and none for a pointer without strings, so the sum of the
  // string counts is the number of entries.
  int32_t entries = 0;
  for (const TPointer& pointer : table.Pointers) entries += StringCount(pointer);
  return entries;
}

std::string ScriptBackupPath(const std::string& scriptPath) {
  const std::string folder = ExtractFilePath(scriptPath);
  const std::string base = ExtractBaseName(scriptPath);
  std::string ext = ExtractFileExt(scriptPath);
  if (ext.empty()) ext = ".txt";
  std::string path = folder + base + ".previous" + ext;
  // For "list.txt" the names tried are "list.previous.txt", "list.previous-2.txt",
  // "list.previous-3.txt" and so on.
  for (int n = 2; FileExists(path) && n < 100000; ++n)
    path = folder + base + ".previous-" + std::to_string(n) + ext;
  return path;
}

// ----- Importing -----

namespace {

// Both pointers are borrowed: one into the table's strings, the other into the parsed script's
// entries.
struct Match {
  TString* string;
  const ScriptEntry* entry;
};

// Pairs the entries with the list's strings; what pairs with nothing becomes a problem.
std::vector<Match> MatchEntries(TPointerTable& table, const ParsedScript& script,
                                std::vector<ScriptProblem>& problems) {
  // Pointers sharing an address keep their list order here, which lets successive entries for that
  // address go to successive pointers.
  std::map<int32_t, std::vector<TPointer*>> byAddress;
  for (TPointer& pointer : table.Pointers) byAddress[pointer.Position].push_back(&pointer);
  std::map<std::pair<const TPointer*, int32_t>, int32_t> taken;  // string -> line of its entry
  std::vector<Match> matches;
  for (const ScriptEntry& entry : script.entries) {
    const auto found = byAddress.find(entry.address);
    if (found == byAddress.end()) {
      problems.push_back({entry.line, u"Нет пойнтера по адресу " + Address(entry.address) + u"."});
      continue;
    }
    bool matched = false, exists = false;
    int32_t takenAt = 0;
    for (TPointer* pointer : found->second) {
      // A pointer with too few strings is passed over without setting exists, which later tells
      // "no such string" from "already given".
      if (StringCount(*pointer) < entry.stringNumber) continue;
      exists = true;
      const auto key = std::make_pair(static_cast<const TPointer*>(pointer), entry.stringNumber);
      if (const auto t = taken.find(key); t != taken.end()) {
        if (!takenAt) takenAt = t->second;
        continue;
      }
      taken[key] = entry.line;
      matches.push_back({pointer->Strings->At(entry.stringNumber - 1), &entry});
      matched = true;
      break;
    }
    if (matched) continue;
    if (!exists)
      problems.push_back({entry.line, u"У пойнтера по адресу " + Address(entry.address) + u" нет строки " +
                                          Number(entry.stringNumber) + u"."});
    else
      problems.push_back({entry.line, u"Строка " + Number(entry.stringNumber) + u" пойнтера по адресу " +
                                          Address(entry.address) + u" уже задана выше (строка скрипта " +
                                          Number(takenAt) + u")."});
  }
  return matches;
}

void ReportProblems(const std::string& path, const std::vector<ScriptProblem>& problems) {
  for (size_t k = 0; k < problems.size() && k < kMaxListedProblems; ++k)
    Report(ReportKind::Warning, path, problems[k].line > 0 ? problems[k].line : -1, problems[k].text, true);
  if (problems.size() > kMaxListedProblems)
    Report(
        ReportKind::Warning, path, -1,
        u"Ещё ошибок в скрипте: " + Number(static_cast<int64_t>(problems.size() - kMaxListedProblems)) + u".",
        true);
}

}  // namespace

ScriptImportResult ImportScript(const TMorvaskProject& project, const TGroup& group, TPointerTable& table,
                                const std::string& path, const std::string& backupPath, UserInterface& ui) {
  // The outcome starts as Failed, so the early returns for an unreadable file and for no matches
  // leave it unset.
  ScriptImportResult result;
  std::string bytes, error;
  if (!ReadWholeFile(path, bytes, kMaxScriptSize, &error)) {
    Report(ReportKind::Error, "", -1,
           u"Не удалось загрузить файл \"" + Utf8ToUtf16(path) + u"\". " + Utf8ToUtf16(error));
    return result;
  }
  ParsedScript script = ParseScript(bytes);

  const Wide groupName = Utf8ToUtf16(group.Name);
  // A script without #LIST raises no question. The group is read on the strength of the list name
  // alone, so the parser has to set both together.
  if (script.list && (*script.group != groupName || *script.list != table.Name)) {
    if (!ui.AskYesNo(u"Скрипт записан для списка \"" + *script.list + u"\" группы \"" + *script.group +
                     u"\". Перенести переводы в список \"" + table.Name + u"\"?")) {
      result.outcome = ScriptImportOutcome::Cancelled;
      return result;
    }
  }

  // Only the problems are moved out; the entries must stay in place because the matches point at
  // them.
  result.problems = std::move(script.problems);
  const std::vector<Match> matches = MatchEntries(table, script, result.problems);
  // Pairing problems were appended after the parser's, so the two runs are merged by line; the
  // stable sort keeps the parser's first where lines are equal.
  std::stable_sort(result.problems.begin(), result.problems.end(),
                   [](const ScriptProblem& a, const ScriptProblem& b) { return a.line < b.line; });
  result.matched = static_cast<int32_t>(matches.size());
  // Counted before anything is replaced, as afterwards no difference would be left to see.
  for (const Match& m : matches)
    if (m.string->Translation != m.entry->translation) ++result.changed;
  int32_t strings = 0;
  for (const TPointer& pointer : table.Pointers) strings += StringCount(pointer);
  // No string is matched twice, so the difference cannot fall below zero: 10 strings with 7
  // matched leave 3.
  result.notInScript = strings - result.matched;

  // Comes before the questions, because the second one sends the user to the message pane for the
  // list.
  ReportProblems(path, result.problems);
  if (matches.empty()) {
    Report(ReportKind::Error, "", -1,
           u"В скрипте \"" + Utf8ToUtf16(path) + u"\" нет переводов для строк этого списка.");
    return result;
  }
  if (!result.problems.empty() &&
      !ui.AskYesNo(u"Ошибок в скрипте: " + Number(static_cast<int64_t>(result.problems.size())) +
                   u" (они перечислены в окне сообщений). Перенести переводы, прочитанные без ошибок (" +
                   Number(result.matched) + u")?")) {
    result.outcome = ScriptImportOutcome::Cancelled;
    return result;
  }
  // Leaves before the export, so an import that changes nothing creates no backup file.
  if (result.changed == 0) {
    Report(ReportKind::Hint, "", -1, u"Переводы в скрипте совпадают с текущими: ничего не изменено.", true);
    result.outcome = ScriptImportOutcome::Unchanged;
    return result;
  }
  // Has to run before the replacement below, since the export writes whatever the list holds at
  // that moment. When it fails and the user goes on, the result's backupPath stays empty and the
  // summary names no copy.
  if (!backupPath.empty()) {
    std::string backupError;
    if (ExportScript(project, group, table, backupPath, &backupError)) {
      result.backupPath = backupPath;
    } else if (!ui.AskYesNo(u"Не удалось сохранить прежние переводы в файл \"" + Utf8ToUtf16(backupPath) +
                            u"\". " + Utf8ToUtf16(backupError) + u"\r\nПеренести переводы без копии?")) {
      result.outcome = ScriptImportOutcome::Cancelled;
      return result;
    }
  }
  // The one place the list is altered; every return above leaves it untouched.
  for (const Match& m : matches) m.string->Translation = m.entry->translation;
  result.outcome = ScriptImportOutcome::Applied;

  Wide summary = u"Переводов перенесено из скрипта: " + Number(result.matched) + u", изменено: " +
                 Number(result.changed) + u".";
  if (!result.backupPath.empty())
    summary += u" Прежние переводы сохранены в файле \"" + Utf8ToUtf16(result.backupPath) + u"\".";
  Report(ReportKind::Hint, "", -1, summary, true);
  if (result.notInScript > 0)
    Report(ReportKind::Hint, "", -1,
           u"Строк списка нет в скрипте: " + Number(result.notInScript) + u"; их переводы не изменены.",
           true);
  return result;
}

}  // namespace mv
