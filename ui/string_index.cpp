/*
 * Flattens a pointer table into list rows, formats the line of a row and writes an edited
 * translation back into the model. IndexStrings and FirstStringOf walk the pointers in the same
 * order and both skip a pointer without strings, so a row number from one fits the other.
 */
#include "ui/string_index.h"

#include "tables/codec.h"

namespace mv::ui {

// The entries hold addresses of the table's own pointers and strings, not copies, so they must be
// indexed again once either collection changes.
std::vector<StringEntry> IndexStrings(const TPointerTable& table) {
  std::vector<StringEntry> entries;
  for (TPointer& pointer : table.Pointers)
    if (pointer.Strings)
      for (TString& s : *pointer.Strings) entries.push_back({&pointer, &s});
  return entries;
}

// The match is by address. A pointer that is not in the table gives the total string count, one
// past the last row.
int FirstStringOf(const TPointerTable& table, const TPointer* pointer) {
  int n = 0;
  for (const TPointer& p : table.Pointers) {
    if (&p == pointer) return n;
    if (p.Strings) n += p.Strings->Count();
  }
  return n;
}

QString StringListLine(int position, const Wide& translation) {
  QString line = QString::number(position).rightJustified(6, u'0');
  line += u' ';
  const qsizetype shown = static_cast<qsizetype>(std::min<size_t>(translation.size(), 256));
  const qsizetype start = line.size();
  line.append(QStringView(translation.data(), shown));
  for (qsizetype i = start; i < line.size(); ++i)
    if (line[i] == u'\r' || line[i] == u'\n') line[i] = u' ';
  return line;
}

std::optional<int32_t> EncodedSize(const TMorvaskProject& project, const TPointer& pointer,
                                   const Wide& translation) {
  if (!pointer.OutputTable) return std::nullopt;
  return static_cast<int32_t>(EncodeText(*pointer.OutputTable, translation, project.AutoLineBreak()).size());
}

TranslationUpdate StoreTranslation(const TMorvaskProject& project, const TPointerTable& table,
                                   TPointer& pointer, TString& string, Wide text) {
  TranslationUpdate update;
  string.Translation = std::move(text);
  update.encodedSize = EncodedSize(project, pointer, string.Translation);
  // Without an output table the text is already stored, but the size variables keep their old
  // bytes.
  if (!update.encodedSize) return update;
  const uint32_t length = static_cast<uint32_t>(*update.encodedSize);
  int64_t offset = 0;
  bool before = false;
  bool lastChanged = false;
  for (const TParameter& variable : table.Parameters.Items) {
    // The first variable marked Before moves the offset once to the start of the trailing bytes:
    // Interval 8 with BeforeBytes 2 continues at 6.
    if (variable.Before && !before) {
      before = true;
      offset = static_cast<int64_t>(table.Interval) - table.Parameters.BeforeBytes;
    }
    const int32_t width = VarTypeSize(variable.VarType);
    if ((variable.Options & 2) != 0) {
      if (offset >= 0 && offset + width <= static_cast<int64_t>(pointer.Variables.size())) {
        bool changed = false;
        for (int32_t b = 0; b < width; ++b) {
          // A length of 0x1234 goes into a two-byte variable as 34 12. The shift stops at 24
          // because shifting 32 bits by 32 or more is undefined; bytes from the fifth on are zero.
          const char byte = static_cast<char>((length >> (8 * std::min(b, 3))) & 0xFF);
          const char value = b < 4 ? byte : '\0';
          char& slot = pointer.Variables[static_cast<size_t>(offset + b)];
          if (slot != value) changed = true;
          slot = value;
        }
        lastChanged = changed;
      }
    }
    offset += width;
  }
  update.sizeVariableChanged = lastChanged;
  return update;
}

}  // namespace mv::ui
