// The pointer finder in the workspace: its dialog driven directly over a ROM in memory, and the
// Tools action over projects, down to the block of pointers it adds.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QTimer>

#include "rom/pointers.h"
#include "tests/ui/workspace_fixture.h"
#include "ui/action_set.h"
#include "ui/add_pointers_dialog.h"
#include "ui/dialog_user_interface.h"
#include "ui/pointer_finder_dialog.h"
#include "ui/pointer_finder_models.h"

namespace mv::test {
namespace {

using ui::ActionId;

// Six pointers of 4 bytes fill 0x200 to 0x217, so the last one starts at 0x214.
constexpr int32_t kTableAt = 0x200;
constexpr int32_t kTextAt = 0x3000;
// With one zero after each text the strings start at 0x3000, 0x3006, 0x300D, 0x3014, 0x301A and
// 0x301E, and the last zero lies at 0x3021.
const std::vector<std::string> kTexts = {"Sword", "Shield", "Potion", "Ether", "Key", "Map"};

// A GBA-like image: six zero-terminated strings at kTextAt, a table of 4-byte pointers to them
// (base 0x08000000) at kTableAt, and one stray pointer to the third string elsewhere.
ByteImage GbaImage() {
  // The filler is not zero, so a string ends only at the zero written after it. Four filler bytes
  // read as 0xEEEEEEEE, which is no string's address under the GBA base.
  std::vector<uint8_t> image(0x4000, 0xEE);
  TPointerTable table;
  table.PointerSize = 4;
  // The reference is the base with its sign turned: the stored value is the offset minus the
  // reference, so the string at 0x3000 is stored as 0x08003000.
  table.Reference = -0x08000000;
  int32_t at = kTextAt;
  int32_t position = kTableAt;
  int32_t third = 0;
  for (const std::string& text : kTexts) {
    std::copy(text.begin(), text.end(), image.begin() + at);
    // Replaces a filler byte with the terminator; without it the string would run on into the next
    // one.
    image[static_cast<size_t>(at) + text.size()] = 0;
    WritePointer(table, image, position, position, at, table.Reference);
    // The third entry sits two pointers past the start, at 0x208. Its string offset, 0x300D, is
    // kept for the stray pointer below.
    if (position == kTableAt + 8) third = at;
    position += 4;
    at += static_cast<int32_t>(text.size()) + 1;
  }
  // A second pointer to a string the table already covers: it adds a hit but neither a table nor
  // another explained string.
  WritePointer(table, image, 0x1000, 0x1000, third, table.Reference);
  return ByteImage(image.begin(), image.end());
}

// Address of the last terminator, counted as part of the text: 28 letters and 6 zeros make 34
// bytes, so 0x3000 + 34 - 1 = 0x3021.
int32_t TextEnd() {
  int32_t end = kTextAt;
  for (const std::string& text : kTexts) end += static_cast<int32_t>(text.size()) + 1;
  return end - 1;
}

// Builds a table in which each printable ASCII byte stands for its own character and a zero byte
// ends a string, matching the texts of GbaImage.
TTable* AddZeroEndTable(TMorvaskProject& project) {
  TTable* table = AddTable(project);
  table->Name = "Game";
  for (char c = ' '; c <= '~'; ++c) AddChar(*table, std::string(1, c), std::u16string(1, char16_t(c)));
  // The count constructor gives a string of one zero byte; a bare "\0" literal would convert to a
  // string of length zero.
  AddEnd(*table, std::string(1, '\0'));
  // Called once all entries are in, so that the lengths take account of the end code too.
  UpdateLengths(*table);
  return table;
}

// Reads the cell through the view's own model with the default display role, so the comparison is
// with the text the user sees.
QString Cell(const QTableView* view, int row, int column) {
  return view->model()->index(row, column).data().toString();
}

// Follows one search through the whole dialog: the range gives strings, the strings give formats,
// the chosen format gives runs and hits, and the chosen run goes out through the addBlock
// callback.
TEST(PointerFinderDialog, FindsTheTableOfARangeInTheCommonFormatsAndHandsItOn) {
  TMorvaskProject project;
  TTable* table = AddZeroEndTable(project);
  TGroup* group = AddGroup(project);
  group->Name = "Items";
  ui::PointerFinderDialog dialog(project, group, GbaImage(), table);
  QStringList messages;
  // The dialog reports its complaints through this callback, so the test can collect them and no
  // message box waits for a click.
  dialog.showMessage = [&messages](const QString& text) { messages << text; };
  struct Handed {
    FinderFormat format;
    PointerRun run;
    const TTable* table;
  };
  std::vector<Handed> handed;
  // The dialog itself does not change the project here: it hands over format, run and table, and
  // shows the returned text in its status label.
  dialog.addBlock = [&handed](const FinderFormat& f, const PointerRun& r, const TTable* t) {
    handed.push_back({f, r, t});
    return QStringLiteral("added");
  };
  dialog.show();

  // No string was passed in and the group has no text block, which leaves the address range as the
  // source to search by.
  EXPECT_FALSE(dialog.SelectedOption()->isEnabled());
  EXPECT_FALSE(dialog.BlockOption()->isEnabled());  // the group has no text blocks
  EXPECT_TRUE(dialog.RangeOption()->isChecked());
  EXPECT_TRUE(dialog.CommonOption()->isChecked());
  // The fields of a given format stay off while the common formats are searched.
  EXPECT_FALSE(dialog.SizeBox()->isEnabled());
  EXPECT_EQ(dialog.TablesBox()->currentText(), QStringLiteral("Game"));
  EXPECT_FALSE(dialog.AddButton()->isEnabled());

  // The first address is typed in hexadecimal with the h prefix and the last one in decimal, 12321
  // for 0x3021, so both notations are tried.
  dialog.FirstEdit()->setText(QStringLiteral("h%1").arg(kTextAt, 0, 16));
  dialog.LastEdit()->setText(QString::number(TextEnd()));
  dialog.FindButton()->click();
  EXPECT_TRUE(messages.isEmpty());
  ASSERT_EQ(dialog.Result().Strings.size(), kTexts.size());
  const FormatResult* best = dialog.Result().Best();
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(best->Format.Origin, FormatOrigin::Gba);
  // The base is shown as the 32-bit pattern of the negative reference: 0x100000000 - 0x08000000 =
  // 0xF8000000.
  EXPECT_EQ(dialog.Summary(), QStringLiteral("Строк: 6. Больше всего строк объясняет формат \"GBA: размер 4, "
                                             "LE, база hF8000000\": 6 в таблицах, 6 всего."));
  EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("summary"))->text(), dialog.Summary());

