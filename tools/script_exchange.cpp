#include "tools/script_exchange.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "seam/report.h"
#include "support/files.h"
#include "support/hexunit.h"
#include "support/lines.h"
#include "tables/codec.h"

namespace mv {
namespace {

// A script is text a translator edits; anything larger is not one.
constexpr size_t kMaxScriptSize = 64u << 20;
// More problems than this are counted, not listed one by one.
constexpr size_t kMaxListedProblems = 100;

Wide W(std::string_view ascii) {
  return AsciiToUtf16(ascii);
}

Wide Number(int64_t value) {
  return W(std::to_string(value));
}

// "$" and at least six upper-case hexadecimal digits of the value's 32-bit pattern.
Wide Address(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "$%06X", static_cast<unsigned>(static_cast<uint32_t>(value)));
  return W(text);
}

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

void AppendUnitEscape(Wide& out, char16_t c) {
  char text[8];
  std::snprintf(text, sizeof text, "\\u%04X", static_cast<unsigned>(c));
  out += W(text);
}

// One line of text (it holds no CR LF pair, but may hold a lone CR or LF) with the escapes of the
// dialect, so that it survives as one line of a UTF-8 file. `quote` also escapes the double quote.
void AppendEscaped(Wide& out, std::u16string_view text, bool quote = false) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\\') {
      out += u"\\\\";
    } else if (c == u'\r') {
      out += u"\\r";
    } else if (c == u'\n') {
      out += u"\\n";
    } else if (quote && c == u'"') {
      out += u"\\\"";
    } else if ((c < 0x20 && c != u'\t') || c == 0x7F) {
      AppendUnitEscape(out, c);
    } else if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      out += c;
      out += text[++i];
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      AppendUnitEscape(out, c);
    } else {
      out += c;
    }
  }
}

Wide Quoted(std::u16string_view text) {
  Wide out = u"\"";
  AppendEscaped(out, text, true);
  out += u'"';
  return out;
}

// A translation line: escaped, and kept from reading as a command or a comment.
void AppendTranslationLine(Wide& out, std::u16string_view line) {
  if (!line.empty() && (line[0] == u'#' || line.substr(0, 2) == u"//")) out += u'\\';
  AppendEscaped(out, line);
  out += u"\r\n";
}

// The parts of a text between its CR LF pairs: one part for a text without them.
std::vector<std::u16string_view> SplitAtCrLf(std::u16string_view text) {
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

int32_t StringCount(const TPointer& pointer) {
  return pointer.Strings ? pointer.Strings->Count() : 0;
}

}  // namespace

// ----- Writing -----

