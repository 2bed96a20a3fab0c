// The text editors: word-wise caret movement over the word characters of the workspace, and the
// read-only original that still lets the caret move.
#include <QApplication>
#include <QTest>

#include "tests/ui/workspace_fixture.h"

namespace mv::test {
namespace {

// One row of the word-movement table: from column on line, the columns that the backward and the
// forward search must return. Columns are QString indexes, that is UTF-16 units, so a Cyrillic
// letter counts as one.
struct WordCase {
  const char* name;
  const char16_t* line;
  int column;
  int previous;  // PreviousWordStart
  int next;      // NextWordStart
};

class WordMoveTest : public ::testing::TestWithParam<WordCase> {};

// Both searches start from the same column and depend only on the line and that column, so no
// workspace window is needed.
TEST_P(WordMoveTest, StopsAtTheStartOfWords) {
  const WordCase& c = GetParam();
  const QString line = QString::fromUtf16(c.line);
  EXPECT_EQ(ui::CodeEditor::PreviousWordStart(line, c.column), c.previous);
  EXPECT_EQ(ui::CodeEditor::NextWordStart(line, c.column), c.next);
}

// In "Hello, world" column 6 is the space after the comma: backward skips the punctuation to 0,
// forward lands on "w" at 7. The letter ё has its own row because its code lies outside the range
// а to я. In "Ja/FF nein" the slash separates words, so forward from 2 gives 3. With no further
// word the result is the line length, as in "ab", which gives 2.
INSTANTIATE_TEST_SUITE_P(Cases, WordMoveTest,
                         ::testing::Values(WordCase{"latin_middle", u"Hello, world", 3, 0, 7},
                                           WordCase{"latin_after_comma", u"Hello, world", 6, 0, 7},
                                           WordCase{"cyrillic", u"Привет, мир", 9, 8, 11},
                                           WordCase{"yo_is_a_letter", u"ёж Ёлка", 0, 0, 3},
                                           WordCase{"underscore_and_digits", u"a_b9 x", 2, 0, 5},
                                           WordCase{"code_is_not_a_word", u"Ja/FF nein", 2, 0, 3},
                                           WordCase{"line_end", u"ab", 2, 0, 2}),
                         [](const ::testing::TestParamInfo<WordCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, and
                           // each name must be unique.
                           return std::string(info.param.name);
                         });

TEST_F(WorkspaceTest, CtrlArrowsMoveTheCaretByWords) {
  OpenDemo();
  ClickString(2);
  ui::CodeEditor* t = Translation();
  // The columns below hold only for this text: "Spiel" starts at 6, the slash is at 11 and "FF"
  // starts at 12.
  ASSERT_EQ(t->toPlainText(), QStringLiteral("Neues Spiel/FF"));
  t->setFocus();
  QTest::keyClick(t, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(t, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(t->CaretColumn(), 6);
  QTest::keyClick(t, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(t->CaretColumn(), 12);
  EXPECT_EQ(t->textCursor().selectedText(), QStringLiteral("Spiel/"));
  // Without Shift the move starts from the caret at 12, not from the selection's edge, goes back
  // to 6 and drops the selection.
  QTest::keyClick(t, Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(t->CaretColumn(), 6);
  EXPECT_FALSE(t->textCursor().hasSelection());
}

TEST_F(WorkspaceTest, TheOriginalIsReadOnlyButItsCaretMoves) {
  OpenDemo();
  ui::CodeEditor* original = window->Editors().Original();
  original->setFocus();
  QTest::keyClick(original, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(original, Qt::Key_Right);
  QTest::keyClick(original, Qt::Key_Right);
  EXPECT_EQ(original->CaretColumn(), 2);
  QTest::keyClicks(original, "xyz");
  EXPECT_EQ(original->toPlainText(), QStringLiteral("Game saved./FF"));
}

}  // namespace
}  // namespace mv::test