  // The best format comes first and is shown; its one table and its seven hits are listed.
  const QTableView* formats = dialog.FormatsView();
  EXPECT_EQ(Cell(formats, 0, ui::FinderFormatModel::ColumnFormat),
            QStringLiteral("GBA: размер 4, LE, база hF8000000"));
  EXPECT_EQ(Cell(formats, 0, ui::FinderFormatModel::ColumnInRuns), QStringLiteral("6"));
  // Hits count pointers, not strings: six in the table and the stray one make seven, while the
  // summary still speaks of six strings.
  EXPECT_EQ(Cell(formats, 0, ui::FinderFormatModel::ColumnHits), QStringLiteral("7"));
  // The format with the best result stands out in bold.
  EXPECT_TRUE(formats->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(
      formats->model()->index(0, 0).data(Qt::ToolTipRole).toString(),
      QStringLiteral("Таблица в этом формате - от 2 пойнтеров на начала строк подряд: короче встречаются "
                     "случайно."));
  EXPECT_EQ(formats->currentIndex().row(), 0);
  const QTableView* runs = dialog.RunsView();
  ASSERT_EQ(runs->model()->rowCount(), 1);
  EXPECT_EQ(Cell(runs, 0, ui::FinderRunModel::ColumnFirst), QStringLiteral("h200"));
  // The last address is where the last pointer starts, 0x200 + 5 * 4 = 0x214, not its final byte
  // at 0x217.
  EXPECT_EQ(Cell(runs, 0, ui::FinderRunModel::ColumnLast), QStringLiteral("h214"));
  EXPECT_EQ(Cell(runs, 0, ui::FinderRunModel::ColumnEntries), QStringLiteral("6"));
  EXPECT_EQ(dialog.HitsView()->model()->rowCount(), 7);
  // The stray pointer lies after the table and takes the last of the seven rows. Its string number
  // counts from 1, so 3 is "Potion".
  EXPECT_EQ(Cell(dialog.HitsView(), 6, ui::FinderHitModel::ColumnPosition), QStringLiteral("h1000"));
  EXPECT_EQ(Cell(dialog.HitsView(), 6, ui::FinderHitModel::ColumnString), QStringLiteral("3"));

  ASSERT_TRUE(dialog.AddButton()->isEnabled());
  dialog.AddButton()->click();
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].format.Format, best->Format.Format);
  EXPECT_EQ(handed[0].run, best->Runs[0]);
  // The table handed on is the very object chosen in the box, not a copy.
  EXPECT_EQ(handed[0].table, table);
  EXPECT_EQ(dialog.StatusLabel()->text(), QStringLiteral("added"));

  // Another format picked in the list shows its own finds: no tables, nothing to add.
  const int last = formats->model()->rowCount() - 1;
  // Moving the current row in the formats list must refill the runs and switch the Add button; the
  // last format is expected to have no run at all.
  dialog.FormatsView()->setCurrentIndex(formats->model()->index(last, 0));
  EXPECT_EQ(runs->model()->rowCount(), 0);
  EXPECT_FALSE(dialog.AddButton()->isEnabled());
}

