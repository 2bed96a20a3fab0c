// Every action of the workspace: its caption, hint and shortcut; the entries of the main menu and
// of the tree's pop-up menus; and which actions a selection of each node kind enables.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "tests/common/scripted_ui.h"
#include "ui/action_set.h"

namespace mv::test {
namespace {

using ui::ActionId;

// One row of the table below. The strings are pointers to literals, so a row can be copied freely.
// The name ends up in the test's name through the generator at the end of the instantiation, so it
// has to be unique and hold only characters GoogleTest accepts there: ASCII letters, digits and
// underscores.
struct ActionCase {
  const char* name;
  ActionId id;
  // UTF-16 literals, because the texts are Cyrillic: QString::fromUtf16 reads them the same way
  // whatever the compiler's narrow character set is.
  const char16_t* caption;
  const char16_t* hint;  // the hint bar's text; empty: none
  const char* shortcut;  // portable text of the key sequence; empty: none
};

class ActionTextTest : public ::testing::TestWithParam<ActionCase> {};

// Each row builds its own set, so no row sees the state another one left. The texts have to be in
// place once the set is constructed, since neither BuildMenus nor BuildToolBar is called here.
TEST_P(ActionTextTest, HasItsCaptionHintAndShortcut) {
  const ActionCase& c = GetParam();
  ui::ActionSet actions(nullptr);
  QAction* action = actions[c.id];
  // The raw text is compared, so the three dots count and a mnemonic ampersand added to a caption
  // would fail its row.
  EXPECT_EQ(action->text(), QString::fromUtf16(c.caption));
  // The hint is kept as the action's status tip. For a row without a hint, u"" gives an empty
  // QString, which equals the null one of an action whose status tip was not set.
  EXPECT_EQ(action->statusTip(), QString::fromUtf16(c.hint));
  // fromString reads the portable form by default, so "Ctrl+N" means the same on each platform. An
  // empty string gives an empty sequence, which is what an action without a shortcut returns. Only
  // the primary shortcut is compared.
  EXPECT_EQ(action->shortcut(), QKeySequence::fromString(QString::fromLatin1(c.shortcut)));
}

// Each row looks its action up by id, so the order of the rows is free and need not follow the
// enum. Captions and hints are separate texts: FileSaveAs says "Сохранить как..." in one and
// "Сохранить выбранный проект как..." in the other. Menu entries with a text of their own are
// checked in the MainMenu tests, not here.
INSTANTIATE_TEST_SUITE_P(
    Table, ActionTextTest,
    ::testing::Values(
        ActionCase{"FileNew", ActionId::FileNew, u"Создать проект...", u"Создать проект", "Ctrl+N"},
        ActionCase{"FileOpen", ActionId::FileOpen, u"Открыть проект...", u"Открыть проект", "Ctrl+O"},
        ActionCase{"FileSave", ActionId::FileSave, u"Сохранить", u"Сохранить текущий проект", "Ctrl+S"},
        ActionCase{"FileSaveAs", ActionId::FileSaveAs, u"Сохранить как...",
                   u"Сохранить выбранный проект как...", ""},
        ActionCase{"FileSaveAll", ActionId::FileSaveAll, u"Сохранить всё", u"Сохранить все проекты",
                   "Ctrl+Alt+S"},
        ActionCase{"FileClose", ActionId::FileClose, u"Закрыть", u"Закрыть текущий проект", "Ctrl+Alt+X"},
        ActionCase{"FileCloseAll", ActionId::FileCloseAll, u"Закрыть всё", u"Закрыть все проекты", ""},
        ActionCase{"FileExit", ActionId::FileExit, u"Выход", u"Выйти из программы", ""},
        ActionCase{"TablesAdd", ActionId::TablesAdd, u"Добавить таблицу", u"Создать таблицу", "Ctrl+T"},
        ActionCase{"TablesLoad", ActionId::TablesLoad, u"Загрузить из файла...",
                   u"Загрузить таблицу из файла", "Ctrl+Alt+T"},
        ActionCase{"TablesSaveAs", ActionId::TablesSaveAs, u"Сохранить в файл...",
                   u"Сохранить таблицу в файл", ""},
        ActionCase{"TablesAnsiFill", ActionId::TablesAnsiFill, u"Заполнить ANSI-символами", u"", ""},
        ActionCase{"AddGroup", ActionId::AddGroup, u"Добавить группу", u"Добавить новую группу", "Ctrl+G"},
        ActionCase{"AddItem", ActionId::AddItem, u"Добавить элемент", u"Добавить элемент", "Ctrl+Alt+A"},
        ActionCase{"ItemUp", ActionId::ItemUp, u"Передвинуть вверх", u"Передвинуть элемент вверх", "Ctrl+U"},
        ActionCase{"ItemDown", ActionId::ItemDown, u"Передвинуть вниз", u"Передвинуть элемент вниз",
                   "Ctrl+H"},
        ActionCase{"ItemDelete", ActionId::ItemDelete, u"Удалить элемент", u"Удалить элемент", "Ctrl+D"},
        ActionCase{"PointersAdd", ActionId::PointersAdd, u"Добавить блок пойнтеров...",
                   u"Добавить блок пойнтеров", "Ctrl+Alt+P"},
        ActionCase{"PointersImport", ActionId::PointersImport, u"Импорт пойнтеров из файла...",
                   u"Импорт пойнтеров из файла", "Ctrl+Q"},
        ActionCase{"PointersClear", ActionId::PointersClear, u"Очистить", u"Очистить список", "Ctrl+Del"},
        ActionCase{"PointersChangeTables", ActionId::PointersChangeTables, u"Вернуть таблицы списка",
                   u"Вернуть таблицы списка", "Ctrl+Alt+W"},
        ActionCase{"PointersChangeVariables", ActionId::PointersChangeVariables, u"Переменные...",
                   u"Переменные списка", "Ctrl+Alt+V"},
        ActionCase{"GroupReload", ActionId::GroupReload, u"Перезагрузить оригинальный текст",
                   u"Перезагрузить оригинальный текст", "Ctrl+F7"},
        ActionCase{"GroupReturn", ActionId::GroupReturn, u"Вернуть оригинальный текст",
                   u"Вернуть оригинальный текст", "Ctrl+F8"},
        ActionCase{"LoadBlockList", ActionId::LoadBlockList,
                   u"Загрузить список адресов для вставки текста...", u"", ""},
        ActionCase{"GroupDoAll", ActionId::GroupDoAll, u"Пересчитать пойнтеры и вставить текст в ROM",
                   u"Пересчитать пойнтеры в текущей группе и вставить текст в ROM", "F9"},
        ActionCase{"RecalcInsertAll", ActionId::RecalcInsertAll,
                   u"Пересчитать пойнтеры во всех группах и вставить текст в ROM",
                   u"Пересчитать пойнтеры во всех группах и вставить текст в ROM", "Ctrl+F9"},
        ActionCase{"Cut", ActionId::Cut, u"Вырезать", u"", "Ctrl+X"},
        ActionCase{"Copy", ActionId::Copy, u"Копировать", u"", "Ctrl+C"},
        ActionCase{"Paste", ActionId::Paste, u"Вставить", u"", "Ctrl+V"},
        ActionCase{"SelectAll", ActionId::SelectAll, u"Выделить всё", u"", "Ctrl+A"},
        ActionCase{"Undo", ActionId::Undo, u"Отменить", u"", "Ctrl+Z"},
        ActionCase{"Redo", ActionId::Redo, u"Повторить", u"", "Ctrl+Alt+Z"},
        ActionCase{"OtherClear", ActionId::OtherClear, u"Очистить сообщения об ошибках",
                   u"Очистить сообщения об ошибках", ""},
        ActionCase{"About", ActionId::About, u"О программе...", u"Показать информацию о программе",
                   "Ctrl+F1"},
        ActionCase{"Libraries", ActionId::Libraries, u"Библиотеки...", u"", ""},
        ActionCase{"GroupDictionary", ActionId::GroupDictionary, u"Параметры словаря...",
                   u"Параметры словаря", "Ctrl+Alt+D"},
        ActionCase{"GenerateDict", ActionId::GenerateDict, u"Генерировать словарь", u"Генерировать словарь",
                   "Ctrl+Alt+G"},
        ActionCase{"DictToTable", ActionId::DictToTable, u"Словарь в таблицу", u"Поместить словарь в таблицу",
                   "Ctrl+Shift+F6"},
        ActionCase{"EmulatorOptions", ActionId::EmulatorOptions, u"Выбрать эмулятор...", u"Выбрать эмулятор",
                   ""},
        ActionCase{"RunRom1", ActionId::RunRom1, u"Запустить входной ROM в эмуляторе...",
                   u"Запустить входной ROM в эмуляторе", "F11"},
        ActionCase{"RunRom2", ActionId::RunRom2, u"Запустить выходной ROM в эмуляторе...",
                   u"Запустить выходной ROM в эмуляторе", "F12"},
        ActionCase{"SearchFind", ActionId::SearchFind, u"Найти...", u"Найти текст", "Ctrl+F"},
        ActionCase{"SearchFindNext", ActionId::SearchFindNext, u"Найти далее", u"Найти далее", "F3"},
        ActionCase{"SearchFindReplace", ActionId::SearchFindReplace, u"Найти и заменить...",
                   u"Найти текст и заменить", "Ctrl+R"},
        ActionCase{"ToolsRelativeSearch", ActionId::ToolsRelativeSearch, u"Относительный поиск...",
                   u"Найти слово во входном ROM по разнице кодов букв и составить по находке таблицу", ""},
        ActionCase{"ScriptExport", ActionId::ScriptExport, u"Экспорт скрипта...",
                   u"Записать оригиналы и переводы списка в файл скрипта", ""},
        ActionCase{"ScriptImport", ActionId::ScriptImport, u"Импорт скрипта...",
                   u"Перенести переводы в список из файла скрипта", ""},
        ActionCase{"ToolsPointerFinder", ActionId::ToolsPointerFinder, u"Поиск пойнтеров...",
                   u"Найти в ROM пойнтеры на строку, диапазон текста или блок текста", ""},
        ActionCase{
            "ToolsWriteIps", ActionId::ToolsWriteIps, u"Создавать IPS-патч при вставке",
            u"После вставки текста записывать рядом с выходным ROM IPS-патч от входного ROM к выходному", ""},
        ActionCase{
            "ToolsWriteBps", ActionId::ToolsWriteBps, u"Создавать BPS-патч при вставке",
            u"После вставки текста записывать рядом с выходным ROM BPS-патч от входного ROM к выходному", ""},
        ActionCase{"LineWidth", ActionId::LineWidth, u"Ширина строки...",
                   u"Наибольшая длина строки списка (хранится рядом с проектом, не в нём)", ""},
        ActionCase{"GroupLongLines", ActionId::GroupLongLines, u"Длинные строки группы...",
                   u"Строки группы длиннее ширины их списка", ""}),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

// The number is written by hand and compared with the size of the enum, not with the rows. A new
// action turns this test red; add its row and raise the number in the same change, or the action
// stays without a check of its texts.
TEST(ActionTexts, EveryActionIsInTheTable) {
  // A new action must get a row above.
  EXPECT_EQ(ui::kActionCount, 53u);
}

// The tool tip is a third text beside the two in the table: it has no dots, unlike the caption "О
// программе...", and is shorter than the status tip "Показать информацию о программе".
TEST(ActionTexts, TheShortHintOfTheAboutBoxIsItsToolTip) {
  ui::ActionSet actions(nullptr);
  EXPECT_EQ(actions[ActionId::About]->toolTip(), QStringLiteral("О программе"));
}

// The texts of a menu's entries; "—" for a separator, "name>" for a submenu.
QStringList Entries(const QMenu* menu) {
  QStringList out;
  // Goes through the direct entries in the order the menu shows them. A submenu yields only its
  // marked name, so its contents need a second call with the result of Submenu.
  for (const QAction* a : menu->actions()) {
    // Separators are actions too, so they are told apart before the text is read. Keeping them in
    // the list lets the tests check the grouping of the entries as well as their order.
    if (a->isSeparator())
      out << QStringLiteral("—");
    else if (a->menu())
      out << a->text() + u'>';
    else
      out << a->text();
  }
  return out;
}

// Finds a submenu by its exact title among the direct entries, or returns null. An ordinary entry
// with the same text is passed over because it opens no menu. A nested submenu takes two steps:
// "Группы" from the project menu, then "Пойнтеры" from the result.
const QMenu* Submenu(const QMenu* menu, const QString& title) {
  for (const QAction* a : menu->actions())
    if (a->menu() && a->text() == title) return a->menu();
  return nullptr;
}

// Compares whole lists, so an entry that is added, dropped, renamed or moved fails the test, and
// so does a shifted separator.
TEST(MainMenu, HoldsTheEntriesInOrder) {
  // Declared before the set, and so destroyed after it: the set is given a pointer to this window.
  QMainWindow window;
  ui::ActionSet actions(&window);
  actions.BuildMenus(&window);
  QList<QMenu*> menus;
  for (QAction* a : window.menuBar()->actions()) menus << a->menu();
  // An ASSERT, since the checks below index the list from 0 to 4 and must not run on a shorter
  // one.
  ASSERT_EQ(menus.size(), 5);
  EXPECT_EQ(menus[0]->title(), QStringLiteral("Файл"));
  // The first entry reads "Создать проект", without the dots of the FileNew caption: a menu may
  // show an action under another text than the action's own.
  EXPECT_EQ(Entries(menus[0]),
            (QStringList{"Создать проект", "Открыть проект...", "—", "Сохранить", "Сохранить как...",
                         "Сохранить всё", "Закрыть", "Закрыть всё", "—", "Выход"}));
  EXPECT_EQ(menus[1]->title(), QStringLiteral("Проект"));
  // The two move entries are renamed as well: "Передвинуть элемент вверх" here, "Передвинуть
  // вверх" as the caption of ItemUp. The other entries of this menu carry their captions.
  EXPECT_EQ(
      Entries(menus[1]),
      (QStringList{"Таблицы>", "Группы>", "—", "Добавить элемент", "Передвинуть элемент вверх",
                   "Передвинуть элемент вниз", "Удалить элемент", "—",
                   "Пересчитать пойнтеры во всех группах и вставить текст в ROM", "—", "Выбрать эмулятор...",
                   "Запустить входной ROM в эмуляторе...", "Запустить выходной ROM в эмуляторе..."}));
  EXPECT_EQ(Entries(Submenu(menus[1], QStringLiteral("Таблицы"))),
            (QStringList{"Добавить таблицу", "—", "Загрузить из файла...", "Сохранить в файл...", "—",
                         "Заполнить ANSI-символами"}));
  const QMenu* groups = Submenu(menus[1], QStringLiteral("Группы"));
  // Ends the test here if the submenu is missing, because both the list of its entries and the
  // search for "Пойнтеры" inside it dereference this pointer.
  ASSERT_NE(groups, nullptr);
  EXPECT_EQ(Entries(groups),
            (QStringList{"Добавить группу", "—", "Перезагрузить оригинальный текст",
                         "Вернуть оригинальный текст", "Загрузить список адресов для вставки текста...", "—",
                         "Параметры словаря...", "Генерировать словарь", "Словарь в таблицу", "—",
                         "Пойнтеры>", "—", "Пересчитать пойнтеры и вставить текст в ROM"}));
  EXPECT_EQ(Entries(Submenu(groups, QStringLiteral("Пойнтеры"))),
            (QStringList{"Добавить блок пойнтеров...", "Импорт пойнтеров из файла...", "—", "Очистить",
                         "Вернуть таблицы списка", "—", "Переменные..."}));
  EXPECT_EQ(menus[2]->title(), QStringLiteral("Поиск"));
  EXPECT_EQ(Entries(menus[2]), (QStringList{"Найти...", "Найти и заменить...", "Найти далее"}));
  EXPECT_EQ(menus[3]->title(), QStringLiteral("Инструменты"));
  EXPECT_EQ(Entries(menus[3]),
            (QStringList{"Относительный поиск...", "Поиск пойнтеров...", "—", "Экспорт скрипта...",
                         "Импорт скрипта...", "—", "Ширина строки...", "Длинные строки группы...", "—",
                         "Создавать IPS-патч при вставке", "Создавать BPS-патч при вставке"}));
  EXPECT_EQ(menus[4]->title(), QStringLiteral("Справка"));
  // The language of the workspace is chosen last, below the entries of the help menu.
  EXPECT_EQ(Entries(menus[4]), (QStringList{"Библиотеки...", "—", "О программе...", "—", "Язык>"}));
}

// An entry with a text of its own need not be the same QAction as the one in the set, since a
// QAction has a single text. This test holds the two together: the enabled state and the shortcut
// must pass from the set's action to the entry, and a click must pass from the entry to the set's
// action.
TEST(MainMenu, RenamedEntriesFollowTheirActions) {
  QMainWindow window;
  ui::ActionSet actions(&window);
  actions.BuildMenus(&window);
  // Index 1 is the "Проект" menu; HoldsTheEntriesInOrder fixes that place.
  const QMenu* project = window.menuBar()->actions().at(1)->menu();
  QAction* up = nullptr;
  for (QAction* a : project->actions())
    if (a->text() == QStringLiteral("Передвинуть элемент вверх")) up = a;
  // The entry is searched for by its renamed text, so a null here means that the text changed, not
  // that the link is broken.
  ASSERT_NE(up, nullptr);
  int moved = 0;
  // The counter hangs on the set's action while the click below goes to the menu entry. It reaches
  // 1 only if the click is passed on, and would reach 2 if it were passed on twice.
  QObject::connect(actions[ActionId::ItemUp], &QAction::triggered, [&moved] { ++moved; });
  actions[ActionId::ItemUp]->setEnabled(false);
  EXPECT_FALSE(up->isEnabled());
  // Enabled again before the click, because a disabled QAction ignores trigger() and the counter
  // would stay at 0. The entry has to follow this change too, not just the disabling.
  actions[ActionId::ItemUp]->setEnabled(true);
  up->trigger();
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(up->shortcut(), QKeySequence(QStringLiteral("Ctrl+U")));
}

// The buttons carry the captions of the actions, not the renamed menu texts: "Создать проект..."
// with its dots and "Передвинуть вверх" without "элемент".
TEST(ToolBar, HoldsTheButtonsInOrder) {
  QMainWindow window;
  ui::ActionSet actions(&window);
  QToolBar* bar = actions.BuildToolBar(&window);
  QStringList buttons;
  for (QAction* a : bar->actions()) buttons << (a->isSeparator() ? QStringLiteral("|") : a->text());
  EXPECT_EQ(buttons, (QStringList{"Создать проект...",
                                  "Открыть проект...",
                                  "Сохранить",
                                  "Сохранить как...",
                                  "Сохранить всё",
                                  "|",
                                  "Добавить таблицу",
                                  "Загрузить из файла...",
                                  "Сохранить в файл...",
                                  "|",
                                  "Добавить группу",
                                  "Перезагрузить оригинальный текст",
                                  "Вернуть оригинальный текст",
                                  "|",
                                  "Добавить элемент",
                                  "Передвинуть вверх",
                                  "Передвинуть вниз",
                                  "Удалить элемент",
                                  "|",
                                  "Пересчитать пойнтеры и вставить текст в ROM",
                                  "Пересчитать пойнтеры во всех группах и вставить текст в ROM",
                                  "|",
                                  "Запустить входной ROM в эмуляторе...",
                                  "Запустить выходной ROM в эмуляторе..."}));
  for (QAction* a : bar->actions()) {
    if (a->isSeparator()) continue;
    // The bar is not shown in this test, so the width must be set while the bar is built and not
    // left to a later layout. Separators are skipped because they are not buttons. The text
    // streamed after the check names the button that failed.
    EXPECT_EQ(bar->widgetForAction(a)->width(), 25) << a->text().toStdString();
  }
}

// One kind of tree node and the entries of its pop-up menu, written the way Entries returns them,
// so "—" stands for a separator.
struct PopupCase {
  const char* name;
  ui::NodeKind kind;
  QStringList entries;
};

class PopupTest : public ::testing::TestWithParam<PopupCase> {};

// The menu depends on the kind alone; which of its entries a selection enables is the matter of
// ActionRuleTest. The set has no window and no main menu here, so PopupFor has to work without
// either. The null check comes first because Entries dereferences the menu.
TEST_P(PopupTest, ListsTheActionsOfTheKind) {
  ui::ActionSet actions(nullptr);
  const QMenu* menu = actions.PopupFor(GetParam().kind);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Entries(menu), GetParam().entries);
}

// The common tail of the pop-ups of nodes that can be moved and deleted. The project's menu spells
// its moves out instead, because it ends with "Закрыть" and not with "Удалить элемент".
const QStringList kMoves = {"Передвинуть вверх", "Передвинуть вниз", "Удалить элемент"};

// Rows that join lists name QStringList, because a bare braced list cannot stand on the left of
// the plus. The folders of blocks, pointers and codes share the single entry "Добавить элемент",
// and the characters folder adds the ANSI fill to it. The kinds are the same fourteen that
// Selection::Facts knows.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PopupTest,
    ::testing::Values(
        PopupCase{"Project",
                  ui::nodeProject,
                  {"Сохранить", "Сохранить как...", "—", "Передвинуть вверх", "Передвинуть вниз", "Закрыть"}},
        PopupCase{"TablesFolder", ui::nodeTablesFolder, {"Добавить таблицу"}},
        PopupCase{"GroupsFolder", ui::nodeGroupsFolder, {"Добавить группу"}},
        PopupCase{"Table", ui::nodeTable,
                  QStringList{"Загрузить из файла...", "Сохранить в файл...", "—"} + kMoves},
        PopupCase{"Group", ui::nodeGroup,
                  QStringList{"Перезагрузить оригинальный текст", "Вернуть оригинальный текст",
                              "Загрузить список адресов для вставки текста...", "—", "Параметры словаря...",
                              "Генерировать словарь", "Словарь в таблицу", "—",
                              "Пересчитать пойнтеры и вставить текст в ROM", "—"} +
                      kMoves},
        PopupCase{"PointerTable", ui::nodePointerTable,
                  QStringList{"Добавить блок пойнтеров...", "Импорт пойнтеров из файла...", "Очистить", "—",
                              "Перезагрузить оригинальный текст", "Вернуть оригинальный текст",
                              "Вернуть таблицы списка", "—", "Переменные...", "—"} +
                      kMoves},
        PopupCase{"TextBlock", ui::nodeTextBlock, kMoves}, PopupCase{"Pointer", ui::nodePointer, kMoves},
        PopupCase{"TableEntry", ui::nodeTableEntry, kMoves},
        PopupCase{"TextBlocksFolder", ui::nodeTextBlocksFolder, {"Добавить элемент"}},
        PopupCase{"PointersFolder", ui::nodePointersFolder, {"Добавить элемент"}},
        PopupCase{"EndCodesFolder", ui::nodeEndCodesFolder, {"Добавить элемент"}},
        PopupCase{"BreakCodesFolder", ui::nodeBreakCodesFolder, {"Добавить элемент"}},
        PopupCase{
            "CharactersFolder", ui::nodeCharactersFolder, {"Добавить элемент", "Заполнить ANSI-символами"}}),
    [](const ::testing::TestParamInfo<PopupCase>& info) { return std::string(info.param.name); });

// This menu belongs to a text field and not to a kind of node, so it has its own accessor and no
// row above. The enabled state of these six actions is checked in
// TextActionsFollowTheTranslationEditorsFocus.
TEST(EditorPopup, HoldsTheTextActions) {
  ui::ActionSet actions(nullptr);
  EXPECT_EQ(Entries(actions.EditorPopup()), (QStringList{"Отменить", "Повторить", "—", "Вырезать",
                                                         "Копировать", "Вставить", "—", "Выделить всё"}));
}

// A project with one table (an end code, a character), one group with a block and a pointer table
// of two pointers; the selection is one node of it.
struct Selection {
  // Members are initialised in the order of their declaration, and each pointer below is made from
  // one above it: the project from this list, the table and the group from the project, the
  // pointer table from the group. Moving one of them up would use a pointer that is not set yet.
  ProjectList projects;
  TMorvaskProject* project = AddProject(projects);
  TTable* table = AddTable(*project);
  TGroup* group = AddGroup(*project);
  TPointerTable* list = AddPointerTable(*group);
  // Set in the constructor to the second of the two pointers, so that the selected pointer has one
  // before it.
  TPointer* pointer = nullptr;
  const TGroup* currentGroup = nullptr;  // the group whose tab is selected
  // Off by default, like the current group. The search actions and GroupDoAll are therefore
  // missing from the rows that do not switch these on.
  bool outputRomExists = false;
  Selection() {
    // Both flags are needed for a project with nothing to save. Clearing either one enables
    // FileSave and FileSaveAll, as the rows UnsavedProject and UnnamedProject show.
    project->Named = project->Saved = true;
    AddEnd(*table, B({0xFF}));
    // Facts takes the first character and the first block for the kinds TableEntry and TextBlock,
    // so one of each must exist.
    AddChar(*table, "A", u"A");
    AddBlock(*group);
    // A size other than zero makes this an ordinary list of pointers. The rows about in-place and
    // fixed-length strings set it to 0.
    list->PointerSize = 2;
    AddPointer(*list);
    pointer = AddPointer(*list);
  }
  // Describes the selection of one node of the given kind. The flags are copied at the time of the
  // call, so changes to the Selection have to be made first. The result points into this object
  // and must not outlive it.
  ui::SelectionFacts Facts(ui::NodeKind kind) {
    ui::SelectionFacts f;
    f.kind = kind;
    f.project = project;
    f.projects = &projects;
    f.currentGroup = currentGroup;
    f.outputRomExists = outputRomExists;
    // Data is the object behind the node and parentData the one behind its parent. A folder's data
    // is the list member itself, with the owner as its parent: &project->Tables under project. An
    // item has that list as its parent: table under &project->Tables. The project is the root and
    // leaves parentData as it was.
    switch (kind) {
      case ui::nodeProject:
        f.data = project;
        break;
      case ui::nodeTablesFolder:
        f.data = &project->Tables;
        f.parentData = project;
        break;
      case ui::nodeTable:
        f.data = table;
        f.parentData = &project->Tables;
        break;
      case ui::nodeEndCodesFolder:
        f.data = &table->Ends;
        f.parentData = table;
        break;
      case ui::nodeBreakCodesFolder:
        f.data = &table->Breaks;
        f.parentData = table;
        break;
      case ui::nodeCharactersFolder:
        f.data = &table->Chars;
        f.parentData = table;
        break;
      case ui::nodeTableEntry:
        // The entry is the character "A", so the TableEntry row speaks of a character and not of
        // an end code.
        f.data = table->Chars.First();
        f.parentData = &table->Chars;
        break;
      case ui::nodeGroupsFolder:
        f.data = &project->Groups;
        f.parentData = project;
        break;
      case ui::nodeGroup:
        f.data = group;
        f.parentData = &project->Groups;
        break;
      case ui::nodeTextBlocksFolder:
        f.data = &group->Blocks;
        f.parentData = group;
        break;
      case ui::nodeTextBlock:
        f.data = group->Blocks.First();
        f.parentData = &group->Blocks;
        break;
      case ui::nodePointersFolder:
        f.data = &group->PointerTables;
        f.parentData = group;
        break;
      case ui::nodePointerTable:
        f.data = list;
        f.parentData = &group->PointerTables;
        break;
      case ui::nodePointer:
        f.data = pointer;
        // The parent is the pointer table itself and not its Pointers list, unlike the other
        // items: no folder node stands between a pointer and its table.
        f.parentData = list;
        // The pointer is the second of two, so the Pointer row has ItemUp but not ItemDown. The
        // other kinds leave this flag alone, and their rows have neither move.
        f.hasPreviousSibling = true;
        break;
      // A kind not named above keeps the data and parentData that SelectionFacts starts with.
      default:
        break;
    }
    return f;
  }
};

// One selection and the exact set of actions it enables.
struct RuleCase {
  const char* name;
  ui::NodeKind kind;
  std::vector<ActionId> enabled;  // besides those every selected project enables
  // Alters the fresh Selection before its facts are taken; null leaves it as built. This is a
  // plain function pointer, so the lambdas in the rows cannot capture anything and reach the data
  // through their argument.
  void (*change)(Selection&) = nullptr;
};

class ActionRuleTest : public ::testing::TestWithParam<RuleCase> {};

// Compares the complete set in both directions: an action that is enabled without being listed
// fails the row just like a listed one that stays disabled.
TEST_P(ActionRuleTest, EnablesExactlyTheseActions) {
  const RuleCase& c = GetParam();
  Selection s;
  // Has to come before Facts, which copies the current group and the output ROM flag.
  if (c.change) c.change(s);
  const ui::ActionStates states = ui::ComputeActionStates(s.Facts(c.kind));
  // The actions common to the rows below; one that a selected project always enables belongs here
  // and not in each row. FileSave and FileSaveAll are left out because the project starts out
  // named and saved. RunRom2 is in the list although outputRomExists is false by default: that
  // flag governs GroupDoAll instead.
  std::vector<ActionId> expected = {ActionId::FileNew,
                                    ActionId::FileOpen,
                                    ActionId::FileSaveAs,
                                    ActionId::FileClose,
                                    ActionId::FileCloseAll,
                                    ActionId::FileExit,
                                    ActionId::TablesAdd,
                                    ActionId::AddGroup,
                                    ActionId::RecalcInsertAll,
                                    ActionId::OtherClear,
                                    ActionId::About,
                                    ActionId::Libraries,
                                    ActionId::EmulatorOptions,
                                    ActionId::RunRom1,
                                    ActionId::RunRom2,
                                    ActionId::ToolsRelativeSearch,
                                    ActionId::ToolsPointerFinder,
                                    ActionId::ToolsWriteIps,
                                    ActionId::ToolsWriteBps};
  expected.insert(expected.end(), c.enabled.begin(), c.enabled.end());
  // The loop below collects the enabled actions in ascending order of their ids, so sorting lets a
  // row list its own in any order. Repeating a common action in a row would still fail, since the
  // vector would then hold it twice.
  std::sort(expected.begin(), expected.end());
  std::vector<ActionId> enabled;
  // The states are indexed by the number of the action, so the ids have to run from 0 to
  // kActionCount - 1 without a gap.
  for (size_t i = 0; i < ui::kActionCount; ++i)
    if (states[i]) enabled.push_back(static_cast<ActionId>(i));
  EXPECT_EQ(enabled, expected);
}

using A = ActionId;
// Rows with the same kind differ in what their lambda changes, and the difference between their
// lists is the rule under test. Clearing the project's tables, for example, takes only
// PointersChangeTables away from the PointerTable row. A new condition is best given a pair of
// rows like this, one with it and one without.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ActionRuleTest,
    ::testing::Values(
        RuleCase{"Project", ui::nodeProject, {}}, RuleCase{"TablesFolder", ui::nodeTablesFolder, {}},
        RuleCase{"Table", ui::nodeTable, {A::TablesLoad, A::TablesSaveAs, A::ItemDelete}},
        RuleCase{"EndCodesFolder", ui::nodeEndCodesFolder, {A::TablesLoad, A::TablesSaveAs, A::AddItem}},
        RuleCase{"BreakCodesFolder", ui::nodeBreakCodesFolder, {A::TablesLoad, A::TablesSaveAs, A::AddItem}},
        RuleCase{"CharactersFolder",
                 ui::nodeCharactersFolder,
                 {A::TablesLoad, A::TablesSaveAs, A::TablesAnsiFill, A::AddItem}},
        RuleCase{"TableEntry",
                 ui::nodeTableEntry,
                 {A::TablesLoad, A::TablesSaveAs, A::TablesAnsiFill, A::AddItem, A::ItemDelete}},
        RuleCase{"GroupsFolder", ui::nodeGroupsFolder, {}},
        RuleCase{"Group", ui::nodeGroup, {A::LoadBlockList, A::ItemDelete, A::GroupReload, A::GroupReturn}},
        RuleCase{"DictionaryGroup",
                 ui::nodeGroup,
                 {A::LoadBlockList, A::ItemDelete, A::GroupReload, A::GroupReturn, A::GroupDictionary,
                  A::GenerateDict},
                 [](Selection& s) { s.group->IsDictionary = true; }},
        RuleCase{"DictionaryGroupWithItsTable",
                 ui::nodeGroup,
                 {A::LoadBlockList, A::ItemDelete, A::GroupReload, A::GroupReturn, A::GroupDictionary,
                  A::GenerateDict, A::DictToTable},
                 [](Selection& s) {
                   // The flag alone enables GroupDictionary and GenerateDict, as the
                   // DictionaryGroup row shows.
                   s.group->IsDictionary = true;
                   // DictToTable needs the table on top of the flag. The next row sets the table
                   // without the flag and gets none of the three dictionary actions.
                   s.group->DictTable = s.table;
                 }},
        RuleCase{"TableOfAGroupThatIsNoDictionary",
                 ui::nodeGroup,
                 {A::LoadBlockList, A::ItemDelete, A::GroupReload, A::GroupReturn},
                 [](Selection& s) { s.group->DictTable = s.table; }},
        RuleCase{"GroupWithoutPointers",
                 ui::nodeGroup,
                 {A::LoadBlockList, A::ItemDelete},
                 [](Selection& s) { s.list->Pointers.Clear(); }},
        RuleCase{"TextBlocksFolder", ui::nodeTextBlocksFolder, {A::LoadBlockList, A::AddItem}},
        RuleCase{"TextBlock", ui::nodeTextBlock, {A::LoadBlockList, A::AddItem, A::ItemDelete}},
        RuleCase{"PointersFolder", ui::nodePointersFolder, {A::LoadBlockList, A::AddItem}},
        RuleCase{"PointerTable",
                 ui::nodePointerTable,
                 {A::LineWidth, A::LoadBlockList, A::PointersChangeTables, A::PointersChangeVariables,
                  A::AddItem, A::ItemDelete, A::PointersAdd, A::PointersImport, A::PointersClear,
                  A::GroupReload, A::GroupReturn, A::ScriptExport, A::ScriptImport}},
        RuleCase{"EmptyPointerTableOfInPlaceStrings",
                 ui::nodePointerTable,
                 {A::LineWidth, A::LoadBlockList, A::PointersChangeTables, A::PointersChangeVariables,
                  A::AddItem, A::ItemDelete, A::PointersAdd, A::PointersImport},
                 [](Selection& s) {
                   // An empty list loses PointersClear, GroupReload, GroupReturn, ScriptExport and
                   // ScriptImport, which need at least one pointer. The list no longer holds
                   // s.pointer after this, so such a change suits the kinds whose facts do not use
                   // it.
                   s.list->Pointers.Clear();
                   // With size 0 and no string length, PointersAdd and PointersImport are there
                   // only while the list is empty: this row has them, and the next one, with its
                   // two pointers kept, does not. A single pointer of such a list also loses
                   // ItemUp and ItemDelete, as PointerOfInPlaceStrings shows.
                   s.list->PointerSize = 0;
                 }},
        RuleCase{"PointerTableOfInPlaceStrings",
                 ui::nodePointerTable,
                 {A::LineWidth, A::LoadBlockList, A::PointersChangeTables, A::PointersChangeVariables,
                  A::AddItem, A::ItemDelete, A::PointersClear, A::GroupReload, A::GroupReturn,
                  A::ScriptExport, A::ScriptImport},
                 [](Selection& s) { s.list->PointerSize = 0; }},
        RuleCase{"PointerTableOfFixedLengthStrings",
                 ui::nodePointerTable,
                 {A::LineWidth, A::LoadBlockList, A::PointersChangeTables, A::PointersChangeVariables,
                  A::AddItem, A::ItemDelete, A::PointersAdd, A::PointersImport, A::PointersClear,
                  A::GroupReload, A::GroupReturn, A::ScriptExport, A::ScriptImport},
                 [](Selection& s) {
                   s.list->PointerSize = 0;
                   // A string length lifts that limit: the size is still 0 and the list still
                   // holds two pointers, yet PointersAdd and PointersImport are back, and the row
                   // equals that of the ordinary PointerTable.
                   s.list->StringLength = 8;
                 }},
        RuleCase{"Pointer",
                 ui::nodePointer,
                 {A::LineWidth, A::LoadBlockList, A::PointersChangeTables, A::PointersChangeVariables,
                  A::ItemUp, A::ItemDelete, A::PointersAdd, A::PointersImport, A::PointersClear,
                  A::ScriptExport, A::ScriptImport}},
        RuleCase{"PointerOfInPlaceStrings",
                 ui::nodePointer,
                 {A::LineWidth, A::LoadBlockList, A::PointersChangeTables, A::PointersChangeVariables,
                  A::PointersClear, A::ScriptExport, A::ScriptImport},
                 [](Selection& s) { s.list->PointerSize = 0; }},
        RuleCase{"PointerTableOfAProjectWithoutTables",
                 ui::nodePointerTable,
                 {A::LineWidth, A::LoadBlockList, A::PointersChangeVariables, A::AddItem, A::ItemDelete,
                  A::PointersAdd, A::PointersImport, A::PointersClear, A::GroupReload, A::GroupReturn,
                  A::ScriptExport, A::ScriptImport},
                 [](Selection& s) { s.project->Tables.Clear(); }},
        RuleCase{"CurrentGroup",
                 ui::nodeGroupsFolder,
                 {A::SearchFind, A::SearchFindNext, A::SearchFindReplace, A::GroupLongLines},
                 [](Selection& s) { s.currentGroup = s.group; }},
        RuleCase{"CurrentGroupShowingAList",
                 ui::nodeGroupsFolder,
                 {A::SearchFind, A::SearchFindNext, A::SearchFindReplace, A::GroupLongLines, A::LineWidth},
                 [](Selection& s) {
                   s.currentGroup = s.group;
                   // LineWidth needs a list, which can be the selected one or the one the current
                   // group shows. The selected node here is the groups folder, so the action can
                   // only come from this assignment; the CurrentGroup row without it lacks
                   // LineWidth.
                   s.group->CurrentPointerTable = s.list;
                 }},
        RuleCase{"CurrentGroupAndOutputRom",
                 ui::nodeGroupsFolder,
                 {A::SearchFind, A::SearchFindNext, A::SearchFindReplace, A::GroupDoAll, A::GroupLongLines},
                 [](Selection& s) {
                   s.currentGroup = s.group;
                   // GroupDoAll needs the current group and the output ROM together. CurrentGroup
                   // has only the first and OutputRomWithoutCurrentGroup only the second, and
                   // neither row lists the action.
                   s.outputRomExists = true;
                 }},
        RuleCase{"OutputRomWithoutCurrentGroup",
                 ui::nodeGroupsFolder,
                 {},
                 [](Selection& s) { s.outputRomExists = true; }},
        RuleCase{"UnsavedProject",
                 ui::nodeGroupsFolder,
                 {A::FileSave, A::FileSaveAll},
                 [](Selection& s) { s.project->Saved = false; }},
        RuleCase{"UnnamedProject",
                 ui::nodeGroupsFolder,
                 {A::FileSave, A::FileSaveAll},
                 [](Selection& s) { s.project->Named = false; }}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// FileSave looks at the selected project, FileSaveAll at the whole list. The selected one is saved
// here and the other is not, so the two actions must differ.
TEST(ActionRules, SaveAllLooksAtEveryOpenProject) {
  Selection s;
  TMorvaskProject* other = AddProject(s.projects);
  // Named, so that the cleared Saved flag is the only reason for FileSaveAll to be enabled.
  other->Named = true;
  other->Saved = false;
  const ui::ActionStates states = ui::ComputeActionStates(s.Facts(ui::nodeProject));
  EXPECT_FALSE(ui::Enabled(states, ActionId::FileSave));
  EXPECT_TRUE(ui::Enabled(states, ActionId::FileSaveAll));
}

// None of the rows above sets translationFocused, so these six actions appear in none of them.
// Here only that flag changes between the two passes, and comparing with it checks that the
// actions go off without the focus as well as on with it.
TEST(ActionRules, TextActionsFollowTheTranslationEditorsFocus) {
  Selection s;
  ui::SelectionFacts f = s.Facts(ui::nodePointer);
  for (bool focused : {false, true}) {
    f.translationFocused = focused;
    const ui::ActionStates states = ui::ComputeActionStates(f);
    for (ActionId id : {A::Cut, A::Copy, A::Paste, A::SelectAll, A::Undo, A::Redo})
      EXPECT_EQ(ui::Enabled(states, id), focused);
  }
}

}  // namespace
}  // namespace mv::test
