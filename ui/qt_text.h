// Small conversions between the core's strings and Qt's.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace mv::ui {

inline QString Q(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
inline QString QUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::u16string W(const QString& text) {
  return text.toStdU16String();
}
inline std::string U8(const QString& text) {
  return text.toStdString();
}

// A core file filter "Caption (*.a;*.b)|*.a;*.b|..." as a Qt filter "Caption (*.a *.b);;...".
QString QtFileFilter(std::u16string_view filter);
// Message texts of the core end lines with CR LF; a message box wants plain line feeds.
QString MessageText(std::u16string_view text);

}  // namespace mv::ui