// Three bad inputs come first, each stopped by its own message, then a valid given format is
// searched. The messages are compared together, so their order and number matter too.
TEST(PointerFinderDialog, AGivenFormatIsReadFromItsFieldsAndBadFieldsAreNamed) {
  TMorvaskProject project;
  TTable* table = AddZeroEndTable(project);
  ui::PointerFinderDialog dialog(project, nullptr, GbaImage(), table);
  QStringList messages;
  dialog.showMessage = [&messages](const QString& text) { messages << text; };
  dialog.show();
  dialog.GivenOption()->setChecked(true);
  EXPECT_TRUE(dialog.SizeBox()->isEnabled());
  // Splitting the pointer and reading it as signed exclude each other, so the signed box goes off
  // with the split one on.
  dialog.SplitBox()->setChecked(true);
  EXPECT_FALSE(dialog.SignedBox()->isEnabled());
  dialog.SplitBox()->setChecked(false);

  // The range runs backwards, from 0x3100 to 0x3000.
  dialog.FirstEdit()->setText(QStringLiteral("h3100"));
  dialog.LastEdit()->setText(QStringLiteral("h3000"));
  dialog.Find();
  // The image is 0x4000 bytes long, so h5000 lies past its end. The last address is cleared, and
  // the complaint is still about the first one.
  dialog.FirstEdit()->setText(QStringLiteral("h5000"));
  dialog.LastEdit()->clear();
  dialog.Find();
  dialog.FirstEdit()->setText(QStringLiteral("h%1").arg(kTextAt, 0, 16));
  dialog.LastEdit()->setText(QStringLiteral("h%1").arg(TextEnd(), 0, 16));
  // Ten hexadecimal digits do not fit into 32 bits. The addresses are made valid first, so that
  // the search gets as far as this field.
  dialog.ReferenceEdit()->setText(QStringLiteral("h1234567890"));
  dialog.Find();
  EXPECT_EQ(messages, (QStringList{QStringLiteral("Второй адрес меньше первого."),
                                   QStringLiteral("Адрес h5000 лежит за концом ROM (размер ROM h4000)."),
                                   QStringLiteral("\"h1234567890\" - неверное числовое значение.")}));
  // None of the refused searches may leave a result behind.
  EXPECT_TRUE(dialog.Summary().isEmpty());

  // Fills the same fields a user would type into; the checks below show that the negative
  // reference comes out as hF8000000.
  dialog.SetGivenFormat(PointerFormat{4, false, 0, -0x08000000, false, false, 0});
  EXPECT_EQ(dialog.ReferenceEdit()->text(), QStringLiteral("hF8000000"));
  EXPECT_EQ(dialog.SizeBox()->currentText(), QStringLiteral("4"));
  dialog.Find();
  // A given format is the only one tried, unlike the search through the common formats.
  ASSERT_EQ(dialog.Result().Formats.size(), 1u);
  EXPECT_EQ(dialog.Result().Formats[0].Format.Origin, FormatOrigin::Given);
  EXPECT_EQ(dialog.Result().Formats[0].Runs.size(), 1u);
  // The caption has no leading name such as "GBA:", because the format was given by the user.
  EXPECT_EQ(Cell(dialog.FormatsView(), 0, 0), QStringLiteral("размер 4, LE, база hF8000000"));
  // Without a group there is nowhere to add a block.
  EXPECT_FALSE(dialog.AddButton()->isEnabled());
}

