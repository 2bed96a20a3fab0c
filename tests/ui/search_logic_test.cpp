// Search without a window: the matcher's case folding, the order of the walk through groups,
// pointer tables, pointers and strings, the positions between a string and its editor, the
// dialogs' history and the journal that keeps replacements undoable.
#include <gtest/gtest.h>

#include "tests/common/scripted_ui.h"
#include "ui/search_logic.h"

namespace mv::test {
namespace {

using ui::FindIn;

struct FindCase {
  // This becomes the end of the test's name, so it must be unique within the suite and hold only
  // letters, digits and underscores.
  const char* name;
  std::u16string text;
  std::u16string pattern;
  // Positions count UTF-16 units from 0. The search may hit at the start itself, and an expected
  // value of -1 means that nothing was found.
  int32_t start;
  bool matchCase;
  int32_t expected;
};

class FindInTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindInTest, FindsTheFirstOccurrenceFromStart) {
  const FindCase& c = GetParam();
  EXPECT_EQ(FindIn(c.text, c.pattern, c.start, c.matchCase), c.expected);
}

// The expected values are indexes into the whole text, not offsets from the start: "abc abc"
// searched from 1 gives 4. The two "Yo" cases differ because small yo has no folding while capital
// yo equals itself, and the letters after it fold as usual.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindInTest,
    ::testing::Values(FindCase{"CyrillicCapitalsFindSmallLetters", u"Скажи привет", u"ПРИВЕТ", 0, false, 6},
                      FindCase{"MatchCaseKeepsThemApart", u"Скажи привет", u"ПРИВЕТ", 0, true, -1},
                      FindCase{"MatchCaseFindsTheExactText", u"ПРИВЕТ привет", u"привет", 0, true, 7},
                      FindCase{"LatinLettersFold", u"Press START", u"start", 0, false, 6},
                      FindCase{"SmallYoIsNotFolded", u"ёлка", u"ЁЛКА", 0, false, -1},
                      FindCase{"CapitalYoMatchesItself", u"Ёлка", u"ЁЛКА", 0, false, 0},
                      FindCase{"OtherLettersAreNotFolded", u"Straße über", u"ÜBER", 0, false, -1},
                      FindCase{"GreekIsNotFolded", u"αβγ", u"ΑΒΓ", 0, false, -1},
                      FindCase{"FoldingLeavesDigitsAndSigns", u"a1-b2", u"A1-B2", 0, false, 0},
                      FindCase{"EarlierOccurrencesAreSkipped", u"abc abc", u"ABC", 1, false, 4},
                      FindCase{"AnOccurrenceAtTheStartPosition", u"abc abc", u"abc", 4, true, 4},
                      FindCase{"AnOccurrenceAtTheEnd", u"xyz", u"z", 2, true, 2},
                      FindCase{"StartAtTheEndFindsNothing", u"abc", u"c", 3, true, -1},
                      FindCase{"StartBeyondTheEndFindsNothing", u"abc", u"c", 9, true, -1},
                      FindCase{"NegativeStartFindsNothing", u"abc", u"a", -1, false, -1},
                      FindCase{"APatternLongerThanTheRest", u"abc", u"bcd", 1, false, -1},
                      FindCase{"AnEmptyPatternFindsNothing", u"abc", u"", 0, false, -1},
                      FindCase{"EscapesAreText", u"A/41B", u"/41", 0, false, 1},
                      FindCase{"ALineBreakInside", u"one\r\ntwo", u"TWO", 0, false, 5}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

TEST(FoldSearchChar, FoldsExactlyTheTwoRanges) {
  // The range takes in Latin, Greek and the main Cyrillic letters, so a fold that reaches too far
  // shows up as well as one that is missing.
  for (char16_t c = 0; c < 0x500; ++c) {
    const bool latin = c >= u'a' && c <= u'z';
    // Small yo is 0x451, just past this range, and therefore stays as it is.
    const bool cyrillic = c >= 0x430 && c <= 0x44F;
    // Both ranges lie 32 above their capitals, for example 0x430 folds to 0x410. The cast prints
    // the failing character as a number.
    EXPECT_EQ(ui::FoldSearchChar(c), (latin || cyrillic) ? c - 32 : c) << static_cast<int>(c);
  }
}

// A project of two groups: the first with two pointer tables, the second with one. Each pointer
// holds the strings given; a pointer without a string list is skipped by the walk.
struct ProjectFixture {
  TMorvaskProject project;

  ProjectFixture() {
    TGroup* a = AddGroup(project);
    a->Name = "A";
    AddList(*a, u"A1", {{u"one cat", u"two"}, {u"cat three"}});
    AddList(*a, u"A2", {{u"nothing"}, {}, {u"CAT and cat"}});
    TGroup* b = AddGroup(project);
    b->Name = "B";
    AddList(*b, u"B1", {{u"last cat"}});
    // A pointer without strings at all.
    AddPointer(*b->PointerTables.First());
  }

  static void AddList(TGroup& group, std::u16string name, std::vector<std::vector<std::u16string>> pointers) {
    TPointerTable* table = AddPointerTable(group);
    table->Name = std::move(name);
    for (const auto& strings : pointers) {
      TPointer* pointer = AddPointer(*table);
      // The list is created even when no texts follow, so the {} pointer in A2 has an empty list,
      // unlike the pointer added last, which has none.
      pointer->Strings.emplace();
      for (const auto& text : strings) AddString(*pointer)->Translation = text;
    }
  }

  // All indexes count from 0, and s counts within the one pointer, not along the table's list. The
  // pointer must have a string list, since it is dereferenced unchecked.
  TString* StringAt(int g, int t, int p, int s) {
    return project.Groups.At(g)->PointerTables.At(t)->Pointers.At(p)->Strings->At(s);
  }
};

// Uses the walk up and writes each hit as group/table#line@position, then the table's index within
// its group and the group's index. Comparing whole lists this way checks order and completeness
// together.
std::vector<std::string> Walk(ui::SearchWalk& walk) {
  std::vector<std::string> hits;
  while (std::optional<ui::SearchHit> hit = walk.Next())
    hits.push_back(hit->group->Name + "/" + Utf16ToUtf8(hit->table->Name) + "#" +
                   std::to_string(hit->listIndex) + "@" + std::to_string(hit->position) + " t" +
                   std::to_string(hit->tableIndex) + " g" + std::to_string(hit->groupIndex));
  return hits;
}

TEST(SearchWalk, GoesThroughGroupsListsPointersAndStringsInOrder) {
  ProjectFixture f;
  ui::SearchWalk walk(f.project, u"cat", 0);
  walk.StartAtBeginning();
  EXPECT_EQ(Walk(walk), (std::vector<std::string>{"A/A1#0@4 t0 g0", "A/A1#2@0 t0 g0", "A/A2#1@0 t1 g0",
                                                  "A/A2#1@8 t1 g0", "B/B1#0@5 t0 g1"}));
}

TEST(SearchWalk, StartsBehindTheShownStringAndNeverWraps) {
  ProjectFixture f;
  ui::SearchWalk walk(f.project, u"cat", ui::soMatchCase);
  // Shown: the string "cat three" (list line 2 of A1); it and everything before it are skipped.
  ASSERT_TRUE(walk.StartAfter(f.StringAt(0, 0, 1, 0)));
  // With case matched, the capital CAT at position 0 of that string is passed over and only the
  // one at 8 counts.
  EXPECT_EQ(Walk(walk), (std::vector<std::string>{"A/A2#1@8 t1 g0", "B/B1#0@5 t0 g1"}));
  EXPECT_FALSE(walk.Next().has_value());
}

TEST(SearchWalk, ResumesInsideTheStringOfTheLastHit) {
  ProjectFixture f;
  ui::SearchWalk walk(f.project, u"cat", 0);
  // Starting after "nothing" makes "CAT and cat" the next string, with its first hit at 0.
  ASSERT_TRUE(walk.StartAfter(f.StringAt(0, 1, 0, 0)));
  std::optional<ui::SearchHit> hit = walk.Next();
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->string->Translation, u"CAT and cat");
  // A replacement changed the string: the search goes on behind it and sees the new text.
  hit->string->Translation = u"dog and cat";
  // 3 is the length of "dog", so the search continues right behind the replacement and next finds
  // the "cat" at 8 of the same string.
  walk.ResumeAt(3);
  hit = walk.Next();
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->position, 8);
  EXPECT_EQ(hit->listIndex, 1);
}

