// The original text (read-only) and the translation of the shown string side by side, with their
// status bars. Every change of the translation is stored in the model at once.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "ui/workspace_context.h"

class QLabel;
class QTimer;

namespace mv::ui {

class CodeEditor;

class TranslationEditors : public QWidget {
  Q_OBJECT
 public:
  explicit TranslationEditors(WorkspaceContext& ctx, QWidget* parent = nullptr);

  void ShowString(const TMorvaskProject& project, const TPointerTable& table, TPointer& pointer,
                  TString& string);
  // No string: both editors and both size panels empty, the translation read-only.
  void ShowNothing();
  // Stores the translation editor's text into the shown string.
  void TranslateMemoChange();

  CodeEditor* Original() const { return original_; }
  CodeEditor* Translation() const { return translation_; }
  // The width of the original text's panel (editor and status bar); the translation's panel takes
  // the rest. The window sets it whenever its width or the tree column's changes.
  void SetOriginalWidth(int width);
  QSize sizeHint() const override;
  int OriginalWidth() const { return originalWidth_; }
  QWidget* OriginalPanel() const { return originalPanel_; }
  QWidget* TranslationPanel() const { return translationPanel_; }
  QString OriginalSizeText() const;
  QString TranslationSizeText() const;
  // Rewrites the caret, line and mode panels.
  void UpdateStatus();
  // Reads the width of the shown string's list again (it was set or changed) and marks its lines.
  void UpdateLineWidth();
  // The width of the shown string's list (0: none) and the panel that tells it.
  int32_t LineWidth() const { return lineWidth_; }
  QString LineWidthText() const;

  // Puts a shown string's translation into the editor itself (with an undo history, say); false
  // leaves it to the plain text. Set by the window.
  std::function<bool(const TString& string, CodeEditor& editor)> placeTranslation;

 Q_SIGNALS:
  // The translation of the shown string changed (the list line and the project follow).
  void translationChanged();

 private:
  void resizeEvent(QResizeEvent* event) override;
  void PlacePanels();
  bool TranslationKey(QKeyEvent* event);
  void SetSize(QLabel* label, std::optional<int32_t> size);
  // Marks the part of each line of the translation past the width, and tells how many there are.
  void MarkLongLines();

  WorkspaceContext& ctx_;
  CodeEditor* original_;
  CodeEditor* translation_;
  QLabel* origX_;
  QLabel* origY_;
  QLabel* origSize_;
  QLabel* transX_;
  QLabel* transY_;
  QLabel* transMode_;
  QLabel* transSize_;
  QLabel* transWidth_;
  int32_t lineWidth_ = 0;
  QWidget* originalPanel_;
  QWidget* translationPanel_;
  int originalWidth_ = -1;  // -1: half of the width
  QTimer* timer_;
  bool tracking_ = false;  // TranslationTracking
};

}  // namespace mv::ui
