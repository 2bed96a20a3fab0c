/*
 * Builds the main window, ties each action to its command and serves as the context through which
 * the parts of the workspace reach one another. Commands work on the shared state and the views;
 * UpdateActions then gathers the facts of the selection, recomputes which actions are available
 * and refreshes the properties. The parts depend on each other in order: plug-ins and layout come
 * first, then the message reporter and the actions. Destruction lets go of the reporter, the
 * views, the projects and the plug-ins in turn.
 */
#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QVBoxLayout>

#include "support/files.h"
#include "ui/code_editor.h"
#include "ui/dialog_user_interface.h"
#include "ui/dictionary_commands.h"
#include "ui/emulator_commands.h"
#include "ui/file_commands.h"
#include "ui/guarded_action.h"
#include "ui/insertion_commands.h"
#include "ui/language.h"
#include "ui/line_width_commands.h"
#include "ui/message_pane.h"
#include "ui/pointer_finder_commands.h"
#include "ui/patch_commands.h"
#include "ui/pointer_table_commands.h"
#include "ui/project_commands.h"
#include "ui/project_tree.h"
#include "ui/property_editor.h"
#include "ui/relative_search_command.h"
#include "ui/script_commands.h"
#include "ui/search_commands.h"
#include "ui/string_area.h"
#include "ui/translation_editors.h"
#include "ui/tree_commands.h"
#include "ui/workspace_ui.h"

