/*
 * Carries a search from the dialog states to hits in the project and to replacements in its
 * strings. DefineSearch and DefineReplace turn a state into a search record; SearchWalk steps
 * through the strings and calls FindIn on each text. ReplaceInModel swaps a hit for the
 * replacement, stores the translation and records the edit in the ReplaceJournal. Hits count
 * positions in the string's text while the journal counts them in the editor, and EditorPosition
 * and TextPosition convert between the two. After a replacement the walk must resume behind the
 * new text.
 */
#include "ui/search_logic.h"

#include <algorithm>

#include "tables/codec.h"
#include "ui/string_index.h"

namespace mv::ui {

char16_t FoldSearchChar(char16_t c) {
  // In both alphabets the capital lies 32 below the small letter: a (97) gives A (65), U+0430
  // gives U+0410.
  if ((c >= u'a' && c <= u'z') || (c >= u'\u0430' && c <= u'\u044F')) return static_cast<char16_t>(c - 32);
  return c;
}

// Without case matching, the pattern is folded once and the text character by character, so a
// match is always as long as the pattern. For "LL" in "Hello" from 0, positions 0 and 1 fail on
// the first letter and 2 is returned; from 3, "lo" fails on its second letter and the result is
// -1.
int32_t FindIn(std::u16string_view text, std::u16string_view pattern, int32_t start, bool matchCase) {
  const auto length = static_cast<int64_t>(text.size());
  if (start < 0 || start >= length || pattern.empty()) return -1;
  const auto patternLength = static_cast<int64_t>(pattern.size());
  if (matchCase) {
    const size_t at = text.find(pattern, static_cast<size_t>(start));
    return at == std::u16string_view::npos ? -1 : static_cast<int32_t>(at);
  }
  Wide folded(pattern);
  for (char16_t& c : folded) c = FoldSearchChar(c);
  // The pattern is known to be non-empty here, so the first character exists.
  const char16_t first = folded[0];
  for (int64_t i = start; i + patternLength <= length; ++i) {
    if (FoldSearchChar(text[static_cast<size_t>(i)]) != first) continue;
    int64_t k = 1;
    while (k < patternLength &&
           FoldSearchChar(text[static_cast<size_t>(i + k)]) == folded[static_cast<size_t>(k)])
      ++k;
    if (k == patternLength) return static_cast<int32_t>(i);
  }
  return -1;
}

namespace {

// Appends the text to the history list, also when the list holds it already.
void Remember(std::vector<Wide>& history, const Wide& text) {
  history.push_back(text);
}

}  // namespace

TSearchTextRec DefineSearch(SearchDialogState& search, ReplaceDialogState& replace) {
  Remember(search.History, search.Text);
  // Copied after the append, so that the other dialog offers the new text too.
  replace.FindHistory = search.History;
  TSearchTextRec rec;
  rec.Active = true;
  rec.Replacing = false;
  rec.ReplaceAll = false;
  rec.Pattern = search.Text;
  // Both boxes ticked give 1 | 2 = 3. The prompt bit belongs to replacing and stays clear.
  rec.SearchOptions =
      static_cast<uint8_t>((search.MatchCase ? soMatchCase : 0) | (search.InOriginal ? soInOriginal : 0));
  return rec;
}

TSearchTextRec DefineReplace(ReplaceDialogState& replace, SearchDialogState& search, bool replaceAll) {
  Remember(replace.FindHistory, replace.Text);
  Remember(replace.ReplaceHistory, replace.Replacement);
  search.History = replace.FindHistory;
  TSearchTextRec rec;
  rec.Active = true;
  rec.Replacing = true;
  rec.ReplaceAll = replaceAll;
  rec.Pattern = replace.Text;
  rec.Replacement = replace.Replacement;
  // soInOriginal is never set here: a replacement changes translations, so the walk has to search
  // those.
  rec.SearchOptions =
      static_cast<uint8_t>((replace.MatchCase ? soMatchCase : 0) | (replace.Prompt ? soPrompt : 0));
  return rec;
}

// For an original, the positions found count characters of the decoded text, not units of the
// stored original.
Wide SearchText(const TMorvaskProject& project, const TPointerTable& table, const TPointer& pointer,
                const TString& string, bool inOriginal) {
  if (!inOriginal) return string.Translation;
  return pointer.InputTable
             ? DecodeString(*pointer.InputTable, string.Original, table.Align, project.AutoLineBreak())
             : HexString(string.Original);
}

// In "a CR LF b" the b is at 3 in the text and at 2 in the editor, because the CR is skipped and
// the LF counted. A CR without LF counts as one. Positions outside the text are clamped to its
// ends.
int32_t EditorPosition(std::u16string_view text, int32_t position) {
  const auto end = static_cast<size_t>(std::clamp<int64_t>(position, 0, static_cast<int64_t>(text.size())));
  int32_t editor = 0;
  for (size_t i = 0; i < end; ++i) {
    // The CR of a CR LF pair takes no place of its own.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    ++editor;
  }
  return editor;
}

// Steps over a CR LF pair as one: for "a CR LF b", editor position 2 gives 3. A position past the
// end gives the text's length, a negative one 0.
int32_t TextPosition(std::u16string_view text, int32_t editorPosition) {
  int32_t editor = 0;
  size_t i = 0;
  while (i < text.size() && editor < editorPosition) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    ++i;
    ++editor;
  }
  return static_cast<int32_t>(i);
}

