// Conversion between UTF-16 and code page 932 (Shift-JIS with the Windows extensions).
#pragma once

#include <string>
#include <string_view>

namespace mv {

// Characters that code page 932 cannot hold become '?', the page's default character.
std::string WideToShiftJis(std::u16string_view text);
// Byte sequences that code page 932 leaves undefined, and a lead byte cut off at the end, become
// U+30FB, the page's default wide character. The single bytes 80, A0 and FD-FF give U+0080 and
// U+F8F0-U+F8F3, as the code page has it, and go back to the same bytes.
std::u16string ShiftJisToWide(std::string_view bytes);

// False, with the system's reason in `error` (when given), when this machine cannot convert code
// page 932 at all (iconv has no such converter): then both conversions above give empty text, and
// callers that read or write Shift-JIS text tell the user instead of losing it silently.
bool ShiftJisAvailable(std::string* error = nullptr);
// Makes the conversions behave as on a machine without the converter; used by tests.
void SetShiftJisFault(bool on);

}  // namespace mv