std::string WriteScript(const TMorvaskProject& project, const TGroup& group, const TPointerTable& table) {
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
  auto use = [&tables](const TTable* t) {
    if (t && std::find(tables.begin(), tables.end(), t) == tables.end()) tables.push_back(t);
  };
  use(table.OutputTable);
  for (const TPointer& pointer : table.Pointers) use(pointer.OutputTable);
  auto variable = [&tables](const TTable* t) {
    return u"Table" + Number(std::find(tables.begin(), tables.end(), t) - tables.begin() + 1);
  };
  for (const TTable* t : tables) {
    line(u"#VAR(" + variable(t) + u", TABLE)");
    line(u"#ADDTBL(" + Quoted(Utf8ToUtf16(t->Name) + u".tbl") + u", " + variable(t) + u")");
  }
  const TTable* active = tables.empty() ? nullptr : tables.front();
  if (active) line(u"#ACTIVETBL(" + variable(active) + u")");
  if (pointers) {
    line(u"#VAR(Pointer, CUSTOMPOINTER)");
    line(u"#CREATEPTR(Pointer, \"LINEAR\", " + Address(table.Reference) + u", " +
         Number(table.PointerSize * 8) + u")");
  }

  for (const TPointer& pointer : table.Pointers) {
    out += u"\r\n";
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
    if (count == 0) continue;
    int32_t number = 0;
    for (const TString& string : *pointer.Strings) {
      ++number;
      Wide header =
          pointers ? u"#WRITE(Pointer, " + Address(pointer.Position) : u"#JMP(" + Address(pointer.Position);
      if (number > 1) header += u", " + Number(number);
      line(header + u")");
      const Wide original = pointer.InputTable ? DecodeString(*pointer.InputTable, string.Original,
                                                              table.Align, project.AutoLineBreak())
                                               : HexString(string.Original);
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
  int32_t entries = 0;
  for (const TPointer& pointer : table.Pointers) entries += StringCount(pointer);
  return entries;
}

// ----- Reading -----

namespace {

struct ScriptLine {
  Wide text;
  bool valid = true;  // false: not UTF-8
};

std::vector<ScriptLine> DecodeLines(std::string_view bytes) {
  std::vector<ScriptLine> lines;
  const bool le = bytes.substr(0, 2) == "\xFF\xFE";
  const bool be = bytes.substr(0, 2) == "\xFE\xFF";
  if (le || be) {
    std::string units(bytes.substr(2));
    if (be)
      for (size_t i = 0; i + 1 < units.size(); i += 2) std::swap(units[i], units[i + 1]);
    const Wide text = Utf16LeToText(units);
    size_t pos = 0;
    std::u16string_view view;
    while (NextLine(std::u16string_view(text), pos, view)) lines.push_back({Wide(view), true});
    return lines;
  }
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  size_t pos = 0;
  std::string_view view;
  while (NextLine(bytes, pos, view)) {
    if (IsValidUtf8(view))
      lines.push_back({Utf8ToUtf16(view), true});
    else
      lines.push_back({{}, false});
  }
  return lines;
}

bool IsNameChar(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}
bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t';
}

std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Undoes AppendEscaped. `quote` also takes \" (inside a quoted argument).
bool Unescape(std::u16string_view text, Wide& out, bool quote = false) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return false;
    switch (text[i]) {
      case u'\\':
      case u'#':
      case u'/':
        out += text[i];
        break;
      case u'r':
        out += u'\r';
        break;
      case u'n':
        out += u'\n';
        break;
      case u't':
        out += u'\t';
        break;
      case u'"':
        if (!quote) return false;
        out += u'"';
        break;
      case u'u': {
        if (text.size() - i - 1 < 4) return false;
        uint32_t unit = 0;
        for (size_t k = 1; k <= 4; ++k) {
          const char16_t d = text[i + k];
          if (!IsHexDigit(d)) return false;
          unit = unit * 16 + static_cast<uint32_t>(HexDigitValue(d));
        }
        out += static_cast<char16_t>(unit);
        i += 4;
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

struct Argument {
  enum class Kind { Address, Number, Name, String } kind;
  uint32_t value = 0;
  Wide text;
};

struct Command {
  Wide name;  // upper case
  std::vector<Argument> arguments;
};

bool ParseArgument(std::u16string_view text, Argument& out) {
  text = Trim(text);
  if (text.empty()) return false;
  if (text.front() == u'"') {
    if (text.size() < 2 || text.back() != u'"') return false;
    out.kind = Argument::Kind::String;
    return Unescape(text.substr(1, text.size() - 2), out.text, true);
  }
  if (text.front() == u'$') {
    const std::u16string_view digits = text.substr(1);
    if (digits.empty() || digits.size() > 8) return false;
    for (char16_t d : digits) {
      if (!IsHexDigit(d)) return false;
      out.value = out.value * 16 + static_cast<uint32_t>(HexDigitValue(d));
    }
    out.kind = Argument::Kind::Address;
    return true;
  }
  if (text.front() >= u'0' && text.front() <= u'9') {
    if (text.size() > 9) return false;
    for (char16_t d : text) {
      if (d < u'0' || d > u'9') return false;
      out.value = out.value * 10 + static_cast<uint32_t>(d - u'0');
    }
    out.kind = Argument::Kind::Number;
    return true;
  }
  for (char16_t c : text)
    if (!IsNameChar(c)) return false;
  out.kind = Argument::Kind::Name;
  out.text = Wide(text);
  return true;
}

// A line that begins with "#": its name, and its arguments when they read. `name` is set whenever
// a name could be read, so that a bad argument list can still be told by whose command it is.
bool ParseCommand(std::u16string_view line, Command& out) {
  size_t i = 1;
  while (i < line.size() && IsNameChar(line[i])) out.name += AsciiUpper(line[i++]);
  if (out.name.empty()) return false;
  std::u16string_view rest = line.substr(i);
  while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
  if (rest.empty()) return true;
  if (rest.front() != u'(' || rest.back() != u')') return false;
  const std::u16string_view inside = rest.substr(1, rest.size() - 2);
  if (Trim(inside).empty()) return true;
  // Commas outside quotes divide the arguments.
  size_t start = 0;
  bool quoted = false;
  for (size_t k = 0; k <= inside.size(); ++k) {
    if (k < inside.size()) {
      const char16_t c = inside[k];
      if (quoted && c == u'\\') {
        ++k;
        continue;
      }
      if (c == u'"') quoted = !quoted;
      if (quoted || c != u',') continue;
    } else if (quoted) {
      return false;
    }
    Argument argument;
    if (!ParseArgument(inside.substr(start, k - start), argument)) return false;
    out.arguments.push_back(std::move(argument));
    start = k + 1;
  }
  return true;
}

using Kind = Argument::Kind;

// Whether the arguments fit the command; the known commands and their arguments.
enum class Known { No, Yes, BadArguments };

Known Check(const Command& command) {
  struct Shape {
    const char16_t* name;
    std::vector<Kind> required;
    bool numberMayFollow;  // an optional string number after the required ones
  };
  static const Shape kShapes[] = {
      {u"VAR", {Kind::Name, Kind::Name}, false},
      {u"ADDTBL", {Kind::String, Kind::Name}, false},
      {u"ACTIVETBL", {Kind::Name}, false},
      {u"CREATEPTR", {Kind::Name, Kind::String, Kind::Address, Kind::Number}, false},
      {u"LIST", {Kind::String, Kind::String}, false},
      {u"WRITE", {Kind::Name, Kind::Address}, true},
      {u"JMP", {Kind::Address}, true},
      {u"END", {}, false},
  };
  for (const Shape& shape : kShapes) {
    if (command.name != shape.name) continue;
    const auto& args = command.arguments;
    const size_t n = shape.required.size();
    if (args.size() != n && !(shape.numberMayFollow && args.size() == n + 1)) return Known::BadArguments;
    for (size_t k = 0; k < n; ++k)
      if (args[k].kind != shape.required[k]) return Known::BadArguments;
    if (args.size() == n + 1 && (args[n].kind != Kind::Number || args[n].value < 1))
      return Known::BadArguments;
    return Known::Yes;
  }
  return Known::No;
}

bool IsEntryHeader(const Command& command) {
  return command.name == u"WRITE" || command.name == u"JMP";
}

class ScriptReader {
 public:
  ParsedScript Read(std::string_view bytes) {
    const std::vector<ScriptLine> lines = DecodeLines(bytes);
    for (size_t k = 0; k < lines.size(); ++k) Line(static_cast<int32_t>(k + 1), lines[k]);
    if (open_) Unclosed();
    std::stable_sort(result_.problems.begin(), result_.problems.end(),
                     [](const ScriptProblem& a, const ScriptProblem& b) { return a.line < b.line; });
    return std::move(result_);
  }

 private:
  struct OpenEntry {
    ScriptEntry entry;
    bool known = false;  // its header read, so its address is known
    bool bad = false;    // a line of it could not be read
    std::vector<Wide> lines;
  };

  void Problem(int32_t line, Wide text) { result_.problems.push_back({line, std::move(text)}); }

  void Line(int32_t number, const ScriptLine& line) {
    if (!line.valid) {
      Problem(number, u"Строка не в кодировке UTF-8.");
      if (open_) open_->bad = true;
      outsideRun_ = false;
      return;
    }
    std::u16string_view text = line.text;
    if (!open_) {
      text = Trim(text);
      if (text.empty()) {
        outsideRun_ = false;
        return;
      }
    }
    if (text.substr(0, 2) == u"//") return;
    if (!text.empty() && text[0] == u'#') {
      outsideRun_ = false;
      CommandLine(number, text);
      return;
    }
    if (!open_) {
      // A run of text lines outside entries is told once, at its first line.
      if (!outsideRun_) Problem(number, u"Текст вне записи.");
      outsideRun_ = true;
      return;
    }
    Wide part;
    if (!Unescape(text, part)) {
      Problem(number, u"Неверная последовательность после \"\\\".");
      open_->bad = true;
      return;
    }
    open_->lines.push_back(std::move(part));
  }

  void CommandLine(int32_t number, std::u16string_view text) {
    Command command;
    const bool read = ParseCommand(text, command);
    const Known known = read ? Check(command) : (command.name.empty() ? Known::No : Known::BadArguments);
    const Wide shown = u"\"#" + command.name + u"\"";
    if (known == Known::No) {
      Problem(number,
              command.name.empty() ? Wide(u"Неверная команда.") : u"Неизвестная команда " + shown + u".");
      if (open_) open_->bad = true;
      return;
    }
    const bool header = command.name == u"WRITE" || command.name == u"JMP";
    if (known == Known::BadArguments) {
      Problem(number, u"Неверные аргументы команды " + shown + u".");
      if (header) {
        // The lines up to its #END() belong to it: they are skipped quietly.
        if (open_) Unclosed();
        open_ = OpenEntry{};
        open_->entry.line = number;
        open_->bad = true;
      } else if (open_) {
        open_->bad = true;
      }
      return;
    }
    if (command.name == u"END") {
      if (!open_) {
        Problem(number, u"Команда \"#END\" вне записи.");
        return;
      }
      Close();
      return;
    }
    if (IsEntryHeader(command)) {
      if (open_) Unclosed();
      const auto& args = command.arguments;
      const size_t at = command.name == u"WRITE" ? 1 : 0;
      open_ = OpenEntry{};
      open_->known = true;
      open_->entry.line = number;
      open_->entry.address = static_cast<int32_t>(args[at].value);
      open_->entry.stringNumber = args.size() > at + 1 ? static_cast<int32_t>(args[at + 1].value) : 1;
      return;
    }
    if (open_) {
      Problem(number, u"Команда " + shown + u" внутри записи.");
      open_->bad = true;
      return;
    }
    if (command.name == u"LIST" && !result_.list) {
      result_.group = command.arguments[0].text;
      result_.list = command.arguments[1].text;
    }
  }

  // The open entry ends well.
  void Close() {
    OpenEntry entry = std::move(*open_);
    open_.reset();
    if (!entry.known) return;
    if (entry.bad) {
      Problem(entry.entry.line,
              u"Запись по адресу " + Address(entry.entry.address) + u" не перенесена: в ней есть ошибки.");
      return;
    }
    for (size_t k = 0; k < entry.lines.size(); ++k) {
      if (k > 0) entry.entry.translation += u"\r\n";
      entry.entry.translation += entry.lines[k];
    }
    result_.entries.push_back(std::move(entry.entry));
  }

  // The open entry meets the next header or the end of the file without its #END().
  void Unclosed() {
    if (open_->known)
      Problem(open_->entry.line,
              u"Запись по адресу " + Address(open_->entry.address) + u" не закрыта командой \"#END\".");
    open_.reset();
  }

  ParsedScript result_;
  std::optional<OpenEntry> open_;
  bool outsideRun_ = false;
};

}  // namespace

ParsedScript ParseScript(std::string_view bytes) {
  return ScriptReader().Read(bytes);
}

std::string ScriptBackupPath(const std::string& scriptPath) {
  const std::string folder = ExtractFilePath(scriptPath);
  const std::string base = ExtractBaseName(scriptPath);
  std::string ext = ExtractFileExt(scriptPath);
  if (ext.empty()) ext = ".txt";
  std::string path = folder + base + ".previous" + ext;
  for (int n = 2; FileExists(path) && n < 100000; ++n)
    path = folder + base + ".previous-" + std::to_string(n) + ext;
  return path;
}

// ----- Importing -----

namespace {

struct Match {
  TString* string;
  const ScriptEntry* entry;
};

// Pairs the entries with the list's strings; what pairs with nothing becomes a problem.
std::vector<Match> MatchEntries(TPointerTable& table, const ParsedScript& script,
                                std::vector<ScriptProblem>& problems) {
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
  ScriptImportResult result;
  std::string bytes, error;
  if (!ReadWholeFile(path, bytes, kMaxScriptSize, &error)) {
    Report(ReportKind::Error, "", -1,
           u"Не удалось загрузить файл \"" + Utf8ToUtf16(path) + u"\". " + Utf8ToUtf16(error));
    return result;
  }
  ParsedScript script = ParseScript(bytes);

  const Wide groupName = Utf8ToUtf16(group.Name);
  if (script.list && (*script.group != groupName || *script.list != table.Name)) {
    if (!ui.AskYesNo(u"Скрипт записан для списка \"" + *script.list + u"\" группы \"" + *script.group +
                     u"\". Перенести переводы в список \"" + table.Name + u"\"?")) {
      result.outcome = ScriptImportOutcome::Cancelled;
      return result;
    }
  }

  result.problems = std::move(script.problems);
  const std::vector<Match> matches = MatchEntries(table, script, result.problems);
  std::stable_sort(result.problems.begin(), result.problems.end(),
                   [](const ScriptProblem& a, const ScriptProblem& b) { return a.line < b.line; });
  result.matched = static_cast<int32_t>(matches.size());
  for (const Match& m : matches)
    if (m.string->Translation != m.entry->translation) ++result.changed;
  int32_t strings = 0;
  for (const TPointer& pointer : table.Pointers) strings += StringCount(pointer);
  result.notInScript = strings - result.matched;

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
  if (result.changed == 0) {
    Report(ReportKind::Hint, "", -1, u"Переводы в скрипте совпадают с текущими: ничего не изменено.", true);
    result.outcome = ScriptImportOutcome::Unchanged;
    return result;
  }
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
