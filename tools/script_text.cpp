/*
 * Converts text to the escaped form a script line can hold and back, and formats the numbers and
 * addresses shown with it. Escaping appends to its output, while unescaping clears it first and
 * stops at the first sequence it does not know, leaving what it had decoded so far.
 */
#include "tools/script_text.h"

#include <cstdio>
#include <string>

#include "support/hexunit.h"

namespace mv::script {
namespace {

Wide W(std::string_view ascii) {
  return AsciiToUtf16(ascii);
}

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

void AppendUnitEscape(Wide& out, char16_t c) {
  char text[8];
  std::snprintf(text, sizeof text, "\\u%04X", static_cast<unsigned>(c));
  out += W(text);
}

}  // namespace

Wide Number(int64_t value) {
  return W(std::to_string(value));
}

// The value goes through uint32_t, so -1 prints as $FFFFFFFF, while 31 is padded to $00001F.
Wide Address(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "$%06X", static_cast<unsigned>(static_cast<uint32_t>(value)));
  return W(text);
}

void AppendEscaped(Wide& out, std::u16string_view text, bool quote) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\\') {
      out += u"\\\\";
    } else if (c == u'\r') {
      out += u"\\r";
    } else if (c == u'\n') {
      out += u"\\n";
    } else if (quote && c == u'"') {
      out += u"\\\"";
    } else if ((c < 0x20 && c != u'\t') || c == 0x7F) {
      AppendUnitEscape(out, c);
    } else if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      out += c;
      out += text[++i];
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      AppendUnitEscape(out, c);
    } else {
      out += c;
    }
  }
}

bool Unescape(std::u16string_view text, Wide& out, bool quote) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return false;
    switch (text[i]) {
      case u'\\':
      // These two let a line of text begin with what the script reader would otherwise take for a
      // command or a comment.
      case u'#':
      case u'/':
        out += text[i];
        break;
      case u'r':
        out += u'\r';
        break;
      case u'n':
        out += u'\n';
        break;
      case u't':
        out += u'\t';
        break;
      case u'"':
        if (!quote) return false;
        out += u'"';
        break;
      case u'u': {
        if (text.size() - i - 1 < 4) return false;
        uint32_t unit = 0;
        for (size_t k = 1; k <= 4; ++k) {
          const char16_t d = text[i + k];
          if (!IsHexDigit(d)) return false;
          unit = unit * 16 + static_cast<uint32_t>(HexDigitValue(d));
        }
        out += static_cast<char16_t>(unit);
        i += 4;
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

}  // namespace mv::script
