// The strings of a pointer table in list order (the strings of its first pointer, then of its
// second, ...), with the list line of each and what a new translation changes.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "records/project_model.h"

namespace mv::ui {

struct StringEntry {
  TPointer* pointer = nullptr;
  TString* string = nullptr;
};

std::vector<StringEntry> IndexStrings(const TPointerTable& table);
// The index of the pointer's first string in the list.
int FirstStringOf(const TPointerTable& table, const TPointer* pointer);

// The list line: the 1-based position padded to six digits, a space, and the first 256 characters
// of the translation (line breaks shown as spaces, so that every line stays one line high).
QString StringListLine(int position, const Wide& translation);

// "Размер: %d" of the encoded translation through the pointer's output table; nullopt without one.
std::optional<int32_t> EncodedSize(const TMorvaskProject& project, const TPointer& pointer,
                                   const Wide& translation);

struct TranslationUpdate {
  std::optional<int32_t> encodedSize;  // nullopt: no output table
  bool sizeVariableChanged = false;    // the value of the last "String Size" variable changed
};

// Stores the editor's text as the string's translation, measures it through the pointer's output
// table and writes that length into every variable of the table marked "String Size" (little-
// endian, truncated to the variable's width; a variable outside the pointer's bytes is skipped).
TranslationUpdate StoreTranslation(const TMorvaskProject& project, const TPointerTable& table,
                                   TPointer& pointer, TString& string, Wide text);

}  // namespace mv::ui
