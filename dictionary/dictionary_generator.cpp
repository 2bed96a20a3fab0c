/*
 * Builds a ranked word list from the translations that use a dictionary group, and separately
 * writes such a list into the group's strings. GenerateDictionary checks the group, joins the
 * blanked translations into one corpus, runs FindWords on it and ranks the result, leaving the
 * project unchanged. AssignDictionaryWords then overwrites the strings, walking tables, pointers
 * and strings in the order CountDictionarySlots counts them.
 */
#include "dictionary/dictionary_generator.h"

#include <algorithm>
#include <string>

#include "support/hex_text.h"

namespace mv {

namespace {

std::u16string Decimal(uint32_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

int32_t DictionaryCodeSize(const TGroup& group) {
  return std::clamp<int32_t>(group.DictCodeSize, 1, 4);
}

int32_t CountDictionarySlots(const TGroup& group) {
  int64_t slots = 0;
  for (const TPointerTable& table : group.PointerTables)
    for (const TPointer& pointer : table.Pointers)
      if (pointer.Strings) slots += pointer.Strings->Count();
  return static_cast<int32_t>(std::min<int64_t>(slots, INT32_MAX));
}

Wide BlankEscapes(std::u16string_view translation) {
  Wide out(translation);
  // Written as i + 2 < size because size - 2 would wrap for texts shorter than two characters. The
  // text keeps its length: an escape followed by "ab" becomes three tabs and "ab".
  for (size_t i = 0; i + 2 < out.size(); ++i) {
    if (IsEscapeAt(out, i)) {
      out[i] = out[i + 1] = out[i + 2] = u'\t';
      i += 2;
    }
  }
  return out;
}

Wide BuildDictionaryCorpus(const TMorvaskProject& project, const TGroup& dictionary) {
  Wide corpus;
  for (const TGroup& group : project.Groups)
    for (const TPointerTable& table : group.PointerTables) {
      // Compared by address, so the caller must pass the group object the tables point to, not a
      // copy.
      if (table.Dictionary != &dictionary) continue;
      for (const TPointer& pointer : table.Pointers) {
        if (!pointer.Strings) continue;
        for (const TString& string : *pointer.Strings) {
          corpus += BlankEscapes(string.Translation);
          // Both characters are corpus separators, so no word runs from one string into the next.
          // Even an empty translation adds them, so an empty corpus means there were no strings at
          // all.
          corpus += u"\r\n";
        }
      }
    }
  return corpus;
}

int32_t DictionaryMinWordLength(const TGroup& group) {
  // A one-byte prefix with a two-byte code takes 3 bytes, so the shortest word is 4 characters.
  const int64_t minimum = static_cast<int64_t>(group.DictPrefix.size()) + DictionaryCodeSize(group) + 1;
  return static_cast<int32_t>(std::min<int64_t>(minimum, INT32_MAX));
}

std::u16string WordsFoundText(uint32_t found) {
  return u"Слов найдено: " + Decimal(found);
}

std::optional<std::vector<TWord>> GenerateDictionary(const TMorvaskProject& project, const TGroup& dictionary,
                                                     UserInterface* ui) {
  if (!dictionary.IsDictionary) return std::nullopt;
  const int32_t slots = CountDictionarySlots(dictionary);
  if (slots == 0) return std::nullopt;
  Wide corpus = BuildDictionaryCorpus(project, dictionary);
  if (corpus.empty()) return std::nullopt;

  if (ui) ui->Progress(0, slots, WordsFoundText(0));
  std::vector<TWord> words =
      FindWords(std::move(corpus), dictionary.MaxWordSize, DictionaryMinWordLength(dictionary),
                [&](const TWord&, size_t found) {
                  if (!ui) return true;
                  const uint32_t shown = static_cast<uint32_t>(found);
                  if (!ui->Progress(found, slots, WordsFoundText(shown))) return false;
                  // The count grows by one per call, so equality asks only once; after a "no" the
                  // search runs on past the slots. Stopping here or above still returns the words
                  // found so far.
                  if (found == static_cast<size_t>(slots) && ui->AskYesNo(kStopQuestion)) return false;
                  return true;
                });
  RankWords(words);
  return words;
}

Wide DictionarySuffix(const TMorvaskProject& project, const TPointer& pointer) {
  if ((project.Flags & flagDictionaryOption) != 0) return {};
  const TTable* table = pointer.InputTable;
  if (!table || table->Ends.Empty()) return {};
  return Escaped(table->Ends.First()->Code);
}

void AssignDictionaryWords(TMorvaskProject& project, TGroup& dictionary, const std::vector<TWord>& words) {
  if (!dictionary.IsDictionary) return;
  size_t next = 0;
  for (const TPointerTable& table : dictionary.PointerTables)
    for (const TPointer& pointer : table.Pointers) {
      if (!pointer.Strings) continue;
      const Wide suffix = DictionarySuffix(project, pointer);
      for (TString& string : *pointer.Strings) {
        // With three strings and two words, the third string loses its old translation and holds
        // just the suffix.
        string.Translation = next < words.size() ? words[next++].Word + suffix : suffix;
      }
    }
  project.Saved = false;
}

}  // namespace mv
