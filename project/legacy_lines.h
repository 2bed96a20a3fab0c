// Line readers of legacy (.mvl) project files: keyed lines "[Key]=value" and raw lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

struct KeyLine {
  std::u16string Key;    // upper-cased (ASCII letters), brackets included; empty at the end of the file
  std::u16string Value;  // the rest of the line after the separator and the spaces around it
};

class LegacyLines {
 public:
  // File bytes: UTF-16LE after FF FE, otherwise Windows-1251 ended by the first Ctrl+Z byte.
  explicit LegacyLines(std::string_view bytes);

  // The next line that holds a key ("[" up to the next "]" on the same line); lines without one
  // are skipped.
  KeyLine ReadKeyLine();
  // The next line unchanged; nullopt at the end of the file.
  std::optional<std::u16string> ReadRawLine();

  bool Unicode() const { return unicode_; }
  // The number (from 1) of the last line read by either reader; 0 before the first.
  size_t LineNumber() const { return cursor_; }

 private:
  std::vector<std::u16string> lines_;
  size_t cursor_ = 0;
  bool unicode_ = false;
};

// Splits one line the way ReadKeyLine does; false when the line holds no key.
bool ParseKeyLine(std::u16string_view line, KeyLine& out);

}  // namespace mv
