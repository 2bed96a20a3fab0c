// Reader for UTF-16LE text files that begin with the byte-order mark FF FE.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mv {

class TUnicodeTextFile {
 public:
  std::string FileName;
  std::u16string Content;  // the text after the byte-order mark
  size_t Cursor = 0;       // index of the next UTF-16 unit to read

  // Reads the file. Without FF FE at its start, or when it is missing, Content is empty. Returns
  // false only when the file could not be read.
  bool Open(const std::string& path);
  // The same from bytes already in memory (an archive member, a test literal).
  void OpenBytes(std::string_view bytes, std::string name = {});
  bool Eof() const { return Cursor >= Content.size(); }
  // The units up to the next CR LF, lone CR or lone LF (not included); empty at the end.
  std::u16string ReadLine();
  void Close();
};

// The UTF-16LE units after an FF FE mark; a trailing odd byte is ignored; empty without the mark.
std::u16string Utf16LeAfterBom(std::string_view bytes);

}  // namespace mv
