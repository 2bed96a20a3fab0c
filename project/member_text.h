// Text members of a project archive: the group's translations as lines in the project's coding,
// each followed by a "{END}" line and one empty line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

// Text in the member encoding of a project coding (ProjectCoding): codingAnsi Windows-1251,
// codingUnicode UTF-16LE with a byte-order mark, codingShiftJis code page 932 (converted line by
// line). Other values are taken as codingAnsi.
std::string EncodeMemberText(std::u16string_view text, uint8_t coding);
std::u16string DecodeMemberText(std::string_view bytes, uint8_t coding);

// Lines end in CR LF, a lone CR or a lone LF; a line end at the very end adds no empty line.
std::vector<std::u16string> SplitMemberLines(std::u16string_view text);

// Builds a text member translation by translation.
class TranslationWriter {
 public:
  void Add(std::u16string_view translation);
  const std::u16string& Text() const { return text_; }

 private:
  std::u16string text_;
};

// Reads translations back: each is the lines up to the next "{END}" line, joined with CR LF; the
// line after "{END}" is skipped. At the end of the member every further translation is empty.
// Lines are found in place, so a large member costs no allocation per line.
class TranslationReader {
 public:
  explicit TranslationReader(std::u16string text) : text_(std::move(text)) {}
  // The member's bytes in the encoding of the project coding (as DecodeMemberText takes them).
  // Windows-1251 text is kept as bytes and decoded translation by translation, so that a large
  // member is never held twice.
  TranslationReader(std::string bytes, uint8_t coding);

  std::u16string Next() { return std::u16string(NextView()); }
  // The same without a copy: a view of the member's text, or of a joined or decoded copy; it lives
  // until the next call.
  std::u16string_view NextView();
  // A Windows-1251 member kept as bytes: its translations can be taken as those bytes.
  bool Bytewise() const { return bytewise_; }
  // The next translation as the member's Windows-1251 bytes (a view like NextView's); only for a
  // Bytewise reader, else the translation is passed over and an empty view returned.
  std::string_view NextBytes();
  bool AtEnd() const { return pos_ >= (bytewise_ ? bytes_.size() : text_.size()); }

 private:
  std::u16string text_;
  std::string bytes_;  // Windows-1251 bytes when bytewise_
  bool bytewise_ = false;
  size_t pos_ = 0;
  std::u16string joined_;
  std::string joinedBytes_;
};

}  // namespace mv
