/*
 * Builds a plain-text editor out of QPlainTextEdit and a child widget that paints line numbers in
 * the space its left viewport margin leaves free. Signals wired in the constructor keep the two
 * aligned: a new block count changes the margin, scrolling moves the gutter, and a caret move
 * repaints the highlighted line. Key presses pass the owner's hook, then word movement, Insert and
 * Tab, before the base class sees them. Word movement and double-click selection share one test of
 * what a word character is.
 */
#include "ui/code_editor.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>
#include <cctype>

namespace mv::ui {

namespace {

// Has no drawing or measuring code of its own: both go back to the editor, which knows the block
// positions and the font.
class Gutter : public QWidget {
 public:
  explicit Gutter(CodeEditor* editor) : QWidget(editor), editor_(editor) {}
  QSize sizeHint() const override { return {editor_->GutterWidth(), 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override { editor_->PaintGutter(event); }

 private:
  CodeEditor* editor_;
};

constexpr int kMarginColumn = 70;
// A character missing from this list ends a word, so "é" splits one in two.
const QString kWordChars = QStringLiteral(
    "_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя");

}  // namespace

// Runs on one text block at a time, so a code split across two lines is not coloured.
void EscapeHighlighter::highlightBlock(const QString& text) {
  QTextCharFormat format;
  format.setForeground(Qt::blue);
  format.setFontWeight(QFont::Bold);
  auto hex = [](QChar c) {
    // The range test comes first because isxdigit is defined only for values that fit an unsigned
    // char.
    return c.unicode() < 128 && std::isxdigit(static_cast<unsigned char>(c.unicode()));
  };
  for (qsizetype i = 0; i + 2 < text.size(); ++i)
    if (text[i] == u'/' && hex(text[i + 1]) && hex(text[i + 2])) {
      setFormat(static_cast<int>(i), 3, format);
      // Together with the loop's own step this passes the whole code: in "/41/42" matches start at
      // 0 and 3.
      i += 2;
    }
}

CodeEditor::CodeEditor(QWidget* parent) : QPlainTextEdit(parent), gutter_(new Gutter(this)) {
  QFont font(QStringLiteral("DejaVu Sans Mono"), 10);
  font.setStyleHint(QFont::Monospace);
  // The font has to be set before GutterWidth is used below, since the width is measured with it.
  setFont(font);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setTabChangesFocus(false);
  // The document is the highlighter's parent and deletes it.
  new EscapeHighlighter(document());
  connect(this, &QPlainTextEdit::blockCountChanged, this,
          [this] { setViewportMargins(GutterWidth(), 0, 0, 0); });
  // A non-zero dy means the text scrolled, so the gutter's pixels move by the same distance;
  // otherwise just the strip beside the changed text is repainted.
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    if (dy)
      gutter_->scroll(0, dy);
    else
      gutter_->update(0, rect.y(), gutter_->width(), rect.height());
  });
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CodeEditor::HighlightCaretLine);
  // sliderMoved fires only while the user drags the slider, so wheel and keyboard scrolling show
  // no tip.
  connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, [this] {
    const QTextBlock top = firstVisibleBlock();
    QToolTip::showText(QCursor::pos(), tr("Верхняя строка: %1").arg(top.blockNumber()), this);
  });
  setViewportMargins(GutterWidth(), 0, 0, 0);
  HighlightCaretLine();
}

void CodeEditor::SetReadOnly(bool readOnly) {
  setReadOnly(readOnly);
  // setReadOnly installs its own interaction flags, so the keyboard flag must be added after it.
  if (readOnly) setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  HighlightCaretLine();
}

// Walks left over separators, then over the word before them: in "ab, cd" column 4 gives 0. A
// column past the end is first cut to the line's length.
int CodeEditor::PreviousWordStart(const QString& line, int column) {
  int i = std::min(column, static_cast<int>(line.size()));
  while (i > 0 && !IsWordChar(line[i - 1])) --i;
  while (i > 0 && IsWordChar(line[i - 1])) --i;
  return i;
}

// Skips the rest of the current word, then the separators: in "ab, cd" column 0 gives 4. With no
// further word the result is the line's length.
int CodeEditor::NextWordStart(const QString& line, int column) {
  const int size = static_cast<int>(line.size());
  int i = std::max(column, 0);
  while (i < size && IsWordChar(line[i])) ++i;
  while (i < size && !IsWordChar(line[i])) ++i;
  return i;
}

// Returns true when the key was used up. Ctrl is required, Shift may join it to extend the
// selection, and Alt leaves the key to the other handlers.
bool CodeEditor::MoveByWord(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods =
      event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  if ((mods & ~Qt::ShiftModifier) != Qt::ControlModifier) return false;
  if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right) return false;
  QTextCursor cursor = textCursor();
  const QTextBlock block = cursor.block();
  const int column = cursor.positionInBlock();
  int target = block.position();
  if (event->key() == Qt::Key_Left) {
    // At the start of a line the caret goes to the end of the one before.
    target = column == 0 ? std::max(0, block.position() - 1)
                         : block.position() + PreviousWordStart(block.text(), column);
  } else {
    // A block's length counts its separator, so length() - 1 is the column after the last
    // character, and adding the full length lands on the next line.
    target = column >= block.length() - 1 ? block.position() + block.length()
                                          : block.position() + NextWordStart(block.text(), column);
    // The last line has no next one: in a document holding just "ab" the sum is 3, and the limit
    // brings it back to 2.
    target = std::min(target, document()->characterCount() - 1);
  }
  cursor.setPosition(target, (mods & Qt::ShiftModifier) ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
  setTextCursor(cursor);
  return true;
}

