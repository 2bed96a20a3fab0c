/*
 * Writes bytes as hexadecimal text and reads single "/XX" escapes back. The escape writers build
 * on one another, from one byte to a whole string. Reading is split into a test and an unchecked
 * read, so EscapeValueAt relies on the caller having asked IsEscapeAt first.
 */
#include "support/hex_text.h"

#include "support/hexunit.h"

namespace mv {

void AppendHexPairs(std::u16string& out, std::string_view bytes) {
  out.reserve(out.size() + bytes.size() * 2);
  for (char c : bytes) {
    const uint8_t b = static_cast<uint8_t>(c);
    out.push_back(HexDigit(b >> 4));
    out.push_back(HexDigit(b));
  }
}

void AppendEscape(std::u16string& out, uint8_t byte) {
  const char16_t escape[3] = {u'/', HexDigit(byte >> 4), HexDigit(byte)};
  out.append(escape, 3);
}

void AppendEscapes(std::u16string& out, std::string_view bytes) {
  out.reserve(out.size() + bytes.size() * 3);
  for (char b : bytes) AppendEscape(out, static_cast<uint8_t>(b));
}

std::u16string Escaped(std::string_view bytes) {
  std::u16string out;
  AppendEscapes(out, bytes);
  return out;
}

bool IsEscapeAt(std::u16string_view text, size_t at) {
  // Subtracting after the first test keeps a huge `at` from wrapping, as at + 3 could.
  return at < text.size() && text.size() - at >= 3 && text[at] == u'/' && IsHexDigit(text[at + 1]) &&
         IsHexDigit(text[at + 2]);
}

uint8_t EscapeValueAt(std::u16string_view text, size_t at) {
  return HexPairValue(text[at + 1], text[at + 2]);
}

}  // namespace mv
