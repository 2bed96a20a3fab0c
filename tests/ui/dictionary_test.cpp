// The dictionary actions in the window over the demo project with a dictionary group added: the
// parameters dialog, generation with the "stop?" question and the words dialog, and the words
// written into the dictionary table.
#include "dictionary/dictionary_generator.h"
#include "tests/ui/workspace_fixture.h"
#include "ui/action_set.h"

namespace mv::test {
namespace {

using ui::ActionId;

class DictionaryTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    OpenDemo();
    project = window->State().projects.First();
    table = project->Tables.First();
    // A dictionary group of three slots, used by the demo's script.
    dictionary = AddGroup(*project);
    dictionary->Name = "Dict";
    dictionary->IsDictionary = true;
    TPointerTable* list = AddPointerTable(*dictionary);
    list->Name = u"Words";
    TPointer* pointer = AddPointer(*list);
    pointer->InputTable = pointer->OutputTable = table;
    pointer->Strings.emplace();
    for (int i = 0; i < 3; ++i) AddString(*pointer)->Translation = u"old/FF";
    project->Groups.First()->PointerTables.First()->Dictionary = dictionary;
    window->State().currentItem = dictionary;
    window->Tree().RebuildTree();
    ASSERT_EQ(window->Tree().currentItem(), window->Tree().ItemFor(dictionary));
  }

  std::vector<Wide> Slots() {
    std::vector<Wide> out;
    for (const TString& s : *dictionary->PointerTables.First()->Pointers.First()->Strings)
      out.push_back(s.Translation);
    return out;
  }

  TMorvaskProject* project = nullptr;
  TTable* table = nullptr;
  TGroup* dictionary = nullptr;
};

TEST_F(DictionaryTest, TheActionsFollowTheSelectedDictionaryGroup) {
  EXPECT_TRUE(window->Action(ActionId::GroupDictionary)->isEnabled());
  EXPECT_TRUE(window->Action(ActionId::GenerateDict)->isEnabled());
  EXPECT_FALSE(window->Action(ActionId::DictToTable)->isEnabled());  // no dictionary table yet
  window->Tree().SelectNode(window->Tree().ItemFor(project->Groups.First()));
  EXPECT_FALSE(window->Action(ActionId::GroupDictionary)->isEnabled());
  EXPECT_FALSE(window->Action(ActionId::GenerateDict)->isEnabled());
}

TEST_F(DictionaryTest, TheParametersDialogStoresWhatOkGives) {
  ui.dictionaryDialogs.push_back([&](DictionaryParameters& fields) {
    EXPECT_EQ(fields.Table, nullptr);
    EXPECT_EQ(fields.MaxWordSizeText, u"2");
    EXPECT_EQ(fields.FirstCodeText, u"h00");
    fields.Table = table;
    fields.MaxWordSizeText = u"h8";
    fields.CodeSizeItem = 2;  // "2 (Motorola)"
    fields.PrefixText = u"FE";
    fields.FirstCodeText = u"h10";
    return true;
  });
  window->Action(ActionId::GroupDictionary)->trigger();
  EXPECT_EQ(dictionary->DictTable, table);
  EXPECT_EQ(dictionary->MaxWordSize, 8);
  EXPECT_EQ(dictionary->DictCodeSize, 2);
  EXPECT_TRUE(dictionary->DictMotorola);
  EXPECT_EQ(dictionary->DictPrefix, "\xFE");
  EXPECT_EQ(dictionary->DictFirstCode, 0x10);
  EXPECT_EQ(RootCaption().left(2), QStringLiteral("* "));
  EXPECT_TRUE(window->Action(ActionId::DictToTable)->isEnabled());

  // Cancel changes nothing.
  ui.dictionaryDialogs.push_back([](DictionaryParameters& fields) {
    fields.MaxWordSizeText = u"30";
    return false;
  });
  window->Action(ActionId::GroupDictionary)->trigger();
  EXPECT_EQ(dictionary->MaxWordSize, 8);
}

TEST_F(DictionaryTest, GenerationStopsWhenAskedAndOkAssignsTheRankedWords) {
  dictionary->MaxWordSize = 6;
  // Three slots: when the third word is found the question comes; Yes stops there.
  ui.script.Expect(Yes(Wide(kStopQuestion)));
  ui.wordsAnswers = {true};
  window->Action(ActionId::GenerateDict)->trigger();
  EXPECT_EQ(ui.wordSearchEvents, (std::vector<std::string>{"Begin 3", "End"}));
  EXPECT_GE(ui.script.progressCalls, 3);
  ASSERT_EQ(ui.wordsShown.size(), 1u);
  const std::vector<TWord>& words = ui.wordsShown[0];
  ASSERT_EQ(words.size(), 3u);
  for (size_t i = 1; i < words.size(); ++i)
    EXPECT_GE(words[i - 1].Word.size() * words[i - 1].Count, words[i].Word.size() * words[i].Count);
  // Each slot gets a word and the end code of its input table.
  EXPECT_EQ(Slots(),
            (std::vector<Wide>{words[0].Word + u"/FF", words[1].Word + u"/FF", words[2].Word + u"/FF"}));
  EXPECT_EQ(RootCaption().left(2), QStringLiteral("* "));
  EXPECT_TRUE(window->isEnabled());
}

TEST_F(DictionaryTest, CancelInTheWordsDialogLeavesTheStrings) {
  ui.script.Expect(No(Wide(kStopQuestion)));  // No goes on to the end
  ui.wordsAnswers = {false};
  window->Action(ActionId::GenerateDict)->trigger();
  ASSERT_EQ(ui.wordsShown.size(), 1u);
  EXPECT_GT(ui.wordsShown[0].size(), 3u);
  EXPECT_EQ(Slots(), (std::vector<Wide>{u"old/FF", u"old/FF", u"old/FF"}));
}

TEST_F(DictionaryTest, NoTranslationUsingTheGroupMeansNothingHappens) {
  project->Groups.First()->PointerTables.First()->Dictionary = nullptr;
  window->Action(ActionId::GenerateDict)->trigger();  // no dialog is expected
  EXPECT_TRUE(ui.wordsShown.empty());
}

TEST_F(DictionaryTest, TheWordsGoIntoTheDictionaryTable) {
  dictionary->DictTable = table;
  dictionary->DictPrefix = "\xFE";
  dictionary->DictFirstCode = 0x10;
  Wide* texts[3];
  int i = 0;
  for (TString& s : *dictionary->PointerTables.First()->Pointers.First()->Strings)
    texts[i++] = &s.Translation;
  *texts[0] = u"Spiel/FF";
  *texts[1] = u"Laden/FF";
  *texts[2] = u"/FF";
  window->UpdateActions();
  ASSERT_TRUE(window->Action(ActionId::DictToTable)->isEnabled());
  window->Action(ActionId::DictToTable)->trigger();
  const TTableItem* first = FindChar(*table, "\xFE\x10");
  const TTableItem* second = FindChar(*table, "\xFE\x11");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->Text, u"Spiel");
  EXPECT_EQ(second->Text, u"Laden");
  EXPECT_EQ(FindChar(*table, "\xFE\x12"), nullptr);  // an empty word makes no entry
  // The table is selected afterwards and shows its new entries.
  EXPECT_EQ(window->Tree().currentItem(), window->Tree().ItemFor(table));
  EXPECT_NE(window->Tree().ItemFor(first), nullptr);
  EXPECT_EQ(RootCaption().left(2), QStringLiteral("* "));
}

}  // namespace
}  // namespace mv::test