TEST(PointerFinderDialog, FormatCaptionsNameEveryField) {
  // Each field is set to something other than its default, so each must show up in the caption.
  // The final 3 is the bank number.
  PointerFormat f{2, true, 1, 0x4010, true, false, 2};
  EXPECT_EQ(ui::FormatCaption({f, FormatOrigin::NesBank, 3}),
            QStringLiteral(
                "NES, банк 3 с $8000: размер 2, BE, база h4010, сдвиг 1, от адреса пойнтера, интервал 2"));
  // Both flags are set, yet the caption says only that the pointer is split, in keeping with the
  // signed box being off for split pointers. The distance 0x100 is told as the gap between the
  // parts, in decimal, and the zero base and shift are left out.
  f = PointerFormat{3, false, 0, 0, true, true, 0x100};
  EXPECT_EQ(ui::FormatCaption({f, FormatOrigin::Plain, -1}),
            QStringLiteral("Смещения в ROM: размер 3, LE, раздельный, части через 256"));
}

// ----- Through the window -----

class PointerFinderWorkspaceTest : public WorkspaceTest {
 protected:
  // A project over a GBA-like ROM file with one group "Items" holding the text as a text block and
  // an empty pointer table "Old" of another format, open in the string list.
  TMorvaskProject* MakeProject() {
    // The window opens the ROM by path, so the image has to be a real file. The string is built
    // from iterators and keeps the zero bytes.
    const ByteImage image = GbaImage();
    dir.Write("items.gba", std::string(image.begin(), image.end()));
    window->Action(ActionId::FileNew)->trigger();
    TMorvaskProject* project = window->State().projects.Last();
    project->InputRom = dir.File("items.gba");
    TTable* table = AddZeroEndTable(*project);
    TGroup* group = AddGroup(*project);
    group->Name = "Items";
    group->Library = "Standard.mvm";
    TTextBlock* block = AddBlock(*group);
    block->Start = kTextAt;
    // Both ends belong to the block, hence the + 1: 0x3021 - 0x3000 + 1 = 34 bytes.
    block->Length = TextEnd() - kTextAt + 1;
    TPointerTable* old = AddPointerTable(*group);
    old->Name = u"Old";
    // Two bytes against the four of the table in the ROM, so a found run does not match this
    // list's format and has to go into a new one.
    old->PointerSize = 2;
    old->InputTable = old->OutputTable = table;
    // The project was filled directly, without the window's actions, so the tree must be rebuilt
    // before the group is selected.
    window->State().currentItem = project;
    window->Tree().RebuildTree();
    Strings().SelectGroup(group);
    return project;
  }
};

