// Writing a dictionary group into its dictionary table: one character entry per string, coded by
// the group's prefix and a running counter, so that encoding replaces each word by its code.
#pragma once

#include <cstdint>
#include <optional>

#include "records/project_model.h"

namespace mv {

// The code of the entry for one counter value: the group's DictPrefix followed by the low
// DictionaryCodeSize bytes of the counter, least significant first unless DictMotorola.
Bytes DictionaryEntryCode(const TGroup& group, uint32_t counter);

// The entry text for one string: empty without an input table; the whole translation when the
// project's dictionary option bit is set; else the translation less the escapes of the input
// table's first end code; nullopt when the input table has no end code (the entry keeps its text).
std::optional<Wide> DictionaryEntryText(const TMorvaskProject& project, const TPointer& pointer,
                                        const TString& string);

// Finds or adds the entry of every string of the group, in list order, sets its text and removes
// entries left without text; then refreshes the table's lengths and marks the project unsaved.
// Returns the dictionary table, or nullptr (and changes nothing) for a group that is not a
// dictionary group or has no dictionary table.
TTable* DictionaryToTable(TMorvaskProject& project, TGroup& dictionary);

}  // namespace mv
