// Small projects for the dictionary tests: a dictionary group with slots and groups whose
// translations use it.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "records/project_model.h"

namespace mv::test {

// Adds a pointer table with one pointer per list of translations.
inline TPointerTable* AddStrings(TGroup& group, std::initializer_list<std::vector<std::u16string>> pointers,
                                 TTable* inputTable = nullptr) {
  TPointerTable* table = AddPointerTable(group);
  for (const std::vector<std::u16string>& translations : pointers) {
    TPointer* pointer = AddPointer(*table);
    pointer->InputTable = inputTable;
    pointer->Strings.emplace();
    for (const std::u16string& text : translations) AddString(*pointer)->Translation = text;
  }
  return table;
}

// A dictionary group with `slots` empty strings on one pointer.
inline TGroup* AddDictionaryGroup(TMorvaskProject& project, int slots, TTable* inputTable = nullptr) {
  TGroup* group = AddGroup(project);
  group->IsDictionary = true;
  AddStrings(*group, {std::vector<std::u16string>(static_cast<size_t>(slots))}, inputTable);
  return group;
}

inline std::vector<std::u16string> Translations(const TGroup& group) {
  std::vector<std::u16string> out;
  for (const TPointerTable& table : group.PointerTables)
    for (const TPointer& pointer : table.Pointers)
      if (pointer.Strings)
        for (const TString& string : *pointer.Strings) out.push_back(string.Translation);
  return out;
}

}  // namespace mv::test