namespace mv::ui {

MainWindow::MainWindow(std::string programFolder, WorkspaceUserInterface* ui, QWidget* parent)
    : QMainWindow(parent), ui_(ui), actions_(new ActionSet(this)) {
  setObjectName(QStringLiteral("MainWindow"));
  setWindowTitle(QStringLiteral("Morvask 7"));
  setMinimumWidth(256);
  // A user interface passed in is borrowed and must outlive the window; without one the window
  // makes its own and owns it.
  if (!ui_) {
    ownUi_ = std::make_unique<DialogUserInterface>(this);
    ui_ = ownUi_.get();
  }
  state_.programFolder = std::move(programFolder);
  // Reads the folder from the state, because the parameter has just been moved from.
  LoadPlugins(state_.plugins, state_.programFolder);
  BuildLayout();
  // The reporter writes to the message pane, so it can be set just after the layout exists. The
  // one it replaces is kept for the destructor.
  previousReporter_ = SetReporter(WorkspaceReporter(*messages_, *ui_));
  // Needs the finished layout too: it takes the translation editor and attaches a callback to the
  // editors.
  ConnectActions();
  setAcceptDrops(true);
  UpdateActions();
}

MainWindow::~MainWindow() {
  // Focus moves while the widgets go away; this window no longer follows it.
  disconnect(focusConnection_);
  // The reporter in use refers to the message pane and the user interface, so it is replaced while
  // both still exist.
  SetReporter(std::move(previousReporter_));
  // The views refer into the projects: drop them first, then the projects, then the plug-ins.
  properties_->DropRows();
  strings_->ClearAll();
  tree_->ClearAll();
  state_.projects.Clear();
  UnloadPlugins(state_.plugins);
}

// Creates the menus and views, nests them in splitters and then connects the tree, the editor and
// the focus tracking. The connections come last because they use the finished views.
void MainWindow::BuildLayout() {
  actions_->BuildMenus(this);
  actions_->BuildToolBar(this);
  // The hint bar sits right under the toolbar.
  auto* central = new QWidget;
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  hintBar_ = new QStatusBar;
  hintBar_->setObjectName(QStringLiteral("HintBar"));
  hintBar_->setSizeGripEnabled(false);
  column->addWidget(hintBar_);

  tree_ = new ProjectTree(*this);
  properties_ = new PropertyEditor(*this);
  strings_ = new StringArea(*this);
  editors_ = new TranslationEditors(*this);
  messages_ = new MessagePane;
  QFont listFont(QStringLiteral("DejaVu Sans"), 10);
  strings_->List()->setFont(listFont);
  tree_->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
  properties_->setFont(tree_->font());
  messages_->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
  // The casts give the braced list a single element type, without which the loop would not
  // compile.
  for (QWidget* control :
       {static_cast<QWidget*>(tree_), static_cast<QWidget*>(strings_->List()),
        static_cast<QWidget*>(editors_->Original()), static_cast<QWidget*>(editors_->Translation()),
        static_cast<QWidget*>(properties_)})
    messages_->AddFocusHop(control);

  auto* right = new QSplitter(Qt::Vertical);
  right->setObjectName(QStringLiteral("RightSplitter"));
  right->addWidget(strings_);
  right->addWidget(editors_);
  right->addWidget(messages_);
  right->setStretchFactor(0, 3);
  right->setStretchFactor(1, 3);
  right->setStretchFactor(2, 1);
  right->setChildrenCollapsible(false);
  // Limits while dragging: the pane keeps 48 pixels, the editors 32.
  messages_->setMinimumHeight(48);
  editors_->setMinimumHeight(32);
  auto* main = new QSplitter(Qt::Horizontal);
  mainSplitter_ = main;
  main->setObjectName(QStringLiteral("MainSplitter"));
  // The left column: the tree over the property editor.
  auto* left = new QSplitter(Qt::Vertical);
  left->setObjectName(QStringLiteral("LeftSplitter"));
  left->addWidget(tree_);
  left->addWidget(properties_);
  left->setStretchFactor(0, 1);
  left->setStretchFactor(1, 1);
  left->setChildrenCollapsible(false);
  properties_->setMinimumHeight(48);
  main->addWidget(left);
  main->addWidget(right);
  // When the window widens, the left column keeps its width and the right side takes the gain.
  main->setStretchFactor(0, 0);
  main->setStretchFactor(1, 1);
  main->setChildrenCollapsible(false);
  left->setMinimumWidth(48);
  tree_->setMinimumHeight(48);
  main->setSizes({300, 900});
  // Dragging this handle does not resize the window, so resizeEvent would not bring the editors'
  // widths up to date.
  connect(main, &QSplitter::splitterMoved, this, &MainWindow::ShareEditorWidth);
  column->addWidget(main, 1);
  setCentralWidget(central);
  // Hints go to the bar under the toolbar by way of event(), so the standard bar at the bottom is
  // not needed.
  statusBar()->hide();

  tree_->popupFor = [this](NodeKind kind) { return actions_->PopupFor(kind); };
  // A deletion asked for in the tree obeys the same enabled state as the menu action; while that
  // is disabled nothing happens.
  tree_->deleteItem = [this] {
    if (Action(ActionId::ItemDelete)->isEnabled()) DeleteItemCommand(*this);
  };
  CodeEditor* translation = editors_->Translation();
  translation->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(translation, &QWidget::customContextMenuRequested, this, [this, translation](const QPoint& pos) {
    actions_->EditorPopup()->popup(translation->mapToGlobal(pos));
  });
  // A shortcut bound to a widget works where its action has been added, so the editor is given the
  // editing actions itself.
  for (ActionId id :
       {ActionId::Cut, ActionId::Copy, ActionId::Paste, ActionId::SelectAll, ActionId::Undo, ActionId::Redo})
    translation->addAction(Action(id));
  // Whether the translation editor has the focus is one of the facts behind the action states, so
  // they are recomputed whenever the focus moves. The application outlives the window, hence the
  // stored connection.
  focusConnection_ = connect(qApp, &QApplication::focusChanged, this, [this] { UpdateActions(); });
}

// Gives the actions their commands. The handlers look up the current selection when they run, so
// nothing here has to be connected again when projects open or close.
void MainWindow::ConnectActions() {
  // Sends each handler through RunGuarded with the window's user interface. The handler is copied
  // into the connection, so what it captures by pointer must live as long as the window.
  auto on = [this](ActionId id, auto&& run) {
    connect(Action(id), &QAction::triggered, this, [this, run] { RunGuarded(*ui_, run); });
  };
  on(ActionId::FileNew, [this] { NewProjectCommand(*this); });
  on(ActionId::FileOpen, [this] { OpenProjectCommand(*this); });
  on(ActionId::FileSave, [this] { SaveCommand(*this); });
  on(ActionId::FileSaveAs, [this] { SaveAsCommand(*this); });
  on(ActionId::FileSaveAll, [this] { SaveAllCommand(*this); });
  on(ActionId::FileClose, [this] { CloseCommand(*this); });
  on(ActionId::FileCloseAll, [this] { CloseAllCommand(*this); });
  on(ActionId::FileExit, [this] { close(); });
  on(ActionId::TablesAdd, [this] { AddTableCommand(*this); });
  on(ActionId::TablesLoad, [this] { LoadTableCommand(*this); });
  on(ActionId::TablesSaveAs, [this] { SaveTableCommand(*this); });
  on(ActionId::TablesAnsiFill, [this] { AnsiFillCommand(*this); });
  on(ActionId::AddGroup, [this] { AddGroupCommand(*this); });
  on(ActionId::AddItem, [this] { AddItemCommand(*this); });
  // The number is the direction of the move: -1 towards the start of the list, +1 towards its end.
  on(ActionId::ItemUp, [this] { MoveItemCommand(*this, -1); });
  on(ActionId::ItemDown, [this] { MoveItemCommand(*this, +1); });
  on(ActionId::ItemDelete, [this] { DeleteItemCommand(*this); });
  on(ActionId::PointersAdd, [this] { AddPointersCommand(*this); });
  on(ActionId::PointersImport, [this] { ImportPointersCommand(*this); });
  on(ActionId::PointersClear, [this] { ClearPointersCommand(*this); });
  on(ActionId::PointersChangeTables, [this] { ChangeTablesCommand(*this); });
  on(ActionId::PointersChangeVariables, [this] { ChangeVariablesCommand(*this); });
  on(ActionId::GroupReload, [this] { ReloadTextCommand(*this); });
  on(ActionId::GroupReturn, [this] { ReturnTextCommand(*this); });
  on(ActionId::LoadBlockList, [this] { LoadBlockListCommand(*this); });
  // False inserts just the current group, true every group of the project.
  on(ActionId::GroupDoAll, [this] { InsertCommand(*this, false); });
  on(ActionId::RecalcInsertAll, [this] { InsertCommand(*this, true); });
  CodeEditor* t = editors_->Translation();
  on(ActionId::Cut, [t] { t->cut(); });
  on(ActionId::Copy, [t] { t->copy(); });
  on(ActionId::Paste, [t] { t->paste(); });
  on(ActionId::SelectAll, [t] { t->selectAll(); });
  on(ActionId::Undo, [t] { t->undo(); });
  on(ActionId::Redo, [t] { t->redo(); });
  on(ActionId::OtherClear, [this] { messages_->clear(); });
  on(ActionId::About, [this] { ui_->ShowAbout(); });
  on(ActionId::Libraries, [this] { ui_->ShowLibraries(state_.plugins, state_.programFolder); });
  on(ActionId::GroupDictionary, [this] { DictionaryParametersCommand(*this); });
  on(ActionId::GenerateDict, [this] { GenerateDictionaryCommand(*this); });
  on(ActionId::DictToTable, [this] { DictionaryToTableCommand(*this); });
  on(ActionId::EmulatorOptions, [this] { ChooseEmulatorCommand(*this); });
  on(ActionId::RunRom1, [this] { RunEmulatorCommand(*this, false); });
  on(ActionId::RunRom2, [this] { RunEmulatorCommand(*this, true); });
  on(ActionId::ScriptExport, [this] { ExportScriptCommand(*this); });
  on(ActionId::ScriptImport, [this] { ImportScriptCommand(*this); });
  on(ActionId::ToolsPointerFinder, [this] { PointerFinderCommand(*this); });
  // The search record lives as long as the window.
  auto* widths = new LineWidthCommands(*this, this);
  on(ActionId::LineWidth, [widths] { widths->SetWidth(); });
  on(ActionId::GroupLongLines, [widths] { widths->ListGroupLongLines(); });
  // A child of the window, like the width commands above, so the plain pointers captured by the
  // handlers stay valid while the window lives.
  auto* search = new SearchCommands(*this, this);
  on(ActionId::SearchFind, [search] { search->Find(); });
  on(ActionId::SearchFindNext, [search] { search->FindNext(); });
  on(ActionId::SearchFindReplace, [search] { search->Replace(); });
  on(ActionId::ToolsRelativeSearch, [this] { RelativeSearchCommand(*this); });
  // The handlers receive the actions themselves, since the command has to deal with the menu entry
  // as well as the option.
  QAction* ips = Action(ActionId::ToolsWriteIps);
  QAction* bps = Action(ActionId::ToolsWriteBps);
  on(ActionId::ToolsWriteIps, [this, ips] { TogglePatchOption(*this, PatchFormat::Ips, ips); });
  on(ActionId::ToolsWriteBps, [this, bps] { TogglePatchOption(*this, PatchFormat::Bps, bps); });
  // Runs each time the Tools menu is about to open, so both patch entries are brought up to date
  // just before they are seen.
  connect(actions_->ToolsMenu(), &QMenu::aboutToShow, this,
          [this, ips, bps] { ShowPatchOptions(*this, ips, bps); });
  // Lets the search record take part when the editors place a translation; its answer is handed
  // back to them.
  editors_->placeTranslation = [search](const TString& string, CodeEditor& editor) {
    return search->RestoreReplacements(string, editor);
  };
  FillLanguageMenu(actions_->LanguageMenu(), *ui_);
}

TMorvaskProject* MainWindow::CurrentProject() {
  return tree_ ? tree_->CurrentProject() : nullptr;
}

// Collects what the action rules need to know and applies their verdict to the whole action set.
// Commands call this after changing the selection or the data, since the states are not derived
// anywhere else here.
void MainWindow::UpdateActions() {
  if (!tree_) return;
  SelectionFacts facts;
  QTreeWidgetItem* node = tree_->currentItem();
  // Without a node that belongs to a project, the selection facts keep their defaults; the facts
  // about projects and the current group are still filled in below.
  if (node && tree_->CurrentProjectNode()) {
    facts.kind = ProjectTree::KindOf(node);
    facts.data = ProjectTree::DataOf(node);
    // A top-level node has no parent, so DataOf receives null here and has to accept it.
    facts.parentData = ProjectTree::DataOf(node->parent());
    QTreeWidgetItem* parent = node->parent();
    // Top-level nodes are counted in the tree itself, others in their parent. The middle one of
    // three has index 1 and count 3, so both neighbours exist; a lone node has neither.
    const int index = parent ? parent->indexOfChild(node) : tree_->indexOfTopLevelItem(node);
    const int count = parent ? parent->childCount() : tree_->topLevelItemCount();
    facts.hasPreviousSibling = index > 0;
    facts.hasNextSibling = index + 1 < count;
  }
  facts.project = CurrentProject();
  facts.projects = &state_.projects;
  facts.currentGroup = state_.currentGroup;
  // The disk is asked on every update, so an output ROM written or deleted since the last one is
  // noticed.
  facts.outputRomExists =
      facts.project && !facts.project->OutputRom.empty() && FileExists(facts.project->OutputRom);
  facts.translationFocused = QApplication::focusWidget() == editors_->Translation();
  actions_->Apply(ComputeActionStates(facts));
  // Every operation ends here: the property cells follow what it changed.
  if (properties_) properties_->Refresh();
}

void MainWindow::BuildPropertyRows(QTreeWidgetItem* node) {
  // The tree is created before the property editor, and the check covers a call that comes between
  // the two.
  if (properties_) properties_->BuildPropertyRows(node);
}

void MainWindow::DropPropertyRows() {
  if (properties_) properties_->DropRows();
}

// Acts on the current project, so a command that changed another one must make that one current
// first. The caption is updated together with the flag.
void MainWindow::SetProjectSaved(bool saved) {
  TMorvaskProject* project = CurrentProject();
  if (!project) return;
  project->Saved = saved;
  tree_->UpdateProjectCaption(project);
}

// Keeps just the arguments that name existing files and opens them in one call. Given one file,
// one folder and one missing path, a single path remains; with none left nothing is opened.
void MainWindow::OpenArguments(const QStringList& arguments) {
  std::vector<std::string> paths;
  for (const QString& argument : arguments)
    if (QFileInfo(argument).isFile()) paths.push_back(argument.toStdString());
  if (!paths.empty()) OpenPaths(*this, paths);
}

// Status tips travel up from menus and widgets to the window. Returning true ends them here, so
// QMainWindow does not show them in its own status bar.
bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
    // Of a tip with a bar in it just the part after the first bar is shown: "a|b" gives "b" and
    // "a|b|c" gives "b|c". An empty tip clears the hint.
    hintBar_->showMessage(tip.contains(u'|') ? tip.section(u'|', 1) : tip);
    return true;
  }
  return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A false result means that the projects were not all closed, so the window stays open.
  if (!CloseAllCommand(*this)) {
    event->ignore();
    return;
  }
  event->accept();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  ShareEditorWidth();
}

// Gives the original text half of the width beside the tree column, less 8 pixels. A window of
// 1208 with a column of 300 gives 450; at 256 with the same column the result would be negative
// and becomes 0.
void MainWindow::ShareEditorWidth() {
  // A resize can arrive before the layout is built.
  if (!mainSplitter_ || !editors_) return;
  const int treeColumn = mainSplitter_->sizes().value(0);
  editors_->SetOriginalWidth(std::max(0, (width() - treeColumn - 8) / 2));
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Any URL is welcomed while dragging; whether it is a local file is decided at the drop.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  if (OpenDropped(event->mimeData())) event->acceptProposedAction();
}

// Opens just the first of the dropped files: three dropped together open one. A null or empty
// drop, or a first URL that is not local, gives false and the drop is not accepted.
bool MainWindow::OpenDropped(const QMimeData* mime) {
  const QList<QUrl> urls = mime ? mime->urls() : QList<QUrl>();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return false;
  // The window is often inactive during a drop from another program; the alert draws attention to
  // it and has no effect when it is active.
  QApplication::alert(this);
  OpenPaths(*this, {urls.first().toLocalFile().toStdString()});
  // True says that the drop was taken, not that the file could be opened.
  return true;
}

}  // namespace mv::ui
