// ParseScript: the reader of scripts, lines to entries and problems as the dialect says.
#include <algorithm>

#include "support/hexunit.h"
#include "support/lines.h"
#include "tools/script_exchange.h"
#include "tools/script_text.h"

namespace mv {

using script::Address;
using script::Unescape;

namespace {

struct ScriptLine {
  Wide text;
  bool valid = true;  // false: not UTF-8
};

// The byte order mark chooses the decoder: FF FE or FE FF means UTF-16, anything else is split as
// bytes and checked line by line as UTF-8. Because the check comes after the split, one bad line
// yields one invalid element and the lines after it still read. The result has one element per
// line, in order, which is what lets Read number lines by index.
std::vector<ScriptLine> DecodeLines(std::string_view bytes) {
  std::vector<ScriptLine> lines;
  const bool le = bytes.substr(0, 2) == "\xFF\xFE";
  const bool be = bytes.substr(0, 2) == "\xFE\xFF";
  if (le || be) {
    std::string units(bytes.substr(2));
    // The units are swapped in place so that the little-endian decoder serves both orders: the
    // bytes 00 41 become 41 00. An odd last byte has no partner and stays where it is.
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

// `value` serves Address and Number, `text` serves Name and String.
struct Argument {
  enum class Kind { Address, Number, Name, String } kind;
  uint32_t value = 0;
  Wide text;
};

struct Command {
  Wide name;  // upper case
  std::vector<Argument> arguments;
};

// The first character settles the kind: a quote, a dollar sign, a digit, or else a name. Digits
// are accumulated onto out.value, so the caller must pass a fresh Argument whose value is zero; on
// false it may be partly filled.
bool ParseArgument(std::u16string_view text, Argument& out) {
  text = Trim(text);
  if (text.empty()) return false;
  if (text.front() == u'"') {
    // A lone quote is both front and back, so without the size test the length below would wrap
    // around.
    if (text.size() < 2 || text.back() != u'"') return false;
    out.kind = Argument::Kind::String;
    return Unescape(text.substr(1, text.size() - 2), out.text, true);
  }
  if (text.front() == u'$') {
    const std::u16string_view digits = text.substr(1);
    // Eight hexadecimal digits fill 32 bits exactly, so the sum below cannot overflow. "$1F" gives
    // 1 * 16 + 15 = 31.
    if (digits.empty() || digits.size() > 8) return false;
    for (char16_t d : digits) {
      if (!IsHexDigit(d)) return false;
      out.value = out.value * 16 + static_cast<uint32_t>(HexDigitValue(d));
    }
    out.kind = Argument::Kind::Address;
    return true;
  }
  if (text.front() >= u'0' && text.front() <= u'9') {
    // Nine digits reach at most 999999999, which fits both uint32_t and the int32_t that
    // CommandLine later casts to.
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
  // Starts past the "#", which the caller has already seen at place 0.
  size_t i = 1;
  while (i < line.size() && IsNameChar(line[i])) out.name += AsciiUpper(line[i++]);
  if (out.name.empty()) return false;
  std::u16string_view rest = line.substr(i);
  while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
  // Parentheses may be left out when there are no arguments: "#END" reads like "#END()".
  if (rest.empty()) return true;
  // A rest of one character cannot be both "(" and ")", so past this test there are at least two
  // and the length below does not wrap.
  if (rest.front() != u'(' || rest.back() != u')') return false;
  const std::u16string_view inside = rest.substr(1, rest.size() - 2);
  if (Trim(inside).empty()) return true;
  // Commas outside quotes divide the arguments.
  size_t start = 0;
  bool quoted = false;
  // Goes one step past the last character, so that the end closes the final argument as a comma
  // would. For "P, $10" the comma at 1 yields "P" and the end at 6 yields " $10", which
  // ParseArgument trims. A trailing comma leaves an empty argument, which is refused.
  for (size_t k = 0; k <= inside.size(); ++k) {
    if (k < inside.size()) {
      const char16_t c = inside[k];
      // Inside quotes a backslash takes the next character with it, so an escaped quote does not
      // end the string and a comma after it still belongs to the text.
      if (quoted && c == u'\\') {
        if (++k == inside.size()) return false;  // the quote is never closed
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

// The names here are upper case because ParseCommand raises the letters it reads. A Yes is what
// allows CommandLine to index the arguments without testing their count or kind again.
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
    // WRITE requires two arguments and so takes two or three; JMP takes one or two.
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

// A state machine over the lines. A header fills open_, text lines gather in it, and #END, another
// header or the end of input empties it. Read moves the result out, so a reader serves for one
// script.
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
    // Blanks are trimmed outside entries alone. Inside one, an empty line is a line of the
    // translation, and leading blanks are text, so " #" there is not a command.
    if (!open_) {
      text = Trim(text);
      if (text.empty()) {
        outsideRun_ = false;
        return;
      }
    }
    // A comment leaves outsideRun_ alone, so it does not split a run of stray text into two
    // problems.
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
        // `known` stays false, so Close and Unclosed drop this entry without a second message.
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
      // WRITE names a pointer before its address, JMP does not. In "#WRITE(P, $10, 2)" the address
      // is argument 1 and the string number argument 2; without the latter the number is 1.
      const size_t at = command.name == u"WRITE" ? 1 : 0;
      open_ = OpenEntry{};
      open_->known = true;
      open_->entry.line = number;
      // A value of $80000000 or more turns negative here. Address() prints the same 32-bit
      // pattern, so messages still show what the script held.
      open_->entry.address = static_cast<int32_t>(args[at].value);
      open_->entry.stringNumber = args.size() > at + 1 ? static_cast<int32_t>(args[at + 1].value) : 1;
      return;
    }
    if (open_) {
      Problem(number, u"Команда " + shown + u" внутри записи.");
      open_->bad = true;
      return;
    }
    // The first LIST outside an entry counts, and later ones are ignored. The other commands that
    // get this far are checked for form but leave nothing in the result.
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
    // CR LF goes between lines and not after the last: "A" and "B" give "A\r\nB", and an entry
    // without lines gives an empty translation.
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
  // True while the last line that counted was stray text. An empty line, a command or an
  // undecodable line ends the run, and the next stray line is told again.
  bool outsideRun_ = false;
};

}  // namespace

ParsedScript ParseScript(std::string_view bytes) {
  return ScriptReader().Read(bytes);
}

}  // namespace mv