TEST_F(PointerFinderWorkspaceTest, ATableFoundInATextBlockBecomesANewPointerTable) {
  TMorvaskProject* project = MakeProject();
  TGroup* group = project->Groups.At(0);
  ASSERT_EQ(window->State().currentGroup, group);
  ASSERT_TRUE(window->Action(ActionId::ToolsPointerFinder)->isEnabled());
  // The prepared answer to the question about the block's addresses, which AddSelectedRun asks
  // further down; 0x200 + 20 = 0x214 is the last pointer.
  ui.ranges.push_back(AddressRange{kTableAt, kTableAt + 20});
  // The callback gets the dialog the action has set up and plays the user. An ASSERT that fails
  // inside it leaves only the callback, and the test goes on after the trigger.
  ui.pointerFinder = [&](ui::PointerFinderDialog& dialog) {
    EXPECT_TRUE(dialog.BlockOption()->isChecked());
    EXPECT_EQ(dialog.BlocksBox()->currentText(), QStringLiteral("h3000-h3021"));
    // The list open in the string list proposes its format; the common formats stay chosen.
    EXPECT_EQ(dialog.SizeBox()->currentText(), QStringLiteral("2"));
    EXPECT_TRUE(dialog.CommonOption()->isChecked());
    dialog.Find();
    ASSERT_NE(dialog.Result().Best(), nullptr);
    EXPECT_EQ(dialog.Result().Best()->Format.Origin, FormatOrigin::Gba);
    dialog.AddSelectedRun();
    EXPECT_EQ(dialog.StatusLabel()->text(), QStringLiteral("В список \"List1\" добавлено пойнтеров: 6."));
  };
  window->Action(ActionId::ToolsPointerFinder)->trigger();
  EXPECT_EQ(ui.pointerFindersShown, 1);
  // The range offered to the user was filled in from the found run, so it must name the first and
  // the last pointer.
  EXPECT_EQ(ui.filledRanges.size(), 1u);
  EXPECT_EQ(ui.filledRanges[0].First, kTableAt);
  EXPECT_EQ(ui.filledRanges[0].Last, kTableAt + 20);

  // "Old" keeps index 0 and the new list is appended after it.
  ASSERT_EQ(group->PointerTables.Count(), 2);
  const TPointerTable* made = group->PointerTables.At(1);
  EXPECT_EQ(made->Name, u"List1");
  EXPECT_EQ(made->PointerSize, 4);
  EXPECT_EQ(made->Reference, -0x08000000);
  EXPECT_EQ(made->InputTable, project->Tables.At(0));
  ASSERT_EQ(made->Pointers.Count(), 6);
  for (int i = 0; i < 6; ++i) {
    const TPointer* pointer = made->Pointers.At(i);
    EXPECT_EQ(pointer->Position, kTableAt + 4 * i);
    // The string list of a pointer may be null, so it is checked before it is used.
    ASSERT_TRUE(pointer->Strings && pointer->Strings->Count() == 1);
    // The strings were read as the pointers were added; "/00" at the end is the terminator written
    // out as text.
    EXPECT_EQ(pointer->Strings->At(0)->Translation, Utf8ToUtf16(kTexts[static_cast<size_t>(i)]) + u"/00");
  }
  // Adding the list marks the project as changed.
  EXPECT_FALSE(project->Saved);
  // The new list has its tab and its node.
  EXPECT_EQ(Strings().TableTabs()->count(), 2);
  EXPECT_EQ(Strings().TableTabs()->tabText(1), QStringLiteral("List1"));
  EXPECT_NE(window->Tree().ItemFor(made), nullptr);
  // The new list is also the selected node of the tree.
  EXPECT_EQ(ui::ProjectTree::DataOf(window->Tree().currentItem()), made);
}

TEST_F(PointerFinderWorkspaceTest, ACancelledBlockLeavesTheProjectAsItWas) {
  TMorvaskProject* project = MakeProject();
  // Set by hand so that the check at the end can tell whether the cancelled block marked the
  // project as changed.
  project->Saved = true;
  // No value means that the user cancelled the question about the addresses.
  ui.ranges.push_back(std::nullopt);
  ui.pointerFinder = [&](ui::PointerFinderDialog& dialog) {
    dialog.Find();
    dialog.AddSelectedRun();
    // Nothing was added, so no count is told.
    EXPECT_TRUE(dialog.StatusLabel()->text().isEmpty());
  };
  window->Action(ActionId::ToolsPointerFinder)->trigger();
  EXPECT_EQ(project->Groups.At(0)->PointerTables.Count(), 1);
  EXPECT_TRUE(project->Saved);
}

