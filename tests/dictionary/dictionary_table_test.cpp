/*
 * Checks the transfer of a dictionary group's strings into its dictionary table. A counter starts
 * at the group's first code and moves on by one per string; the prefix and the low counter bytes
 * form the entry's code. In the usual case the translation without its end code escape is set as
 * the text of that entry, which is added if missing, and a string with no text left removes it.
 * The last test chains generation, assignment and transfer, in that order, as each step needs the
 * output of the one before.
 */
#include "dictionary/dictionary_table.h"

#include <gtest/gtest.h>

#include "dictionary/dictionary_generator.h"
#include "dictionary_fixture.h"
#include "scripted_ui.h"

namespace mv {
namespace {

using test::AddStrings;
using test::B;

struct CodeCase {
  const char* name;
  std::string prefix;
  uint8_t codeSize;
  bool motorola;
  uint32_t counter;
  std::string code;
};

TEST(DictionaryEntryCode, PrefixThenTheLowCounterBytes) {
  // Only as many low bytes of the counter are kept as the code size says: 0x1234 becomes 34 and
  // 0x100 becomes 00 in one byte. Intel order puts the lowest byte first, Motorola order the
  // highest. Size 0 is taken as 1 and size 200 as 4.
  const CodeCase cases[] = {
      {"size 1 takes the low byte", B({0xFE}), 1, false, 0x1234, B({0xFE, 0x34})},
      {"size 2 Intel order", "", 2, false, 0x0123, B({0x23, 0x01})},
      {"size 2 Motorola order", "", 2, true, 0x0123, B({0x01, 0x23})},
      {"size 3 Motorola order", B({0xAA}), 3, true, 0x00ABCDEF, B({0xAA, 0xAB, 0xCD, 0xEF})},
      {"size 4 with four prefix bytes", B({1, 2, 3, 4}), 4, false, 0x11223344,
       B({1, 2, 3, 4, 0x44, 0x33, 0x22, 0x11})},
      {"size 4 Motorola order", "", 4, true, 0xFFFFFFFE, B({0xFF, 0xFF, 0xFF, 0xFE})},
      {"counter 0x100 in one byte", "", 1, false, 0x100, B({0x00})},
      {"damaged size 0 acts as 1", "", 0, false, 0x0102, B({0x02})},
      {"damaged size 200 acts as 4", "", 200, true, 0x01020304, B({1, 2, 3, 4})},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    TGroup group;
    group.DictPrefix = c.prefix;
    group.DictCodeSize = c.codeSize;
    group.DictMotorola = c.motorola;
    EXPECT_EQ(DictionaryEntryCode(group, c.counter), c.code);
  }
}

struct Fixture {
  TMorvaskProject project;
  // These point into project, so they stay valid only while adding further tables and groups
  // leaves the earlier ones in place.
  TTable* input = nullptr;
  TTable* dictTable = nullptr;
  TGroup* dictionary = nullptr;

  explicit Fixture(std::string prefix = B({0xFE}), int32_t firstCode = 0x10) {
    // Starts as saved so that a test can see whether the transfer marks the project changed.
    project.Saved = true;
    input = AddTable(project);
    AddEnd(*input, B({0}));
    dictTable = AddTable(project);
    dictionary = AddGroup(project);
    dictionary->IsDictionary = true;
    dictionary->DictTable = dictTable;
    dictionary->DictPrefix = std::move(prefix);
    dictionary->DictFirstCode = firstCode;
  }

