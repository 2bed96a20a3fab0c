// Find, Find next and replace in the window on the offscreen platform, over a project of two groups
// built in memory, and over the demo project for the search in the original.
#include <QTabBar>
#include <QTextBlock>

#include "tests/ui/workspace_fixture.h"
#include "ui/action_set.h"
#include "ui/search_commands.h"

namespace mv::test {
namespace {

using ui::ActionId;

class SearchTest : public WorkspaceTest {
 protected:
  // Two groups: "Menu" with the lists "Main" (two pointers) and "Extra", "Talk" with "Lines".
  TMorvaskProject* MakeProject() {
    window->Action(ActionId::FileNew)->trigger();
    TMorvaskProject* project = window->State().projects.Last();
    TGroup* menu = AddGroup(*project);
    menu->Name = "Menu";
    AddList(*menu, u"Main", {{u"Start game", u"Load cat"}, {u"Options"}});
    AddList(*menu, u"Extra", {{u"cat in extra"}});
    TGroup* talk = AddGroup(*project);
    talk->Name = "Talk";
    AddList(*talk, u"Lines", {{u"A cat said hi", u"no match"}, {u"cat cat"}});
    window->State().currentItem = project;
    window->Tree().RebuildTree();
    return project;
  }

  static void AddList(TGroup& group, std::u16string name, std::vector<std::vector<std::u16string>> pointers) {
    TPointerTable* table = AddPointerTable(group);
    table->Name = std::move(name);
    for (const auto& strings : pointers) {
      TPointer* pointer = AddPointer(*table);
      pointer->Strings.emplace();
      for (const auto& text : strings) {
        TString* s = AddString(*pointer);
        s->Original = "\x01\x02";
        s->Translation = text;
      }
    }
  }

  // Shows the string of the group's list and puts the caret at the position.
  void Show(TMorvaskProject* project, int group, int list, int row, int caret = 0) {
    TGroup* g = project->Groups.At(group);
    g->CurrentPointerTable = g->PointerTables.At(list);
    g->CurrentPointerTable->CurrentString = row;
    Strings().SelectGroup(g);
    Strings().SelectString(row);
    QTextCursor cursor = Translation()->textCursor();
    cursor.setPosition(caret);
    Translation()->setTextCursor(cursor);
  }

  Wide& Text(TMorvaskProject* p, int g, int t, int pointer, int s) {
    return p->Groups.At(g)->PointerTables.At(t)->Pointers.At(pointer)->Strings->At(s)->Translation;
  }

  void Search(std::u16string text, bool matchCase = false, bool inOriginal = false) {
    ui.searchDialogs.push_back([=](ui::SearchDialogState& state) {
      state.Text = text;
      state.MatchCase = matchCase;
      state.InOriginal = inOriginal;
      return true;
    });
    window->Action(ActionId::SearchFind)->trigger();
  }

  void Replace(std::u16string text, std::u16string with, bool prompt, ui::ReplaceDialogResult how) {
    ui.replaceDialogs.push_back([=](ui::ReplaceDialogState& state) {
      state.Text = text;
      state.Replacement = with;
      state.Prompt = prompt;
      return how;
    });
    window->Action(ActionId::SearchFindReplace)->trigger();
  }

  void Next() { window->Action(ActionId::SearchFindNext)->trigger(); }

  // Where the selection is: group tab, list tab, list line, selected text and its start.
  std::string Where(ui::CodeEditor* editor = nullptr) {
    editor = editor ? editor : Translation();
    const QTextCursor c = editor->textCursor();
    return std::to_string(Strings().GroupTabs()->currentIndex()) + "/" +
           std::to_string(Strings().TableTabs()->currentIndex()) + "/" +
           std::to_string(Strings().SelectedIndex()) + " " + c.selectedText().toStdString() + "@" +
           std::to_string(c.selectionStart());
  }

