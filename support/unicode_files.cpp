/*
 * Turns UTF-16LE bytes, from a file or from memory, into one string that ReadLine walks by Cursor
 * until Eof.
 */
#include "support/unicode_files.h"

#include "support/files.h"
#include "support/lines.h"
#include "support/text.h"

namespace mv {

std::u16string Utf16LeAfterBom(std::string_view bytes) {
  if (!bytes.starts_with(kUtf16LeBom)) return {};
  return Utf16LeToText(bytes.substr(kUtf16LeBom.size()));
}

bool TUnicodeTextFile::Open(const std::string& path) {
  FileName = path;
  Cursor = 0;
  // Cleared before the read, so that a failed read leaves no text of an earlier file.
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
  std::u16string_view line;
  // A blank line gives the same empty result, so only Eof tells the end.
  if (!NextLine(Content, Cursor, line)) return {};
  return std::u16string(line);
}

void TUnicodeTextFile::Close() {
  Content.clear();
  Content.shrink_to_fit();
  Cursor = 0;
}

}  // namespace mv
