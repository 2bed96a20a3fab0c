// The main paths of the workspace on the offscreen platform: open the demo project, pick a string,
// type its translation, save, close with the question, insert with F9.
#include "tests/ui/workspace_fixture.h"

#include <QAction>
#include <QStatusBar>
#include <QTabBar>

#include "ui/action_set.h"
#include "ui/message_pane.h"

namespace mv::test {
namespace {

TEST_F(WorkspaceTest, OpeningTheDemoShowsItsTreeTabsAndLastString) {
  OpenDemo();
  ASSERT_EQ(window->Tree().topLevelItemCount(), 1);
  EXPECT_EQ(RootCaption(), QString::fromStdString(path));
  EXPECT_EQ(Strings().GroupTabs()->count(), 1);
  EXPECT_EQ(Strings().GroupTabs()->tabText(0), QStringLiteral("Dialogue"));
  EXPECT_EQ(Strings().TableTabs()->tabText(0), QStringLiteral("Script"));
  // The 32 strings have the indexes 0 to 31, hence the selected index below.
  EXPECT_EQ(Strings().Count(), 32);
  // A pointer table shown for the first time opens on its last string.
  EXPECT_EQ(Strings().SelectedIndex(), 31);
  EXPECT_EQ(Translation()->toPlainText(), QStringLiteral("Spiel gespeichert./FF"));
  EXPECT_EQ(window->Editors().Original()->toPlainText(), QStringLiteral("Game saved./FF"));
  // "Game saved." takes 11 bytes and the end code /FF one more.
  EXPECT_EQ(window->Editors().OriginalSizeText(), QStringLiteral("Размер: 12"));
  // A project just loaded has no changes, so there is nothing to save.
  EXPECT_FALSE(window->Action(ui::ActionId::FileSave)->isEnabled());
  EXPECT_TRUE(window->Action(ui::ActionId::GroupDoAll)->isEnabled());
}

TEST_F(WorkspaceTest, TypingATranslationChangesSizeCaptionAndSavingWritesIt) {
  OpenDemo();
  ClickString(2);
  ASSERT_EQ(Strings().SelectedIndex(), 2);
  EXPECT_EQ(Translation()->toPlainText(), QStringLiteral("Neues Spiel/FF"));
  EXPECT_EQ(window->Editors().TranslationSizeText(), QStringLiteral("Размер: 12"));
  EXPECT_FALSE(Translation()->isReadOnly());

  Translation()->setFocus();
  // Moves the caret to the start of the text, so that the typed words go before the old ones.
  QTest::keyClick(Translation(), Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClicks(Translation(), "Ein ");
  EXPECT_EQ(Translation()->toPlainText(), QStringLiteral("Ein Neues Spiel/FF"));
  // Four more characters, the space included, bring the size from 12 to 16; it is updated while
  // typing, before any saving.
  EXPECT_EQ(window->Editors().TranslationSizeText(), QStringLiteral("Размер: 16"));
  EXPECT_EQ(RootCaption(), QStringLiteral("* ") + QString::fromStdString(path));
  // The list numbers its lines from one, so row 2 shows 000003, and its text follows the edit at
  // once.
  EXPECT_EQ(Strings().List()->model()->index(2, 0).data().toString(),
            QStringLiteral("000003 Ein Neues Spiel/FF"));
  EXPECT_TRUE(window->Action(ui::ActionId::FileSave)->isEnabled());

  window->Action(ui::ActionId::FileSave)->trigger();
  EXPECT_EQ(RootCaption(), QString::fromStdString(path));
  EXPECT_FALSE(window->Action(ui::ActionId::FileSave)->isEnabled());
  // Reads the archive back into a separate project, so the check rests on what was written and not
  // on what the window holds in memory.
  TMorvaskProject saved;
  ASSERT_TRUE(LoadQuietly(saved, path, PluginFolder()));
  const TPointerTable* list = saved.Groups.First()->PointerTables.First();
  EXPECT_EQ(list->Pointers.At(2)->Strings->First()->Translation, u"Ein Neues Spiel/FF");
}

TEST_F(WorkspaceTest, ClosingAnUnsavedProjectAsksAndCancelKeepsIt) {
  OpenDemo();
  Translation()->setFocus();
  QTest::keyClicks(Translation(), "!");
  // The whole question is given here, with the project's path. Cancel must leave the project open
  // and still unsaved, so that the second attempt asks again.
  ui.script.Expect(
      YesNoCancel(Answer::Cancel, u"Сохранить проект \"" + Utf8ToUtf16(path) + u"\" перед закрытием?"));
  window->Action(ui::ActionId::FileClose)->trigger();
  EXPECT_EQ(window->Tree().topLevelItemCount(), 1);
  ui.script.Expect(YesNoCancel(Answer::No, u"перед закрытием?"));
  window->Action(ui::ActionId::FileClose)->trigger();
  EXPECT_EQ(window->Tree().topLevelItemCount(), 0);
  // With the last project gone, the string list is empty and the editor takes no input, as there
  // is no string to write to.
  EXPECT_EQ(Strings().Count(), 0);
  EXPECT_TRUE(Translation()->isReadOnly());
  EXPECT_FALSE(window->Action(ui::ActionId::FileClose)->isEnabled());
}

TEST_F(WorkspaceTest, ClosingTheWindowAsksForEveryUnsavedProject) {
  OpenDemo();
  Translation()->setFocus();
  QTest::keyClicks(Translation(), "!");
  ui.script.Expect(YesNoCancel(Answer::Cancel, u"перед закрытием?"));
  // close() returns false when the window refuses the close event, which is how Cancel reaches the
  // caller.
  EXPECT_FALSE(window->close());
  EXPECT_EQ(window->State().projects.Count(), 1);
  ui.script.Expect(YesNoCancel(Answer::Yes, u"перед закрытием?"));
  EXPECT_TRUE(window->close());
  TMorvaskProject saved;
  ASSERT_TRUE(LoadQuietly(saved, path, PluginFolder()));
  // The demo opens on its last string with the caret at the start, so the typed mark stands in
  // front of that string in the saved file.
  EXPECT_EQ(saved.Groups.First()->PointerTables.First()->Pointers.Last()->Strings->First()->Translation,
            u"!Spiel gespeichert./FF");
}

TEST_F(WorkspaceTest, F9ShowsWhatDidNotFit) {
  OpenDemo();
  ClickString(0);
  // A title far longer than the free block of 8 KiB.
  Translation()->setPlainText(QString(9000, u'A') + QStringLiteral("/FF"));
  // The key goes to the window and not to the editor, so F9 must work as a window shortcut.
  QTest::keyClick(window.get(), Qt::Key_F9);
  ASSERT_EQ(ui.results.size(), 1u);
  ASSERT_FALSE(ui.results[0].empty());
  const QString line = QString::fromStdU16String(ui.results[0][0]);
  // The number of missing bytes is left open, as it depends on the other strings too; for the same
  // reason either form of the Russian word for bytes is accepted below.
  EXPECT_TRUE(line.startsWith(QStringLiteral("\"Dialogue\" - не хватает "))) << line.toStdString();
  EXPECT_TRUE(line.endsWith(QStringLiteral("байт.")) || line.endsWith(QStringLiteral("байта.")))
      << line.toStdString();
  // The run reports its start and its end even when the text did not fit.
  EXPECT_EQ(ui.runEvents, (std::vector<std::string>{"Begin  1", "End short"}));
  // The replaced title still counts as an unsaved change after the failed insertion.
  EXPECT_EQ(RootCaption().left(2), QStringLiteral("* "));
}

TEST_F(WorkspaceTest, F9InsertsTheTranslationIntoTheOutputRom) {
  OpenDemo();
  QTest::keyClick(window.get(), Qt::Key_F9);
  // When everything fits there are no result lines, so the results are not shown at all.
  EXPECT_TRUE(ui.results.empty());
  EXPECT_EQ(ui.runEvents, (std::vector<std::string>{"Begin  1", "End fitted"}));
  // The output ROM is the copy in the test's own folder, so the demo's files stay untouched.
  const std::string out = dir.Read("lantern_de.gba");
  EXPECT_NE(out.find("Spiel gespeichert."), std::string::npos);
}

TEST_F(WorkspaceTest, NewProjectsAndGroupsGetTheirNames) {
  window->Action(ui::ActionId::FileNew)->trigger();
  window->Action(ui::ActionId::FileNew)->trigger();
  ASSERT_EQ(window->Tree().topLevelItemCount(), 2);
  EXPECT_EQ(window->Tree().topLevelItem(1)->text(0), QStringLiteral("Без имени 2"));
  // The newest project is the current one, and the two groups added next therefore go into it.
  EXPECT_EQ(window->Tree().currentItem(), window->Tree().topLevelItem(1));
  window->Action(ui::ActionId::AddGroup)->trigger();
  window->Action(ui::ActionId::AddGroup)->trigger();
  TMorvaskProject* p = window->State().projects.At(1);
  ASSERT_EQ(p->Groups.Count(), 2);
  EXPECT_EQ(p->Groups.At(1)->Name, "Group2");
  // Adding groups marks the project as changed, though it has not yet been saved under a name.
  EXPECT_EQ(window->Tree().topLevelItem(1)->text(0), QStringLiteral("* Без имени 2"));
  EXPECT_EQ(Strings().GroupTabs()->count(), 2);
  // The new group is selected: adding an item under its pointers folder makes List1.
  QTreeWidgetItem* group = window->Tree().currentItem();
  ASSERT_EQ(ui::ProjectTree::KindOf(group), ui::nodeGroup);
  // Child 1 of a group is its pointers folder; the text blocks come first. AddItem decides by the
  // selected node what it makes.
  window->Tree().SelectNode(group->child(1));
  window->Action(ui::ActionId::AddItem)->trigger();
  EXPECT_EQ(p->Groups.At(1)->PointerTables.First()->Name, u"List1");
  // The string area shows the tables of its own chosen group, so the group is selected there
  // before its tabs are checked.
  Strings().SelectGroup(p->Groups.At(1));
  EXPECT_EQ(Strings().TableTabs()->count(), 1);
  EXPECT_EQ(Strings().TableTabs()->tabText(0), QStringLiteral("List1"));
}

TEST_F(WorkspaceTest, DeletingAGroupAsksAndMovingAPointerReordersTheList) {
  OpenDemo();
  ui::ProjectTree& tree = window->Tree();
  QTreeWidgetItem* pointer =
      tree.ItemFor(window->State().projects.First()->Groups.First()->PointerTables.First()->Pointers.At(1));
  ASSERT_NE(pointer, nullptr);
  tree.SelectNode(pointer);
  // Pointer 1 moves to place 0. Its line then reads 000001, because the number belongs to the
  // place in the list and not to the string.
  window->Action(ui::ActionId::ItemUp)->trigger();
  EXPECT_EQ(Strings().List()->model()->index(0, 0).data().toString(),
            QStringLiteral("000001 START druecken/FF"));
  EXPECT_EQ(ui::ProjectTree::KindOf(tree.currentItem()), ui::nodePointer);

  QTreeWidgetItem* group = tree.ItemFor(window->State().projects.First()->Groups.First());
  tree.SelectNode(group);
  // After No the group stays and remains selected, so the second delete needs no new selection and
  // asks the same question again.
  ui.script.Expect(No(u"Всё содержимое группы будет потеряно. Удалить?"));
  window->Action(ui::ActionId::ItemDelete)->trigger();
  EXPECT_EQ(window->State().projects.First()->Groups.Count(), 1);
  ui.script.Expect(Yes(u"Всё содержимое группы будет потеряно. Удалить?"));
  window->Action(ui::ActionId::ItemDelete)->trigger();
  EXPECT_EQ(window->State().projects.First()->Groups.Count(), 0);
  // The deleted group was the one on display, so its strings and its tab have to go with it.
  EXPECT_EQ(Strings().Count(), 0);
  EXPECT_EQ(Strings().GroupTabs()->count(), 0);
}

TEST_F(WorkspaceTest, AUsedTableIsNotDeleted) {
  OpenDemo();
  QTreeWidgetItem* table = window->Tree().ItemFor(window->State().projects.First()->Tables.First());
  window->Tree().SelectNode(table);
  // Instead of a question there is a message that names the user of the table as group and pointer
  // table, and the table stays.
  ui.script.Expect(InformOk(u"Эта таблица используется в [Dialogue->Script]."));
  window->Action(ui::ActionId::ItemDelete)->trigger();
  EXPECT_EQ(window->State().projects.First()->Tables.Count(), 1);
}

TEST_F(WorkspaceTest, WarningsGoToThePaneAndErrorsToABox) {
  Report(ReportKind::Warning, "menu.tbl", 12, u"Неверная строка таблицы.");
  EXPECT_EQ(window->Messages().toPlainText(),
            QStringLiteral("[Предупреждение] menu.tbl(12): Неверная строка таблицы."));
  // The box waits for an answer inside Report, so the answer is queued first.
  ui.script.Expect(InformOk(u"[Ошибка] Таблица не указана."));
  Report(ReportKind::Error, "", -1, u"Таблица не указана.");
  // The extra argument sends an error to the pane instead of a box; a box would need another
  // scripted answer.
  Report(ReportKind::Error, "", -1, u"В панель.", true);
  EXPECT_TRUE(window->Messages().toPlainText().endsWith(QStringLiteral("[Ошибка] В панель.")));
  window->Action(ui::ActionId::OtherClear)->trigger();
  EXPECT_TRUE(window->Messages().toPlainText().isEmpty());
}

TEST_F(WorkspaceTest, CtrlDownMovesToTheNextStringAndEnterBreaksTheLine) {
  OpenDemo();
  ClickString(3);
  Translation()->setFocus();
  QTest::keyClick(Translation(), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Strings().SelectedIndex(), 4);
  // With Alt added the key moves to the first string; Ctrl+Home alone moves the caret within the
  // text.
  QTest::keyClick(Translation(), Qt::Key_Home, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(Strings().SelectedIndex(), 0);
  // At the first string there is nothing above, so the selection stays instead of wrapping round
  // to the last.
  QTest::keyClick(Translation(), Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(Strings().SelectedIndex(), 0);
  // The demo's line breaks are automatic: Enter inserts just a line break.
  QTest::keyClick(Translation(), Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(Translation(), Qt::Key_Return);
  EXPECT_TRUE(Translation()->toPlainText().endsWith(u'\n'));
  EXPECT_TRUE(window->Action(ui::ActionId::Undo)->isEnabled());
}

TEST_F(WorkspaceTest, HintsOfActionsShowInTheHintBar) {
  // This is the event Qt sends when the mouse rests on a menu entry or button; sending it directly
  // needs no mouse and no open menu.
  QStatusTipEvent tip(window->Action(ui::ActionId::GroupDoAll)->statusTip());
  QApplication::sendEvent(window.get(), &tip);
  EXPECT_EQ(window->HintBar()->currentMessage(),
            QStringLiteral("Пересчитать пойнтеры в текущей группе и вставить текст в ROM"));
}

}  // namespace
}  // namespace mv::test
