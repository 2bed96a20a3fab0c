// The relative-search dialog and the table proposal dialog, alone and through the workspace's Tools
// menu over the demo project (whose ROM holds ASCII text).
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>

#include "tables/table_file.h"
#include "tests/ui/workspace_fixture.h"
#include "ui/action_set.h"
#include "ui/qt_text.h"
#include "ui/relative_search_dialog.h"
#include "ui/relative_search_models.h"
#include "ui/table_proposal_dialog.h"

namespace mv::test {
namespace {

using ui::ActionId;

// "Help me" and "HELP" through a table with A at 0x80, a at 0xA0 and the space at 0xFE, in noise
// that holds neither.
std::shared_ptr<const ByteImage> GameImage() {
  ByteImage rom(0x400);
  // The noise stays below 0x40, so it can't be taken for the planted codes from 0x84 up.
  // Neighbouring bytes differ by +7 or -57, and "lp" needs a step of +4, so the noise holds no
  // one-byte "help" in either case.
  for (size_t i = 0; i < rom.size(); ++i) rom[i] = static_cast<uint8_t>(i * 7 % 0x40);
  // Letters are the base plus their place in the alphabet: H is 0x80 + 7 = 0x87, e is 0xA0 + 4 =
  // 0xA4, m is 0xA0 + 12 = 0xAC. The closing 0xFF belongs to no letter; the proposal tests use it
  // as an unassigned code right after the phrase.
  const uint8_t help[] = {0x87, 0xA4, 0xAB, 0xAF, 0xFE, 0xAC, 0xA4, 0xFF};
  std::copy(std::begin(help), std::end(help), rom.begin() + 0x123);
  // All four letters count from 0x80 here (0x87 - 7, 0x84 - 4, 0x8B - 11, 0x8F - 15), which is
  // what a search that ignores case needs: one base for the whole word.
  const uint8_t caps[] = {0x87, 0x84, 0x8B, 0x8F};
  std::copy(std::begin(caps), std::end(caps), rom.begin() + 0x300);
  return std::make_shared<const ByteImage>(std::move(rom));
}

// Puts the dialog on screen with its two hooks replaced by recorders, so a test reads refusals
// from `messages` and handed-over hits from `made`. The hooks capture `this`, so the fixture has
// to stay where it was built.
struct SearchDialogFixture {
  SearchDialogFixture() : dialog(GameImage(), QStringLiteral("game.gba")) {
    dialog.showMessage = [this](const QString& text) { messages << text; };
    dialog.makeTable = [this](const RelativeHit& hit, const QString& query) { made.push_back({hit, query}); };
    dialog.show();
  }
  // Leaves the one-byte layout as the sole one searched, relying on its box being ticked when the
  // dialog opens. Tests that expect an exact number of hits call this first, so that two-byte
  // readings can't add to it.
  void Only1Byte() {
    dialog.BigEndianBox()->setChecked(false);
    dialog.LittleEndianBox()->setChecked(false);
  }
  ui::RelativeSearchDialog dialog;
  QStringList messages;
  std::vector<std::pair<RelativeHit, QString>> made;
};

TEST(RelativeSearchDialog, ListsTheHitsAndHandsTheSelectedOneOn) {
  SearchDialogFixture f;
  f.Only1Byte();
  f.dialog.QueryBox()->setText(QStringLiteral("Help me"));
  // True means that the search ran, not that it found something; the hits and the status line tell
  // that.
  ASSERT_TRUE(f.dialog.Search());
  EXPECT_TRUE(f.messages.isEmpty());
  const auto& hits = f.dialog.Hits().Hits();
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].offset, 0x123u);
  EXPECT_EQ(f.dialog.Status(), QStringLiteral("Найдено: 1."));
  const QAbstractItemModel* model = f.dialog.HitView()->model();
  // The offset is shown as hexadecimal padded to six digits, without the "h" that the address
  // boxes take.
  EXPECT_EQ(model->index(0, ui::HitListModel::ColumnOffset).data().toString(), QStringLiteral("000123"));
  EXPECT_EQ(model->index(0, ui::HitListModel::ColumnLayout).data().toString(), QStringLiteral("1 байт"));
  // The column gives the code of each alphabet's first letter, worked back from the hit: 0x87 - 7
  // = 0x80 for A and 0xA4 - 4 = 0xA0 for a.
  EXPECT_EQ(model->index(0, ui::HitListModel::ColumnLetters).data().toString(), QStringLiteral("A=80  a=A0"));
  // Seven bytes for the seven characters of the query, the space included; the 0xFF that follows
  // in the ROM is not part of the hit.
  EXPECT_EQ(model->index(0, ui::HitListModel::ColumnBytes).data().toString(),
            QStringLiteral("87 A4 AB AF FE AC A4"));

