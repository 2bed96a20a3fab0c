// The property editor and the variables dialog in the window, on the offscreen platform: values
// typed into the grid reach the project, refusals come through the seam, and the variables dialog
// changes the rows and the pointers' bytes.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "tests/ui/workspace_fixture.h"
#include "ui/action_set.h"
#include "ui/property_editor.h"
#include "ui/property_model.h"
#include "ui/variables_dialog.h"

namespace mv::test {
namespace {

// The helpers find a row by its property name and read column 1, the value. Those that reach into
// the project take its first group and first list, so a project must be open before they are
// called.
class PropertyEditorTest : public WorkspaceTest {
 protected:
  ui::PropertyEditor& Grid() { return window->Properties(); }
  TMorvaskProject& Project() { return *window->State().projects.First(); }
  TGroup& Group() { return *Project().Groups.First(); }
  TPointerTable& Script() { return *Group().PointerTables.First(); }
  // Tree nodes are found by the address of the project object they stand for. A failed ASSERT ends
  // only this helper, not the test that called it.
  void Select(const void* data) {
    QTreeWidgetItem* item = window->Tree().ItemFor(data);
    ASSERT_NE(item, nullptr);
    window->Tree().SelectNode(item);
  }
  // A missing row gives a text of its own, so a failure shows whether the row was absent or merely
  // empty.
  QString Cell(const char* name) {
    const int row = Grid().RowOf(QString::fromUtf8(name));
    return row < 0 ? QStringLiteral("<no row>") : Grid().Model()->index(row, 1).data().toString();
  }
  bool Editable(const char* name) {
    const int row = Grid().RowOf(QString::fromUtf8(name));
    return (Grid().Model()->flags(Grid().Model()->index(row, 1)) & Qt::ItemIsEditable) != 0;
  }
  // Clicks the row's value cell; returns the open cell editor (nullptr for a read-only row).
  QWidget* ClickValue(const char* name) {
    const int row = Grid().RowOf(QString::fromUtf8(name));
    EXPECT_GE(row, 0) << name;
    const QModelIndex index = Grid().Model()->index(row, 1);
    // visualRect is given in viewport coordinates, so the click goes to the viewport and not to
    // the grid widget.
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().visualRect(index).center());
    return Grid().indexWidget(index);
  }
  // Types the text into the row's cell editor (replacing what it shows) and presses Enter.
  void Type(const char* name, const char* text) {
    QWidget* editor = ClickValue(name);
    ASSERT_NE(editor, nullptr) << name;
    QLineEdit* line = qobject_cast<QLineEdit*>(editor);
    // A row with a list of choices opens a combo box; typing then goes to the line edit inside it.
    // A combo that cannot be edited has none, which the next check catches.
    if (auto* combo = qobject_cast<QComboBox*>(editor)) line = combo->lineEdit();
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
    QCoreApplication::processEvents();  // the cell editor commits after its own key handling
  }
  // A new empty pointer table in the demo's group, selected.
  TPointerTable& AddEmptyList() {
    // Adding an item depends on the selected node, so the node that holds the pointer tables is
    // selected first. The new list is appended and therefore the last.
    window->Tree().SelectNode(window->Tree().ItemFor(&Group().PointerTables));
    window->Action(ui::ActionId::AddItem)->trigger();
    return *Group().PointerTables.Last();
  }
};

TEST_F(PropertyEditorTest, TheGridFollowsTheSelectedNode) {
  // No project is open yet, so there is nothing to show.
  EXPECT_TRUE(Grid().isHidden());
  OpenDemo();
  Select(&Script());
  EXPECT_TRUE(Grid().isVisible());
  EXPECT_TRUE(Grid().Live());
  EXPECT_EQ(Grid().Model()->rowCount(), 16);
  EXPECT_EQ(Cell("ptInputTable"), QStringLiteral("lantern"));
  EXPECT_EQ(Cell("ptPointerSize"), QStringLiteral("2"));
  // The demo's list holds pointers: its layout is locked, the rest stays open.
  EXPECT_FALSE(Editable("ptPointerSize"));
  EXPECT_FALSE(Editable("ptMotorola"));
  EXPECT_TRUE(Editable("ptInterval"));
  EXPECT_TRUE(Editable("ptSeekSame"));
  // A click on a locked row opens no cell editor.
  EXPECT_EQ(ClickValue("ptPointerSize"), nullptr);

  // A character table has no rows in the grid, so the grid hides and lets go of the list shown
  // before.
  Select(Project().Tables.First());
  EXPECT_TRUE(Grid().isHidden());
  EXPECT_FALSE(Grid().Live());
  Select(&Project());
  EXPECT_TRUE(Grid().isVisible());
  EXPECT_EQ(Cell("mvCoding"), QStringLiteral("ANSI"));
  Select(&Group());
  EXPECT_EQ(Cell("grLibrary"), QStringLiteral("Standard.mvm"));
  EXPECT_FALSE(Editable("grLibrary"));
  Select(Script().Pointers.At(2));
  EXPECT_EQ(Cell("pnOutputTable"), QStringLiteral("lantern"));
  EXPECT_FALSE(Editable("pnPosition"));
}

TEST_F(PropertyEditorTest, APointerSizeTypedIntoTheGridReachesTheList) {
  OpenDemo();
  TPointerTable& list = AddEmptyList();
  ASSERT_TRUE(Grid().isVisible());
  EXPECT_EQ(Cell("ptPointerSize"), QStringLiteral("2"));  // copied from the list before it
  Type("ptPointerSize", "3");
  EXPECT_EQ(list.PointerSize, 3);
  EXPECT_EQ(Cell("ptPointerSize"), QStringLiteral("3"));
  // The leading star in the tree marks a project with unsaved changes.
  EXPECT_EQ(RootCaption().left(2), QStringLiteral("* "));

  // A refused value is told in a message, and both the list and the cell keep the 3 set before.
  ui.script.Expect(InformOk(u"[Ошибка] Строки \"5\" нет в списке."));
  Type("ptPointerSize", "5");
  EXPECT_EQ(list.PointerSize, 3);
  EXPECT_EQ(Cell("ptPointerSize"), QStringLiteral("3"));

  ui.script.Expect(InformOk(u"[Ошибка] Число вне диапазона 0..16384."));
  // One above the upper limit of 16384.
  Type("ptInterval", "16385");
  EXPECT_EQ(list.Interval, 0);
  // The h prefix makes this hexadecimal, so 16 is stored, and the cell shows it in decimal.
  Type("ptStringLength", "h10");
  EXPECT_EQ(list.StringLength, 16);
  EXPECT_EQ(Cell("ptStringLength"), QStringLiteral("16"));
  // Small letters are accepted, and the cell shows the value in its own spelling.
  Type("ptMotorola", "true");
  EXPECT_TRUE(list.Motorola);
  EXPECT_EQ(Cell("ptMotorola"), QStringLiteral("TRUE"));
}

TEST_F(PropertyEditorTest, PickingFromTheListAppliesAtOnce) {
  OpenDemo();
  TPointerTable& list = AddEmptyList();
  auto* combo = qobject_cast<QComboBox*>(ClickValue("ptAutoStart"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 2);
  combo->setCurrentIndex(1);
  // Qt sends activated only when the user picks an entry, not on setCurrentIndex, so the signal is
  // sent by hand.
  Q_EMIT combo->activated(1);
  EXPECT_TRUE(list.AutoStart);
  EXPECT_EQ(Cell("ptAutoStart"), QStringLiteral("TRUE"));
}

TEST_F(PropertyEditorTest, APendingEditIsAppliedBeforeAnotherNodeIsShown) {
  OpenDemo();
  Select(&Script());
  QWidget* editor = ClickValue("ptMultiply");
  auto* line = qobject_cast<QLineEdit*>(editor);
  ASSERT_NE(line, nullptr);
  line->selectAll();
  // At this point the 4 is only in the cell editor and not yet in the list.
  QTest::keyClicks(line, "4");
  // No Enter: the selection moves in the tree.
  Select(&Group());
  // The edit must be committed to the list it was typed for before the grid takes up the rows of
  // the group.
  EXPECT_EQ(Script().Multiply, 4);
  EXPECT_EQ(Cell("grIsDictionary"), QStringLiteral("FALSE"));
}

TEST_F(PropertyEditorTest, ANewGroupTakesTheOfferedPluginWhenItsRowIsApplied) {
  OpenDemo();
  window->Action(ui::ActionId::AddGroup)->trigger();
  TGroup& group = *Project().Groups.Last();
  const std::vector<Bytes> names = ListPluginNames(window->State().plugins);
  ASSERT_FALSE(names.empty());
  // The grid offers the first plugin found, but the group's own field stays empty until the row is
  // applied.
  EXPECT_EQ(Cell("grLibrary"), QString::fromStdString(names[0]));
  EXPECT_EQ(group.Library, "");
  // Enter in the grid applies the current row, here the first.
  Grid().setFocus();
  // The key goes to the grid itself, with no cell editor open.
  QTest::keyClick(&Grid(), Qt::Key_Return);
  EXPECT_EQ(group.Library, names[0]);
}

TEST_F(PropertyEditorTest, TheEllipsisOfAFileRowChoosesTheRom) {
  OpenDemo();
  Select(&Project());
  QWidget* editor = ClickValue("mvOutputRom");
  ASSERT_NE(editor, nullptr);
  // The button is an action inside the cell's editor and is found by its object name.
  auto* ellipsis = editor->findChild<QAction*>(QStringLiteral("PropertyEllipsis"));
  ASSERT_NE(ellipsis, nullptr);
  // The file has to exist: a name that is not found is refused, as the end of this test shows.
  dir.Write("other.gba", "ROM");
  ui.script.Expect(OpenFile(dir.File("other.gba")));
  ellipsis->trigger();
  QCoreApplication::processEvents();  // the button's click is queued
  EXPECT_EQ(Project().OutputRom, dir.File("other.gba"));
  EXPECT_EQ(Cell("mvOutputRom"), QString::fromStdString(dir.File("other.gba")));
  EXPECT_EQ(RootCaption().left(2), QStringLiteral("* "));
  // F9 follows the new output ROM.
  EXPECT_TRUE(window->Action(ui::ActionId::GroupDoAll)->isEnabled());
  // The refused name leaves the ROM chosen before in place.
  ui.script.Expect(InformOk(u"не найден."));
  Type("mvOutputRom", "nothing-here.gba");
  EXPECT_EQ(Project().OutputRom, dir.File("other.gba"));
}

TEST_F(PropertyEditorTest, RowsOfADeletedPointerOrAClosedProjectAreDropped) {
  OpenDemo();
  Select(Script().Pointers.At(3));
  ASSERT_TRUE(Grid().Live());
  window->Action(ui::ActionId::ItemDelete)->trigger();
  // One of 32 pointers is gone, so index 3 now holds the one that was at index 4.
  EXPECT_EQ(Script().Pointers.Count(), 31);
  // The next pointer is selected and shows its own rows.
  EXPECT_EQ(Cell("pnPosition"),
            QStringLiteral("h") + QString::number(Script().Pointers.At(3)->Position, 16).toUpper());
  // The deletion changed the project, so closing asks about saving; No closes it without saving.
  ui.script.Expect(YesNoCancel(Answer::No));
  window->Action(ui::ActionId::FileClose)->trigger();
  EXPECT_EQ(window->State().projects.Count(), 0);
  // With its project gone the grid must hold no rows, as they would refer to freed data.
  EXPECT_FALSE(Grid().Live());
  EXPECT_TRUE(Grid().isHidden());
}

TEST_F(PropertyEditorTest, ReturningTheListsTablesToAPointer) {
  OpenDemo();
  TPointer& pointer = *Script().Pointers.At(1);
  // A second table lets the pointer differ from its list; with one table there would be nothing to
  // return.
  TTable* second = AddTable(Project());
  second->Name = "other";
  Select(&pointer);
  EXPECT_TRUE(window->Action(ui::ActionId::PointersChangeTables)->isEnabled());
  Type("pnInputTable", "other");
  EXPECT_EQ(pointer.InputTable, second);
  EXPECT_EQ(Cell("pnInputTable"), QStringLiteral("other"));
  // With a pointer selected the action gives that pointer its list's tables again, and the grid
  // must show the change at once.
  window->Action(ui::ActionId::PointersChangeTables)->trigger();
  EXPECT_EQ(pointer.InputTable, Script().InputTable);
  EXPECT_EQ(Cell("pnInputTable"), QStringLiteral("lantern"));
  // The pointer is still the selected node afterwards.
  EXPECT_EQ(ui::ProjectTree::KindOf(window->Tree().currentItem()), ui::nodePointer);
}

TEST_F(PropertyEditorTest, AListWithoutAnIntervalHasNoVariables) {
  OpenDemo();
  Select(&Script());
  // The action is on even though the interval is zero; the refusal comes as a message when it is
  // triggered.
  ASSERT_TRUE(window->Action(ui::ActionId::PointersChangeVariables)->isEnabled());
  ui.script.Expect(InformOk(u"Интервал равен нулю."));
  window->Action(ui::ActionId::PointersChangeVariables)->trigger();
}

TEST_F(PropertyEditorTest, AVariableAddedInTheDialogIsReadForEveryPointer) {
  OpenDemo();
  Select(&Script());
  // The pointers of the demo lie 2 bytes apart; an interval of 2 takes the next pointer's bytes.
  Type("ptInterval", "2");
  ASSERT_EQ(Script().Interval, 2);
  // A pointer is selected, not the list, so that its rows can be seen to gain the new variable
  // after the dialog.
  window->Tree().SelectNode(window->Tree().ItemFor(Script().Pointers.First()));
  ASSERT_EQ(Cell("pnPosition").left(1), QStringLiteral("h"));

  // This takes the place of the modal call: it opens a real dialog on the list it is given, clicks
  // through it and returns whether anything changed.
  ui.editVariables = [this](TParameterList& list, int32_t interval, const std::function<void()>& applied) {
    ui::VariablesDialog dialog(ui, window.get());
    dialog.Open(list, interval, applied);
    dialog.show();
    // The interval of 2 bytes starts out wholly in the part after the pointer.
    EXPECT_EQ(dialog.SizeField(ui::VariablePart::After)->text(), QStringLiteral("2"));
    QTest::mouseClick(dialog.AddButton(ui::VariablePart::After), Qt::LeftButton);
    EXPECT_EQ(dialog.List(ui::VariablePart::After)->item(0)->text(), QStringLiteral("Value1"));
    // Index 1 is the Word type, whose two bytes fill that part exactly. As setCurrentIndex does
    // not send activated, the signal follows by hand.
    dialog.Types(ui::VariablePart::After)->setCurrentIndex(1);
    Q_EMIT dialog.Types(ui::VariablePart::After)->activated(1);
    EXPECT_TRUE(dialog.ApplyButton()->isEnabled());
    // OK applies the edits and closes without asking.
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    return dialog.Changed();
  };
  window->Action(ui::ActionId::PointersChangeVariables)->trigger();

  ASSERT_EQ(Script().Parameters.Items.Count(), 1);
  EXPECT_EQ(Script().Parameters.Items.First()->VarType, varWord);
  EXPECT_EQ(Script().Parameters.AfterUsed, 2);
  const std::string rom = dir.Read("lantern.gba");
  for (const TPointer& p : Script().Pointers) {
    ASSERT_EQ(p.Variables.size(), 2u);
    // The pointer itself takes 2 bytes, so its variable is read from Position + 2, which is where
    // the next pointer lies.
    EXPECT_EQ(p.Variables, rom.substr(static_cast<size_t>(p.Position) + 2, 2));
  }
  // The pointer's rows were built again with the new variable.
  const TPointer& first = *Script().Pointers.First();
  // The low byte comes first. The casts to uint8_t keep a byte of 0x80 or more from turning
  // negative before it is shifted or joined.
  const int value = static_cast<uint8_t>(first.Variables[0]) | static_cast<uint8_t>(first.Variables[1]) << 8;
  EXPECT_EQ(Cell("Value1"), QString::number(value));
  Type("Value1", "h1234");
  // 0x1234 is kept low byte first, as 0x34 and 0x12.
  EXPECT_EQ(first.Variables, B({0x34, 0x12}));
  EXPECT_EQ(RootCaption().left(2), QStringLiteral("* "));
}

TEST_F(PropertyEditorTest, ClosingTheVariablesDialogWithEditsAsks) {
  OpenDemo();
  // Set directly, so that the dialog has 4 bytes to share out between the two parts.
  Script().Interval = 4;
  Select(&Script());
  ui.editVariables = [this](TParameterList& list, int32_t interval, const std::function<void()>& applied) {
    ui::VariablesDialog dialog(ui, window.get());
    dialog.Open(list, interval, applied);
    dialog.show();
    dialog.SizeField(ui::VariablePart::Before)->setText(QStringLiteral("3"));
    // setText does not send editingFinished, which is what makes the dialog take the new size.
    Q_EMIT dialog.SizeField(ui::VariablePart::Before)->editingFinished();
    // The two parts always make up the interval: 3 bytes before the pointer leave 4 - 3 = 1 after
    // it.
    EXPECT_EQ(dialog.SizeField(ui::VariablePart::After)->text(), QStringLiteral("1"));
    // The answer No means that the dialog stays open with its edits.
    ui.script.Expect(No(u"Все изменённые данные будут потеряны. Закрыть?"));
    QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    // Applying leaves nothing pending, which switches the Apply button off and lets the dialog
    // close unasked.
    QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.ApplyButton()->isEnabled());
    QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);  // applied: no question
    EXPECT_FALSE(dialog.isVisible());
    return dialog.Changed();
  };
  window->Action(ui::ActionId::PointersChangeVariables)->trigger();
  // Three bytes before and one after give each pointer 4 bytes of variables.
  EXPECT_EQ(Script().Parameters.BeforeBytes, 3);
  // The bytes before each pointer are taken too; nothing was kept before.
  EXPECT_EQ(Script().Pointers.First()->Variables.size(), 4u);
  EXPECT_EQ(RootCaption().left(2), QStringLiteral("* "));
}

