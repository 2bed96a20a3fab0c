#include "ui/translation_editors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "tables/codec.h"
#include "ui/code_editor.h"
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

QWidget* Column(CodeEditor* editor, QStatusBar* bar) {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(editor, 1);
  layout->addWidget(bar);
  return column;
}

void SetIfChanged(QLabel* label, const QString& text) {
  if (label->text() != text) label->setText(text);
}

}  // namespace

TranslationEditors::TranslationEditors(WorkspaceContext& ctx, QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      splitter_(new QSplitter(Qt::Horizontal)),
      original_(new CodeEditor),
      translation_(new CodeEditor),
      timer_(new QTimer(this)) {
  original_->setObjectName(QStringLiteral("OriginalMemo"));
  translation_->setObjectName(QStringLiteral("TranslateMemo"));
  original_->setReadOnly(true);
  translation_->setReadOnly(true);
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
  origSize_->setObjectName(QStringLiteral("OriginalSize"));
  transSize_->setObjectName(QStringLiteral("TranslationSize"));
  splitter_->addWidget(Column(original_, origBar));
  splitter_->addWidget(Column(translation_, transBar));
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 1);
  splitter_->setChildrenCollapsible(false);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter_);

  translation_->keyHook = [this](QKeyEvent* e) { return TranslationKey(e); };
  connect(translation_, &QPlainTextEdit::textChanged, this, &TranslationEditors::TranslateMemoChange);
  connect(timer_, &QTimer::timeout, this, &TranslationEditors::UpdateStatus);
  timer_->start(10);
}

void TranslationEditors::SetSize(QLabel* label, std::optional<int32_t> size) {
  label->setText(size ? tr("Размер: %1").arg(*size) : QString());
}

void TranslationEditors::ShowNothing() {
  tracking_ = false;
  original_->clear();
  translation_->clear();
  translation_->setReadOnly(true);
  SetSize(origSize_, std::nullopt);
  SetSize(transSize_, std::nullopt);
}

void TranslationEditors::ShowString(const TMorvaskProject& project, const TPointerTable& table,
                                    TPointer& pointer, TString& string) {
  tracking_ = false;
  translation_->setReadOnly(false);
  const Wide original = pointer.InputTable ? DecodeString(*pointer.InputTable, string.Original, table.Align,
                                                          project.AutoLineBreak())
                                           : HexString(string.Original);
  original_->SetTextCrLf(Q(original));
  SetSize(origSize_, static_cast<int32_t>(string.Original.size()));
  if (!placeTranslation || !placeTranslation(string, *translation_))
    translation_->SetTextCrLf(Q(string.Translation));
  tracking_ = true;
  SetSize(transSize_, EncodedSize(project, pointer, string.Translation));
}

void TranslationEditors::TranslateMemoChange() {
  WorkspaceState& s = ctx_.State();
  TMorvaskProject* project = ctx_.Tree().CurrentProject();
  if (!tracking_ || !s.shownString || !s.shownPointer || !project || !s.currentGroup ||
      !s.currentGroup->CurrentPointerTable)
    return;
  const TranslationUpdate update =
      StoreTranslation(*project, *s.currentGroup->CurrentPointerTable, *s.shownPointer, *s.shownString,
                       W(translation_->TextCrLf()));
  ctx_.Strings().RefreshSelectedLine();
  SetSize(transSize_, update.encodedSize);
  ctx_.SetProjectSaved(false);
  ctx_.UpdateActions();
  tracking_ = true;
  Q_EMIT translationChanged();
}

bool TranslationEditors::TranslationKey(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods =
      event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  const int key = event->key();
  StringArea& strings = ctx_.Strings();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (translation_->isReadOnly()) return true;
    if (mods & Qt::ControlModifier) {
      translation_->insertPlainText(QStringLiteral("\n"));
      return true;
    }
    const TMorvaskProject* project = ctx_.Tree().CurrentProject();
    const TPointer* pointer = ctx_.State().shownPointer;
    QString text;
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
  if (strings.Count() < 2) return false;
  const int selected = strings.SelectedIndex();
  if (mods == Qt::ControlModifier && key == Qt::Key_Up) {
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
