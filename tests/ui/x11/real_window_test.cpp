// The real window on a real X server (the test runs under xvfb-run): the demo project is opened as
// from the command line, and the mouse and the keyboard are driven through the X server itself
// (xdotool sends XTEST events), so every event travels the way a user's would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTextCursor>

#include "tests/ui/workspace_fixture.h"
#include "ui/property_editor.h"
#include "ui/property_model.h"

namespace mv::test {
namespace {

// Runs xdotool with the arguments and lets the window handle what it caused.
void Xdo(const QStringList& arguments) {
  QProcess xdo;
  xdo.start(QStringLiteral("xdotool"), arguments);
  ASSERT_TRUE(xdo.waitForFinished(10000)) << arguments.join(u' ').toStdString();
  ASSERT_EQ(xdo.exitCode(), 0) << xdo.readAllStandardError().toStdString();
  QTest::qWait(150);
}

void ClickAt(const QPoint& global) {
  Xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
       QString::number(global.y())});
  Xdo({QStringLiteral("click"), QStringLiteral("1")});
}

TEST(RealWindow, ClickAStringTypeAndSaveWithCtrlS) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  TempFolder dir;
  const std::string path = CopyDemo(dir);
  ScriptedWorkspaceUI ui;
  ui::MainWindow window(PluginFolder(), &ui);
  window.resize(1200, 800);
  window.move(0, 0);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The way the program opens the files named on its command line.
  window.OpenArguments({QStringLiteral("--unknown-option"), QString::fromStdString(path)});
  ASSERT_EQ(window.Strings().Count(), 32);
  Xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window.winId())});

  QListView* list = window.Strings().List();
  list->scrollToTop();
  QTest::qWait(200);
  const QRect row = list->visualRect(list->model()->index(1, 0));
  ClickAt(list->viewport()->mapToGlobal(row.center()));
  ASSERT_EQ(window.Strings().SelectedIndex(), 1);
  ui::CodeEditor* translation = window.Editors().Translation();
  ASSERT_EQ(translation->toPlainText(), QStringLiteral("START druecken/FF"));

  // Click at the very start of the translation, then type.
  const QRect start = translation->cursorRect(QTextCursor(translation->document()));
  ClickAt(translation->viewport()->mapToGlobal(start.center()));
  ASSERT_EQ(QApplication::focusWidget(), translation);
  Xdo({QStringLiteral("key"), QStringLiteral("ctrl+Home")});
  Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("Bitte ")});
  EXPECT_EQ(translation->toPlainText(), QStringLiteral("Bitte START druecken/FF"));
  EXPECT_TRUE(window.Tree().topLevelItem(0)->text(0).startsWith(QStringLiteral("* ")));

  Xdo({QStringLiteral("key"), QStringLiteral("ctrl+s")});
  EXPECT_FALSE(window.Tree().topLevelItem(0)->text(0).startsWith(QStringLiteral("* ")));
  TMorvaskProject saved;
  ASSERT_TRUE(LoadQuietly(saved, path, PluginFolder()));
  EXPECT_EQ(saved.Groups.First()->PointerTables.First()->Pointers.At(1)->Strings->First()->Translation,
            u"Bitte START druecken/FF");
  EXPECT_TRUE(ui.script.ScriptDone());
}

// The property editor with real clicks and keys: a value typed into a cell and Enter reach the
// pointer table; a value outside the pick list is refused through the seam.
TEST(RealWindow, TypeIntoThePropertyGrid) {
  TempFolder dir;
  const std::string path = CopyDemo(dir);
  ScriptedWorkspaceUI ui;
  ui::MainWindow window(PluginFolder(), &ui);
  window.resize(1200, 800);
  window.move(0, 0);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.OpenArguments({QString::fromStdString(path)});
  Xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window.winId())});
  TPointerTable& list = *window.State().projects.First()->Groups.First()->PointerTables.First();
  QTreeWidgetItem* node = window.Tree().ItemFor(&list);
  ASSERT_NE(node, nullptr);
  window.Tree().scrollToItem(node);
  QTest::qWait(100);
  ClickAt(window.Tree().viewport()->mapToGlobal(window.Tree().visualItemRect(node).center()));
  ui::PropertyEditor& grid = window.Properties();
  ASSERT_TRUE(grid.isVisible());
  QTest::qWait(100);

  auto clickRow = [&grid](const char* name) {
    const QModelIndex index = grid.Model()->index(grid.RowOf(QString::fromUtf8(name)), 1);
    ClickAt(grid.viewport()->mapToGlobal(grid.visualRect(index).center()));
  };
  clickRow("ptMultiply");
  Xdo({QStringLiteral("key"), QStringLiteral("ctrl+a")});
  Xdo({QStringLiteral("type"), QStringLiteral("2")});
  Xdo({QStringLiteral("key"), QStringLiteral("Return")});
  EXPECT_EQ(list.Multiply, 2);
  EXPECT_TRUE(window.Tree().topLevelItem(0)->text(0).startsWith(QStringLiteral("* ")));

  clickRow("ptSeekSame");
  Xdo({QStringLiteral("key"), QStringLiteral("ctrl+a")});
  Xdo({QStringLiteral("type"), QStringLiteral("maybe")});
  ui.script.Expect(InformOk(u"[Ошибка] Строки \"maybe\" нет в списке."));
  Xdo({QStringLiteral("key"), QStringLiteral("Return")});
  EXPECT_TRUE(list.SeekSame);
  Xdo({QStringLiteral("key"), QStringLiteral("ctrl+a")});
  Xdo({QStringLiteral("type"), QStringLiteral("false")});
  Xdo({QStringLiteral("key"), QStringLiteral("Return")});
  EXPECT_FALSE(list.SeekSame);
  EXPECT_TRUE(ui.script.ScriptDone());
}

}  // namespace
}  // namespace mv::test

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