TEST_F(PropertyEditorTest, TheVariablesDialogRefusesWhatDoesNotFitAndTakenNames) {
  // The dialog edits a copy of this list; the list itself is filled by OK at the end of the test.
  TParameterList list;
  ui::VariablesDialog dialog(ui, nullptr);
  dialog.Open(list, 2, [] {});
  dialog.show();
  const auto after = ui::VariablePart::After;
  // There is no variable yet whose type could be chosen.
  EXPECT_FALSE(dialog.Types(after)->isEnabled());
  QTest::mouseClick(dialog.AddButton(after), Qt::LeftButton);
  QTest::mouseClick(dialog.AddButton(after), Qt::LeftButton);
  // A new variable takes one byte, so two of them use up the interval of 2 and the third click
  // adds nothing.
  QTest::mouseClick(dialog.AddButton(after), Qt::LeftButton);  // the part is full
  ASSERT_EQ(dialog.List(after)->count(), 2);
  EXPECT_EQ(dialog.UsedLabel(after)->text(), QStringLiteral("Байт занято: 2"));
  EXPECT_EQ(dialog.List(after)->currentRow(), 1);
  Q_EMIT dialog.Types(after)->activated(1);  // a Word does not fit
  // The second variable would need two bytes while the first holds one of the two, so the choice
  // goes back to the one-byte type.
  EXPECT_EQ(dialog.Types(after)->currentIndex(), 0);
  QTest::mouseClick(dialog.StringSize(after), Qt::LeftButton);
  // The flag is read from the dialog's copy, and only the current variable, the second, is looked
  // at.
  EXPECT_EQ(dialog.Copy().Items(after)[1].options, 2u);

  // Renaming in place: OK is off while the name is edited.
  QListWidget* names = dialog.List(after);
  names->editItem(names->item(1));
  EXPECT_FALSE(dialog.OkButton()->isEnabled());
  auto* line = names->findChild<QLineEdit*>();
  ASSERT_NE(line, nullptr);
  // The first variable already has this name.
  line->setText(QStringLiteral("Value1"));
  ui.script.Expect(InformOk(u"Переменная с таким именем уже существует."));
  QTest::keyClick(line, Qt::Key_Return);
  QCoreApplication::processEvents();
  // The refused name is dropped and the editing is over, so OK is available again and the old name
  // is back.
  EXPECT_TRUE(dialog.OkButton()->isEnabled());
  EXPECT_EQ(names->item(1)->text(), QStringLiteral("Value2"));

  // Ctrl+D removes the current variable, "Value2", and frees its byte.
  QTest::keyClick(names, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(names->count(), 1);
  EXPECT_EQ(dialog.UsedLabel(after)->text(), QStringLiteral("Байт занято: 1"));
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  // Only now does the caller's list receive the one variable that is left.
  ASSERT_EQ(list.Items.Count(), 1);
  EXPECT_EQ(list.Items.First()->Name, "Value1");
  EXPECT_EQ(list.AfterUsed, 1);
}

}  // namespace
}  // namespace mv::test
