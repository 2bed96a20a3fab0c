// The text editor of the original and of the translation: fixed-pitch font, word wrap, line
// numbers from 0 in the gutter, a margin line at column 70, the caret line highlighted, /XX codes
// in blue bold, tabs typed as spaces, insert and overwrite mode.
#pragma once

#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <functional>

namespace mv::ui {

// "/" and two hexadecimal digits: a raw code in decoded text.
class EscapeHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  using QSyntaxHighlighter::QSyntaxHighlighter;

 protected:
  void highlightBlock(const QString& text) override;
};

class CodeEditor : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit CodeEditor(QWidget* parent = nullptr);

  // Keys the owner handles first; true when the key was consumed.
  std::function<bool(QKeyEvent*)> keyHook;

  // Read-only still lets the caret move and select with the keyboard, so that the caret panels
  // follow it and the text can be copied.
  void SetReadOnly(bool readOnly);
  // The caret position one word to the left or right, words being made of IsWordChar characters.
  static int PreviousWordStart(const QString& line, int column);
  static int NextWordStart(const QString& line, int column);

  int GutterWidth() const;
  void PaintGutter(QPaintEvent* event);
  // Caret column and line (0-based), the caret line's length and the number of lines.
  int CaretColumn() const;
  int CaretLine() const;
  int CaretLineLength() const;
  int LineCount() const;
  // The whole text with CR LF line ends, and the reverse.
  QString TextCrLf() const;
  void SetTextCrLf(const QString& text);
  static bool IsWordChar(QChar c);
  // Ranges shown with their own format under the caret line's highlight (the part of a line past
  // its width, say); they stay until set again.
  void SetMarks(const QList<QTextEdit::ExtraSelection>& marks);
  const QList<QTextEdit::ExtraSelection>& Marks() const { return marks_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void HighlightCaretLine();
  bool MoveByWord(QKeyEvent* event);

  QWidget* gutter_;
  QList<QTextEdit::ExtraSelection> marks_;
};

}  // namespace mv::ui
