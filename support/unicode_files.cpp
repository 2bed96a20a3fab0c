#include "support/unicode_files.h"

#include "support/files.h"

namespace mv {

std::u16string Utf16LeAfterBom(std::string_view bytes) {
  if (bytes.size() < 2 || static_cast<uint8_t>(bytes[0]) != 0xFF || static_cast<uint8_t>(bytes[1]) != 0xFE)
    return {};
  const size_t units = (bytes.size() - 2) / 2;
  std::u16string text(units, u'\0');
  for (size_t i = 0; i < units; ++i) {
    const size_t at = 2 + i * 2;
    text[i] =
        static_cast<char16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
  }
  return text;
}

bool TUnicodeTextFile::Open(const std::string& path) {
  FileName = path;
  Cursor = 0;
  Content.clear();
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  Content = Utf16LeAfterBom(bytes);
  return true;
}

void TUnicodeTextFile::OpenBytes(std::string_view bytes, std::string name) {
  FileName = std::move(name);
  Cursor = 0;
  Content = Utf16LeAfterBom(bytes);
}

std::u16string TUnicodeTextFile::ReadLine() {
  if (Eof()) return {};
  const size_t start = Cursor;
  size_t end = start;
  while (end < Content.size() && Content[end] != u'\r' && Content[end] != u'\n') ++end;
  std::u16string line = Content.substr(start, end - start);
  Cursor = end;
  if (Cursor < Content.size()) {
    if (Content[Cursor] == u'\r' && Cursor + 1 < Content.size() && Content[Cursor + 1] == u'\n')
      Cursor += 2;
    else
      ++Cursor;
  }
  return line;
}

void TUnicodeTextFile::Close() {
  Content.clear();
  Content.shrink_to_fit();
  Cursor = 0;
}

}  // namespace mv
