// The text rules shared by the writer and the reader of scripts: how a line of text is escaped so
// that it stays one line of a UTF-8 file, and how addresses and numbers are written. The dialect
// itself is described in script_exchange.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "support/text.h"

namespace mv::script {

// "$" and at least six upper-case hexadecimal digits of the value's 32-bit pattern.
Wide Address(int32_t value);
Wide Number(int64_t value);

// One line of text (it holds no CR LF pair, but may hold a lone CR or LF) with the escapes of the
// dialect appended to `out`. `quote` also escapes the double quote (inside a quoted argument).
void AppendEscaped(Wide& out, std::u16string_view text, bool quote = false);
// Undoes AppendEscaped into `out`; false for a backslash followed by anything the dialect does not
// know. `quote` also takes \" .
bool Unescape(std::u16string_view text, Wide& out, bool quote = false);

}  // namespace mv::script
