/*
 * Sets the line width of a pointer table and finds the translation lines that exceed it. Widths
 * are read from the settings file beside the project on each use, so no copy has to be kept in
 * step. Listing turns the long lines into rows for a dialog that stays open while the user works,
 * so a row may outlive the group or string it names. For that reason stored pointers are compared
 * with the open records by address before the records themselves are used.
 */
#include "ui/line_width_commands.h"

#include <QTabBar>
#include <QTextCursor>
#include <QTreeWidgetItem>
#include <algorithm>

#include "support/files.h"
#include "tools/line_width_settings.h"
#include "tools/tool_settings.h"
#include "ui/code_editor.h"
#include "ui/project_tree.h"
#include "ui/qt_text.h"
#include "ui/search_logic.h"
#include "ui/string_area.h"
#include "ui/string_index.h"
#include "ui/translation_editors.h"
#include "ui/workspace_ui.h"

namespace mv::ui {

namespace {

// A report quotes at most this much of a line: enough to recognise it.
constexpr size_t kQuoteLength = 200;

// Either all three are set or all are null, so testing the table is enough.
struct TableTarget {
  TMorvaskProject* project = nullptr;
  TGroup* group = nullptr;
  TPointerTable* table = nullptr;
};

// Compares addresses without reading through the wanted pointer, which may therefore belong to a
// group that is already gone. The result is the live, modifiable group.
TGroup* FindGroup(TMorvaskProject& project, const TGroup* wanted) {
  for (TGroup& group : project.Groups)
    if (&group == wanted) return &group;
  return nullptr;
}

// The pointer table whose width is meant: the one selected in the tree (or the list of a selected
// pointer), else the one whose strings are shown.
TableTarget SelectedTable(WorkspaceContext& ctx) {
  QTreeWidgetItem* node = ctx.Tree().currentItem();
  // A pointer's parent node is its table, so both kinds of selection lead to the same table.
  if (ProjectTree::KindOf(node) == nodePointer) node = node->parent();
  if (ProjectTree::KindOf(node) == nodePointerTable && ProjectTree::DataOf(node)) {
    // The node gives just the table; walking the current project finds its group as well. Without
    // a match the search goes on to the table on show.
    const auto* wanted = static_cast<const TPointerTable*>(ProjectTree::DataOf(node));
    if (TMorvaskProject* project = ctx.CurrentProject())
      for (TGroup& group : project->Groups)
        for (TPointerTable& table : group.PointerTables)
          if (&table == wanted) return {project, &group, &table};
  }
  TGroup* group = ctx.State().currentGroup;
  if (group && group->CurrentPointerTable)
    if (TMorvaskProject* project = ProjectOfGroup(ctx.State(), group))
      return {project, group, group->CurrentPointerTable};
  return {};
}

// Carriage returns are dropped and not counted. A line of 200 other characters is quoted whole;
// one of 201 gives its first 200 and an ellipsis.
QString Quote(std::u16string_view line) {
  QString text;
  for (char16_t c : line) {
    if (c == u'\r') continue;
    if (static_cast<size_t>(text.size()) >= kQuoteLength) return text + u'…';
    text += QChar(c);
  }
  return text;
}

}  // namespace

std::string ProjectArchivePath(const TMorvaskProject& project) {
  // No separator is put between the two, so Folder has to bring its own.
  return project.Named ? project.Folder + project.FileName : std::string();
}

LineWidths WorkspaceLineWidths(const TMorvaskProject& project, std::string* error) {
  LineWidths widths;
  const std::string archive = ProjectArchivePath(project);
  // For a project without an archive path the error text is left untouched, so callers that must
  // tell this case apart test the path themselves.
  if (!archive.empty()) LoadLineWidths(archive, widths, error);
  return widths;
}

TMorvaskProject* ProjectOfGroup(WorkspaceState& state, const TGroup* group) {
  // A null group has no owner, which lets callers pass the current group without a check of their
  // own.
  if (!group) return nullptr;
  for (TMorvaskProject& project : state.projects)
    if (FindGroup(project, group)) return &project;
  return nullptr;
}

LineWidthCommands::LineWidthCommands(WorkspaceContext& ctx, QObject* parent) : QObject(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("LineWidthCommands"));
}

