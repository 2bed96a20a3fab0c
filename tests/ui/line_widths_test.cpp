// Line widths in the workspace: the translation editor marks the part of each line past the width
// of its list as it is typed; the width is set from the Tools menu and kept beside the project; the
// group's long lines are listed and each one is shown on request; insertion lists them in the pane.
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTreeView>

#include "tests/ui/workspace_fixture.h"
#include "tools/line_width_settings.h"
#include "tools/tool_settings.h"
#include "ui/action_set.h"
#include "ui/line_width_commands.h"
#include "ui/long_lines_dialog.h"
#include "ui/message_pane.h"

namespace mv::test {
namespace {

using ui::ActionId;

class LineWidthTest : public WorkspaceTest {
 protected:
  ui::LineWidthCommands* Commands() { return window->findChild<ui::LineWidthCommands*>(); }
  void Trigger(ActionId id) {
    window->UpdateActions();
    ASSERT_TRUE(window->Action(id)->isEnabled());
    window->Action(id)->trigger();
  }
  // The marked ranges of the translation editor, as "from-to".
  std::vector<std::string> Marks() {
    std::vector<std::string> out;
    for (const QTextEdit::ExtraSelection& mark : Translation()->Marks())
      out.push_back(std::to_string(mark.cursor.selectionStart()) + "-" +
                    std::to_string(mark.cursor.selectionEnd()));
    return out;
  }
  QString WidthText() { return window->Editors().LineWidthText(); }
};

// String 4 of the demo: "Vor langer Zeit hielt die" (25 characters), a line break, then
// "Laterne das Tal warm./FF" (21 characters and an end code).
TEST_F(LineWidthTest, TheEditorMarksThePartPastTheWidthAsItIsTyped) {
  ASSERT_TRUE(SaveLineWidth(path, "Dialogue", u"Script", 22));
  OpenDemo();
  ClickString(4);
  EXPECT_EQ(window->Editors().LineWidth(), 22);
  EXPECT_EQ(Marks(), std::vector<std::string>{"22-25"});
  EXPECT_EQ(WidthText(), QStringLiteral("Ширина: 22, длиннее: 1"));

  ui::CodeEditor* t = Translation();
  t->setFocus();
  QTextCursor cursor = t->textCursor();
  cursor.setPosition(t->document()->findBlockByNumber(1).position());
  t->setTextCursor(cursor);
  QTest::keyClicks(t, "Xy");
  EXPECT_EQ(Marks(), (std::vector<std::string>{"22-25", "48-52"}))
      << "the second line, 23 characters now, runs past from its 23rd to its end";
  EXPECT_EQ(WidthText(), QStringLiteral("Ширина: 22, длиннее: 2"));

  t->selectAll();
  QTest::keyClicks(t, "Kurz");
  EXPECT_TRUE(Marks().empty());
  EXPECT_EQ(WidthText(), QStringLiteral("Ширина: 22"));
  // The caret line's own highlight is still there under the marks.
  EXPECT_EQ(t->extraSelections().size(), 1);

  ClickString(0);  // "DIE LATERNE VON VASK", 20 characters
  EXPECT_TRUE(Marks().empty());
}

TEST_F(LineWidthTest, TheWidthIsSetFromTheToolsMenuAndKeptBesideTheProject) {
  OpenDemo();
  ClickString(4);
  EXPECT_EQ(window->Editors().LineWidth(), 0);
  EXPECT_TRUE(WidthText().isEmpty());
  const std::string archive = dir.Read("lantern.mvz");

  ui.script.Expect(Number(10));
  Trigger(ActionId::LineWidth);
  ASSERT_FALSE(ui.script.Asked().empty());
  EXPECT_NE(ui.script.Asked().back().find(u"lantern.mvtools"), std::u16string::npos)
      << "the prompt says where the width is kept";
  ToolSettings settings;
  ASSERT_TRUE(LoadToolSettings(ToolSettingsPath(path), settings));
  EXPECT_EQ(LineWidthOf(settings, "Dialogue", u"Script"), 10);
  EXPECT_EQ(dir.Read("lantern.mvz"), archive) << "the project file is not touched";
  EXPECT_NE(RootCaption().left(2), QStringLiteral("* ")) << "nor is the project changed";
  EXPECT_EQ(window->Editors().LineWidth(), 10);
  EXPECT_EQ(WidthText(), QStringLiteral("Ширина: 10, длиннее: 2"));

  ui.script.Expect(Number(-1));
  ui.script.Expect(InformOk(u"от 0 до 9999"));
  Trigger(ActionId::LineWidth);
  EXPECT_EQ(window->Editors().LineWidth(), 10);

  ui.script.Expect(Number(0));
  Trigger(ActionId::LineWidth);
  ASSERT_TRUE(LoadToolSettings(ToolSettingsPath(path), settings));
  EXPECT_TRUE(settings.lineWidths.empty());
  EXPECT_EQ(window->Editors().LineWidth(), 0);
  EXPECT_TRUE(Marks().empty());
}

TEST_F(LineWidthTest, AProjectNeverSavedIsToldToBeSavedFirst) {
  window->Action(ActionId::FileNew)->trigger();
  TMorvaskProject* project = window->State().projects.Last();
  TGroup* group = AddGroup(*project);
  group->Name = "Menu";
  TPointerTable* list = AddPointerTable(*group);
  list->Name = u"Main";
  TPointer* pointer = AddPointer(*list);
  pointer->Strings.emplace();
  AddString(*pointer)->Translation = u"Start";
  window->State().currentItem = project;
  window->Tree().RebuildTree();
  group->CurrentPointerTable = list;
  Strings().SelectGroup(group);
  ui.script.Expect(InformOk(u"сохраните проект"));
  Trigger(ActionId::LineWidth);
}

TEST_F(LineWidthTest, TheGroupsLongLinesAreListedAndShown) {
  ASSERT_TRUE(SaveLineWidth(path, "Dialogue", u"Script", 20));
  OpenDemo();
  ClickString(0);
  Trigger(ActionId::GroupLongLines);
  ui::LongLinesDialog* dialog = Commands()->Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Длинные строки группы \"Dialogue\""));
  const std::vector<ui::LongLineRow>& rows = dialog->Rows();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(dialog->Summary(), QStringLiteral("Строк длиннее ширины: %1.").arg(rows.size()));
  EXPECT_EQ(dialog->View()->model()->rowCount(), static_cast<int>(rows.size()));
  EXPECT_EQ(rows[0].listIndex, 4);
  EXPECT_EQ(rows[0].row, 0);
  EXPECT_EQ(rows[0].length, 25);
  EXPECT_EQ(rows[0].text, QStringLiteral("Vor langer Zeit hielt die"));
  EXPECT_EQ(rows[1].listIndex, 4);
  EXPECT_EQ(rows[1].row, 1);
  EXPECT_EQ(rows[2].listIndex, 5);  // "Dann erlosch das Licht."
  // The list shows the string as the string list counts it, from 1.
  EXPECT_EQ(dialog->View()->model()->index(0, 1).data().toInt(), 5);