  std::vector<std::pair<std::string, std::u16string>> Entries() const {
    std::vector<std::pair<std::string, std::u16string>> out;
    for (const TTableItem& item : dictTable->Chars) out.emplace_back(item.Code, item.Text);
    return out;
  }
};

using Entries = std::vector<std::pair<std::string, std::u16string>>;

TEST(DictionaryToTable, WritesOneEntryPerStringWithARunningCode) {
  Fixture f;
  AddStrings(*f.dictionary, {{u"ABC/00", u"DEF/00"}, {u"GHI/00"}}, f.input);
  EXPECT_EQ(DictionaryToTable(f.project, *f.dictionary), f.dictTable);
  EXPECT_EQ(f.Entries(),
            (Entries{{B({0xFE, 0x10}), u"ABC"}, {B({0xFE, 0x11}), u"DEF"}, {B({0xFE, 0x12}), u"GHI"}}));
  EXPECT_FALSE(f.project.Saved);
  // The longest code is the prefix byte plus one counter byte, the longest text three letters
  // without the "/00".
  EXPECT_EQ(f.dictTable->MaxCharCode, 2);
  EXPECT_EQ(f.dictTable->MaxCharText, 3);
  // Running it again finds the same entries by their codes.
  EXPECT_EQ(DictionaryToTable(f.project, *f.dictionary), f.dictTable);
  EXPECT_EQ(f.dictTable->CharCount(), 3);
}

struct TransferCase {
  const char* name;
  uint32_t flags;
  int32_t firstCode;
  bool withInputTable;
  bool inputHasEnds;
  std::vector<std::u16string> translations;
  Entries before;  // entries of the dictionary table beforehand
  Entries after;
};

class Transfer : public testing::TestWithParam<TransferCase> {};

TEST_P(Transfer, SetsFindsAndRemovesEntries) {
  const TransferCase& c = GetParam();
  Fixture f(std::string(), c.firstCode);
  f.project.Flags = c.flags;
  TTable* noEnds = AddTable(f.project);
  for (const auto& [code, text] : c.before) AddChar(*f.dictTable, code, text);
  // With the dictionary option off, the three choices behave differently: no table removes the
  // entries, a table without end codes leaves old entries as they are, and one with end code 00
  // has its escape cut off the text.
  TTable* input = c.withInputTable ? (c.inputHasEnds ? f.input : noEnds) : nullptr;
  TPointerTable* table = AddPointerTable(*f.dictionary);
  TPointer* pointer = AddPointer(*table);
  pointer->InputTable = input;
  for (const std::u16string& text : c.translations) AddString(*pointer)->Translation = text;
  ASSERT_EQ(DictionaryToTable(f.project, *f.dictionary), f.dictTable);
  EXPECT_EQ(f.Entries(), c.after);
}

// The counter moves on for removed entries too: in the second case "/00" uses up code 05, and "xy"
// gets 06, added at the end after 07. A first code of -1 counts from FFFFFFFF, whose low byte is
// FF, and then wraps to 00. When a code stands in the table twice, the first entry changes and the
// second stays.
const TransferCase kTransferCases[] = {
    {"counter_wraps_to_zero_in_one_byte",
     1,
     0xFF,
     true,
     true,
     {u"ab/00", u"cd/00"},
     {},
     {{B({0xFF}), u"ab"}, {B({0x00}), u"cd"}}},
    {"only_the_end_escape_removes_the_entry",
     1,
     5,
     true,
     true,
     {u"/00", u"xy/00"},
     {{B({0x05}), u"old"}, {B({0x07}), u"other"}},
     {{B({0x07}), u"other"}, {B({0x06}), u"xy"}}},
    {"shorter_than_the_escape_removes_the_entry", 1, 5, true, true, {u"/0"}, {{B({0x05}), u"old"}}, {}},
    {"no_input_table_removes_and_still_counts",
     1,
     1,
     false,
     true,
     {u"ab/00", u"cd/00"},
     {{B({0x01}), u"old"}, {B({0x02}), u"old2"}},
     {}},
    {"dictionary_option_keeps_the_whole_translation",
     3,
     1,
     true,
     true,
     {u"ab/00", u"cd"},
     {},
     {{B({0x01}), u"ab/00"}, {B({0x02}), u"cd"}}},
    {"input_table_without_end_codes_keeps_old_texts",
     1,
     1,
     true,
     false,
     {u"ab/00", u"cd/00"},
     {{B({0x02}), u"kept"}},
     {{B({0x02}), u"kept"}}},
    {"negative_first_code_counts_from_ffffffff",
     1,
     -1,
     true,
     true,
     {u"ab/00", u"cd/00"},
     {},
     {{B({0xFF}), u"ab"}, {B({0x00}), u"cd"}}},
    {"first_matching_code_is_the_one_changed",
     1,
     1,
     true,
     true,
     {u"new/00"},
     {{B({0x01}), u"a"}, {B({0x01}), u"b"}},
     {{B({0x01}), u"new"}, {B({0x01}), u"b"}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Transfer, testing::ValuesIn(kTransferCases),
                         [](const testing::TestParamInfo<TransferCase>& info) { return info.param.name; });

TEST(DictionaryToTable, ALaterStringWithTheSameCodeOverwritesTheEarlierEntry) {
  Fixture f(std::string(), 0);
  std::vector<std::u16string> words;
  // With one code byte and first code 0, the strings at index 256 and 257 wrap to codes 00 and 01
  // and overwrite the first two entries, so 258 strings leave 256 entries.
  for (int i = 0; i < 258; ++i) {
    std::u16string word(u"w");
    word += static_cast<char16_t>(u'0' + i % 10);
    word += u"/00";
    words.push_back(word);
  }
  words[256] = u"late/00";
  TPointer* pointer = AddPointer(*AddPointerTable(*f.dictionary));
  pointer->InputTable = f.input;
  for (const std::u16string& text : words) AddString(*pointer)->Translation = text;
  DictionaryToTable(f.project, *f.dictionary);
  ASSERT_EQ(f.dictTable->CharCount(), 256);
  EXPECT_EQ(FindChar(*f.dictTable, B({0x00}))->Text, u"late");
  EXPECT_EQ(FindChar(*f.dictTable, B({0x01}))->Text, u"w7");  // string 257
  EXPECT_EQ(FindChar(*f.dictTable, B({0x02}))->Text, u"w2");
}

TEST(DictionaryToTable, DoesNothingWithoutDictionaryOrTable) {
  Fixture f;
  AddStrings(*f.dictionary, {{u"ABC/00"}}, f.input);
  // Each condition is broken alone, with the other one met, so both checks are covered; the table
  // and the Saved mark must stay untouched.
  f.dictionary->IsDictionary = false;
  EXPECT_EQ(DictionaryToTable(f.project, *f.dictionary), nullptr);
  f.dictionary->IsDictionary = true;
  f.dictionary->DictTable = nullptr;
  EXPECT_EQ(DictionaryToTable(f.project, *f.dictionary), nullptr);
  EXPECT_EQ(f.dictTable->CharCount(), 0);
  EXPECT_TRUE(f.project.Saved);
}

// Generation, assignment and transfer together: the table ends up with the ranked words.
TEST(DictionaryRoundTrip, GeneratedWordsBecomeTableEntries) {
  Fixture f(B({0xFE}), 0x80);
  AddStrings(*f.dictionary, {{u"", u"", u""}}, f.input);
  f.dictionary->MaxWordSize = 4;
  TGroup* text = AddGroup(f.project);
  // One prefix byte and one code byte make the minimum 3, so "ok" is passed over. The search cuts
  // ABCD at the maximum of 4 and finds it again right after; the "/00" escapes are blanked and add
  // no words.
  AddStrings(*text, {{u"ABCDABCDxyz/00", u"ok/00"}}, f.input)->Dictionary = f.dictionary;
  const auto words = GenerateDictionary(f.project, *f.dictionary, nullptr);
  ASSERT_TRUE(words);
  EXPECT_EQ(*words, (std::vector<TWord>{{u"ABCD", 2}, {u"xyz", 1}}));
  AssignDictionaryWords(f.project, *f.dictionary, *words);
  // The third slot holds only the escape, so the transfer treats it as a removal and the table
  // gets two entries, not three.
  EXPECT_EQ(test::Translations(*f.dictionary), (std::vector<std::u16string>{u"ABCD/00", u"xyz/00", u"/00"}));
  DictionaryToTable(f.project, *f.dictionary);
  EXPECT_EQ(f.Entries(), (Entries{{B({0xFE, 0x80}), u"ABCD"}, {B({0xFE, 0x81}), u"xyz"}}));
}

}  // namespace
}  // namespace mv
