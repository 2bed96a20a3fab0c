/*
 * Keeps a project's tool settings in a small text file of key=value lines beside its archive.
 * Loading builds a fresh ToolSettings and hands it over at the end, so a failed read leaves the
 * caller's copy untouched. Lines with unknown keys are carried through otherLines and written back
 * by the next save. Group and table names are escaped on the way out and unescaped on the way in,
 * which keeps tabs free to separate fields.
 */
#include "tools/tool_settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <vector>

#include "support/files.h"
#include "support/lines.h"

namespace mv {
namespace {

constexpr std::string_view kHeader = "[Morvask 7 tools]";
constexpr size_t kMaxFileSize = 16u << 20;

// Names may hold any byte; the few that would break a line or a field are escaped.
std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

bool Unescape(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // A backslash at the very end has nothing to escape, so the text is refused.
    if (++i == text.size()) return false;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        return false;
    }
  }
  return true;
}

// The whole field must be the number: "12x", an empty field and a value too large for int are
// refused.
bool ParseInt(std::string_view text, int& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// Returns at least one field, as an empty line gives one empty field. Escape has turned tabs
// within names into "\t", so a raw tab is a separator.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    fields.push_back(
        line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace

std::string ToolSettingsPath(std::string_view archivePath) {
  size_t slash = archivePath.rfind('/');
  size_t dot = archivePath.rfind('.');
  // A dot counts as an extension only inside the last path component and not at its start: "a/b.x"
  // gives "a/b.mvtools", "a.d/b" gives "a.d/b.mvtools", and "a/.b" gives "a/.b.mvtools".
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash) ||
      dot == (slash == std::string_view::npos ? 0 : slash + 1))
    dot = archivePath.size();
  return std::string(archivePath.substr(0, dot)) + ".mvtools";
}

bool LoadToolSettings(const std::string& path, ToolSettings& out, std::string* error) {
  struct stat st {};
  // A file that does not exist means defaults. Other stat failures go on to the read, which
  // reports them.
  if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) {
    out = ToolSettings{};
    return true;
  }
  std::string text;
  if (!ReadWholeFile(path, text, kMaxFileSize, error)) return false;
  ToolSettings settings;
  size_t pos = 0;
  std::string_view line;
  bool first = true;
  while (NextLine(std::string_view(text), pos, line)) {
    // The mark must go before the comparison with the header, or the first line would not match
    // it.
    if (first && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    first = false;
    if (line.empty() || line == kHeader || line[0] == '#') continue;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "ips" || key == "bps") {
      int flag = 0;
      if (ParseInt(value, flag)) (key == "ips" ? settings.writeIps : settings.writeBps) = flag != 0;
    } else if (key == "width") {
      auto fields = SplitTabs(value);
      int width = 0;
      std::string group, table;
      // A line that fails one of these tests is dropped without failing the load. The table name
      // is checked because it is converted from UTF-8, while the group stays as bytes. Of two
      // lines for the same pair, the later wins.
      if (fields.size() == 3 && ParseInt(fields[0], width) && width > 0 && Unescape(fields[1], group) &&
          Unescape(fields[2], table) && IsValidUtf8(table))
        settings.lineWidths[{group, Utf8ToUtf16(table)}] = width;
    } else {
      settings.otherLines.emplace_back(line);
    }
  }
  out = std::move(settings);
  return true;
}

bool SaveToolSettings(const std::string& path, const ToolSettings& settings, std::string* error) {
  std::string text(kHeader);
  text += "\nips=";
  text += settings.writeIps ? '1' : '0';
  text += "\nbps=";
  text += settings.writeBps ? '1' : '0';
  text += '\n';
  for (const auto& [key, width] : settings.lineWidths) {
    // A width of zero or less means none is set, and the loader would refuse it.
    if (width <= 0) continue;
    text += "width=" + std::to_string(width) + '\t' + Escape(key.first) + '\t' +
            Escape(Utf16ToUtf8(key.second)) + '\n';
  }
  for (const std::string& line : settings.otherLines) text += line + '\n';
  return WriteFileSafely(path, text, error);
}

// Zero stands for no width set, which no stored line can mean, as the loader and SetLineWidth keep
// positive widths only.
int LineWidthOf(const ToolSettings& settings, std::string_view group, std::u16string_view pointerTable) {
  auto it = settings.lineWidths.find({Bytes(group), Wide(pointerTable)});
  return it == settings.lineWidths.end() ? 0 : it->second;
}

void SetLineWidth(ToolSettings& settings, std::string_view group, std::u16string_view pointerTable,
                  int width) {
  std::pair<Bytes, Wide> key{Bytes(group), Wide(pointerTable)};
  if (width <= 0)
    settings.lineWidths.erase(key);
  else
    settings.lineWidths[key] = width;
}

}  // namespace mv
