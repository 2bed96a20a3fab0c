// The search, replace, dictionary parameters and words dialogs, driven without running them
// modally.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "ui/dictionary_dialogs.h"
#include "ui/search_dialogs.h"

namespace mv::test {
namespace {

// Types text into the focused field character by character (Cyrillic included).
void Type(QWidget* widget, const QString& text) {
  // The key code stays unknown because a line edit inserts the event's text; QTest::keyClicks
  // narrows each character to Latin-1 and would lose Cyrillic.
  for (QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// One dialog goes through a refused and then a successful accept, so the second half also shows
// that a refusal leaves it usable and its other settings intact.
TEST(SearchDialog, RefusesAnEmptyTextAndKeepsItsState) {
  ui::SearchDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Поиск текста"));
  ui::SearchDialogState state;
  state.History = {u"кот", u"пёс"};
  state.Text = u"пёс";
  state.InOriginal = true;
  dialog.SetState(state);
  QStringList messages;
  // The hook collects the refusal text in a list, so the test can compare it without a message box
  // waiting for a click.
  dialog.showMessage = [&messages](const QString& text) { messages << text; };
  dialog.show();
  EXPECT_EQ(dialog.TextBox()->count(), 2);
  EXPECT_EQ(dialog.TextBox()->currentText(), QStringLiteral("пёс"));
  EXPECT_TRUE(dialog.InOriginalBox()->isChecked());
  EXPECT_FALSE(dialog.MatchCaseBox()->isChecked());
  // Focus can only be checked where the platform activates windows; with no active window the
  // second operand lets the line pass.
  EXPECT_TRUE(dialog.TextBox()->lineEdit()->hasFocus() || !QApplication::activeWindow());

  // Only the edit text is emptied. The two history entries stay in the list and must not count as
  // input.
  dialog.TextBox()->setEditText({});
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(messages, QStringList{QStringLiteral("Введите строку для поиска.")});

  dialog.TextBox()->lineEdit()->setFocus();
  Type(dialog.TextBox()->lineEdit(), QStringLiteral("ПРИВЕТ"));
  dialog.MatchCaseBox()->setChecked(true);
  dialog.accept();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const ui::SearchDialogState out = dialog.State();
  EXPECT_EQ(out.Text, u"ПРИВЕТ");
  EXPECT_TRUE(out.MatchCase);
  EXPECT_TRUE(out.InOriginal);
  EXPECT_EQ(out.History, state.History);  // the history grows only when the search is defined
}

// The same dialog is shown three times, so each way of leaving has to overwrite the result of the
// previous one.
TEST(ReplaceDialog, TellsHowItWasLeft) {
  ui::ReplaceDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Замена текста"));
  EXPECT_TRUE(dialog.PromptBox()->isChecked());  // checked initially
  EXPECT_EQ(dialog.ReplaceAllButton()->text(), QStringLiteral("Заменить всё"));
  QStringList messages;
  dialog.showMessage = [&messages](const QString& text) { messages << text; };

  dialog.show();
  // The search text is still empty here, so the button must report it and leave the dialog open,
  // just as accept does in the search dialog.
  dialog.ReplaceAllButton()->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(messages.size(), 1);

  dialog.TextBox()->setEditText(QStringLiteral("cat"));
  dialog.ReplacementBox()->setEditText(QStringLiteral("dog"));
  dialog.PromptBox()->setChecked(false);
  dialog.ReplaceAllButton()->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.Result(), ui::ReplaceDialogResult::ReplaceAll);
  ui::ReplaceDialogState out = dialog.State();
  EXPECT_EQ(out.Text, u"cat");
  EXPECT_EQ(out.Replacement, u"dog");
  EXPECT_FALSE(out.Prompt);

  dialog.show();
  // The search text "cat" is still in the box from the previous round, which is why this accept is
  // not refused as empty.
  dialog.accept();
  EXPECT_EQ(dialog.Result(), ui::ReplaceDialogResult::Ok);
  dialog.show();
  dialog.reject();
  EXPECT_EQ(dialog.Result(), ui::ReplaceDialogResult::Cancel);
}

// The order of the tables matters: the dialog puts its "none" entry first, so table 0 "Main" is at
// list index 1 and table 1 "Dict" at index 2.
struct DictionaryProject {
  TMorvaskProject project;
  DictionaryProject() {
    AddTable(project)->Name = "Main";
    AddTable(project)->Name = "Dict";
  }
};

TEST(DictionaryDialog, ShowsTheFieldsAndRefusesAnInvalidCountingStart) {
  DictionaryProject p;
  ui::DictionaryDialog dialog(p.project);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Параметры словаря"));
  ASSERT_EQ(dialog.TablesBox()->count(), 3);
  EXPECT_EQ(dialog.TablesBox()->itemText(0), QStringLiteral("[Нет]"));
  EXPECT_EQ(dialog.TablesBox()->itemText(2), QStringLiteral("Dict"));
  ASSERT_EQ(dialog.SizeBox()->count(), 7);
  EXPECT_EQ(dialog.SizeBox()->itemText(6), QStringLiteral("4 (Motorola)"));

  TGroup group;
  group.DictTable = p.project.Tables.At(1);
  group.MaxWordSize = 12;
  // Size and byte order share one combo box: 3 with the Motorola flag selects entry 4, while entry
  // 6 is size 4 with that flag.
  group.DictCodeSize = 3;
  group.DictMotorola = true;
  // The prefix is raw bytes in the group but two hexadecimal digits per byte in the dialog, so
  // these two bytes show as "AB01".
  group.DictPrefix = "\xAB\x01";
  group.DictFirstCode = 0x1F0;
  dialog.SetFields(DictionaryParametersOf(group));
  EXPECT_EQ(dialog.TablesBox()->currentIndex(), 2);
  EXPECT_EQ(dialog.MaxWordSizeEdit()->value(), 12);
  EXPECT_EQ(dialog.SizeBox()->currentIndex(), 4);
  EXPECT_EQ(dialog.FirstBytesEdit()->text(), QStringLiteral("AB01"));
  EXPECT_EQ(dialog.ItemStartEdit()->text(), QStringLiteral("h1F0"));

  QStringList messages;
  dialog.showMessage = [&messages](const QString& text) { messages << text; };
  dialog.show();
  // The "h" marks a hexadecimal number and G is no such digit, so the value cannot be read and
  // accept must keep the dialog open.
  dialog.ItemStartEdit()->setText(QStringLiteral("h1G"));
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(messages, QStringList{QStringLiteral("\"Начало отсчёта\" - неверное значение!")});
  // Without the "h" the digits are decimal: the stored code is 32, not 0x32.
  dialog.ItemStartEdit()->setText(QStringLiteral("32"));
  dialog.TablesBox()->setCurrentIndex(0);
  dialog.accept();
  EXPECT_FALSE(dialog.isVisible());
  // A fresh group receives the fields, so the prefix and the word size found in it below can only
  // have come through the dialog.
  TGroup stored;
  ASSERT_TRUE(ApplyDictionaryParameters(stored, dialog.Fields()));
  EXPECT_EQ(stored.DictTable, nullptr);
  EXPECT_EQ(stored.DictFirstCode, 32);
  EXPECT_EQ(stored.DictPrefix, "\xAB\x01");
  EXPECT_EQ(stored.MaxWordSize, 12);
}

TEST(DictionaryDialog, TheFirstBytesTakeHexadecimalDigitsOnly) {
  DictionaryProject p;
  ui::DictionaryDialog dialog(p.project);
  dialog.show();
  QLineEdit* field = dialog.FirstBytesEdit();
  field->setFocus();
  // Typed keys are filtered one by one: z, - and G are dropped, the rest is put in capitals, which
  // leaves F, E, 0 and 1.
  QTest::keyClicks(field, "fz-e0G1");
  EXPECT_EQ(field->text(), QStringLiteral("FE01"));
  QTest::keyClick(field, Qt::Key_Backspace);
  EXPECT_EQ(field->text(), QStringLiteral("FE0"));
  // Pasted text: anything that is no digit becomes "0"; an odd last digit is ignored.
  field->clear();
  // insert() sends no key events, so the key filter never sees this text and the field has to
  // correct it as a whole.
  field->insert(QStringLiteral("a!b"));
  EXPECT_EQ(field->text(), QStringLiteral("A0B"));
  EXPECT_EQ(PrefixFromText(field->text().toStdU16String()), "\xA0");
}

TEST(DictionaryDialog, TheWordSizeTakesHexadecimalAtOnceAndFallsBackToTwo) {
  DictionaryProject p;
  ui::DictionaryDialog dialog(p.project);
  ui::WordSizeSpinBox* spin = dialog.MaxWordSizeEdit();
  spin->setValue(10);
  EXPECT_EQ(spin->minimum(), 2);
  EXPECT_EQ(spin->maximum(), 64);
  dialog.show();
  spin->setFocus();
  spin->selectAll();
  // The box already held 10, so it is the text check that shows "hA" being rewritten as decimal.
  QTest::keyClicks(spin, "hA");
  EXPECT_EQ(spin->value(), 10);
  EXPECT_EQ(spin->Text(), QStringLiteral("10"));
  // Every keystroke counts: "h2" already becomes 2, and the next digit is decimal.
  spin->selectAll();
  // After "h2" the field holds a plain "2"; the 0 then makes it 20, not 0x20, which would be 32.
  QTest::keyClicks(spin, "h20");
  EXPECT_EQ(spin->Text(), QStringLiteral("20"));
  spin->selectAll();
  // 1 is below the minimum, so the value is raised to 2.
  QTest::keyClicks(spin, "h1");
  EXPECT_EQ(spin->value(), 2);
  spin->selectAll();
  QTest::keyClicks(spin, "xyz");
  EXPECT_EQ(MaxWordSizeFromText(dialog.Fields().MaxWordSizeText), 2);
  spin->selectAll();
  // Too large a number is cut to the maximum of 64 when the field's text is converted.
  QTest::keyClicks(spin, "999");
  EXPECT_EQ(MaxWordSizeFromText(dialog.Fields().MaxWordSizeText), 64);
}

struct CaptionCase {
  uint32_t count;
  const char16_t* caption;
};

TEST(WordsDialog, CaptionFollowsTheNumberAndRowsTheRanking) {
  // Russian picks the word form by the last digit: 1 takes "слово", 2 to 4 take "слова", the rest
  // "слов". Endings 11 to 14 are the exception and take "слов", so 21 and 111 differ, as do 22 and
  // 112.
  for (const CaptionCase& c :
       {CaptionCase{0, u"0 слов"}, CaptionCase{1, u"1 слово"}, CaptionCase{2, u"2 слова"},
        CaptionCase{5, u"5 слов"}, CaptionCase{11, u"11 слов"}, CaptionCase{14, u"14 слов"},
        CaptionCase{21, u"21 слово"}, CaptionCase{22, u"22 слова"}, CaptionCase{111, u"111 слов"},
        CaptionCase{112, u"112 слов"}, CaptionCase{123, u"123 слова"}}) {
    // All the counts share one loop, so the trace names the one that failed.
    SCOPED_TRACE(c.count);
    EXPECT_EQ(ui::WordsDialog::Caption(c.count), QString::fromStdU16String(c.caption));
  }
  ui::WordsDialog dialog;
  // The words are passed in ranking order already, and the rows must keep it: "Spiel" with 4 in
  // row 0, "Laden" with 2 in row 1.
  dialog.SetWords({{u"Spiel", 4}, {u"Laden", 2}});
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("2 слова"));
  ASSERT_EQ(dialog.List()->rowCount(), 2);
  EXPECT_EQ(dialog.List()->horizontalHeaderItem(0)->text(), QStringLiteral("Слово"));
  EXPECT_EQ(dialog.List()->horizontalHeaderItem(1)->text(), QStringLiteral("Количество повторов"));
  EXPECT_EQ(dialog.List()->item(0, 0)->text(), QStringLiteral("Spiel"));
  EXPECT_EQ(dialog.List()->item(1, 1)->text(), QStringLiteral("2"));
  EXPECT_EQ(dialog.List()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

}  // namespace
}  // namespace mv::test