SearchWalk::SearchWalk(TMorvaskProject& project, std::u16string_view pattern, uint8_t options)
    : project_(project), pattern_(pattern), options_(options) {}

bool SearchWalk::Valid() const {
  const TGroup* group = project_.Groups.At(g_);
  if (!group) return false;
  const TPointerTable* table = group->PointerTables.At(t_);
  if (!table) return false;
  const TPointer* pointer = table->Pointers.At(p_);
  return pointer && pointer->Strings && s_ < pointer->Strings->Count();
}

// Moves to the next string slot (it may hold no string: SkipEmpty finds the next real one).
void SearchWalk::Advance() {
  from_ = 0;
  ++s_;
  // Counts on across the pointers of a table; only a change of table or group sets it back to 0.
  ++list_;
  SkipEmpty();
}

// Leaves the position alone if it is on a string; otherwise the level that ran out moves on by one
// and the levels below it restart at 0. Pointers without strings, empty tables and empty groups
// are passed this way, and running out of groups ends the walk.
void SearchWalk::SkipEmpty() {
  while (g_ < project_.Groups.Count()) {
    TGroup* group = project_.Groups.At(g_);
    if (t_ < group->PointerTables.Count()) {
      TPointerTable* table = group->PointerTables.At(t_);
      if (p_ < table->Pointers.Count()) {
        TPointer* pointer = table->Pointers.At(p_);
        if (pointer->Strings && s_ < pointer->Strings->Count()) return;
        ++p_;
        s_ = 0;
        continue;
      }
      ++t_;
      p_ = s_ = list_ = 0;
      continue;
    }
    ++g_;
    t_ = p_ = s_ = list_ = 0;
  }
  done_ = true;
}

void SearchWalk::StartAtBeginning() {
  g_ = t_ = p_ = s_ = list_ = 0;
  from_ = 0;
  // Cleared before SkipEmpty, which sets it again when the project has no strings.
  done_ = false;
  SkipEmpty();
}

bool SearchWalk::StartAfter(const TString* shown) {
  done_ = true;
  if (!shown) return false;
  for (int g = 0; g < project_.Groups.Count(); ++g) {
    const TGroup* group = project_.Groups.At(g);
    for (int t = 0; t < group->PointerTables.Count(); ++t) {
      const TPointerTable* table = group->PointerTables.At(t);
      int list = 0;
      for (int p = 0; p < table->Pointers.Count(); ++p) {
        const TPointer* pointer = table->Pointers.At(p);
        if (!pointer->Strings) continue;
        const int index = pointer->Strings->IndexOf(shown);
        if (index >= 0) {
          g_ = g;
          t_ = t;
          p_ = p;
          s_ = index;
          list_ = list + index;
          done_ = false;
          Advance();
          return true;
        }
        list += pointer->Strings->Count();
      }
    }
  }
  return false;
}