// A failed start must leave the walk with nothing to deliver; otherwise a search would quietly run
// from some other place.
TEST(SearchWalk, AStringTheProjectDoesNotHoldFindsNothing) {
  ProjectFixture f;
  TString stranger;
  stranger.Translation = u"cat";
  ui::SearchWalk walk(f.project, u"cat", 0);
  EXPECT_FALSE(walk.StartAfter(&stranger));
  EXPECT_FALSE(walk.Next().has_value());
  EXPECT_FALSE(walk.StartAfter(nullptr));
}

TEST(SearchWalk, SearchesTheDecodedOriginalWhenAsked) {
  ProjectFixture f;
  TTable* table = AddTable(f.project);
  // Each capital letter's byte stands for the same letter, so the decoded text is easy to predict.
  // Byte 01 gets no entry and therefore decodes to the escape "/01".
  for (char c = 'A'; c <= 'Z'; ++c) AddChar(*table, std::string(1, c), std::u16string(1, char16_t(c)));
  AddEnd(*table, std::string(1, '\0'));
  UpdateLengths(*table);
  TPointer* pointer = f.project.Groups.At(1)->PointerTables.First()->Pointers.First();
  pointer->InputTable = table;
  TString* s = pointer->Strings->First();
  s->Original = std::string("HELLO\x01", 6);
  // The original decodes to "HELLO/01", where "LO/01" begins at 3. The small letters of the
  // pattern also show that case folding applies to decoded text.
  ui::SearchWalk walk(f.project, u"lo/01", ui::soInOriginal);
  walk.StartAtBeginning();
  std::optional<ui::SearchHit> hit = walk.Next();
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->string, s);
  EXPECT_EQ(hit->position, 3);
  // Without an input table the original is searched as escapes.
  pointer->InputTable = nullptr;
  // Every byte is now an escape of three characters, "/48/45/4C/4C/4F/01", so the second 4C, at
  // byte index 3, begins at 9.
  ui::SearchWalk hex(f.project, u"/4C/4F", ui::soInOriginal);
  hex.StartAtBeginning();
  hit = hex.Next();
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->position, 9);
}

