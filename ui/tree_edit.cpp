/*
 * Turns a caption typed in the tree into a change of the object behind the node. ApplyCaptionEdit
 * picks a helper by the node's kind, and the helper checks the whole text before it assigns
 * anything, so a refused text leaves the object as it was and returns its old caption. Messages go
 * out through Report, while the flags in CaptionEdit leave the marking and redisplaying to the
 * caller.
 */
#include "ui/tree_edit.h"

#include <QCoreApplication>

#include "seam/report.h"
#include "support/hexunit.h"
#include "support/text.h"
#include "ui/tree_shape.h"

namespace mv::ui {

namespace {

QString Tr(const char* text) {
  return QCoreApplication::translate("ProjectTree", text);
}

std::u16string W(const QString& s) {
  return s.toStdU16String();
}
Wide WideOf(const QString& s) {
  return s.toStdU16String();
}

void Notice(const QString& text) {
  Report(ReportKind::Notice, "", -1, W(text));
}
void Error(const QString& text) {
  Report(ReportKind::Error, "", -1, W(text));
}

// Hexadecimal pairs from the front of the text; `rest` gets what follows them.
Bytes ReadPairs(const QString& text, QString* rest) {
  // "4A4B=x" gives the bytes 4A 4B and leaves "=x". A lone digit is not consumed: "4A4" gives 4A
  // and leaves "4", which EditTableEntry then refuses.
  Bytes code;
  qsizetype i = 0;
  while (i + 1 < text.size() && IsHexDigit(text[i].unicode()) && IsHexDigit(text[i + 1].unicode())) {
    code.push_back(
        static_cast<char>(HexDigitValue(text[i].unicode()) * 16 + HexDigitValue(text[i + 1].unicode())));
    i += 2;
  }
  *rest = text.mid(i);
  return code;
}

CaptionEdit RenameGroup(TMorvaskProject& project, TGroup& group, const QString& text) {
  const QString old = QString::fromUtf8(group.Name.data(), static_cast<qsizetype>(group.Name.size()));
  CaptionEdit r{false, false, false, old};
  // An unacceptable name is refused without a message, and the returned caption puts the old name
  // back. An unchanged name takes the same way, so it does not mark the project unsaved.
  if (!IsAcceptableName(text) || text == old) return r;
  // toStdString yields UTF-8, the form in which Name is stored, so the comparison below is byte
  // for byte and case matters.
  const Bytes name = text.toStdString();
  for (const TGroup& other : project.Groups)
    if (&other != &group && other.Name == name) {
      Notice(Tr("Группа с таким именем уже существует."));
      return r;
    }
  group.Name = name;
  return {true, true, false, text};
}

CaptionEdit RenameTable(TMorvaskProject& project, TTable& table, const QString& text) {
  const QString old = QString::fromUtf8(table.Name.data(), static_cast<qsizetype>(table.Name.size()));
  CaptionEdit r{false, false, false, old};
  if (!IsAcceptableName(text) || text == old) return r;
  const Bytes name = text.toStdString();
  // Names are compared among the tables alone, so a table may share its name with a group.
  for (const TTable& other : project.Tables)
    if (&other != &table && other.Name == name) {
      Notice(Tr("Таблица с таким именем уже существует."));
      return r;
    }
  table.Name = name;
  return {true, true, false, QString::fromUtf8(table.Name.data(), static_cast<qsizetype>(table.Name.size()))};
}

CaptionEdit RenamePointerTable(TGroup& group, TPointerTable& table, const QString& text) {
  const QString old = QString::fromStdU16String(table.Name);
  CaptionEdit r{false, false, false, old};
  // Unlike groups and tables, a list is not held to IsAcceptableName: any text that is not empty
  // will do, provided no other list in the same group has it.
  if (text.isEmpty() || text == old) return r;
  const Wide name = WideOf(text);
  for (const TPointerTable& other : group.PointerTables)
    if (&other != &table && other.Name == name) {
      Notice(Tr("Список с таким именем уже существует."));
      return r;
    }
  table.Name = name;
  return {true, true, false, text};
}

CaptionEdit EditTextBlock(TTextBlock& block, const QString& text) {
  CaptionEdit r{false, false, false, TextBlockCaption(block)};
  // The scan stops at index 7 at the latest, so the first number has at most seven digits, as many
  // as the caption pads to. In "0001000-00010FF" the dash is found at index 7.
  qsizetype i = 0;
  while (i < text.size() && i < 7 && text[i] != u'-') ++i;
  if (i >= text.size() || text[i] != u'-') {
    Error(Tr("Неверный ввод. Шаблон \"[HexCode]-[HexCode]\"."));
    return r;
  }
  const QString firstText = text.left(i);
  const QString lastText = text.mid(i + 1);
  const ParsedNumber first = ParseHex(firstText.toStdString());
  const ParsedNumber last = ParseHex(lastText.toStdString());
  if (!first.Ok() || !last.Ok()) {
    // If both halves are wrong, the message names the second one.
    Error(Tr("\"%1\" - неверное шеснадцатиричное значение.").arg(last.Ok() ? firstText : lastText));
    return r;
  }
  // The two ends may be typed in either order and both belong to the block: 1000-10FF and
  // 10FF-1000 each give Start 1000 and Length 100, all in hex.
  const uint32_t low = std::min(first.Unsigned(), last.Unsigned());
  const uint32_t high = std::max(first.Unsigned(), last.Unsigned());
  block.Start = static_cast<int32_t>(low);
  block.Length = static_cast<int32_t>(high - low + 1);
  return {true, true, false, TextBlockCaption(block)};
}

CaptionEdit EditPointer(TPointer& pointer, const QString& text) {
  // The caption shows the offset in hex without a prefix, so the "h" is added here for
  // ParseNumber.
  const ParsedNumber value = ParseNumber("h" + text.toStdString());
  if (!value.Ok()) {
    Notice(Tr("Неверное шеснадцатиричное значение."));
    return {false, false, false, PointerCaption(pointer)};
  }
  // Values are compared, not texts: typing "1f" over "000001F" only restores the caption.
  if (value.Value == pointer.StringOffset) return {false, false, false, PointerCaption(pointer)};
  pointer.StringOffset = value.Value;
  return {true, true, false, PointerCaption(pointer)};
}

CaptionEdit EditTableEntry(TTable& table, TTableItem& item, NodeKind folder, const QString& text) {
  CaptionEdit r{false, true, true, TableEntryCaption(item)};
  QString rest;
  // The folder decides the format. End and break codes consist of hex pairs alone, so anything
  // left after the pairs is an error, and their text is emptied.
  if (folder == nodeEndCodesFolder || folder == nodeBreakCodesFolder) {
    const Bytes code = ReadPairs(text, &rest);
    if (code.empty() || !rest.isEmpty()) {
      Error(Tr("Неверное шеснадцатиричное значение."));
      return r;
    }
    item.Code = code;
    item.Text.clear();
  } else {
    const QString bad = Tr("Неверная строка таблицы.");
    if (!text.contains(u'=')) {
      Error(bad);
      return r;
    }
    const Bytes code = ReadPairs(text, &rest);
    // At least two characters must follow the code, so "41=" is refused: a character cannot be
    // given an empty text here.
    if (code.empty() || rest.size() < 2 || (rest[0] != u' ' && rest[0] != u'=')) {
      Error(bad);
      return r;
    }
    while (rest.size() > 1 && rest[0] == u' ') rest.remove(0, 1);
    // Spaces are allowed between the code and "=", and nothing else is. "41 =A" has become "=A"
    // and passes, "41 A=B" has become "A=B" and fails, and "41 =" is down to one character.
    if (rest.size() < 2 || rest[0] != u'=') {
      Error(bad);
      return r;
    }
    item.Code = code;
    // Only the first "=" is a separator, so "41==" gives the text "=".
    item.Text = WideOf(rest.mid(1));
  }
  UpdateLengths(table);
  r.changed = true;
  r.caption = TableEntryCaption(item);
  return r;
}

}  // namespace

bool IsAcceptableName(const QString& name) {
  if (name.isEmpty()) return false;
  return IsFileName(Utf16ToCp1251(name.toStdU16String()));
}

CaptionEdit ApplyCaptionEdit(TMorvaskProject& project, NodeKind kind, void* data, NodeKind parentKind,
                             void* parentData, const QString& text) {
  // An empty result has no flags and no caption. Folders and projects, which cannot be edited
  // here, get the same from the default case.
  if (!data || !parentData) return {};
  switch (kind) {
    case nodeGroup:
      return RenameGroup(project, *static_cast<TGroup*>(data), text);
    case nodeTable:
      return RenameTable(project, *static_cast<TTable*>(data), text);
    case nodePointerTable: {
      // The parent is the pointers folder, whose data is the group's list of pointer tables.
      for (TGroup& group : project.Groups)
        if (&group.PointerTables == parentData)
          return RenamePointerTable(group, *static_cast<TPointerTable*>(data), text);
      return {};
    }
    case nodeTextBlock:
      return EditTextBlock(*static_cast<TTextBlock*>(data), text);
    case nodePointer:
      return EditPointer(*static_cast<TPointer*>(data), text);
    case nodeTableEntry: {
      // The owning table is found by the address of its list, because the entry's parent is a
      // folder whose data is one of these three lists.
      for (TTable& table : project.Tables)
        if (&table.Ends == parentData || &table.Breaks == parentData || &table.Chars == parentData)
          return EditTableEntry(table, *static_cast<TTableItem*>(data), parentKind, text);
      return {};
    }
    default:
      return {};
  }
}

}  // namespace mv::ui
