/*
 * Runs find and replace as one resumable loop. The dialogs fill a search record, and FindNext
 * carries it out: first in the text of the shown string from behind the selection, then through
 * the following strings with a SearchWalk over the model. Occurrences that need an answer or a
 * look are shown and selected in the editor; an unprompted replace-all changes the later strings
 * directly in the model. Both ways of replacing write to the journal, from which
 * RestoreReplacements later rebuilds the undo steps of a string.
 */
#include "ui/search_commands.h"

#include <QListView>
#include <QTabBar>
#include <QTextBlock>

#include "ui/code_editor.h"
#include "ui/qt_text.h"
#include "ui/string_area.h"
#include "ui/translation_editors.h"
#include "ui/workspace_ui.h"

namespace mv::ui {

SearchCommands::SearchCommands(WorkspaceContext& ctx, QObject* parent) : QObject(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("SearchCommands"));
}

void SearchCommands::Find() {
  if (ctx_.Editors().Translation()->isReadOnly()) return;
  SearchDialogState state = searchState_;
  const bool ok = ctx_.Ui().AskSearchText(state);
  searchState_ = state;  // the dialog keeps what was typed, also when cancelled
  // Leaving here keeps the earlier record, so Find next still goes on with the previous search.
  if (!ok || searchState_.Text.empty()) return;
  rec_ = DefineSearch(searchState_, replaceState_);
  FindNext();
}

void SearchCommands::Replace() {
  ReplaceDialogState state = replaceState_;
  const ReplaceDialogResult result = ctx_.Ui().AskReplaceText(state);
  replaceState_ = state;
  if (result == ReplaceDialogResult::Cancel || replaceState_.Text.empty()) return;
  rec_ = DefineReplace(replaceState_, searchState_, result == ReplaceDialogResult::ReplaceAll);
  FindNext();
}

void SearchCommands::FindNext() {
  TMorvaskProject* project = ctx_.CurrentProject();
  TranslationEditors& editors = ctx_.Editors();
  if (!project || editors.Translation()->isReadOnly()) return;
  // Find calls FindNext itself once the dialog is confirmed, so this call must end after it.
  if (!rec_.Active) {
    Find();
    return;
  }
  WorkspaceState& state = ctx_.State();
  // Fixed for the whole run, whereas ReplaceAll and the options are read from rec_ each time,
  // because HandleSelected may change them midway.
  const bool replacing = rec_.Replacing;
  // A replace searches the translations only.
  const bool inOriginal = !replacing && (rec_.SearchOptions & soInOriginal) != 0;
  CodeEditor* editor = inOriginal ? editors.Original() : editors.Translation();
  const auto patternLength = static_cast<int32_t>(rec_.Pattern.size());

  bool found = false;
  // Replace all without questions changes the strings it passes in the model; the last one is
  // shown at the end.
  std::optional<SearchHit> lastInModel;
  int32_t lastInModelEnd = 0;
  // Empty while the shown string is being searched, set once the run has moved on to the strings
  // after it.
  std::optional<SearchWalk> walk;
  for (;;) {
    if (!walk) {
      // The shown string, from behind the selection of the editor searched.
      if (!state.shownString) break;
      // Starting behind the selection avoids finding the same occurrence twice: in "abab" the
      // first "ab" selects 0 to 2, and the next search starts at 2. After a replacement the caret
      // stands behind the new text, so replacing "a" with "aa" comes to an end.
      const int32_t from = editor->textCursor().selectionEnd();
      const int32_t at =
          FindIn(W(editor->toPlainText()), rec_.Pattern, from, (rec_.SearchOptions & soMatchCase) != 0);
      if (at >= 0) {
        found = true;
        Select(editor, at, patternLength);
        if (!replacing || HandleSelected() == Step::Stop) return;
        continue;
      }
      walk.emplace(*project, rec_.Pattern, rec_.SearchOptions);
      if (!walk->StartAfter(state.shownString)) break;
    }
    const std::optional<SearchHit> hit = walk->Next();
    if (!hit) break;
    found = true;
    // Also reached after "yes to all", which clears soPrompt during the run.
    if (replacing && rec_.ReplaceAll && (rec_.SearchOptions & soPrompt) == 0) {
      lastInModelEnd = ReplaceInModel(*project, *hit, rec_, journal_);
      // Goes on behind the inserted text, so that a replacement containing the pattern is not
      // replaced again.
      walk->ResumeAt(lastInModelEnd);
      lastInModel = hit;
      continue;
    }
    if (!ShowHit(*hit)) return;
    const Wide text = SearchText(*project, *hit->table, *hit->pointer, *hit->string, inOriginal);
    // The hit's position counts in the stored text, while the editor counts a line break as one
    // character, hence the conversion.
    Select(editor, EditorPosition(text, hit->position), patternLength);
    if (!replacing) return;
    // From here the run goes on from the string now shown, behind its caret.
    walk.reset();
    if (HandleSelected() == Step::Stop) return;
  }

  // The model was changed behind the views' backs: the project is marked unsaved and the list
  // repainted here. The caret goes behind the last replacement, where Find next will carry on.
  if (lastInModel) {
    ctx_.SetProjectSaved(false);
    ctx_.Strings().List()->viewport()->update();
    if (ShowHit(*lastInModel)) {
      const Wide& text = lastInModel->string->Translation;
      Select(editors.Translation(), EditorPosition(text, lastInModelEnd), 0);
    }
    ctx_.UpdateActions();
  }
  // A replace-all that found something ends silently; other runs that reach the end say so.
  if (!(rec_.ReplaceAll && found)) ctx_.Ui().Inform(W(tr("Строка не найдена.")));
}