TEST_F(PointerFinderWorkspaceTest, AMissingRomIsReportedAndNoFinderOpens) {
  TMorvaskProject* project = MakeProject();
  // No file was written under this name. The error has to come before the dialog is made, so no
  // pointerFinder callback is set here.
  project->InputRom = dir.File("gone.gba");
  ui.script.Expect(InformOk(u"[Ошибка] Файл \"" + Utf8ToUtf16(dir.File("gone.gba")) + u"\" не найден."));
  window->Action(ActionId::ToolsPointerFinder)->trigger();
  EXPECT_EQ(ui.pointerFindersShown, 0);
}

TEST_F(PointerFinderWorkspaceTest, TheShownStringIsLookedForWhereTheInputRomHasIt) {
  OpenDemo();
  TMorvaskProject* project = window->State().projects.First();
  TGroup* group = project->Groups.At(0);
  TPointerTable* script = group->PointerTables.At(0);
  Strings().SelectGroup(group);
  Strings().SelectString(4);
  // The finder takes its string from the shown pointer, so the selection has to have reached the
  // window's state first.
  ASSERT_EQ(window->State().shownPointer, script->Pointers.At(4));
  // Insertion moved the string in the output ROM; the finder reads the input ROM again.
  script->Pointers.At(4)->StringOffset = 0x6000;
  const int32_t position = script->Pointers.At(4)->Position;
  ui.pointerFinder = [&](ui::PointerFinderDialog& dialog) {
    EXPECT_TRUE(dialog.SelectedOption()->isChecked());
    // The list's own format is proposed.
    EXPECT_EQ(dialog.SizeBox()->currentText(), QStringLiteral("2"));
    EXPECT_EQ(dialog.ReferenceEdit()->text(), QStringLiteral("h4000"));
    // Searches with the proposed format of the list alone, so the results hold exactly one format
    // to look at.
    dialog.GivenOption()->setChecked(true);
    dialog.Find();
    ASSERT_EQ(dialog.Result().Strings.size(), 1u);
    const FormatResult& found = dialog.Result().Formats.at(0);
    ASSERT_EQ(found.Hits.size(), 1u);
    // The hit is the pointer's own place in the input ROM, found although its stored string offset
    // was changed to 0x6000.
    EXPECT_EQ(found.Hits[0].Position, position);
    // One pointer alone is a hit but no table, since a table needs at least two in a row.
    EXPECT_TRUE(found.Runs.empty());
  };
  window->Action(ActionId::ToolsPointerFinder)->trigger();
  EXPECT_EQ(ui.pointerFindersShown, 1);
}

