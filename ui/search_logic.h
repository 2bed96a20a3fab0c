// Search and replace without a window: the search record, the case folding of the matcher, and the
// walk through a project's strings in search order (groups, their pointer tables, their pointers,
// their strings), so that the order and the matching are tested as plain code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "records/project_model.h"

namespace mv::ui {

// SearchOptions bits.
enum SearchOption : uint8_t { soMatchCase = 1, soInOriginal = 2, soPrompt = 4 };

// TSearchTextRec: the search or replace defined last; reset when the window is made.
struct TSearchTextRec {
  bool Active = false;
  bool Replacing = false;
  bool ReplaceAll = false;
  Wide Pattern;
  Wide Replacement;
  uint8_t SearchOptions = 0;
};

// What the search dialog keeps between uses.
struct SearchDialogState {
  std::vector<Wide> History;
  Wide Text;
  bool MatchCase = false;
  bool InOriginal = false;
};

// What the replace dialog keeps between uses.
struct ReplaceDialogState {
  std::vector<Wide> FindHistory;
  std::vector<Wide> ReplaceHistory;
  Wide Text;
  Wide Replacement;
  bool MatchCase = false;
  bool Prompt = true;
};

// How the replace dialog was left.
enum class ReplaceDialogResult { Cancel, Ok, ReplaceAll };
// The answer to "Заменить?".
enum class ReplaceAnswer { Yes, No, Cancel, YesToAll };

// The letters a-z and а-я become their capitals; no other character changes (ё stays ё).
char16_t FoldSearchChar(char16_t c);

// FindIn: the 0-based position of the first occurrence of the pattern in the text at or after
// start, or -1; also -1 for a start that is negative or not inside the text, and for an empty
// pattern.
int32_t FindIn(std::u16string_view text, std::u16string_view pattern, int32_t start, bool matchCase);

// The search defined by the search dialog's OK, and by the replace dialog's OK or "Заменить всё".
// The dialog's history gets the text (again, if it is there already) and the other dialog's search
// history becomes a copy of it.
TSearchTextRec DefineSearch(SearchDialogState& search, ReplaceDialogState& replace);
TSearchTextRec DefineReplace(ReplaceDialogState& replace, SearchDialogState& search, bool replaceAll);

// The text that a string is searched in: its translation, or its original decoded as the editor
// shows it (through the pointer's input table, else as escapes).
Wide SearchText(const TMorvaskProject& project, const TPointerTable& table, const TPointer& pointer,
                const TString& string, bool inOriginal);

// The position in the editor of a position in the string's text: the editor holds each CR LF as
// one line break.
int32_t EditorPosition(std::u16string_view text, int32_t position);
// The reverse: the position in the string's text of a position in the editor.
int32_t TextPosition(std::u16string_view text, int32_t editorPosition);

// One occurrence: where it lies in the project and in the string's text.
struct SearchHit {
  TGroup* group = nullptr;
  int groupIndex = -1;
  TPointerTable* table = nullptr;
  int tableIndex = -1;
  TPointer* pointer = nullptr;
  TString* string = nullptr;
  int listIndex = -1;     // the string's line in its pointer table's list
  int32_t position = -1;  // in the string's text (SearchText)
};

// The walk through the strings that follow a given one, in search order. Each string's text is
// read when the walk reaches it, so a replacement made in the string just found is seen.
class SearchWalk {
 public:
  SearchWalk(TMorvaskProject& project, std::u16string_view pattern, uint8_t options);

  // Places the walk right behind the string; false (and every Next fails) when the project does
  // not hold it.
  bool StartAfter(const TString* shown);
  // Places the walk at the project's first string.
  void StartAtBeginning();
  // The next occurrence, searching the current string from the resume position and then every
  // following string from its start; nullopt at the end of the project (never wraps).
  std::optional<SearchHit> Next();
  // Where the search goes on inside the string of the last hit (after a replacement, behind it).
  void ResumeAt(int32_t position) { from_ = position; }

 private:
  bool Valid() const;
  void Advance();
  void SkipEmpty();

  TMorvaskProject& project_;
  Wide pattern_;
  uint8_t options_;
  int g_ = 0, t_ = 0, p_ = 0, s_ = 0;  // group, pointer table, pointer, string within the pointer
  int list_ = 0;                       // string within the pointer table
  int32_t from_ = 0;
  bool done_ = true;
};

// The journal that keeps replacements undoable string by string: for every string changed by a
// replacement, its text before the first replacement, the edits in order (in editor positions)
// and the text after the last. The editor replays them when it shows the string again, so that
// undo walks back through them.
class ReplaceJournal {
 public:
  struct Edit {
    int32_t position = 0;  // in the editor, before this edit
    int32_t length = 0;    // characters replaced
    Wide text;             // what replaced them
  };
  struct Entry {
    Wide before;
    Wide after;
    std::vector<Edit> edits;
  };

  // Records a replacement made in a string whose text was `before` and is now `after`.
  void Record(const TString& string, const Wide& before, const Wide& after, Edit edit);
  // The entry of a string, when its translation is still the text the entry ends with; a stale
  // entry (the translation changed since) is dropped. Strings are told apart by address only, so a
  // string made later at the address of a freed one never inherits its entry unless it holds that
  // very text.
  const Entry* Find(const TString& string);
  void Clear() { entries_.clear(); }
  size_t Size() const { return entries_.size(); }

 private:
  std::unordered_map<uintptr_t, Entry> entries_;
};

// Replaces `length` characters at `position` of the text (the string's text positions).
Wide ReplacedText(std::u16string_view text, int32_t position, int32_t length, std::u16string_view with);

// Replaces the occurrence of the search's pattern at the hit straight in the model (replace all
// without questions): the translation is stored as an edit would store it (its size variables
// follow) and the replacement goes into the journal. Returns the position behind the replacement.
int32_t ReplaceInModel(const TMorvaskProject& project, const SearchHit& hit, const TSearchTextRec& search,
                       ReplaceJournal& journal);

}  // namespace mv::ui