  // The query typed after the search is not the one the hit belongs to.
  f.dialog.QueryBox()->setText(QStringLiteral("other"));
  // The test picks no row itself, so this also checks that a search leaves its hit ready to be
  // used.
  ASSERT_TRUE(f.dialog.MakeTable());
  ASSERT_EQ(f.made.size(), 1u);
  EXPECT_EQ(f.made[0].first.offset, 0x123u);
  EXPECT_EQ(f.made[0].second, QStringLiteral("Help me"));
}

// At 0x123 the H gives base 0x80 but the e gives 0xA0, so with one base for both cases that place
// no longer matches. At 0x300 all four letters agree on 0x80.
TEST(RelativeSearchDialog, IgnoringCaseFindsTheWordInCapitalsAlone) {
  SearchDialogFixture f;
  f.Only1Byte();
  f.dialog.QueryBox()->setText(QStringLiteral("Help"));
  f.dialog.IgnoreCaseBox()->setChecked(true);
  ASSERT_TRUE(f.dialog.Search());
  const auto& hits = f.dialog.Hits().Hits();
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].offset, 0x300u);
  // One shared base is shown as a single "A/a" pair instead of separate values for A and a.
  EXPECT_EQ(f.dialog.HitView()->model()->index(0, ui::HitListModel::ColumnLetters).data().toString(),
            QStringLiteral("A/a=80"));
}

TEST(RelativeSearchDialog, SearchesOnlyTheRangeGiven) {
  SearchDialogFixture f;
  f.Only1Byte();
  f.dialog.QueryBox()->setText(QStringLiteral("Help"));
  // Addresses are typed in hexadecimal with a leading "h". Starting at 0x124 cuts off the H at
  // 0x123, so that hit has to go.
  f.dialog.FromBox()->setText(QStringLiteral("h124"));
  ASSERT_TRUE(f.dialog.Search());
  // The word at 0x300 is still in range and also fits "Help" if A and a both lie at 0x80, so the
  // check doesn't demand an empty list, just that 0x123 is gone.
  EXPECT_TRUE(f.dialog.Hits().Hits().empty() || f.dialog.Hits().Hits()[0].offset != 0x123u);
  f.dialog.FromBox()->setText(QStringLiteral("h100"));
  // The end address is inclusive: four bytes from 0x123 end at 0x126.
  f.dialog.ToBox()->setText(QStringLiteral("h126"));  // the last byte of "Help"
  ASSERT_TRUE(f.dialog.Search());
  ASSERT_FALSE(f.dialog.Hits().Hits().empty());
  EXPECT_EQ(f.dialog.Hits().Hits()[0].offset, 0x123u);
  f.dialog.ToBox()->setText(QStringLiteral("h125"));
  // With the end at 0x125 the p falls outside, and a hit must fit in the range whole. Finding
  // nothing is still a completed search, so the result stays true.
  ASSERT_TRUE(f.dialog.Search());
  EXPECT_EQ(f.dialog.Status(), QStringLiteral("Ничего не найдено."));
  // With an empty list there is no hit to hand on, and the call reports that by returning false.
  EXPECT_FALSE(f.dialog.MakeTable());
}