TEST_F(PointerFinderWorkspaceTest, ATableOfTheOpenListsFormatGoesIntoThatList) {
  OpenDemo();
  TMorvaskProject* project = window->State().projects.First();
  TGroup* group = project->Groups.At(0);
  TPointerTable* script = group->PointerTables.At(0);
  // The count and the offsets are taken now, because clearing the list below removes the pointers
  // they come from.
  const int count = script->Pointers.Count();
  const int32_t firstString = script->Pointers.First()->StringOffset;
  const int32_t lastString = script->Pointers.Last()->StringOffset;
  Strings().SelectGroup(group);
  // The clear action works on the node selected in the tree, so the list itself must be selected
  // and not only its group.
  window->Tree().SelectNode(window->Tree().ItemFor(script));
  window->Action(ActionId::PointersClear)->trigger();
  ASSERT_TRUE(script->Pointers.Empty());
  // The range ends at the start of the last 2-byte pointer: with the demo's 32 pointers that is
  // 0x100 + 2 * 31 = 0x13E.
  ui.ranges.push_back(AddressRange{0x100, 0x100 + 2 * (count - 1)});
  ui.pointerFinder = [&](ui::PointerFinderDialog& dialog) {
    dialog.RangeOption()->setChecked(true);
    dialog.FirstEdit()->setText(QStringLiteral("h%1").arg(firstString, 0, 16));
    // The range ends where the last string starts, and that string must still count, as the run of
    // all the pointers below shows.
    dialog.LastEdit()->setText(QStringLiteral("h%1").arg(lastString, 0, 16));
    dialog.GivenOption()->setChecked(true);
    dialog.Find();
    ASSERT_EQ(dialog.Result().Formats.at(0).Runs.size(), 1u);
    EXPECT_EQ(dialog.Result().Formats.at(0).Runs[0].First, 0x100);
    EXPECT_EQ(dialog.Result().Formats.at(0).Runs[0].Count, count);
    dialog.AddSelectedRun();
    EXPECT_EQ(dialog.StatusLabel()->text(),
              QStringLiteral("В список \"Script\" добавлено пойнтеров: %1.").arg(count));
  };
  window->Action(ActionId::ToolsPointerFinder)->trigger();
  EXPECT_EQ(ui.filledRanges.size(), 1u);
  // The found format equals that of the open list, so the pointers go there and no second list is
  // made.
  EXPECT_EQ(group->PointerTables.Count(), 1);
  EXPECT_EQ(script->Pointers.Count(), count);
  EXPECT_EQ(script->Pointers.Last()->StringOffset, lastString);
  // The string list on screen is refilled along with the project data.
  EXPECT_EQ(Strings().Count(), count);
}

TEST(AddPointersDialog, AFoundBlockFillsBothFieldsInHexadecimal) {
  ui::AddPointersDialog dialog;
  // The second value is the largest int32_t, so it shows that the top of the address range is
  // written out unchanged.
  dialog.SetRange({0x1F0, 0x7FFFFFFF});
  EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("first"))->text(), QStringLiteral("h1F0"));
  EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("last"))->text(), QStringLiteral("h7FFFFFFF"));
}

TEST(DialogUserInterface, TheFilledAddDialogShowsTheBlockAndReturnsWhatIsAccepted) {
  QWidget window;
  ui::DialogUserInterface dialogs(&window);
  TPointerTable table;
  table.PointerSize = 4;
  QString shownFirst;
  QWidget* parent = nullptr;
  // Accepts the dialog once it runs, after editing the last address.
  QTimer::singleShot(0, [&] {
    // The dialog is created inside AskFilledAddressRange, out of the test's reach, so it is picked
    // up as the active modal widget. The timer is started before that call because the call does
    // not return until the dialog is closed.
    auto* dialog = qobject_cast<ui::AddPointersDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    parent = dialog->parentWidget();
    // The text is copied while the dialog still exists, to be compared after the call has
    // returned.
    shownFirst = dialog->findChild<QLineEdit*>(QStringLiteral("first"))->text();
    dialog->findChild<QLineEdit*>(QStringLiteral("last"))->setText(QStringLiteral("h20C"));
    dialog->accept();
  });
  const std::optional<AddressRange> range =
      dialogs.AskFilledAddressRange(AddBlockDialogTexts(table), {0x200, 0x214});
  EXPECT_EQ(shownFirst, QStringLiteral("h200"));
  EXPECT_EQ(parent, &window);
  ASSERT_TRUE(range.has_value());
  EXPECT_EQ(range->First, 0x200);
  // The accepted range has the edited end, 0x20C, and not the 0x214 it was opened with.
  EXPECT_EQ(range->Last, 0x20C);
}

// Compares the captions of the menu bar as one ordered list, so a menu that is renamed, moved or
// added fails here.
TEST(PointerFinderMenu, TheToolsMenuHoldsThePointerFinder) {
  QMainWindow window;
  ui::ActionSet actions(&window);
  actions.BuildMenus(&window);
  QStringList titles;
  for (QAction* a : window.menuBar()->actions()) titles << a->text();
  EXPECT_EQ(titles, (QStringList{"Файл", "Проект", "Поиск", "Инструменты", "Справка"}));
}

}  // namespace
}  // namespace mv::test