// The hit's table and line are stored in the model before a tab is switched, so that the switch
// can open at the right place. The closing comparison decides the result, whatever the switches
// did.
bool SearchCommands::ShowHit(const SearchHit& hit) {
  StringArea& strings = ctx_.Strings();
  WorkspaceState& state = ctx_.State();
  if (state.currentGroup != hit.group) {
    hit.group->CurrentPointerTable = hit.table;
    hit.table->CurrentString = hit.listIndex;
    strings.SelectGroup(hit.group);
  } else if (hit.group->CurrentPointerTable != hit.table) {
    hit.table->CurrentString = hit.listIndex;
    strings.TableTabs()->setCurrentIndex(hit.tableIndex);
  }
  if (strings.SelectedIndex() != hit.listIndex || state.shownString != hit.string)
    strings.SelectString(hit.listIndex);
  return state.shownString == hit.string;
}

void SearchCommands::Select(CodeEditor* editor, int32_t position, int32_t length) {
  QTextCursor cursor(editor->document());
  // characterCount includes the final paragraph mark, so the last valid position is one less. In a
  // text of 6 characters, position 5 with length 3 selects 5 to 6; in an empty one both ends
  // become 0.
  const int end = editor->document()->characterCount() - 1;
  cursor.setPosition(std::clamp(position, 0, end));
  cursor.setPosition(std::clamp(position + length, 0, end), QTextCursor::KeepAnchor);
  editor->setFocus();
  editor->setTextCursor(cursor);
  editor->ensureCursorVisible();
}

SearchCommands::Step SearchCommands::HandleSelected() {
  if ((rec_.SearchOptions & soPrompt) != 0) {
    switch (ctx_.Ui().AskReplaceMatch(W(tr("Заменить?")))) {
      case ReplaceAnswer::Cancel:
        return Step::Stop;
      case ReplaceAnswer::YesToAll:
        // Changes the record itself, so the rest of the run asks no more questions.
        rec_.ReplaceAll = true;
        rec_.SearchOptions = static_cast<uint8_t>(rec_.SearchOptions & ~soPrompt);
        ReplaceSelection();
        break;
      case ReplaceAnswer::Yes:
        ReplaceSelection();
        break;
      case ReplaceAnswer::No:
        break;
    }
  } else {
    ReplaceSelection();
  }
  return rec_.ReplaceAll ? Step::Continue : Step::Stop;
}

void SearchCommands::ReplaceSelection() {
  TString* string = ctx_.State().shownString;
  CodeEditor* editor = ctx_.Editors().Translation();
  if (!string) return;
  // Copied before the edit, since inserting the text overwrites the stored translation.
  const Wide before = string->Translation;
  QTextCursor cursor = editor->textCursor();
  ReplaceJournal::Edit edit;
  edit.position = cursor.selectionStart();
  edit.length = cursor.selectionEnd() - cursor.selectionStart();
  edit.text = rec_.Replacement;
  // Groups removing the selection and inserting the replacement into a single undo step.
  cursor.beginEditBlock();
  cursor.insertText(Q(rec_.Replacement));
  cursor.endEditBlock();
  editor->setTextCursor(cursor);
  // The edit was stored through the editor's change handler.
  journal_.Record(*string, before, string->Translation, std::move(edit));
}

// Starts from the text before the first recorded edit and replays the edits in order. Each
// position is valid just for the text its predecessors left, so the order must not change.
bool SearchCommands::RestoreReplacements(const TString& string, CodeEditor& editor) {
  const ReplaceJournal::Entry* entry = journal_.Find(string);
  if (!entry) return false;
  editor.SetTextCrLf(Q(entry->before));
  for (const ReplaceJournal::Edit& edit : entry->edits) {
    QTextCursor cursor(editor.document());
    const int end = editor.document()->characterCount() - 1;
    cursor.setPosition(std::clamp(edit.position, 0, end));
    cursor.setPosition(std::clamp(edit.position + edit.length, 0, end), QTextCursor::KeepAnchor);
    cursor.beginEditBlock();
    cursor.insertText(Q(edit.text));
    cursor.endEditBlock();
  }
  // The replayed text must be the stored one; if the editor reads some line end differently,
  // show the stored text without the history.
  if (editor.TextCrLf() != Q(entry->after)) editor.SetTextCrLf(Q(entry->after));
  editor.moveCursor(QTextCursor::Start);
  return true;
}

}  // namespace mv::ui