TEST(RelativeSearchDialog, RefusesWhatCannotBeSearchedAndSaysWhy) {
  // One refused input per row. The image is 0x400 bytes long, so h3FF is the last valid address
  // and h400 the first one past it. `message` holds just the beginning of the expected text.
  struct Case {
    const char* name;
    QString query, from, to;
    // False unticks all three code sizes; true leaves the boxes as the dialog opens.
    bool anyLayout;
    QString message;
  } cases[] = {
      {"UnknownLetter", QStringLiteral("Hélp"), "h0", "h3FF", true,
       QStringLiteral("Знак «é» не входит ни в один известный алфавит. Поставьте вместо него пробел: пробел "
                      "обозначает любой код.")},
      {"OneLetter", QStringLiteral("H"), "h0", "h3FF", true,
       QStringLiteral("Нужны хотя бы две разные буквы одного алфавита: по разнице их кодов и идёт поиск.")},
      {"BadAddress", QStringLiteral("Help"), "hXYZ", "h3FF", true, QStringLiteral("Неверный адрес начала")},
      {"AddressBeyondTheRom", QStringLiteral("Help"), "h0", "h400", true,
       QStringLiteral("Неверный адрес конца")},
      {"Reversed", QStringLiteral("Help"), "h200", "h100", true,
       QStringLiteral("Второй адрес меньше первого.")},
      {"NoLayout", QStringLiteral("Help"), "h0", "h3FF", false,
       QStringLiteral("Выберите хотя бы один размер кода.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new dialog for each case keeps the message count at one and lets no setting carry over
    // from the case before.
    SearchDialogFixture f;
    f.dialog.QueryBox()->setText(c.query);
    f.dialog.FromBox()->setText(c.from);
    f.dialog.ToBox()->setText(c.to);
    if (!c.anyLayout) {
      f.Only1Byte();
      f.dialog.OneByteBox()->setChecked(false);
    }
    EXPECT_FALSE(f.dialog.Search());
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages[0].startsWith(c.message)) << f.messages[0].toStdString();
    EXPECT_TRUE(f.dialog.Hits().Hits().empty());
  }
}

// Runs a real search over the sample image and opens the proposal dialog on its first hit. The
// members are initialised in the order they are declared, so `image` must stay before `hit`, and
// both before `dialog`.
struct ProposalFixture {
  explicit ProposalFixture(const QString& query = QStringLiteral("Help me"), bool ignoreCase = false)
      : image(GameImage()), hit(Hit(query, ignoreCase)), dialog(image, hit, query) {
    dialog.showMessage = [this](const QString& text) { messages << text; };
    dialog.show();
  }
  // Called while the fixture is still being constructed, before `dialog` and `messages` exist, so
  // it may use nothing but `image`.
  RelativeHit Hit(const QString& query, bool ignoreCase) {
    RelativeSearchOptions options;
    options.ignoreCase = ignoreCase;
    options.twoBytesBigEndian = options.twoBytesLittleEndian = false;
    const RelativeSearchResult result = RelativeSearch(*image, ui::W(query), options);
    // A fatal ASSERT can't be used in a function that returns a value, so the failure is recorded
    // and an empty hit is returned to let construction finish.
    EXPECT_FALSE(result.hits.empty());
    return result.hits.empty() ? RelativeHit{} : result.hits.front();
  }
  // Finds the row by alphabet, so tests needn't rely on the order of the rows. An alphabet that
  // isn't listed gives the row count, one past the last valid row.
  int Row(Alphabet alphabet) {
    const auto& rows = dialog.Ranges().Rows();
    return static_cast<int>(std::find(rows.begin(), rows.end(), alphabet) - rows.begin());
  }
  std::shared_ptr<const ByteImage> image;
  RelativeHit hit;
  ui::TableProposalDialog dialog;
  QStringList messages;
};

TEST(TableProposalDialog, ShowsWhatTheHitPlacedAndDecodesTheRomLive) {
  ProposalFixture f;
  ui::ProposalRangeModel& ranges = f.dialog.Ranges();
  ASSERT_EQ(ranges.rowCount(), 3);  // A-Z, a-z, 0-9
  auto cell = [&ranges](int row, int column, int role = Qt::DisplayRole) {
    return ranges.index(row, column).data(role);
  };
  // Column 0 carries the check box that says whether the block is part of the table.
  EXPECT_EQ(cell(0, 0, Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(cell(0, ui::ProposalRangeModel::ColumnFirstCode).toString(), QStringLiteral("80"));
  EXPECT_EQ(cell(0, ui::ProposalRangeModel::ColumnSource).toString(), QStringLiteral("по находке"));
  // "Help me" has no digits, so nothing in the hit tells where they lie: the row is offered but
  // stays unticked and unplaced.
  EXPECT_EQ(cell(2, 0, Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_EQ(cell(2, ui::ProposalRangeModel::ColumnSource).toString(), QStringLiteral("не помещён"));
  EXPECT_TRUE(f.dialog.SpaceBox()->isChecked());
  // The space in the query fell on 0xFE, and the hit passes that on as the code of the space.
  EXPECT_EQ(f.dialog.SpaceCodeBox()->text(), QStringLiteral("FE"));

  f.dialog.PreviewFromBox()->setText(QStringLiteral("h123"));
  f.dialog.PreviewLengthBox()->setValue(16);
  // A code without an entry is written as a slash and two hex digits, so the 0xFF after the phrase
  // becomes "/FF".
  EXPECT_TRUE(f.dialog.Preview().startsWith(QStringLiteral("Help me/FF")))
      << f.dialog.Preview().toStdString();

  // The space unmarked, the preview shows its code; marked by hand at another code, it moves.
  f.dialog.SpaceBox()->setChecked(false);
  EXPECT_TRUE(f.dialog.Preview().startsWith(QStringLiteral("Help/FEme/FF")));
  f.dialog.SpaceBox()->setChecked(true);
  f.dialog.SpaceCodeBox()->setText(QStringLiteral("FF"));
  // QLineEdit sends textEdited for typing but not for setText(), so the signal is sent by hand to
  // make the dialog take the new code.
  Q_EMIT f.dialog.SpaceCodeBox()->textEdited(QStringLiteral("FF"));
  // The space has moved from FE to FF, so the same two bytes swap roles: FE now shows as a code
  // and FF as a blank.
  EXPECT_TRUE(f.dialog.Preview().startsWith(QStringLiteral("Help/FEme ")));
}

TEST(TableProposalDialog, BlocksAndEntriesSetByHandAreMarkedAsSuchAndShowInThePreview) {
  ProposalFixture f;
  ui::ProposalRangeModel& ranges = f.dialog.Ranges();
  const int digits = f.Row(Alphabet::Digits);
  // Switched on without a place: refused until a first code is typed.
  EXPECT_FALSE(ranges.setData(ranges.index(digits, 0), Qt::Checked, Qt::CheckStateRole));
  // Text that isn't a hexadecimal number is refused as a first code.
  EXPECT_FALSE(
      ranges.setData(ranges.index(digits, ui::ProposalRangeModel::ColumnFirstCode), "XYZ", Qt::EditRole));
  // Typing a valid code is enough to switch the block on; the digits now run from 00 to 09 without
  // the box being ticked.
  ASSERT_TRUE(
      ranges.setData(ranges.index(digits, ui::ProposalRangeModel::ColumnFirstCode), "h00", Qt::EditRole));
  EXPECT_EQ(ranges.index(digits, ui::ProposalRangeModel::ColumnSource).data().toString(),
            QStringLiteral("задан вручную"));
  ASSERT_NE(f.dialog.Proposal().RangeOf(Alphabet::Digits), nullptr);
  EXPECT_EQ(f.dialog.Proposal().RangeOf(Alphabet::Digits)->source, RangeSource::User);

  // Upper case taken away and put back at the hit's place: from the hit again.
  ASSERT_TRUE(ranges.setData(ranges.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
  // An unticked block is gone from the proposal altogether, so RangeOf() gives null for it.
  EXPECT_EQ(f.dialog.Proposal().RangeOf(Alphabet::LatinUpper), nullptr);
  ASSERT_TRUE(ranges.setData(ranges.index(0, 0), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(f.dialog.Proposal().RangeOf(Alphabet::LatinUpper)->source, RangeSource::Hit);

  // An entry typed in the boxes, and one changed in the list.
  f.dialog.EntryCodeBox()->setText(QStringLiteral("FF"));
  f.dialog.EntryTextBox()->setText(QStringLiteral("!"));
  ASSERT_TRUE(f.dialog.SetEntry());
  ui::ProposalEntryModel& entries = f.dialog.Entries();
  // The row is looked up by its code: A4 is A0 + 4, the letter e.
  int rowOfE = -1;
  for (int row = 0; row < entries.rowCount(); ++row)
    if (entries.index(row, ui::ProposalEntryModel::ColumnCode).data().toString() == QStringLiteral("A4"))
      rowOfE = row;
  ASSERT_GE(rowOfE, 0);
  EXPECT_EQ(entries.index(rowOfE, ui::ProposalEntryModel::ColumnOrigin).data().toString(),
            QStringLiteral("по находке"));
  ASSERT_TRUE(entries.setData(entries.index(rowOfE, ui::ProposalEntryModel::ColumnText), "é", Qt::EditRole));
  // A line break can't be part of an entry's text; the refusal leaves the "é" set just before in
  // place, as the preview shows.
  EXPECT_FALSE(
      entries.setData(entries.index(rowOfE, ui::ProposalEntryModel::ColumnText), "a\nb", Qt::EditRole));
  EXPECT_EQ(entries.index(rowOfE, ui::ProposalEntryModel::ColumnOrigin).data().toString(),
            QStringLiteral("задан вручную"));
  f.dialog.PreviewFromBox()->setText(QStringLiteral("h123"));
  // Both e's of the phrase share code A4, so one edit changes both, and FF now reads as "!".
  EXPECT_TRUE(f.dialog.Preview().startsWith(QStringLiteral("Hélp mé!"))) << f.dialog.Preview().toStdString();

  f.dialog.EntryCodeBox()->setText(QStringLiteral("100"));  // no one-byte code
  EXPECT_FALSE(f.dialog.SetEntry());
  // A single message also shows that the edits refused by the two models above did so silently; it
  // is SetEntry() that speaks up.
  ASSERT_EQ(f.messages.size(), 1);
  EXPECT_EQ(f.messages[0], QStringLiteral("Неверный код: нужно шестнадцатеричное число от 0 до FF."));
}

TEST(TableProposalDialog, ACaseAssumedFromAHitThatIgnoredCaseIsSaidSo) {
  // "help" with case ignored finds "HELP" at 0x300: its codes fix the place, the case is the query's.
  ProposalFixture f(QStringLiteral("help"), true);
  ASSERT_EQ(f.hit.offset, 0x300u);
  const ui::ProposalRangeModel& ranges = f.dialog.Ranges();
  const int lower = f.Row(Alphabet::LatinLower);
  EXPECT_EQ(ranges.index(lower, ui::ProposalRangeModel::ColumnSource).data().toString(),
            QStringLiteral("по находке, регистр предположен"));
  // The h was found as 0x87, so the first letter lies at 0x87 - 7 = 0x80.
  EXPECT_EQ(ranges.index(lower, ui::ProposalRangeModel::ColumnFirstCode).data().toString(),
            QStringLiteral("80"));
  // The other case is offered at the same place, still as the hit's.
  const int upper = f.Row(Alphabet::LatinUpper);
  // Both cases would claim codes 80 to 99, so just the one used in the query starts out ticked.
  EXPECT_EQ(ranges.index(upper, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  // The same model as `ranges`, but without const, since setData() changes it; what is set here
  // can be read through `ranges`.
  ui::ProposalRangeModel& editable = f.dialog.Ranges();
  // The lower case goes first to free codes 80 to 99 before the upper case takes them.
  ASSERT_TRUE(editable.setData(editable.index(lower, 0), Qt::Unchecked, Qt::CheckStateRole));
  ASSERT_TRUE(editable.setData(editable.index(upper, 0), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(ranges.index(upper, ui::ProposalRangeModel::ColumnSource).data().toString(),
            QStringLiteral("по находке, регистр предположен"));
  f.dialog.PreviewFromBox()->setText(QStringLiteral("h300"));
  // The same bytes now decode as capitals, since the upper-case block holds their codes.
  EXPECT_TRUE(f.dialog.Preview().startsWith(QStringLiteral("HELP")));
}

TEST(TableProposalDialog, SavesTheTableAndAddsItThroughTheHooks) {
  ProposalFixture f;
  TempFolder folder;
  std::optional<std::string> path = folder.File("game.tbl");
  // The path is captured by reference, so assigning to `path` below changes what the next Save()
  // is given.
  f.dialog.chooseSavePath = [&path] { return path; };
  ASSERT_TRUE(f.dialog.Save());
  EXPECT_EQ(f.dialog.Status(), QStringLiteral("Таблица сохранена в файл «%1».").arg(ui::QUtf8(*path)));
  TTable read;
  ASSERT_TRUE(ReadTableFile(read, *path, false, false));
  // Two alphabets of 26 letters and the space make 53 entries; the digits were not placed and are
  // not written.
  EXPECT_EQ(read.CharCount(), 26 + 26 + 1);

  path.reset();  // cancelled
  EXPECT_FALSE(f.dialog.Save());
  // The folder doesn't exist, so writing fails. The count below is one because this failure is
  // reported while the cancelled choice before it was not.
  path = folder.File("no/such/folder/game.tbl");
  EXPECT_FALSE(f.dialog.Save());
  ASSERT_EQ(f.messages.size(), 1);
  EXPECT_TRUE(f.messages[0].startsWith(QStringLiteral("Не удалось сохранить файл")));

  std::vector<TableProposal> added;
  // The hook stands in for the project: it keeps the proposal and returns the name under which the
  // table was added, which the status line then quotes.
  f.dialog.addToProject = [&added](const TableProposal& proposal) -> std::optional<QString> {
    added.push_back(proposal);
    return QStringLiteral("Table7");
  };
  ASSERT_TRUE(f.dialog.AddToProject());
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(ProposalEntries(added[0]).size(), 26u + 26u + 1u);
  EXPECT_EQ(f.dialog.Status(), QStringLiteral("Таблица «Table7» добавлена в проект."));
}

TEST(TableProposalDialog, RefusesToSaveOrAddATableWithoutCharacters) {
  ProposalFixture f;
  ui::ProposalRangeModel& ranges = f.dialog.Ranges();
  // Rows 0 and 1 are the capitals and the small letters. With them and the space gone, and the
  // digits not placed by the hit, no entry is left.
  ranges.setData(ranges.index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
  ranges.setData(ranges.index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
  f.dialog.SpaceBox()->setChecked(false);
  int asked = 0;
  f.dialog.chooseSavePath = [&asked]() -> std::optional<std::string> {
    ++asked;
    return std::nullopt;
  };
  EXPECT_FALSE(f.dialog.Save());
  EXPECT_FALSE(f.dialog.AddToProject());
  // The emptiness check comes before the file choice, so nobody is asked for a path to a table
  // that can't be saved.
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(f.messages, (QStringList{QStringLiteral("В таблице нет ни одного знака."),
                                     QStringLiteral("В таблице нет ни одного знака.")}));
}

// ----- Through the workspace -----

class RelativeSearchWorkspaceTest : public WorkspaceTest {
 protected:
  TMorvaskProject* Project() { return window->State().projects.First(); }
  ui::RelativeSearchDialog* SearchDialog() {
    // Looks among the window's own children, without going deeper, and gives null while no search
    // dialog is open.
    return window->findChild<ui::RelativeSearchDialog*>(QString(), Qt::FindDirectChildrenOnly);
  }
  // The proposal dialog is looked for beneath the search dialog, so it can be found just while
  // that one exists.
  ui::TableProposalDialog* ProposalDialog() {
    ui::RelativeSearchDialog* search = SearchDialog();
    return search ? search->findChild<ui::TableProposalDialog*>() : nullptr;
  }
  // Searches the demo ROM for its title and makes a table from the one-byte hit.
  ui::TableProposalDialog* TableFromTitle() {
    // The trigger returns with the dialog still open, which is what lets the test go on to fill it
    // in.
    window->Action(ActionId::ToolsRelativeSearch)->trigger();
    ui::RelativeSearchDialog* search = SearchDialog();
    if (!search) return nullptr;
    search->BigEndianBox()->setChecked(false);
    search->LittleEndianBox()->setChecked(false);
    search->QueryBox()->setText(QStringLiteral("THE LANTERN OF VASK"));
    // Insists on exactly one hit, so that the table is known to come from the title. Null tells
    // the caller that one of the steps failed; callers check it with ASSERT_NE.
    if (!search->Search() || search->Hits().Hits().size() != 1) return nullptr;
    if (!search->MakeTable()) return nullptr;
    return ProposalDialog();
  }
};

TEST_F(RelativeSearchWorkspaceTest, IsEnabledOnlyWithAProject) {
  EXPECT_FALSE(window->Action(ActionId::ToolsRelativeSearch)->isEnabled());
  OpenDemo();
  EXPECT_TRUE(window->Action(ActionId::ToolsRelativeSearch)->isEnabled());
}

TEST_F(RelativeSearchWorkspaceTest, AddsTheTableMadeFromAHitToTheProject) {
  OpenDemo();
  TMorvaskProject* project = Project();
  const int tables = project->Tables.Count();
  ui::TableProposalDialog* proposal = TableFromTitle();
  ASSERT_NE(proposal, nullptr);
  EXPECT_TRUE(proposal->isVisible());
  // The demo's text is ASCII: A at 41, a at 61 (no lower case in the title: not placed), space 20.
  EXPECT_EQ(proposal->Proposal().RangeOf(Alphabet::LatinUpper)->delta, 0x41);
  // The title's blanks are ordinary ASCII spaces, so the hit places the space as well as the
  // capitals.
  EXPECT_EQ(proposal->Proposal().spaceCode, 0x20u);
  EXPECT_EQ(project->RomImage.size(), 0u);  // the project holds no image while the dialogs are open

  ASSERT_TRUE(proposal->AddToProject());
  ASSERT_EQ(project->Tables.Count(), tables + 1);
  TTable* table = project->Tables.Last();
  EXPECT_EQ(table->Name, "Table1");
  // The 26 capitals and the space; the small letters don't occur in the title and are left out.
  EXPECT_EQ(table->CharCount(), 27);
  EXPECT_EQ(FindChar(*table, "\x41")->Text, u"A");
  EXPECT_FALSE(project->Saved);
  // The new table becomes the current item of the workspace, so the user lands on it.
  EXPECT_EQ(window->State().currentItem, table);
  EXPECT_EQ(proposal->Status(), QStringLiteral("Таблица «Table1» добавлена в проект."));
}

TEST_F(RelativeSearchWorkspaceTest, OffersUnicodeWhenTheProjectsCodingCannotHoldTheTable) {
  OpenDemo();
  TMorvaskProject* project = Project();
  // The question about Unicode makes sense just while the project isn't in Unicode already, so
  // this is a precondition of the test.
  ASSERT_EQ(project->Coding, codingAnsi);
  ui::TableProposalDialog* proposal = TableFromTitle();
  ASSERT_NE(proposal, nullptr);
  // 7F lies outside the capitals (41 to 5A) and the space (20), so the entry is added to the table
  // and replaces nothing.
  proposal->EntryCodeBox()->setText(QStringLiteral("7F"));
  proposal->EntryTextBox()->setText(QStringLiteral("ア"));
  ASSERT_TRUE(proposal->SetEntry());
  // The question comes up inside AddToProject(), so its answer has to be queued before the call.
  ui.script.Expect(Yes(u"Юникод"));
  ASSERT_TRUE(proposal->AddToProject());
  EXPECT_EQ(project->Coding, codingUnicode);
  EXPECT_EQ(FindChar(*project->Tables.Last(), "\x7F")->Text, u"ア");
}

TEST_F(RelativeSearchWorkspaceTest, SavesTheTableWhereTheUserChooses) {
  OpenDemo();
  ui::TableProposalDialog* proposal = TableFromTitle();
  ASSERT_NE(proposal, nullptr);
  const std::string path = dir.File("found.tbl");
  ui.script.Expect(SaveFile(path));
  ASSERT_TRUE(proposal->Save());
  TTable read;
  ASSERT_TRUE(ReadTableFile(read, path, false, false));
  EXPECT_EQ(read.CharCount(), 27);
}

TEST_F(RelativeSearchWorkspaceTest, SaysWhyWithoutTheInputRom) {
  OpenDemo();
  TMorvaskProject* project = Project();
  // Two different causes are told apart: a path to a file that isn't there, and further down no
  // path at all. Neither opens the dialog.
  project->InputRom = dir.File("gone.gba");
  ui.script.Expect(InformOk(u"не найден"));
  window->Action(ActionId::ToolsRelativeSearch)->trigger();
  EXPECT_EQ(SearchDialog(), nullptr);
  project->InputRom.clear();
  ui.script.Expect(InformOk(u"не указан входной ROM"));
  window->Action(ActionId::ToolsRelativeSearch)->trigger();
  EXPECT_EQ(SearchDialog(), nullptr);
}

TEST_F(RelativeSearchWorkspaceTest, OneDialogAtATime) {
  OpenDemo();
  window->Action(ActionId::ToolsRelativeSearch)->trigger();
  ui::RelativeSearchDialog* first = SearchDialog();
  ASSERT_NE(first, nullptr);
  // A second trigger while the dialog is open must not create another one; the count below covers
  // the window's children at every depth.
  window->Action(ActionId::ToolsRelativeSearch)->trigger();
  EXPECT_EQ(window->findChildren<ui::RelativeSearchDialog*>().size(), 1);
  first->close();
}

}  // namespace
}  // namespace mv::test