// Every check that can stop the command comes before the write, so a refused or abandoned entry
// leaves the settings file as it was.
void LineWidthCommands::SetWidth() {
  const TableTarget target = SelectedTable(ctx_);
  if (!target.table) return;
  WorkspaceUserInterface& ui = ctx_.Ui();
  const std::string archive = ProjectArchivePath(*target.project);
  if (archive.empty()) {
    // There is no place beside the project yet; a width kept only in memory would be lost
    // without a word when the window closes.
    ui.Inform(
        W(tr("Проект ещё не сохранён. Ширина строки хранится в файле рядом с проектом: "
             "сохраните проект, затем задайте ширину.")));
    return;
  }
  const std::string file = ToolSettingsPath(archive);
  LineWidths widths;
  std::string error;
  // Reading first supplies the present width as the prompt's starting value; an unreadable file
  // ends the command before anything is asked.
  if (!LoadLineWidths(archive, widths, &error)) {
    ui.Inform(W(tr("Не удалось прочитать файл \"%1\".\n%2").arg(QUtf8(file), QUtf8(error))));
    return;
  }
  const std::optional<int32_t> width =
      ui.EnterNumber(W(tr("Ширина строки")),
                     W(tr("Наибольшее число символов в строке списка \"%1\" (0 — без ограничения).\n"
                          "Хранится не в проекте, а рядом с ним, в файле \"%2\".")
                           .arg(Q(target.table->Name), QUtf8(ExtractFileName(file)))),
                     widths.Of(target.group->Name, target.table->Name));
  if (!width) return;
  // Both ends are allowed: 0 lifts the limit and 9999 is the widest, while -1 and 10000 are
  // refused.
  if (*width < 0 || *width > kMaxLineWidth) {
    ui.Inform(W(tr("Ширина строки должна быть от 0 до %1.").arg(kMaxLineWidth)));
    return;
  }
  // The width is filed under the names of the group and the table, not under their positions.
  if (!SaveLineWidth(archive, target.group->Name, target.table->Name, *width, &error)) {
    ui.Inform(W(tr("Не удалось сохранить файл \"%1\".\n%2").arg(QUtf8(file), QUtf8(error))));
    return;
  }
  ctx_.Editors().UpdateLineWidth();
  // A hidden dialog can be left stale, because ListGroupLongLines fills it again before showing
  // it.
  if (dialog_ && dialog_->isVisible() && dialog_->refresh) dialog_->refresh();
}

void LineWidthCommands::ListGroupLongLines() {
  TGroup* group = ctx_.State().currentGroup;
  TMorvaskProject* project = ProjectOfGroup(ctx_.State(), group);
  // With no current group the project is null too, so the group is dereferenced below just when it
  // exists.
  if (!project) return;
  List(*group, *project);
  dialog_->show();
  dialog_->raise();
  dialog_->activateWindow();
}

// Creates the dialog on first use, or again if it was destroyed and the QPointer became null, then
// fills it. Refreshing comes back through this method, so the two callbacks are set once per
// dialog.
void LineWidthCommands::List(TGroup& group, TMorvaskProject& project) {
  if (!dialog_) {
    dialog_ = new LongLinesDialog(ctx_.Window());
    dialog_->go = [this](const LongLineRow& row) { ShowLongLine(row); };
    dialog_->refresh = [this] {
      // The group listed, if it is still open; else the current one.
      WorkspaceState& state = ctx_.State();
      // The listed group may have been closed, so its pointer is looked up first. If it is gone,
      // the current group and its project take its place; with neither, the old rows stay.
      TMorvaskProject* owner = ProjectOfGroup(state, dialog_->Group());
      TGroup* listed = owner ? FindGroup(*owner, dialog_->Group()) : state.currentGroup;
      if (!owner) owner = ProjectOfGroup(state, listed);
      if (owner) List(*listed, *owner);
    };
  }
  std::string error;
  const LineWidths widths = WorkspaceLineWidths(project, &error);
  std::vector<LongLineRow> rows;
  for (const GroupLongLine& found : FindGroupLongLines(group, widths)) {
    LongLineRow& row = rows.emplace_back();
    row.group = &group;
    row.tableIndex = found.TableIndex;
    row.listIndex = found.ListIndex;
    row.string = found.String;
    row.cut = found.Line.Cut;
    row.end = found.Line.End;
    row.list = Q(found.Table->Name);
    row.row = found.Line.Row;
    row.length = found.Line.Length;
    row.width = found.Width;
    // The quote covers the whole line, the row's cut and end just the excess. With Start 10, Cut
    // 40 and End 52 the text comes from offsets 10 to 51 and the part to select is 40 to 51.
    row.text = Quote(std::u16string_view(found.String->Translation)
                         .substr(static_cast<size_t>(found.Line.Start),
                                 static_cast<size_t>(found.Line.End - found.Line.Start)));
  }
  bool anyWidth = false;
  for (const TPointerTable& table : group.PointerTables)
    anyWidth = anyWidth || widths.Of(group.Name, table.Name) > 0;
  // The order of the cases matters: an unsaved project, an unreadable file and a missing width
  // each give an empty list too, and must be named before an empty list may mean that no line is
  // too long.
  QString summary;
  if (ProjectArchivePath(project).empty())
    summary = tr("Проект ещё не сохранён: ширина строк для него не задана.");
  else if (!error.empty())
    summary = tr("Не удалось прочитать файл \"%1\": %2")
                  .arg(QUtf8(ToolSettingsPath(ProjectArchivePath(project))), QUtf8(error));
  else if (!anyWidth)
    summary = tr("Ни у одного списка группы не задана ширина строки (Инструменты → Ширина строки...).");
  else if (rows.empty())
    summary = tr("Строк длиннее ширины нет.");
  else
    summary = tr("Строк длиннее ширины: %1.").arg(static_cast<int>(rows.size()));
  // The rows are moved away here, after the summary has taken their count.
  dialog_->SetRows(&group, QUtf8(group.Name), summary, std::move(rows));
}

