/*
 * Checks how a dictionary is built from a project's translations and written back into the
 * dictionary group's slots. Translations whose pointer table names the group are joined into one
 * corpus with escapes blanked, words from the minimum to the maximum length are taken from it, and
 * the ranked list is returned. A separate call then fills the group's strings from that list,
 * adding each pointer's end code escape. The user interface may be null; a scripted one fails the
 * test on a question it did not expect.
 */
#include "dictionary/dictionary_generator.h"

#include <gtest/gtest.h>

#include "dictionary_fixture.h"
#include "scripted_ui.h"

namespace mv {
namespace {

using test::AddDictionaryGroup;
using test::AddStrings;
using test::B;
using test::Translations;

// Records the progress captions beside the scripted answers.
class RecordingUserInterface : public test::ScriptedUserInterface {
 public:
  using ScriptedUserInterface::ScriptedUserInterface;
  bool Progress(int64_t position, int64_t maximum, std::u16string_view caption) override {
    // Kept before the base call, so the call on which the base returns false is recorded too.
    captions.emplace_back(caption);
    lastMaximum = maximum;
    return ScriptedUserInterface::Progress(position, maximum, caption);
  }
  std::vector<std::u16string> captions;
  int64_t lastMaximum = 0;
};

TEST(BlankEscapes, EscapesBecomeTabsAndOtherSlashesStay) {
  struct Case {
    const char* name;
    std::u16string text;
    std::u16string blanked;
  };
  // An escape becomes three tabs, one per character, so the text keeps its length while the tabs
  // separate words. In "//41" the first slash is not followed by two hex digits and stays; the
  // second one starts the escape.
  const Case cases[] = {
      {"escape between letters", u"A/41B", u"A\t\t\tB"},
      {"lower-case digits", u"/0a/Ff", u"\t\t\t\t\t\t"},
      {"slash without digits", u"go/stop", u"go/stop"},
      {"one digit only", u"/4G", u"/4G"},
      {"slash among the last two characters", u"ab/4", u"ab/4"},
      {"trailing slash", u"ab/", u"ab/"},
      {"slash before an escape", u"//41", u"/\t\t\t"},
      {"escape at the very end", u"x/00", u"x\t\t\t"},
      {"empty", u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BlankEscapes(c.text), c.blanked);
  }
}

TEST(DictionaryCorpus, TakesOnlyTranslationsThatUseTheGroupInProjectOrder) {
  TMorvaskProject project;
  TGroup* dictionary = AddDictionaryGroup(project, 2);
  TGroup* other = AddGroup(project);
  TGroup* first = AddGroup(project);
  TPointerTable* users = AddStrings(*first, {{u"one", u"t/41o"}, {u"three"}});
  users->Dictionary = dictionary;
  AddStrings(*first, {{u"not used"}})->Dictionary = other;
  // Added after the strings of `first`, yet "four" leads the corpus, because `other` stands before
  // `first` in the project.
  AddStrings(*other, {{u"four"}})->Dictionary = dictionary;
  TPointerTable* empty = AddPointerTable(*other);
  empty->Dictionary = dictionary;
  AddPointer(*empty);  // a pointer without strings adds nothing

  EXPECT_EQ(BuildDictionaryCorpus(project, *dictionary), u"four\r\none\r\nt\t\t\to\r\nthree\r\n");
  EXPECT_EQ(BuildDictionaryCorpus(project, *other), u"not used\r\n");
  EXPECT_EQ(CountDictionarySlots(*dictionary), 2);
  // Strings are counted over all pointer tables of the group, 2 + 1 + 1 here, even though it is no
  // dictionary.
  EXPECT_EQ(CountDictionarySlots(*first), 4);
}

TEST(DictionaryMinWordLength, IsOneLongerThanTheCode) {
  struct Case {
    const char* name;
    std::string prefix;
    uint8_t codeSize;
    int32_t minimum;
  };
  // The result is prefix length plus code size plus 1, with a damaged code size brought into 1 to
  // 4: one prefix byte and size 9 give 1 + 4 + 1 = 6.
  const Case cases[] = {{"no prefix, one byte", "", 1, 2},
                        {"no prefix, two bytes", "", 2, 3},
                        {"four prefix bytes, four code bytes", B({1, 2, 3, 4}), 4, 9},
                        {"damaged size 0 acts as 1", "", 0, 2},
                        {"damaged size 9 acts as 4", B({0xFE}), 9, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGroup group;
    group.DictPrefix = c.prefix;
    group.DictCodeSize = c.codeSize;
    EXPECT_EQ(DictionaryMinWordLength(group), c.minimum);
  }
}

TEST(GenerateDictionary, DoesNothingWithoutDictionaryGroupSlotsOrUsers) {
  TMorvaskProject project;
  TGroup* noSlots = AddDictionaryGroup(project, 0);
  TGroup* unused = AddDictionaryGroup(project, 3);
  TGroup* plain = AddGroup(project);
  AddStrings(*plain, {{u"text"}});
  // The tables of this group use noSlots and plain, so noSlots fails only for its missing slots
  // and plain only for not being a dictionary; unused has slots but no table naming it.
  TGroup* text = AddGroup(project);
  AddStrings(*text, {{u"hello hello"}})->Dictionary = noSlots;
  AddStrings(*text, {{u"hello hello"}})->Dictionary = plain;
  test::ScriptedUserInterface ui;  // any question fails the test
  EXPECT_FALSE(GenerateDictionary(project, *noSlots, &ui));
  EXPECT_FALSE(GenerateDictionary(project, *unused, &ui));
  EXPECT_FALSE(GenerateDictionary(project, *plain, &ui));
  EXPECT_EQ(ui.progressCalls, 0);
}

TEST(GenerateDictionary, NoWordGivesAnEmptyList) {
  struct Case {
    const char* name;
    std::vector<std::u16string> translations;
    std::string prefix;
    uint8_t codeSize;
    int32_t maxWordSize;
  };
  // In the first case "b/00" leaves the single letter b, below the minimum of 2. With four prefix
  // bytes and code size 4 the minimum is 9, and with code size 2 alone it is 3, both above the
  // maximum of 2, so nothing can qualify.
  const Case cases[] = {
      {"empty and one-letter translations", {u"", u"a", u"b/00"}, "", 1, 2},
      {"only escapes", {u"/00/01", u"/FF"}, "", 1, 8},
      {"four prefix bytes and code size four", {u"abcdefgh", u"abcdefgh"}, B({1, 2, 3, 4}), 4, 2},
      {"maximum below the minimum", {u"abcdef abcdef"}, "", 2, 2},
      {"damaged maximum", {u"abcdef abcdef"}, "", 1, -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMorvaskProject project;
    TGroup* dictionary = AddDictionaryGroup(project, 3);
    dictionary->DictPrefix = c.prefix;
    dictionary->DictCodeSize = c.codeSize;
    dictionary->MaxWordSize = c.maxWordSize;
    TPointerTable* table = AddStrings(*AddGroup(project), {});
    TPointer* pointer = AddPointer(*table);
    for (const std::u16string& text : c.translations) AddString(*pointer)->Translation = text;
    table->Dictionary = dictionary;
    const auto words = GenerateDictionary(project, *dictionary, nullptr);
    // An empty list is still a result: the search ran and no word fitted, unlike the refusals,
    // which return no value.
    ASSERT_TRUE(words);
    EXPECT_TRUE(words->empty());
  }
}

// Five two-letter words (the last one twice) searched for a varying number of slots.
struct AskCase {
  const char* name;
  int slots;
  std::vector<test::ScriptedAnswer> answers;
  std::optional<int> stopAfterProgressCalls;
  size_t words;
};

class GenerationQuestion : public testing::TestWithParam<AskCase> {};

// The script holds one answer at most, so a second question would fail the test, and ScriptDone
// shows that an expected question was really asked.
TEST_P(GenerationQuestion, AsksOnceWhenTheSlotsAreFilled) {
  const AskCase& c = GetParam();
  TMorvaskProject project;
  TGroup* dictionary = AddDictionaryGroup(project, c.slots);
  dictionary->MaxWordSize = 2;
  AddStrings(*AddGroup(project), {{u"aa", u"bb", u"cc", u"dd", u"ee", u"ee"}})->Dictionary = dictionary;
  RecordingUserInterface ui(c.answers);
  ui.stopAfterProgressCalls = c.stopAfterProgressCalls;
  const auto words = GenerateDictionary(project, *dictionary, &ui);
  ASSERT_TRUE(words);
  EXPECT_EQ(words->size(), c.words);
  EXPECT_TRUE(ui.ScriptDone());
  ASSERT_FALSE(ui.captions.empty());
  EXPECT_EQ(ui.captions.front(), u"Слов найдено: 0");
  EXPECT_EQ(ui.captions.back(), WordsFoundText(static_cast<uint32_t>(c.words)));
  EXPECT_EQ(ui.lastMaximum, c.slots);
}

// Answering no with 3 slots still yields all 5 words, so the list may be longer than the slots. In
// the last case the progress calls report 0, 1 and 2 words; the third returns false and the two
// words found so far are kept.
const AskCase kAskCases[] = {
    {"yes_stops_at_the_slot_count", 3, {test::Yes(std::u16string(kStopQuestion))}, std::nullopt, 3},
    {"no_goes_on_to_the_end", 3, {test::No(std::u16string(kStopQuestion))}, std::nullopt, 5},
    {"more_slots_than_words_asks_nothing", 9, {}, std::nullopt, 5},
    {"stop_from_the_progress_dialog", 9, {}, 3, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, GenerationQuestion, testing::ValuesIn(kAskCases),
                         [](const testing::TestParamInfo<AskCase>& info) { return info.param.name; });

TEST(GenerateDictionary, RanksTheWordsFound) {
  TMorvaskProject project;
  TGroup* dictionary = AddDictionaryGroup(project, 5);
  dictionary->MaxWordSize = 6;
  dictionary->DictCodeSize = 2;  // words of at least 3 characters
  // Both copies in "xyz/00xyz" count because the escape separates them, which makes 4 with the two
  // further strings. Length times count is 12 against 6 for abcdef, so xyz ranks first although it
  // stands later in the corpus; "ab" is too short.
  AddStrings(*AddGroup(project), {{u"abcdef", u"xyz/00xyz", u"xyz", u"xyz", u"ab"}})->Dictionary = dictionary;
  const auto words = GenerateDictionary(project, *dictionary, nullptr);
  ASSERT_TRUE(words);
  EXPECT_EQ(*words, (std::vector<TWord>{{u"xyz", 4}, {u"abcdef", 1}}));
}

struct SuffixCase {
  const char* name;
  uint32_t flags;
  bool withTable;
  std::vector<std::string> ends;
  std::u16string suffix;
};

TEST(DictionarySuffix, IsTheFirstEndCodeAsEscapes) {
  // Only the first end code is used, each byte written as a slash and two upper-case hex digits.
  // Flags 3 and 1 differ in the bit of value 2, which drops the suffix.
  const SuffixCase cases[] = {
      {"byte 00", 1, true, {B({0})}, u"/00"},
      {"two bytes, first code only", 1, true, {B({0xFF, 0x0a}), B({0x01})}, u"/FF/0A"},
      {"dictionary option bit set", 3, true, {B({0})}, u""},
      {"auto line break bit alone keeps the suffix", 1, true, {B({0xE0})}, u"/E0"},
      {"table without end codes", 0, true, {}, u""},
      {"no input table", 0, false, {}, u""},
  };
  for (const SuffixCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMorvaskProject project;
    project.Flags = c.flags;
    TTable* table = AddTable(project);
    for (const std::string& code : c.ends) AddEnd(*table, code);
    TPointer pointer;
    pointer.InputTable = c.withTable ? table : nullptr;
    EXPECT_EQ(DictionarySuffix(project, pointer), c.suffix);
  }
}

struct AssignCase {
  const char* name;
  uint32_t flags;
  int slots;
  std::vector<TWord> words;
  std::vector<std::u16string> translations;
};

class AssignWords : public testing::TestWithParam<AssignCase> {};

TEST_P(AssignWords, FillsTheSlotsInOrderAndMarksTheProjectUnsaved) {
  const AssignCase& c = GetParam();
  TMorvaskProject project;
  project.Saved = true;
  project.Flags = c.flags;
  TTable* table = AddTable(project);
  AddEnd(*table, B({0}));
  TGroup* dictionary = AddDictionaryGroup(project, c.slots, table);
  // Words beyond the slots are dropped, slots beyond the words get the suffix alone, and the
  // project counts as changed even for an empty word list.
  AssignDictionaryWords(project, *dictionary, c.words);
  EXPECT_EQ(Translations(*dictionary), c.translations);
  EXPECT_FALSE(project.Saved);
}

const AssignCase kAssignCases[] = {
    {"three_slots_five_words",
     1,
     3,
     {{u"a1", 9}, {u"a2", 8}, {u"a3", 7}, {u"a4", 6}, {u"a5", 5}},
     {u"a1/00", u"a2/00", u"a3/00"}},
    {"five_slots_three_words",
     1,
     5,
     {{u"a1", 9}, {u"a2", 8}, {u"a3", 7}},
     {u"a1/00", u"a2/00", u"a3/00", u"/00", u"/00"}},
    {"no_words_give_the_suffix_alone", 1, 2, {}, {u"/00", u"/00"}},
    {"dictionary_option_drops_the_suffix", 2, 2, {{u"a1", 9}}, {u"a1", u""}},
};

INSTANTIATE_TEST_SUITE_P(Cases, AssignWords, testing::ValuesIn(kAssignCases),
                         [](const testing::TestParamInfo<AssignCase>& info) { return info.param.name; });

TEST(AssignWords, SuffixFollowsEachPointersInputTable) {
  TMorvaskProject project;
  TTable* zero = AddTable(project);
  AddEnd(*zero, B({0}));
  TTable* twoBytes = AddTable(project);
  AddEnd(*twoBytes, B({0xFF, 0xFE}));
  TGroup* dictionary = AddDictionaryGroup(project, 1, zero);
  AddStrings(*dictionary, {{u"", u""}}, twoBytes);
  AddStrings(*dictionary, {{u""}}, nullptr);
  // Words run on across pointers while the suffix is chosen per pointer: the second table's
  // pointer takes two and six with its two-byte end code, and ten gets no suffix for want of an
  // input table.
  AssignDictionaryWords(project, *dictionary, {{u"one", 3}, {u"two", 2}, {u"six", 1}, {u"ten", 1}});
  EXPECT_EQ(Translations(*dictionary),
            (std::vector<std::u16string>{u"one/00", u"two/FF/FE", u"six/FF/FE", u"ten"}));
}

TEST(AssignWords, LeavesAGroupThatIsNoDictionaryAlone) {
  TMorvaskProject project;
  project.Saved = true;
  TGroup* group = AddGroup(project);
  AddStrings(*group, {{u"keep"}});
  // The refused call must leave Saved as it was, so the project is not marked changed.
  AssignDictionaryWords(project, *group, {{u"word", 2}});
  EXPECT_EQ(Translations(*group), std::vector<std::u16string>{u"keep"});
  EXPECT_TRUE(project.Saved);
}

}  // namespace
}  // namespace mv
