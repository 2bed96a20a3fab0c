// The main window's layout and its behaviour around the message pane and dropped files.
#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QUrl>

#include "tests/ui/workspace_fixture.h"
#include "ui/message_pane.h"

namespace mv::test {
namespace {

// The expected width is what remains beside the tree column, less 8 pixels, halved and rounded
// down. With a tree column of 200 in a window of 901 that is 693 / 2 = 346.
TEST_F(WorkspaceTest, TheOriginalsPanelTakesHalfOfWhatTheTreeColumnLeaves) {
  auto* main = window->findChild<QSplitter*>(QStringLiteral("MainSplitter"));
  ASSERT_NE(main, nullptr);
  // The odd width checks the rounding; the translation panel must then take up the remaining
  // pixel.
  for (int width : {1200, 901, 640}) {
    window->resize(width, 700);
    QApplication::processEvents();
    // Read again after each resize, since the splitter may give the tree another width.
    const int treeColumn = main->sizes().value(0);
    EXPECT_EQ(window->Editors().OriginalWidth(), (window->width() - treeColumn - 8) / 2) << width;
    EXPECT_EQ(window->Editors().OriginalPanel()->width(), (window->width() - treeColumn - 8) / 2) << width;
    const QRect translation = window->Editors().TranslationPanel()->geometry();
    // QRect::right() is the last pixel inside the rectangle, hence the width less one: the panel
    // reaches the edge without a gap.
    EXPECT_EQ(translation.right(), window->Editors().width() - 1) << width;
  }
}

TEST_F(WorkspaceTest, TheWindowIsNeverNarrowerThan256Pixels) {
  window->resize(100, 400);
  QApplication::processEvents();
  EXPECT_EQ(window->width(), 256);
}

TEST_F(WorkspaceTest, AWarningScrollsThePaneWhileTheTranslationKeepsTheFocus) {
  OpenDemo();
  ui::CodeEditor* translation = Translation();
  translation->setFocus();
  QApplication::processEvents();
  // Without this the focus check at the end would prove nothing about the focus being given back.
  ASSERT_EQ(QApplication::focusWidget(), translation);
  QList<QWidget*> focusTrail;
  // Records each widget that gets the focus during the reports. The lambda refers to a local list,
  // so the connection is cut before the test ends.
  const QMetaObject::Connection watch = QObject::connect(
      qApp, &QApplication::focusChanged, [&focusTrail](QWidget*, QWidget* now) { focusTrail << now; });
  for (int i = 0; i < 60; ++i) Report(ReportKind::Warning, "menu.tbl", i, u"Неверная строка таблицы.");
  QObject::disconnect(watch);
  ui::MessagePane& pane = window->Messages();
  EXPECT_EQ(QApplication::focusWidget(), translation);
  // The pane does take the focus for a moment while a message is added, and the translation has it
  // back afterwards.
  EXPECT_TRUE(focusTrail.contains(&pane));
  EXPECT_TRUE(pane.textCursor().atEnd());
  EXPECT_EQ(pane.verticalScrollBar()->value(), pane.verticalScrollBar()->maximum());
  // If all the lines fitted, value and maximum would both be 0 and the check above would hold
  // without any scrolling.
  EXPECT_GT(pane.verticalScrollBar()->maximum(), 0);
  EXPECT_TRUE(
      pane.toPlainText().endsWith(QStringLiteral("[Предупреждение] menu.tbl(59): Неверная строка таблицы.")));
}

TEST_F(WorkspaceTest, HintsOfPopupEntriesShowInTheHintBar) {
  QMenu* menu = window->Tree().popupFor(ui::nodePointerTable);
  ASSERT_NE(menu, nullptr);
  // The menu's signals are sent by hand, so no popup has to open, which would wait for the user.
  Q_EMIT menu->hovered(window->Action(ui::ActionId::PointersClear));
  EXPECT_EQ(window->HintBar()->currentMessage(), QStringLiteral("Очистить список"));
  Q_EMIT menu->aboutToHide();
  EXPECT_TRUE(window->HintBar()->currentMessage().isEmpty());
}

TEST_F(WorkspaceTest, OnlyTheFirstDroppedFileIsOpened) {
  // The second copy has the same file name in another folder, so just the full path in the caption
  // tells which of the two was opened.
  TempFolder other;
  const std::string second = CopyDemo(other);
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path)),
                QUrl::fromLocalFile(QString::fromStdString(second))});
  EXPECT_TRUE(window->OpenDropped(&mime));
  ASSERT_EQ(window->State().projects.Count(), 1);
  EXPECT_EQ(RootCaption(), QString::fromStdString(path));
  EXPECT_EQ(Strings().Count(), 32);
}

}  // namespace
}  // namespace mv::test
