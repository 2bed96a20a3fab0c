// The text codec: raw string bytes to editable UTF-16 text through a table, and back. Bytes the
// table does not explain, end codes and line-break codes travel as /XX escapes.
//
// Lookups take the longest code; among equal lengths an end code wins over a line-break code,
// which wins over a character; among equal codes of one list the earlier entry wins. The lengths
// tried are bounded by the table's MaxEndCode/MaxBreakCode/MaxCharCode (codes) and MaxCharText
// (texts). An index over the table is built on first use and rebuilt whenever table.Revision()
// changes, so callers that edit an item in place must call UpdateLengths afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "records/project_model.h"

namespace mv {

// The entry the decoder uses at data[0..remaining), or nullptr.
const TTableItem* FindByCodes(const TTable& table, const uint8_t* data, size_t remaining);
// The character entry the encoder uses at text[0..remaining), or nullptr.
const TTableItem* FindByText(const TTable& table, const char16_t* text, size_t remaining);

// Raw bytes to text. align is the pointer table's alignment (1 or 2; values below 1 act as 1).
// With autoLineBreak the first line-break code of the table decodes to a bare CR LF.
Wide DecodeString(const TTable& table, std::string_view raw, int32_t align, bool autoLineBreak);
// Every byte as /XX: the text of a pointer without an input table.
Wide HexString(std::string_view raw);
// Text to bytes. Characters the table cannot encode and malformed escapes are dropped silently.
Bytes EncodeText(const TTable& table, std::u16string_view text, bool autoLineBreak);
// The same appended to `out`, which may already hold bytes (they are never looked at).
void AppendEncodedText(const TTable& table, std::u16string_view text, bool autoLineBreak, Bytes& out);
// The same for the text that Windows-1251 bytes stand for, without making that text first: a run
// of characters with one-byte codes goes straight from byte to code.
void AppendEncodedCp1251(const TTable& table, std::string_view bytes, bool autoLineBreak, Bytes& out);
// The same written to `out`, which has room for bytes.size() bytes; `written` gets how many it wrote.
// False when the bytes need more than that way can give (a character without a one-byte code, a
// line break of several bytes): what was written is then of no use. (No optional is returned: the
// caller would read its flag back wider than it was stored, and wait for the store.)
bool EncodeCp1251Into(const TTable& table, std::string_view bytes, bool autoLineBreak, char* out,
                      size_t& written);

// The byte strings handed to a plug-in for one pointer: each translation encoded through the
// output table, or each original unchanged without one. nullopt when the pointer has no Strings.
std::optional<std::vector<Bytes>> EncodeStrings(const TTable* outputTable, const TPointer& pointer,
                                                bool autoLineBreak);
// Index of the first item equal to `item` byte for byte, or -1.
int IndexOfString(const std::vector<Bytes>& list, std::string_view item);

}  // namespace mv