  ui::SearchCommands* Commands() { return window->findChild<ui::SearchCommands*>(); }
};

TEST_F(SearchTest, FindNextWalksThroughListsAndGroupsAndStopsAtTheEnd) {
  TMorvaskProject* p = MakeProject();
  Show(p, 0, 0, 0);
  Search(u"CAT");
  EXPECT_EQ(Where(), "0/0/1 cat@5");
  EXPECT_TRUE(Translation()->hasFocus());
  Next();
  EXPECT_EQ(Where(), "0/1/0 cat@0");  // the list tab "Extra"
  Next();
  EXPECT_EQ(Where(), "1/0/0 cat@2");  // the group tab "Talk"
  EXPECT_EQ(Strings().TableTabs()->tabText(0), QStringLiteral("Lines"));
  Next();
  EXPECT_EQ(Where(), "1/0/2 cat@0");
  Next();
  EXPECT_EQ(Where(), "1/0/2 cat@4");
  ui.script.Expect(InformOk(u"Строка не найдена."));
  Next();
  EXPECT_EQ(Where(), "1/0/2 cat@4");  // no wrap to the start
  EXPECT_EQ(Commands()->SearchState().History, (std::vector<Wide>{u"CAT"}));
  EXPECT_EQ(Commands()->ReplaceState().FindHistory, (std::vector<Wide>{u"CAT"}));
}

TEST_F(SearchTest, NothingBeforeTheCaretIsFound) {
  TMorvaskProject* p = MakeProject();
  // The caret inside the second "cat" of the project's last string.
  Show(p, 1, 0, 2, 5);
  ui.script.Expect(InformOk(u"Строка не найдена."));
  Search(u"cat");
  EXPECT_EQ(Strings().SelectedIndex(), 2);
  EXPECT_EQ(Translation()->textCursor().position(), 5);
}

TEST_F(SearchTest, MatchCaseAndTheFirstSearchThroughF3) {
  TMorvaskProject* p = MakeProject();
  Show(p, 0, 0, 0);
  // F3 with nothing defined opens the search dialog first.
  ui.searchDialogs.push_back([](ui::SearchDialogState& state) {
    state.Text = u"Cat";
    state.MatchCase = true;
    return true;
  });
  ui.script.Expect(InformOk(u"Строка не найдена."));
  Next();
  EXPECT_TRUE(Commands()->Search().Active);
  EXPECT_EQ(Commands()->Search().SearchOptions, ui::soMatchCase);
  // A cancelled dialog defines nothing new and searches nothing.
  ui.searchDialogs.push_back([](ui::SearchDialogState& state) {
    state.Text = u"typed, then cancelled";
    return false;
  });
  window->Action(ActionId::SearchFind)->trigger();
  EXPECT_EQ(Commands()->Search().Pattern, u"Cat");
  EXPECT_EQ(Commands()->SearchState().Text, u"typed, then cancelled");
}

TEST_F(SearchTest, NothingHappensWithoutAShownString) {
  MakeProject();
  Strings().ClearStrings();
  ASSERT_TRUE(Translation()->isReadOnly());
  window->Action(ActionId::SearchFind)->trigger();  // no dialog is expected
  EXPECT_TRUE(ui.searchDialogs.empty());
}

TEST_F(SearchTest, TheSearchInTheOriginalSelectsInTheOriginalEditor) {
  OpenDemo();
  ClickString(2);
  ASSERT_EQ(window->Editors().Original()->toPlainText(), QStringLiteral("New game/FF"));
  // "Game saved." is the original of the last string, whose translation is German.
  Search(u"SAVED", false, true);
  EXPECT_EQ(Strings().SelectedIndex(), 31);
  EXPECT_EQ(Where(window->Editors().Original()), "0/0/31 saved@5");
  EXPECT_TRUE(window->Editors().Original()->hasFocus());
  EXPECT_EQ(Translation()->toPlainText(), QStringLiteral("Spiel gespeichert./FF"));
}

TEST_F(SearchTest, ReplaceWithOkAndYesReplacesOneAndF3GoesOn) {
  TMorvaskProject* p = MakeProject();
  Show(p, 0, 0, 0);
  ui.replaceAnswers = {ui::ReplaceAnswer::Yes};
  Replace(u"cat", u"dog", true, ui::ReplaceDialogResult::Ok);
  EXPECT_EQ(Text(p, 0, 0, 0, 1), u"Load dog");
  EXPECT_EQ(Text(p, 0, 1, 0, 0), u"cat in extra");
  EXPECT_EQ(ui.replaceQuestions, 1);
  EXPECT_EQ(RootCaption().left(2), QStringLiteral("* "));
  ui.replaceAnswers = {ui::ReplaceAnswer::Yes};
  Next();
  EXPECT_EQ(Text(p, 0, 1, 0, 0), u"dog in extra");
  EXPECT_EQ(Text(p, 1, 0, 0, 0), u"A cat said hi");
  // The replacement is an edit of the editor: undo takes it back, in the model too.
  window->Action(ActionId::Undo)->trigger();
  EXPECT_EQ(Text(p, 0, 1, 0, 0), u"cat in extra");
}

TEST_F(SearchTest, ReplaceAllWithQuestionsSkipsOnNoAndStopsOnCancel) {
  TMorvaskProject* p = MakeProject();
  Show(p, 0, 0, 0);
  ui.replaceAnswers = {ui::ReplaceAnswer::Yes, ui::ReplaceAnswer::No, ui::ReplaceAnswer::Yes,
                       ui::ReplaceAnswer::Cancel};
  // Cancel ends the run without the not-found message (the script expects none).
  Replace(u"cat", u"dog", true, ui::ReplaceDialogResult::ReplaceAll);
  EXPECT_EQ(ui.replaceQuestions, 4);
  EXPECT_EQ(Text(p, 0, 0, 0, 1), u"Load dog");
  EXPECT_EQ(Text(p, 0, 1, 0, 0), u"cat in extra");
  EXPECT_EQ(Text(p, 1, 0, 0, 0), u"A dog said hi");
  EXPECT_EQ(Text(p, 1, 0, 1, 0), u"cat cat");
  EXPECT_EQ(Where(), "1/0/2 cat@0");
}

TEST_F(SearchTest, YesToAllReplacesTheRestWithoutAskingAndF3KeepsReplacingAll) {
  TMorvaskProject* p = MakeProject();
  Show(p, 0, 0, 0);
  ui.replaceAnswers = {ui::ReplaceAnswer::YesToAll};
  Replace(u"cat", u"dog", true, ui::ReplaceDialogResult::Ok);
  EXPECT_EQ(ui.replaceQuestions, 1);
  EXPECT_EQ(Text(p, 0, 0, 0, 1), u"Load dog");
  EXPECT_EQ(Text(p, 0, 1, 0, 0), u"dog in extra");
  EXPECT_EQ(Text(p, 1, 0, 0, 0), u"A dog said hi");
  EXPECT_EQ(Text(p, 1, 0, 1, 0), u"dog dog");
  EXPECT_TRUE(Commands()->Search().ReplaceAll);
  EXPECT_EQ(Commands()->Search().SearchOptions & ui::soPrompt, 0);
  // F3 goes on replacing everything; having found something, it says nothing at the end.
  Text(p, 0, 0, 1, 0) = u"cat Options";
  Show(p, 0, 0, 0);
  Next();
  EXPECT_EQ(Text(p, 0, 0, 1, 0), u"dog Options");
  EXPECT_EQ(ui.replaceQuestions, 1);
}

TEST_F(SearchTest, ReplaceAllWithoutQuestionsStaysUndoableStringByString) {
  TMorvaskProject* p = MakeProject();
  Show(p, 0, 0, 0);
  // The replacement holds the pattern: the run goes on behind it and ends.
  Replace(u"cat", u"a cat", false, ui::ReplaceDialogResult::ReplaceAll);
  EXPECT_EQ(Text(p, 0, 0, 0, 1), u"Load a cat");
  EXPECT_EQ(Text(p, 0, 1, 0, 0), u"a cat in extra");
  EXPECT_EQ(Text(p, 1, 0, 0, 0), u"A a cat said hi");
  EXPECT_EQ(Text(p, 1, 0, 1, 0), u"a cat a cat");
  EXPECT_EQ(ui.replaceQuestions, 0);
  EXPECT_EQ(RootCaption().left(2), QStringLiteral("* "));
  // The last string replaced is shown with the caret behind the last replacement.
  EXPECT_EQ(Where(), "1/0/2 @11");
  EXPECT_EQ(Strings().List()->model()->index(2, 0).data().toString(), QStringLiteral("000003 a cat a cat"));
  // Its two replacements come back one by one.
  window->Action(ActionId::Undo)->trigger();
  EXPECT_EQ(Text(p, 1, 0, 1, 0), u"a cat cat");
  window->Action(ActionId::Undo)->trigger();
  EXPECT_EQ(Text(p, 1, 0, 1, 0), u"cat cat");
  // Another string replaced in the same run keeps its replacement undoable too.
  Show(p, 0, 1, 0);
  EXPECT_EQ(Translation()->toPlainText(), QStringLiteral("a cat in extra"));
  Translation()->setFocus();
  window->Action(ActionId::Undo)->trigger();
  EXPECT_EQ(Text(p, 0, 1, 0, 0), u"cat in extra");
  window->Action(ActionId::Redo)->trigger();
  EXPECT_EQ(Text(p, 0, 1, 0, 0), u"a cat in extra");
  // A string whose translation changed since keeps no stale history.
  Text(p, 0, 0, 0, 1) = u"typed";
  Show(p, 0, 0, 1);
  EXPECT_FALSE(Translation()->document()->isUndoAvailable());
}

TEST_F(SearchTest, ReplaceAllOverManyStringsReplacesEveryOne) {
  TMorvaskProject* p = MakeProject();
  std::vector<std::u16string> many(3000, u"one cat, two cats");
  AddList(*p->Groups.At(1), u"Many", {many});
  window->Tree().RebuildTree();
  Show(p, 0, 0, 0);
  Replace(u"CAT", u"dog", false, ui::ReplaceDialogResult::ReplaceAll);
  const TPointer* pointer = p->Groups.At(1)->PointerTables.At(1)->Pointers.First();
  for (const TString& s : *pointer->Strings) ASSERT_EQ(s.Translation, u"one dog, two dogs");
  EXPECT_EQ(Where(), "1/1/2999 @16");
}

}  // namespace
}  // namespace mv::test
