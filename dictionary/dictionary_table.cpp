/*
 * Turns each string of a dictionary group into a table entry keyed by prefix and counter.
 * DictionaryToTable walks the strings in the order AssignDictionaryWords fills them, taking the
 * key from DictionaryEntryCode and the text from DictionaryEntryText. The option flag and end
 * codes should be the same as when the words were assigned, since the suffix is cut by length
 * alone.
 */
#include "dictionary/dictionary_table.h"

#include "dictionary/dictionary_generator.h"

namespace mv {

Bytes DictionaryEntryCode(const TGroup& group, uint32_t counter) {
  Bytes code = group.DictPrefix;
  const int32_t size = DictionaryCodeSize(group);
  for (int32_t i = 0; i < size; ++i) {
    // For counter 0x1234 and size 2 the shifts are 0 and 8, giving 34 12; with DictMotorola they
    // are 8 and 0, giving 12 34.
    const int32_t shift = 8 * (group.DictMotorola ? size - 1 - i : i);
    code.push_back(static_cast<char>((counter >> shift) & 0xFF));
  }
  return code;
}

std::optional<Wide> DictionaryEntryText(const TMorvaskProject& project, const TPointer& pointer,
                                        const TString& string) {
  const TTable* input = pointer.InputTable;
  if (!input) return Wide{};
  if ((project.Flags & flagDictionaryOption) != 0) return string.Translation;
  if (input->Ends.Empty()) return std::nullopt;
  // The generator ends every word with the first end code written as escapes, three characters a byte.
  const size_t cut = 3 * input->Ends.First()->Code.size();
  const Wide& text = string.Translation;
  // A two-byte end code cuts six characters; a text no longer than that holds no word and yields
  // an empty one.
  return text.size() > cut ? text.substr(0, text.size() - cut) : Wide{};
}

TTable* DictionaryToTable(TMorvaskProject& project, TGroup& dictionary) {
  if (!dictionary.IsDictionary || !dictionary.DictTable) return nullptr;
  TTable& table = *dictionary.DictTable;
  // The counter is 32 bits wide and wraps; a later string whose code repeats an earlier one
  // overwrites that entry.
  uint32_t counter = static_cast<uint32_t>(dictionary.DictFirstCode);
  for (const TPointerTable& pointerTable : dictionary.PointerTables)
    for (const TPointer& pointer : pointerTable.Pointers) {
      if (!pointer.Strings) continue;
      for (const TString& string : *pointer.Strings) {
        Bytes code = DictionaryEntryCode(dictionary, counter);
        TTableItem* entry = FindChar(table, code);
        if (!entry) entry = AddChar(table, code, Wide{});
        if (std::optional<Wide> text = DictionaryEntryText(project, pointer, string))
          entry->Text = std::move(*text);
        // Also drops an entry just added above when no text could be worked out for it.
        if (entry->Text.empty()) RemoveTableItem(table, entry);
        // Advances even when the entry was removed, so a string's code depends only on its
        // position.
        ++counter;
      }
    }
  UpdateLengths(table);
  project.Saved = false;
  return &table;
}

}  // namespace mv
