/*
 * Shows the selected string's original beside its editable translation and writes edits back to
 * the project. ShowString fills both editors with tracking_ off; after that a text change stores
 * the translation, then updates the list line, the size and the marks on long lines, and flags the
 * project as unsaved. The edited string, its pointer and its group are taken from the shared
 * workspace state, which must therefore match what is shown. Caret positions and the insert mode
 * are polled by a timer.
 */
#include "ui/translation_editors.h"

#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "rom/line_widths.h"
#include "tables/codec.h"
#include "ui/code_editor.h"
#include "ui/line_width_commands.h"
#include "ui/project_tree.h"
#include "ui/qt_text.h"
#include "ui/string_area.h"
#include "ui/string_index.h"

namespace mv::ui {

namespace {

QLabel* Panel(QStatusBar* bar, int width) {
  auto* label = new QLabel;
  label->setMinimumWidth(width);
  bar->addWidget(label);
  return label;
}

QWidget* Column(CodeEditor* editor, QStatusBar* bar, QWidget* parent) {
  auto* column = new QWidget(parent);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(editor, 1);
  layout->addWidget(bar);
  return column;
}

// The timer comes here about a hundred times a second, so a label whose text is the same is left
// alone.
void SetIfChanged(QLabel* label, const QString& text) {
  if (label->text() != text) label->setText(text);
}

}  // namespace

TranslationEditors::TranslationEditors(WorkspaceContext& ctx, QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      original_(new CodeEditor),
      translation_(new CodeEditor),
      timer_(new QTimer(this)) {
  original_->setObjectName(QStringLiteral("OriginalMemo"));
  translation_->setObjectName(QStringLiteral("TranslateMemo"));
  original_->SetReadOnly(true);
  translation_->SetReadOnly(true);
  auto* origBar = new QStatusBar;
  auto* transBar = new QStatusBar;
  origBar->setSizeGripEnabled(false);
  transBar->setSizeGripEnabled(false);
  origX_ = Panel(origBar, 70);
  origY_ = Panel(origBar, 70);
  origSize_ = Panel(origBar, 70);
  transX_ = Panel(transBar, 70);
  transY_ = Panel(transBar, 70);
  transMode_ = Panel(transBar, 70);
  transSize_ = Panel(transBar, 70);
  transWidth_ = Panel(transBar, 70);
  transWidth_->setObjectName(QStringLiteral("TranslationWidth"));
  origSize_->setObjectName(QStringLiteral("OriginalSize"));
  transSize_->setObjectName(QStringLiteral("TranslationSize"));
  // The two panels are placed by hand: the original's width is set from the window's.
  originalPanel_ = Column(original_, origBar, this);
  translationPanel_ = Column(translation_, transBar, this);
  setMinimumSize(64, 32);

  translation_->keyHook = [this](QKeyEvent* e) { return TranslationKey(e); };
  // textChanged also fires when the program sets the text, which is why the handler checks
  // tracking_.
  connect(translation_, &QPlainTextEdit::textChanged, this, &TranslationEditors::TranslateMemoChange);
  connect(timer_, &QTimer::timeout, this, &TranslationEditors::UpdateStatus);
  timer_->start(10);
}

void TranslationEditors::SetOriginalWidth(int width) {
  if (width == originalWidth_) return;
  originalWidth_ = width;
  PlacePanels();
}

QSize TranslationEditors::sizeHint() const {
  return {originalPanel_->sizeHint().width() * 2, originalPanel_->sizeHint().height()};
}

void TranslationEditors::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlacePanels();
}

void TranslationEditors::PlacePanels() {
  const int gap = 4;
  // A negative originalWidth_ means an even split: a width of 804 gives each panel 400 with the
  // gap of 4 between them. A set width of 900 is cut to 804, and the translation panel gets zero
  // width.
  const int left = std::clamp(originalWidth_ < 0 ? (width() - gap) / 2 : originalWidth_, 0, width());
  originalPanel_->setGeometry(0, 0, left, height());
  translationPanel_->setGeometry(std::min(left + gap, width()), 0, std::max(0, width() - left - gap),
                                 height());
}

// No size leaves the label empty, so it cannot be mistaken for a size of zero.
void TranslationEditors::SetSize(QLabel* label, std::optional<int32_t> size) {
  label->setText(size ? tr("Размер: %1").arg(*size) : QString());
}

void TranslationEditors::ShowNothing() {
  // Must come before the editors are cleared: clearing emits textChanged, and with tracking on the
  // empty text could be stored as the translation of the string still held in the state. It stays
  // off until ShowString.
  tracking_ = false;
  original_->clear();
  translation_->clear();
  translation_->SetReadOnly(true);
  SetSize(origSize_, std::nullopt);
  SetSize(transSize_, std::nullopt);
  lineWidth_ = 0;
  MarkLongLines();
}

void TranslationEditors::ShowString(const TMorvaskProject& project, const TPointerTable& table,
                                    TPointer& pointer, TString& string) {
  // Off while the editors are filled, so that loading a string is not stored as an edit and does
  // not mark the project as unsaved.
  tracking_ = false;
  translation_->SetReadOnly(false);
  // Without an input table the bytes cannot be decoded and are shown in hexadecimal.
  const Wide original = pointer.InputTable ? DecodeString(*pointer.InputTable, string.Original, table.Align,
                                                          project.AutoLineBreak())
                                           : HexString(string.Original);
  original_->SetTextCrLf(Q(original));
  // This is the number of stored bytes, not of the characters shown.
  SetSize(origSize_, static_cast<int32_t>(string.Original.size()));
  // The hook may put the translation into the editor itself and return true; without a hook, or
  // when it returns false, the text is set here.
  if (!placeTranslation || !placeTranslation(string, *translation_))
    translation_->SetTextCrLf(Q(string.Translation));
  tracking_ = true;
  SetSize(transSize_, EncodedSize(project, pointer, string.Translation));
  // Comes last because the marks are computed from the text already in the editor.
  UpdateLineWidth();
}

// Takes the pointer and the group from the workspace state and not from ShowString's arguments, so
// the state has to be set first. A width of 0 means no limit, and MarkLongLines then removes the
// marks and empties the label.
void TranslationEditors::UpdateLineWidth() {
  WorkspaceState& s = ctx_.State();
  TGroup* group = s.currentGroup;
  TMorvaskProject* project = ProjectOfGroup(s, group);
  lineWidth_ = 0;
  // Only a translation that goes in through an output table is drawn by the game.
  if (project && s.shownPointer && s.shownPointer->OutputTable && group->CurrentPointerTable)
    lineWidth_ = WorkspaceLineWidths(*project).Of(group->Name, group->CurrentPointerTable->Name);
  MarkLongLines();
}

void TranslationEditors::MarkLongLines() {
  const TPointer* pointer = ctx_.State().shownPointer;
  QList<QTextEdit::ExtraSelection> marks;
  int count = 0;
  if (lineWidth_ > 0 && pointer) {
    // The editor's text holds each line break as one LF: its offsets are the document's.
    QTextCharFormat past;
    past.setBackground(QColor(0xFF, 0xC8, 0xC8));
    for (const LongLine& line :
         FindLongLines(W(translation_->toPlainText()), lineWidth_, pointer->OutputTable)) {
      QTextEdit::ExtraSelection mark;
      mark.format = past;
      mark.cursor = QTextCursor(translation_->document());
      // The first call puts both anchor and caret at the cut, the second moves only the caret, so
      // just the part of the line past the limit is coloured.
      mark.cursor.setPosition(line.Cut);
      mark.cursor.setPosition(line.End, QTextCursor::KeepAnchor);
      marks << mark;
      ++count;
    }
  }
  // Set even when the list is empty, since that is what removes the marks of the previous text.
  translation_->SetMarks(marks);
  QString text;
  if (lineWidth_ > 0)
    text = count == 0 ? tr("Ширина: %1").arg(lineWidth_)
                      : tr("Ширина: %1, длиннее: %2").arg(lineWidth_).arg(count);
  transWidth_->setToolTip(
      lineWidth_ > 0 ? tr("Наибольшая длина строки списка; строк длиннее неё: %1").arg(count) : QString());
  SetIfChanged(transWidth_, text);
  const QString style = count > 0 ? QStringLiteral("color: #C00000;") : QString();
  // This runs at every edit, and a new style sheet makes Qt restyle the label, so it is set only
  // when it differs.
  if (transWidth_->styleSheet() != style) transWidth_->setStyleSheet(style);
}

QString TranslationEditors::LineWidthText() const {
  return transWidth_->text();
}

void TranslationEditors::TranslateMemoChange() {
  WorkspaceState& s = ctx_.State();
  TMorvaskProject* project = ctx_.Tree().CurrentProject();
  // StoreTranslation takes all of these by reference, so one missing link in the chain ends the
  // call before anything is dereferenced.
  if (!tracking_ || !s.shownString || !s.shownPointer || !project || !s.currentGroup ||
      !s.currentGroup->CurrentPointerTable)
    return;
  const TranslationUpdate update =
      StoreTranslation(*project, *s.currentGroup->CurrentPointerTable, *s.shownPointer, *s.shownString,
                       W(translation_->TextCrLf()));
  // Has to follow the store, because the list line is built from the stored translation.
  ctx_.Strings().RefreshSelectedLine();
  SetSize(transSize_, update.encodedSize);
  MarkLongLines();
  ctx_.SetProjectSaved(false);
  ctx_.UpdateActions();
  tracking_ = true;
  Q_EMIT translationChanged();
}

// Returns true for a key that was dealt with here and false for one left to the editor.
bool TranslationEditors::TranslationKey(QKeyEvent* event) {
  // Other flags, such as the keypad one that some platforms add to arrow keys, are masked out;
  // they would make the exact comparisons below fail.
  const Qt::KeyboardModifiers mods =
      event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  const int key = event->key();
  StringArea& strings = ctx_.Strings();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (translation_->isReadOnly()) return true;
    // Ctrl+Enter gives a bare line break without a break code.
    if (mods & Qt::ControlModifier) {
      translation_->insertPlainText(QStringLiteral("\n"));
      return true;
    }
    const TMorvaskProject* project = ctx_.Tree().CurrentProject();
    const TPointer* pointer = ctx_.State().shownPointer;
    QString text;
    // With automatic line breaks off, Enter writes the table's first break code in hexadecimal
    // ahead of the line break. Shift+Enter writes the second, or the first when the table has only
    // one. In all other cases just the line break is inserted.
    if (project && !project->AutoLineBreak() && pointer && pointer->OutputTable &&
        pointer->OutputTable->BreakCount() > 0) {
      const TTable& out = *pointer->OutputTable;
      const TTableItem* code =
          (mods & Qt::ShiftModifier) && out.BreakCount() > 1 ? out.Breaks.At(1) : out.Breaks.At(0);
      text = Q(HexString(code->Code));
    }
    translation_->insertPlainText(text + u'\n');
    return true;
  }
  // With fewer than two strings there is nowhere to move, so the shortcuts below stay with the
  // editor.
  if (strings.Count() < 2) return false;
  const int selected = strings.SelectedIndex();
  if (mods == Qt::ControlModifier && key == Qt::Key_Up) {
    // On the first string the key is still consumed, so it does not fall through to the editor;
    // Ctrl+Down on the last string works the same way.
    if (selected > 0) strings.SelectString(selected - 1);
    return true;
  }
  if (mods == Qt::ControlModifier && key == Qt::Key_Down) {
    if (selected + 1 < strings.Count()) strings.SelectString(selected + 1);
    return true;
  }
  if (mods == (Qt::ControlModifier | Qt::AltModifier) && key == Qt::Key_Home) {
    strings.SelectString(0);
    return true;
  }
  if (mods == (Qt::ControlModifier | Qt::AltModifier) && key == Qt::Key_End) {
    strings.SelectString(strings.Count() - 1);
    return true;
  }
  return false;
}

QString TranslationEditors::OriginalSizeText() const {
  return origSize_->text();
}
QString TranslationEditors::TranslationSizeText() const {
  return transSize_->text();
}

// Runs at each timer tick and also refreshes the string list's status bar, so neither needs a
// signal when the caret or the selection moves.
void TranslationEditors::UpdateStatus() {
  SetIfChanged(origX_,
               QStringLiteral("x: %1/%2").arg(original_->CaretColumn()).arg(original_->CaretLineLength()));
  SetIfChanged(origY_, QStringLiteral("y: %1/%2").arg(original_->CaretLine()).arg(original_->LineCount()));
  SetIfChanged(
      transX_,
      QStringLiteral("x: %1/%2").arg(translation_->CaretColumn()).arg(translation_->CaretLineLength()));
  SetIfChanged(transY_,
               QStringLiteral("y: %1/%2").arg(translation_->CaretLine()).arg(translation_->LineCount()));
  SetIfChanged(transMode_, translation_->overwriteMode() ? tr("Замена") : tr("Вставка"));
  ctx_.Strings().UpdateStatus();
}

}  // namespace mv::ui