// A text position counts \r and \n separately, while the editor counts a line break as one
// character.
struct PositionCase {
  const char* name;
  std::u16string text;
  int32_t textPosition;
  int32_t editorPosition;
};

class EditorPositionTest : public ::testing::TestWithParam<PositionCase> {};

// Each case must hold in both directions, so none uses the point between \r and \n, which has no
// editor position of its own.
TEST_P(EditorPositionTest, MapsBothWays) {
  const PositionCase& c = GetParam();
  EXPECT_EQ(ui::EditorPosition(c.text, c.textPosition), c.editorPosition);
  EXPECT_EQ(ui::TextPosition(c.text, c.editorPosition), c.textPosition);
}

// Each \r\n before the position takes one off: in "a\r\n\r\nb" position 5 becomes 3. A lone \n is
// a single character on both sides and shifts nothing.
INSTANTIATE_TEST_SUITE_P(Cases, EditorPositionTest,
                         ::testing::Values(PositionCase{"NoLineBreak", u"abc", 2, 2},
                                           PositionCase{"AfterOneBreak", u"ab\r\ncd", 5, 4},
                                           PositionCase{"AtTheBreak", u"ab\r\ncd", 2, 2},
                                           PositionCase{"TwoBreaks", u"a\r\n\r\nb", 5, 3},
                                           PositionCase{"ALoneLineFeedCounts", u"a\nb", 2, 2},
                                           PositionCase{"TheEnd", u"a\r\n", 3, 2}),
                         [](const ::testing::TestParamInfo<PositionCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(DefineSearch, AppendsToTheHistoryAndCopiesItToTheOtherDialog) {
  ui::SearchDialogState search;
  ui::ReplaceDialogState replace;
  search.Text = u"cat";
  search.InOriginal = true;
  ui::TSearchTextRec rec = ui::DefineSearch(search, replace);
  EXPECT_TRUE(rec.Active);
  EXPECT_FALSE(rec.Replacing);
  EXPECT_EQ(rec.Pattern, u"cat");
  EXPECT_EQ(rec.SearchOptions, ui::soInOriginal);
  // The same text again is appended again.
  rec = ui::DefineSearch(search, replace);
  EXPECT_EQ(search.History, (std::vector<Wide>{u"cat", u"cat"}));
  EXPECT_EQ(replace.FindHistory, search.History);

  replace.Text = u"dog";
  replace.Replacement = u"cow";
  replace.MatchCase = true;
  // The last argument asks for replacing all. The new text goes into the find history of both
  // dialogs, the replacement into a history of its own.
  rec = ui::DefineReplace(replace, search, true);
  EXPECT_TRUE(rec.Replacing);
  EXPECT_TRUE(rec.ReplaceAll);
  EXPECT_EQ(rec.Replacement, u"cow");
  // The options come from the replace dialog alone: InOriginal is still set in the search state
  // but does not appear here. The prompt is on although the test never set it.
  EXPECT_EQ(rec.SearchOptions, ui::soMatchCase | ui::soPrompt);
  EXPECT_EQ(search.History, (std::vector<Wide>{u"cat", u"cat", u"dog"}));
  EXPECT_EQ(replace.ReplaceHistory, (std::vector<Wide>{u"cow"}));
  replace.Prompt = false;
  EXPECT_EQ(ui::DefineReplace(replace, search, false).SearchOptions, ui::soMatchCase);
}

TEST(ReplaceJournal, KeepsTheEditsOfAStringUntilItsTextChangesOtherwise) {
  ui::ReplaceJournal journal;
  TString s;
  s.Translation = u"cat cat";
  // An edit is the position, the length removed and the text put in, here "cat" at 0 giving way to
  // "dog".
  journal.Record(s, u"cat cat", u"dog cat", {0, 3, u"dog"});
  s.Translation = u"dog dog";
  // The text before this edit equals the text after the previous one, so the edit joins the same
  // entry, which keeps the very first text as its "before".
  journal.Record(s, u"dog cat", u"dog dog", {4, 3, u"dog"});
  const ui::ReplaceJournal::Entry* entry = journal.Find(s);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->before, u"cat cat");
  EXPECT_EQ(entry->edits.size(), 2u);
  // A replacement after an edit of another kind starts a new history from the text it met.
  s.Translation = u"typed!";
  // "typed" is not the "dog dog" the journal last saw, so the two older edits no longer fit and
  // are discarded. A length of 0 makes this edit a pure insertion.
  journal.Record(s, u"typed", u"typed!", {5, 0, u"!"});
  entry = journal.Find(s);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->before, u"typed");
  EXPECT_EQ(entry->edits.size(), 1u);
  // The translation changed since: the entry is stale and dropped.
  s.Translation = u"something else";
  // Find compares the translation with the text after the last recorded edit. On a mismatch it
  // also removes the entry, hence the size of 0 below.
  EXPECT_EQ(journal.Find(s), nullptr);
  EXPECT_EQ(journal.Size(), 0u);
}

// Positions and lengths outside the text are pulled back to its bounds: a length of 9 at 2 removes
// just the "c", and position 7 appends at the end. Position -3 becomes 0 with the length kept, so
// the "a" is replaced.
TEST(ReplacedText, ReplacesOnlyInsideTheText) {
  EXPECT_EQ(ui::ReplacedText(u"abcdef", 2, 2, u"XYZ"), u"abXYZef");
  EXPECT_EQ(ui::ReplacedText(u"abc", 2, 9, u"!"), u"ab!");
  EXPECT_EQ(ui::ReplacedText(u"abc", 7, 1, u"!"), u"abc!");
  EXPECT_EQ(ui::ReplacedText(u"abc", -3, 1, u"!"), u"!bc");
}

}  // namespace
}  // namespace mv::test