  ASSERT_TRUE(dialog->Go(1));
  EXPECT_EQ(Strings().SelectedIndex(), 4);
  EXPECT_EQ(Translation()->textCursor().selectedText(), QStringLiteral("./FF"))
      << "the part of the second line past the width, up to its end";
  EXPECT_TRUE(Translation()->hasFocus() || !window->isActiveWindow());

  // The text changed since the listing: the line is found again by its place.
  Translation()->selectAll();
  QTest::keyClicks(Translation(), "Ein viel zu langer Satz hier");
  ClickString(0);
  ASSERT_TRUE(dialog->Go(0));
  EXPECT_EQ(Strings().SelectedIndex(), 4);
  EXPECT_EQ(Translation()->textCursor().selectedText(), QStringLiteral("atz hier"));

  // Closed with its project, the string is gone: the user is told, nothing is touched.
  ui.script.Expect(YesNoCancel(Answer::No));
  window->Action(ActionId::FileClose)->trigger();
  ui.script.Expect(InformOk(u"Обновите список"));
  EXPECT_TRUE(dialog->Go(2));
}

TEST_F(LineWidthTest, WithoutAnyWidthTheListSaysHowToSetOne) {
  OpenDemo();
  Trigger(ActionId::GroupLongLines);
  ui::LongLinesDialog* dialog = Commands()->Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->Rows().empty());
  EXPECT_TRUE(dialog->Summary().contains(QStringLiteral("Ширина строки...")));
  ASSERT_TRUE(SaveLineWidth(path, "Dialogue", u"Script", 200));
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Refresh")), Qt::LeftButton);
  EXPECT_EQ(dialog->Summary(), QStringLiteral("Строк длиннее ширины нет."));
}

TEST_F(LineWidthTest, InsertionListsTheLongLinesInThePane) {
  ASSERT_TRUE(SaveLineWidth(path, "Dialogue", u"Script", 20));
  OpenDemo();
  QTest::keyClick(window.get(), Qt::Key_F9);
  EXPECT_TRUE(ui.results.empty()) << "everything fitted: no result dialog";
  const QString pane = window->Messages().toPlainText();
  EXPECT_TRUE(
      pane.contains(QStringLiteral("[Предупреждение] Dialogue: Список \"Script\", строка 5 (пойнтер по "
                                   "адресу ")))
      << pane.toStdString();
  EXPECT_TRUE(pane.contains(QStringLiteral("линия 0: длина 25 при ширине 20: \"Vor langer Zeit hielt die\"")))
      << pane.toStdString();
}

}  // namespace
}  // namespace mv::test
