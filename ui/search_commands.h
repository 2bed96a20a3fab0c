// Find, Find next and Find and replace over the strings of the selected project, starting at the
// caret of the shown string. The search record and both dialogs' state live here for the whole
// run of the window, and so does the journal that keeps replacements undoable string by string.
#pragma once

#include <QObject>

#include "ui/search_logic.h"
#include "ui/workspace_context.h"

namespace mv::ui {

class CodeEditor;

class SearchCommands : public QObject {
  Q_OBJECT
 public:
  SearchCommands(WorkspaceContext& ctx, QObject* parent);

  // SearchFindAction: the search dialog, then Find next.
  void Find();
  // SearchFindReplaceAction: the replace dialog, then Find next.
  void Replace();
  // SearchFindNextAction: goes on with the search or replace defined last.
  void FindNext();

  // Shows the string's translation in the editor with the replacements made in it replayed as
  // edits, so that undo takes them back one by one; false when the journal holds none for it.
  bool RestoreReplacements(const TString& string, CodeEditor& editor);

  const TSearchTextRec& Search() const { return rec_; }
  const SearchDialogState& SearchState() const { return searchState_; }
  const ReplaceDialogState& ReplaceState() const { return replaceState_; }
  const ReplaceJournal& Journal() const { return journal_; }

 private:
  enum class Step { Stop, Continue };

  // Switches group tab, pointer-table tab and list line to the hit's string; false when it could
  // not be shown.
  bool ShowHit(const SearchHit& hit);
  void Select(CodeEditor* editor, int32_t position, int32_t length);
  // Handles the selected occurrence of a replace run in the shown string.
  Step HandleSelected();
  // Puts the replacement in place of the translation editor's selection, as an edit of its own.
  void ReplaceSelection();

  WorkspaceContext& ctx_;
  TSearchTextRec rec_;
  SearchDialogState searchState_;
  ReplaceDialogState replaceState_;
  ReplaceJournal journal_;
};

}  // namespace mv::ui