int CodeEditor::GutterWidth() const {
  // The highest number shown is one less than the block count, so a fourth digit is needed from
  // 1001 lines on. The minimum of three keeps the text from shifting in shorter documents.
  const int digits = std::max(3, static_cast<int>(QString::number(std::max(1, blockCount() - 1)).size()));
  return 6 + fontMetrics().horizontalAdvance(u'9') * digits;
}

// Must be called from the gutter's own paint event, because the painter opens on that widget.
// Blocks above the dirty area are not drawn but still add their height; a wrapped block gets its
// number on its first row.
void CodeEditor::PaintGutter(QPaintEvent* event) {
  QPainter painter(gutter_);
  painter.fillRect(event->rect(), palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::PlaceholderText));
  QTextBlock block = firstVisibleBlock();
  int top = static_cast<int>(blockBoundingGeometry(block).translated(contentOffset()).top());
  while (block.isValid() && top <= event->rect().bottom()) {
    const int height = static_cast<int>(blockBoundingRect(block).height());
    if (block.isVisible() && top + height >= event->rect().top())
      painter.drawText(0, top, gutter_->width() - 3, fontMetrics().height(), Qt::AlignRight,
                       QString::number(block.blockNumber()));
    block = block.next();
    top += height;
  }
}

void CodeEditor::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect r = contentsRect();
  gutter_->setGeometry(QRect(r.left(), r.top(), GutterWidth(), r.height()));
}

void CodeEditor::paintEvent(QPaintEvent* event) {
  // The base class paints first, so the margin line lies over the text and its background.
  QPlainTextEdit::paintEvent(event);
  QPainter painter(viewport());
  const int x = static_cast<int>(contentOffset().x()) + static_cast<int>(document()->documentMargin()) +
                fontMetrics().horizontalAdvance(u'x') * kMarginColumn;
  painter.setPen(QColor(0xC0, 0xC0, 0xC0));
  painter.drawLine(x, 0, x, viewport()->height());
}

void CodeEditor::HighlightCaretLine() {
  QTextEdit::ExtraSelection line;
  line.format.setBackground(isReadOnly() ? QColor(0xF2, 0xF2, 0xF2) : QColor(0xFF, 0xFB, 0xE0));
  line.format.setProperty(QTextFormat::FullWidthSelection, true);
  line.cursor = textCursor();
  // Without this a selection would take the line colour over its whole range, not just on the
  // caret's line.
  line.cursor.clearSelection();
  // setExtraSelections replaces the entire list, so the marks are passed again on each caret move.
  setExtraSelections(QList<QTextEdit::ExtraSelection>{line} + marks_);
}

void CodeEditor::SetMarks(const QList<QTextEdit::ExtraSelection>& marks) {
  marks_ = marks;
  HighlightCaretLine();
}

void CodeEditor::keyPressEvent(QKeyEvent* event) {
  // Calling an empty std::function throws, hence the test before the call.
  if (keyHook && keyHook(event)) return;
  if (MoveByWord(event)) return;
  if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
    setOverwriteMode(!overwriteMode());
    return;
  }
  if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier && !isReadOnly()) {
    // Tabs are typed as spaces up to the next multiple of the tab width.
    const int column = CaretColumn();
    // At column 3 this inserts 5 spaces, at column 8 a full 8.
    insertPlainText(QString(8 - column % 8, u' '));
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void CodeEditor::mouseDoubleClickEvent(QMouseEvent* event) {
  QTextCursor cursor = cursorForPosition(event->position().toPoint());
  const QString text = cursor.block().text();
  int from = cursor.positionInBlock();
  int to = from;
  while (from > 0 && IsWordChar(text[from - 1])) --from;
  while (to < text.size() && IsWordChar(text[to])) ++to;
  // No word character touches the click position, so the base class decides what to select.
  if (from == to) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    return;
  }
  cursor.setPosition(cursor.block().position() + from);
  cursor.setPosition(cursor.block().position() + to, QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

bool CodeEditor::IsWordChar(QChar c) {
  return kWordChars.contains(c);
}

int CodeEditor::CaretColumn() const {
  return textCursor().positionInBlock();
}
int CodeEditor::CaretLine() const {
  return textCursor().blockNumber();
}
int CodeEditor::CaretLineLength() const {
  // The block's length includes its separator, which is not part of the line.
  return textCursor().block().length() - 1;
}
int CodeEditor::LineCount() const {
  return blockCount();
}

QString CodeEditor::TextCrLf() const {
  // toPlainText separates lines with a bare LF, so the replacement cannot double an existing CR.
  QString text = toPlainText();
  text.replace(u'\n', QStringLiteral("\r\n"));
  return text;
}

void CodeEditor::SetTextCrLf(const QString& text) {
  QString plain = text;
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  setPlainText(plain);
}

}  // namespace mv::ui
