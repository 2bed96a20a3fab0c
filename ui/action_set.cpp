/*
 * Creates one shared QAction per ActionId and places those same objects in the main menu, the
 * toolbar and the pop-ups, so a single Apply call updates them together. The constructor fills the
 * actions_ table, which the other methods index without null checks. Three main-menu entries with
 * captions of their own are separate actions that forward clicks to the shared action and copy its
 * enabled state through signals. Pop-ups are built on first request and then kept. BuildMenus has
 * to run before the tools and language menus can be fetched.
 */
#include "ui/action_set.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QToolBar>

#include "ui/icons.h"

namespace mv::ui {

namespace {
// Count is no real action, so it can mark a separator in the id lists. It must be tested before
// indexing: as an index it lies one past the end of actions_.
constexpr ActionId kSeparator = ActionId::Count;
}

// Each id below Count needs a Make call here, because Apply dereferences each slot; a new enum
// value without one would leave a null pointer. Key sequences must also stay distinct among
// actions live at the same time, since Qt reports a shared key as ambiguous instead of triggering
// either action.
ActionSet::ActionSet(QObject* parent) : QObject(parent) {
  using K = QKeySequence;
  Make(ActionId::FileNew, tr("Создать проект..."), tr("Создать проект"), K(Qt::CTRL | Qt::Key_N));
  Make(ActionId::FileOpen, tr("Открыть проект..."), tr("Открыть проект"), K(Qt::CTRL | Qt::Key_O));
  Make(ActionId::FileSave, tr("Сохранить"), tr("Сохранить текущий проект"), K(Qt::CTRL | Qt::Key_S));
  Make(ActionId::FileSaveAs, tr("Сохранить как..."), tr("Сохранить выбранный проект как..."), {});
  Make(ActionId::FileSaveAll, tr("Сохранить всё"), tr("Сохранить все проекты"),
       K(Qt::CTRL | Qt::ALT | Qt::Key_S));
  Make(ActionId::FileClose, tr("Закрыть"), tr("Закрыть текущий проект"), K(Qt::CTRL | Qt::ALT | Qt::Key_X));
  Make(ActionId::FileCloseAll, tr("Закрыть всё"), tr("Закрыть все проекты"), {});
  Make(ActionId::FileExit, tr("Выход"), tr("Выйти из программы"), {});
  Make(ActionId::TablesAdd, tr("Добавить таблицу"), tr("Создать таблицу"), K(Qt::CTRL | Qt::Key_T));
  Make(ActionId::TablesLoad, tr("Загрузить из файла..."), tr("Загрузить таблицу из файла"),
       K(Qt::CTRL | Qt::ALT | Qt::Key_T));
  Make(ActionId::TablesSaveAs, tr("Сохранить в файл..."), tr("Сохранить таблицу в файл"), {});
  // With an empty hint Make sets no tips: Qt then derives the tooltip from the caption, and the
  // status tip stays empty.
  Make(ActionId::TablesAnsiFill, tr("Заполнить ANSI-символами"), {}, {});
  Make(ActionId::AddGroup, tr("Добавить группу"), tr("Добавить новую группу"), K(Qt::CTRL | Qt::Key_G));
  Make(ActionId::AddItem, tr("Добавить элемент"), tr("Добавить элемент"), K(Qt::CTRL | Qt::ALT | Qt::Key_A));
  Make(ActionId::ItemUp, tr("Передвинуть вверх"), tr("Передвинуть элемент вверх"), K(Qt::CTRL | Qt::Key_U));
  Make(ActionId::ItemDown, tr("Передвинуть вниз"), tr("Передвинуть элемент вниз"), K(Qt::CTRL | Qt::Key_H));
  Make(ActionId::ItemDelete, tr("Удалить элемент"), tr("Удалить элемент"), K(Qt::CTRL | Qt::Key_D));
  Make(ActionId::PointersAdd, tr("Добавить блок пойнтеров..."), tr("Добавить блок пойнтеров"),
       K(Qt::CTRL | Qt::ALT | Qt::Key_P));
  Make(ActionId::PointersImport, tr("Импорт пойнтеров из файла..."), tr("Импорт пойнтеров из файла"),
       K(Qt::CTRL | Qt::Key_Q));
  Make(ActionId::PointersClear, tr("Очистить"), tr("Очистить список"), K(Qt::CTRL | Qt::Key_Delete));
  Make(ActionId::PointersChangeTables, tr("Вернуть таблицы списка"), tr("Вернуть таблицы списка"),
       K(Qt::CTRL | Qt::ALT | Qt::Key_W));
  Make(ActionId::PointersChangeVariables, tr("Переменные..."), tr("Переменные списка"),
       K(Qt::CTRL | Qt::ALT | Qt::Key_V));
  Make(ActionId::GroupReload, tr("Перезагрузить оригинальный текст"), tr("Перезагрузить оригинальный текст"),
       K(Qt::CTRL | Qt::Key_F7));
  Make(ActionId::GroupReturn, tr("Вернуть оригинальный текст"), tr("Вернуть оригинальный текст"),
       K(Qt::CTRL | Qt::Key_F8));
  Make(ActionId::LoadBlockList, tr("Загрузить список адресов для вставки текста..."), {}, {});
  Make(ActionId::GroupDoAll, tr("Пересчитать пойнтеры и вставить текст в ROM"),
       tr("Пересчитать пойнтеры в текущей группе и вставить текст в ROM"), K(Qt::Key_F9));
  Make(ActionId::RecalcInsertAll, tr("Пересчитать пойнтеры во всех группах и вставить текст в ROM"),
       tr("Пересчитать пойнтеры во всех группах и вставить текст в ROM"), K(Qt::CTRL | Qt::Key_F9));
  Make(ActionId::Cut, tr("Вырезать"), {}, K(Qt::CTRL | Qt::Key_X));
  Make(ActionId::Copy, tr("Копировать"), {}, K(Qt::CTRL | Qt::Key_C));
  Make(ActionId::Paste, tr("Вставить"), {}, K(Qt::CTRL | Qt::Key_V));
  Make(ActionId::SelectAll, tr("Выделить всё"), {}, K(Qt::CTRL | Qt::Key_A));
  Make(ActionId::Undo, tr("Отменить"), {}, K(Qt::CTRL | Qt::Key_Z));
  Make(ActionId::Redo, tr("Повторить"), {}, K(Qt::CTRL | Qt::ALT | Qt::Key_Z));
  Make(ActionId::OtherClear, tr("Очистить сообщения об ошибках"), tr("Очистить сообщения об ошибках"), {});
  // Make uses one hint for both the tooltip and the status tip; the statement after this replaces
  // only the status tip with a fuller sentence.
  Make(ActionId::About, tr("О программе..."), tr("О программе"), K(Qt::CTRL | Qt::Key_F1));
  (*this)[ActionId::About]->setStatusTip(tr("Показать информацию о программе"));
  Make(ActionId::Libraries, tr("Библиотеки..."), {}, {});
  Make(ActionId::GroupDictionary, tr("Параметры словаря..."), tr("Параметры словаря"),
       K(Qt::CTRL | Qt::ALT | Qt::Key_D));
  Make(ActionId::GenerateDict, tr("Генерировать словарь"), tr("Генерировать словарь"),
       K(Qt::CTRL | Qt::ALT | Qt::Key_G));
  Make(ActionId::DictToTable, tr("Словарь в таблицу"), tr("Поместить словарь в таблицу"),
       K(Qt::CTRL | Qt::SHIFT | Qt::Key_F6));
  Make(ActionId::EmulatorOptions, tr("Выбрать эмулятор..."), tr("Выбрать эмулятор"), {});
  Make(ActionId::RunRom1, tr("Запустить входной ROM в эмуляторе..."), tr("Запустить входной ROM в эмуляторе"),
       K(Qt::Key_F11));
  Make(ActionId::RunRom2, tr("Запустить выходной ROM в эмуляторе..."),
       tr("Запустить выходной ROM в эмуляторе"), K(Qt::Key_F12));
  Make(ActionId::SearchFind, tr("Найти..."), tr("Найти текст"), K(Qt::CTRL | Qt::Key_F));
  Make(ActionId::SearchFindNext, tr("Найти далее"), tr("Найти далее"), K(Qt::Key_F3));
  Make(ActionId::SearchFindReplace, tr("Найти и заменить..."), tr("Найти текст и заменить"),
       K(Qt::CTRL | Qt::Key_R));
  Make(ActionId::ToolsRelativeSearch, tr("Относительный поиск..."),
       tr("Найти слово во входном ROM по разнице кодов букв и составить по находке таблицу"), {});
  Make(ActionId::ScriptExport, tr("Экспорт скрипта..."),
       tr("Записать оригиналы и переводы списка в файл скрипта"), {});
  Make(ActionId::ScriptImport, tr("Импорт скрипта..."), tr("Перенести переводы в список из файла скрипта"),
       {});
  Make(ActionId::ToolsPointerFinder, tr("Поиск пойнтеров..."),
       tr("Найти в ROM пойнтеры на строку, диапазон текста или блок текста"), {});
  Make(ActionId::ToolsWriteIps, tr("Создавать IPS-патч при вставке"),
       tr("После вставки текста записывать рядом с выходным ROM IPS-патч от входного ROM к выходному"), {});
  Make(ActionId::ToolsWriteBps, tr("Создавать BPS-патч при вставке"),
       tr("После вставки текста записывать рядом с выходным ROM BPS-патч от входного ROM к выходному"), {});
  // Being checkable, these two toggle on each trigger. They start unchecked here, so stored
  // settings have to be put into them from outside.
  for (ActionId id : {ActionId::ToolsWriteIps, ActionId::ToolsWriteBps}) (*this)[id]->setCheckable(true);
  Make(ActionId::LineWidth, tr("Ширина строки..."),
       tr("Наибольшая длина строки списка (хранится рядом с проектом, не в нём)"), {});
  Make(ActionId::GroupLongLines, tr("Длинные строки группы..."), tr("Строки группы длиннее ширины их списка"),
       {});
  // The text actions belong to the translation editor: they act only while it has the focus.
  for (ActionId id :
       {ActionId::Cut, ActionId::Copy, ActionId::Paste, ActionId::SelectAll, ActionId::Undo, ActionId::Redo})
    (*this)[id]->setShortcutContext(Qt::WidgetWithChildrenShortcut);
}

// Defined here, where QMenu is a complete type, because the unique_ptr members must be able to
// delete it and the header only declares it. The members go first, so the pop-ups are destroyed
// before the QObject base deletes the child actions they show.
ActionSet::~ActionSet() = default;

// Creates the action as a child of this set, which therefore owns it, and stores it in the slot of
// its id. A second call for the same id would replace the pointer but leave the first action alive
// as a child.
QAction* ActionSet::Make(ActionId id, const QString& caption, const QString& hint,
                         const QKeySequence& shortcut) {
  auto* action = new QAction(ActionIcon(id), caption, this);
  // The object name comes from the enum's number, so AddGroup, at position 12, becomes "action12".
  // Inserting or reordering ActionId values renames the actions after that point.
  action->setObjectName(QStringLiteral("action%1").arg(static_cast<int>(id)));
  if (!hint.isEmpty()) {
    action->setToolTip(hint);
    action->setStatusTip(hint);
  }
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  actions_[static_cast<size_t>(id)] = action;
  return action;
}

// Changes only the actions whose state differs. The resulting enabledChanged signals also carry
// the new state to the separate main-menu entries made in BuildMenus.
void ActionSet::Apply(const ActionStates& states) {
  for (size_t i = 0; i < kActionCount; ++i)
    if (actions_[i]->isEnabled() != states[i]) actions_[i]->setEnabled(states[i]);
}

// Meant to run once per window: each call appends a full set of menus to the bar and overwrites
// the stored menu pointers. Entries appear in the order they are added, so submenus are created
// between the lists that surround them.
void ActionSet::BuildMenus(QMainWindow* window) {
  QMenuBar* bar = window->menuBar();
  auto add = [this](QMenu* menu, std::initializer_list<ActionId> ids) {
    for (ActionId id : ids) {
      if (id == kSeparator)
        menu->addSeparator();
      else
        menu->addAction((*this)[id]);
    }
  };
  QMenu* file = bar->addMenu(tr("Файл"));
  // A separate action, because the menu caption here lacks the dots of the shared one.
  QAction* newEntry = file->addAction(ActionIcon(ActionId::FileNew), tr("Создать проект"));
  // Forwarding to trigger() means handlers need connecting to the shared action only, and a click
  // does nothing if that action is disabled.
  connect(newEntry, &QAction::triggered, (*this)[ActionId::FileNew], &QAction::trigger);
  connect((*this)[ActionId::FileNew], &QAction::enabledChanged, newEntry, &QAction::setEnabled);
  newEntry->setShortcut((*this)[ActionId::FileNew]->shortcut());
  // Qt would see two window-wide owners of the same key as ambiguous. The narrow context keeps the
  // key text visible in the menu while leaving the shared action to react.
  newEntry->setShortcutContext(Qt::WidgetShortcut);  // the action itself owns the key
  newEntry->setStatusTip((*this)[ActionId::FileNew]->statusTip());
  add(file, {ActionId::FileOpen, kSeparator, ActionId::FileSave, ActionId::FileSaveAs, ActionId::FileSaveAll,
             ActionId::FileClose, ActionId::FileCloseAll, kSeparator, ActionId::FileExit});

  QMenu* project = bar->addMenu(tr("Проект"));
  QMenu* tables = project->addMenu(tr("Таблицы"));
  add(tables, {ActionId::TablesAdd, kSeparator, ActionId::TablesLoad, ActionId::TablesSaveAs, kSeparator,
               ActionId::TablesAnsiFill});
  QMenu* groups = project->addMenu(tr("Группы"));
  // The list ends with a separator because the pointers submenu is appended right after it.
  add(groups,
      {ActionId::AddGroup, kSeparator, ActionId::GroupReload, ActionId::GroupReturn, ActionId::LoadBlockList,
       kSeparator, ActionId::GroupDictionary, ActionId::GenerateDict, ActionId::DictToTable, kSeparator});
  QMenu* pointers = groups->addMenu(tr("Пойнтеры"));
  add(pointers, {ActionId::PointersAdd, ActionId::PointersImport, kSeparator, ActionId::PointersClear,
                 ActionId::PointersChangeTables, kSeparator, ActionId::PointersChangeVariables});
  add(groups, {kSeparator, ActionId::GroupDoAll});
  project->addSeparator();
  project->addAction((*this)[ActionId::AddItem]);
  // The menu names the moves in full; the toolbar and pop-ups keep the short captions.
  QAction* up = project->addAction(ActionIcon(ActionId::ItemUp), tr("Передвинуть элемент вверх"));
  QAction* down = project->addAction(ActionIcon(ActionId::ItemDown), tr("Передвинуть элемент вниз"));
  // Same forwarding as for the new-project entry, done for both moves.
  for (auto [entry, id] : {std::pair{up, ActionId::ItemUp}, std::pair{down, ActionId::ItemDown}}) {
    QAction* action = (*this)[id];
    connect(entry, &QAction::triggered, action, &QAction::trigger);
    // The signal reports changes only, so the current state is not copied. Both sides start
    // enabled; if the shared action were disabled before this connection, the entry would stay
    // enabled until the next change.
    connect(action, &QAction::enabledChanged, entry, &QAction::setEnabled);
    entry->setStatusTip(action->statusTip());
    entry->setShortcut(action->shortcut());
    entry->setShortcutContext(Qt::WidgetShortcut);
  }
  add(project, {ActionId::ItemDelete, kSeparator, ActionId::RecalcInsertAll, kSeparator,
                ActionId::EmulatorOptions, ActionId::RunRom1, ActionId::RunRom2});

  QMenu* search = bar->addMenu(tr("Поиск"));
  add(search, {ActionId::SearchFind, ActionId::SearchFindReplace, ActionId::SearchFindNext});

  toolsMenu_ = bar->addMenu(tr("Инструменты"));
  add(toolsMenu_, {ActionId::ToolsRelativeSearch, ActionId::ToolsPointerFinder, kSeparator,
                   ActionId::ScriptExport, ActionId::ScriptImport, kSeparator, ActionId::LineWidth,
                   ActionId::GroupLongLines, kSeparator, ActionId::ToolsWriteIps, ActionId::ToolsWriteBps});

  QMenu* help = bar->addMenu(tr("Справка"));
  add(help, {ActionId::Libraries, kSeparator, ActionId::About, kSeparator});
  // Left empty here; the object name lets it be found among the window's children.
  languageMenu_ = help->addMenu(tr("Язык"));
  languageMenu_->setObjectName(QStringLiteral("LanguageMenu"));
}

QToolBar* ActionSet::BuildToolBar(QMainWindow* window) {
  QToolBar* bar = window->addToolBar(tr("Панель инструментов"));
  // QMainWindow's saveState and restoreState identify toolbars by object name, so this one should
  // stay stable.
  bar->setObjectName(QStringLiteral("ToolBar"));
  bar->setMovable(false);
  bar->setIconSize(QSize(16, 16));
  const std::initializer_list<ActionId> ids = {
      ActionId::FileNew,         ActionId::FileOpen,   ActionId::FileSave,  ActionId::FileSaveAs,
      ActionId::FileSaveAll,     kSeparator,           ActionId::TablesAdd, ActionId::TablesLoad,
      ActionId::TablesSaveAs,    kSeparator,           ActionId::AddGroup,  ActionId::GroupReload,
      ActionId::GroupReturn,     kSeparator,           ActionId::AddItem,   ActionId::ItemUp,
      ActionId::ItemDown,        ActionId::ItemDelete, kSeparator,          ActionId::GroupDoAll,
      ActionId::RecalcInsertAll, kSeparator,           ActionId::RunRom1,   ActionId::RunRom2};
  for (ActionId id : ids) {
    if (id == kSeparator) {
      bar->addSeparator();
    } else {
      bar->addAction((*this)[id]);
      // The toolbar creates the button while adding the action, so the lookup works only after
      // addAction; it gives null if no widget exists for the action.
      if (QWidget* button = bar->widgetForAction((*this)[id])) button->setFixedWidth(25);
    }
  }
  return bar;
}

// Builds a menu without a parent, so the caller must take ownership; PopupFor and EditorPopup both
// put it in a unique_ptr. The entries are the shared actions themselves, so enabled and checked
// states need no copying.
QMenu* ActionSet::Popup(std::initializer_list<ActionId> ids) {
  auto* menu = new QMenu;
  for (ActionId id : ids) {
    if (id == kSeparator)
      menu->addSeparator();
    else
      menu->addAction((*this)[id]);
  }
  // A pop-up menu is a window of its own: its hints are handed to the main window's hint bar.
  if (auto* window = qobject_cast<QWidget*>(parent())) {
    // Sending is synchronous, so an event on the stack is sufficient. If the set's parent is not a
    // widget, this block is skipped and pop-up hints are not forwarded.
    auto tell = [window](const QString& tip) {
      QStatusTipEvent event(tip);
      QApplication::sendEvent(window, &event);
    };
    // Passing the window as context ends the connection when the window is destroyed, so the
    // captured pointer is not used after that. An action without a hint sends an empty text, which
    // replaces the previous hint.
    connect(menu, &QMenu::hovered, window, [tell](QAction* action) { tell(action->statusTip()); });
    // Hiding the menu sends an empty tip, so the last hovered hint does not linger.
    connect(menu, &QMenu::aboutToHide, window, [tell] { tell(QString()); });
  }
  return menu;
}

// Builds the menu for a kind on first use and returns the same object afterwards. The set keeps
// ownership, so callers must not delete it, and must accept nullptr for kinds without a menu.
QMenu* ActionSet::PopupFor(NodeKind kind) {
  const size_t slot = static_cast<size_t>(kind);
  // Keeps the index inside the 17 slots: 16 is the last usable value, and 17 gives nullptr. A new
  // kind beyond that needs a larger array as well as a case below.
  if (slot >= popups_.size()) return nullptr;
  if (popups_[slot]) return popups_[slot].get();
  using A = ActionId;
  QMenu* menu = nullptr;
  switch (kind) {
    case nodeProject:
      menu = Popup({A::FileSave, A::FileSaveAs, kSeparator, A::ItemUp, A::ItemDown, A::FileClose});
      break;
    case nodeTablesFolder:
      menu = Popup({A::TablesAdd});
      break;
    case nodeGroupsFolder:
      menu = Popup({A::AddGroup});
      break;
    case nodeTable:
      menu = Popup({A::TablesLoad, A::TablesSaveAs, kSeparator, A::ItemUp, A::ItemDown, A::ItemDelete});
      break;
    case nodeGroup:
      menu = Popup({A::GroupReload, A::GroupReturn, A::LoadBlockList, kSeparator, A::GroupDictionary,
                    A::GenerateDict, A::DictToTable, kSeparator, A::GroupDoAll, kSeparator, A::ItemUp,
                    A::ItemDown, A::ItemDelete});
      break;
    case nodePointerTable:
      menu = Popup({A::PointersAdd, A::PointersImport, A::PointersClear, kSeparator, A::GroupReload,
                    A::GroupReturn, A::PointersChangeTables, kSeparator, A::PointersChangeVariables,
                    kSeparator, A::ItemUp, A::ItemDown, A::ItemDelete});
      break;
    // These three share a list of entries, yet each kind still gets a menu object in its own slot.
    case nodeTextBlock:
    case nodePointer:
    case nodeTableEntry:
      menu = Popup({A::ItemUp, A::ItemDown, A::ItemDelete});
      break;
    case nodeTextBlocksFolder:
    case nodePointersFolder:
    case nodeEndCodesFolder:
    case nodeBreakCodesFolder:
      menu = Popup({A::AddItem});
      break;
    case nodeCharactersFolder:
      menu = Popup({A::AddItem, A::TablesAnsiFill});
      break;
    // Returns before the slot is filled, so such a kind comes through the switch again on each
    // call.
    default:
      return nullptr;
  }
  popups_[slot].reset(menu);
  return menu;
}

// Created once on first use and owned by the set, like the pop-ups of the tree. Its entries are
// the shared text actions, whose enabled state follows the translationFocused fact through Apply.
QMenu* ActionSet::EditorPopup() {
  if (!editorPopup_)
    editorPopup_.reset(Popup({ActionId::Undo, ActionId::Redo, kSeparator, ActionId::Cut, ActionId::Copy,
                              ActionId::Paste, kSeparator, ActionId::SelectAll}));
  return editorPopup_.get();
}

}  // namespace mv::ui