// A hit leaves the walk on its string, so the next call looks there again, behind the hit: "aa" in
// "aaaa" is found at 0 and 2, not at 1. Valid is asked again each time because the project may
// have changed between calls; a position that no longer exists ends the walk.
std::optional<SearchHit> SearchWalk::Next() {
  const bool inOriginal = (options_ & soInOriginal) != 0;
  const bool matchCase = (options_ & soMatchCase) != 0;
  while (!done_ && Valid()) {
    TGroup* group = project_.Groups.At(g_);
    TPointerTable* table = group->PointerTables.At(t_);
    TPointer* pointer = table->Pointers.At(p_);
    TString* string = pointer->Strings->At(s_);
    int32_t at;
    if (inOriginal) {
      at = FindIn(SearchText(project_, *table, *pointer, *string, true), pattern_, from_, matchCase);
    } else {
      at = FindIn(string->Translation, pattern_, from_, matchCase);
    }
    if (at >= 0) {
      // By default the search goes on behind the occurrence, as behind a selection.
      from_ = at + static_cast<int32_t>(pattern_.size());
      return SearchHit{group, g_, table, t_, pointer, string, list_, at};
    }
    Advance();
  }
  done_ = true;
  return std::nullopt;
}

// Edits chain while each one starts from the text the last one ended with: "a" to "b", then "b" to
// "c", is one entry with two edits. If the text became "x" in between, the old edits could not be
// replayed, so a new entry begins.
void ReplaceJournal::Record(const TString& string, const Wide& before, const Wide& after, Edit edit) {
  const auto key = reinterpret_cast<uintptr_t>(&string);
  auto it = entries_.find(key);
  if (it == entries_.end() || it->second.after != before) {
    // No entry, or one that no longer leads to the text replaced now: start again from here.
    Entry fresh;
    fresh.before = before;
    it = entries_.insert_or_assign(key, std::move(fresh)).first;
  }
  it->second.after = after;
  it->second.edits.push_back(std::move(edit));
}

// The pointer returned stays good until the entry is dropped, restarted by Record or cleared.
const ReplaceJournal::Entry* ReplaceJournal::Find(const TString& string) {
  const auto it = entries_.find(reinterpret_cast<uintptr_t>(&string));
  if (it == entries_.end()) return nullptr;
  if (it->second.after != string.Translation) {
    entries_.erase(it);
    return nullptr;
  }
  return &it->second;
}

Wide ReplacedText(std::u16string_view text, int32_t position, int32_t length, std::u16string_view with) {
  const auto size = static_cast<int64_t>(text.size());
  const auto at = static_cast<size_t>(std::clamp<int64_t>(position, 0, size));
  // Limited to what follows the position: length 5 at position 4 of "abcdef" removes only "ef".
  const auto count = static_cast<size_t>(std::clamp<int64_t>(length, 0, size - static_cast<int64_t>(at)));
  Wide out;
  out.reserve(text.size() - count + with.size());
  out.append(text.substr(0, at));
  out.append(with);
  out.append(text.substr(at + count));
  return out;
}

int32_t ReplaceInModel(const TMorvaskProject& project, const SearchHit& hit, const TSearchTextRec& search,
                       ReplaceJournal& journal) {
  // A copy, because StoreTranslation changes the string while the journal still needs the old
  // text.
  const Wide before = hit.string->Translation;
  const auto length = static_cast<int32_t>(search.Pattern.size());
  ReplaceJournal::Edit edit;
  edit.position = EditorPosition(before, hit.position);
  edit.length = length;
  edit.text = search.Replacement;
  StoreTranslation(project, *hit.table, *hit.pointer, *hit.string,
                   ReplacedText(before, hit.position, length, search.Replacement));
  // Reads the text back from the string, since Find compares the entry with exactly that.
  journal.Record(*hit.string, before, hit.string->Translation, std::move(edit));
  // Meant for SearchWalk::ResumeAt: Next has already moved on by the pattern's length, which is
  // wrong once the replacement is longer or shorter. A hit at 3 replaced by two characters gives
  // 5, so the new text is not searched.
  return hit.position + static_cast<int32_t>(search.Replacement.size());
}

}  // namespace mv::ui