// Works in three stages: prove that the string is still in its place, bring its project, group,
// table and string on show, then select the excess in the translation editor.
bool LineWidthCommands::ShowLongLine(const LongLineRow& row) {
  WorkspaceState& state = ctx_.State();
  TMorvaskProject* project = ProjectOfGroup(state, row.group);
  TGroup* group = project ? FindGroup(*project, row.group) : nullptr;
  TPointerTable* table = group ? group->PointerTables.At(row.tableIndex) : nullptr;
  // A closed project or a missing group ends as an empty list here, so the single test below
  // covers those cases as well as a string that moved.
  const std::vector<StringEntry> entries = table ? IndexStrings(*table) : std::vector<StringEntry>();
  // Only addresses are compared until the string is known to be there still.
  if (row.listIndex < 0 || row.listIndex >= static_cast<int32_t>(entries.size()) ||
      entries[static_cast<size_t>(row.listIndex)].string != row.string) {
    ctx_.Ui().Inform(W(tr("Этой строки больше нет на прежнем месте. Обновите список.")));
    return false;
  }
  const StringEntry entry = entries[static_cast<size_t>(row.listIndex)];
  // The row may belong to another open project, which has to become the current one before its
  // group is selected.
  if (ctx_.CurrentProject() != project) ctx_.Tree().SelectNode(ctx_.Tree().RootFor(project));
  StringArea& strings = ctx_.Strings();
  if (state.currentGroup != group) {
    // Table and string are recorded before the group is selected, so the selection finds them
    // already in place.
    group->CurrentPointerTable = table;
    table->CurrentString = row.listIndex;
    strings.SelectGroup(group);
  } else if (group->CurrentPointerTable != table) {
    table->CurrentString = row.listIndex;
    // The tabs follow the order of the group's tables, so the table index is also the tab index.
    strings.TableTabs()->setCurrentIndex(row.tableIndex);
  }
  // Covers the case where group and table were right already, and any switch above that ended on
  // another string.
  if (strings.SelectedIndex() != row.listIndex || state.shownString != entry.string)
    strings.SelectString(row.listIndex);
  // The offsets below belong to this string's translation and would mark the wrong text in an
  // editor showing another.
  if (state.shownString != entry.string) return false;

  // The text may have changed since it was listed: the line is looked for again by its place.
  const Wide& text = entry.string->Translation;
  // If the line is no longer too long, the cursor just goes to the old cut without a selection. A
  // cut of 40 in a text shortened to 25 characters becomes 25.
  int32_t from = std::min<int32_t>(row.cut, static_cast<int32_t>(text.size()));
  int32_t to = from;
  for (const LongLine& line : FindLongLines(text, row.width, entry.pointer->OutputTable))
    if (line.Row == row.row) {
      from = line.Cut;
      to = line.End;
      break;
    }
  CodeEditor* editor = ctx_.Editors().Translation();
  // characterCount includes the closing paragraph separator, so the last valid position is one
  // less; an empty document gives 0.
  const int last = editor->document()->characterCount() - 1;
  QTextCursor cursor(editor->document());
  cursor.setPosition(std::clamp(EditorPosition(text, from), 0, last));
  // KeepAnchor leaves the anchor at the cut and moves just the cursor to the line's end, which
  // makes the selection.
  cursor.setPosition(std::clamp(EditorPosition(text, to), 0, last), QTextCursor::KeepAnchor);
  editor->setFocus();
  editor->setTextCursor(cursor);
  editor->ensureCursorVisible();
  return true;
}

}  // namespace mv::ui
