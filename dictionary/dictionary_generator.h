// Generating a dictionary group's words from the translations that use it, and writing the chosen
// words into the group's strings. The words dialog sits between the two and belongs to the
// workspace: it shows WordsCaption and the ranked list, and on OK calls AssignDictionaryWords.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "seam/user_interface.h"
#include "dictionary/word_ranking.h"
#include "records/project_model.h"

namespace mv {

// Code size actually used for entry codes: 1..4 (a damaged value is held within that range).
int32_t DictionaryCodeSize(const TGroup& group);

// Strings over all pointers of all pointer tables of the group: one word fits in each.
int32_t CountDictionarySlots(const TGroup& group);

// Every escape (a slash and two hexadecimal digits) becomes three tabs, so no word spans or holds
// one; any other slash stays.
Wide BlankEscapes(std::u16string_view translation);

// The translations of every pointer table that uses the dictionary group, in project order, each
// with its escapes blanked and followed by CR LF.
Wide BuildDictionaryCorpus(const TMorvaskProject& project, const TGroup& dictionary);

// Shortest word worth a dictionary entry: one character longer than the code replacing it.
int32_t DictionaryMinWordLength(const TGroup& group);

// The texts shown while words are searched.
std::u16string WordsFoundText(uint32_t found);
inline constexpr std::u16string_view kStopQuestion =
    u"Максимальное количество слов для таблицы найдено. Остановить?";

// Searches the words for a dictionary group and returns them ranked. nullopt when nothing is to
// be done: not a dictionary group, no slots, or no translation uses the group. Progress goes to
// ui->Progress(found, slots, "Слов найдено: N") after each word (false stops the search); when the
// number of words first equals the slot count, ui->AskYesNo(kStopQuestion) decides whether to stop.
// Without a ui the search runs to the end.
std::optional<std::vector<TWord>> GenerateDictionary(const TMorvaskProject& project, const TGroup& dictionary,
                                                     UserInterface* ui);

// What follows each word in a string: the first end code of the pointer's input table as escapes,
// or nothing when the project's dictionary option bit (Flags bit 1) is set or there is no such code.
Wide DictionarySuffix(const TMorvaskProject& project, const TPointer& pointer);

// Gives the group's strings, in list order, the ranked words followed by their suffix; strings left
// over get the suffix alone, words left over are dropped. Marks the project unsaved. Does nothing
// to a group that is not a dictionary group.
void AssignDictionaryWords(TMorvaskProject& project, TGroup& dictionary, const std::vector<TWord>& words);

}  // namespace mv
