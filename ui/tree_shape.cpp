#include "ui/tree_shape.h"

#include <QCoreApplication>

#include "project/lifecycle.h"

namespace mv::ui {

namespace {

QString Tr(const char* text) {
  return QCoreApplication::translate("ProjectTree", text);
}

QString FromWide(const Wide& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString CodeHex(const Bytes& code) {
  static const char digits[] = "0123456789ABCDEF";
  QString out;
  out.reserve(static_cast<qsizetype>(code.size() * 2));
  for (unsigned char b : code) {
    out += QLatin1Char(digits[b >> 4]);
    out += QLatin1Char(digits[b & 15]);
  }
  return out;
}

ShapeNode EntriesFolder(NodeKind kind, OwnedList<TTableItem>& items) {
  ShapeNode folder{kind, &items, FolderCaption(kind), {}};
  folder.children.reserve(static_cast<size_t>(items.Count()));
  for (TTableItem& item : items)
    folder.children.push_back({nodeTableEntry, &item, TableEntryCaption(item), {}});
  return folder;
}

}  // namespace

QString Hex(uint32_t value, int digits) {
  return QString::number(value, 16).toUpper().rightJustified(digits, u'0');
}

QString FolderCaption(NodeKind kind) {
  switch (kind) {
    case nodeTablesFolder:
      return Tr("Таблицы");
    case nodeGroupsFolder:
      return Tr("Группы");
    case nodeTextBlocksFolder:
      return Tr("Блоки для текста");
    case nodePointersFolder:
      return Tr("Пойнтеры");
    case nodeEndCodesFolder:
      return Tr("Коды окончания строки");
    case nodeBreakCodesFolder:
      return Tr("Коды разрыва строки");
    case nodeCharactersFolder:
      return Tr("Символы");
    default:
      return {};
  }
}

QString ProjectNodeCaption(const TMorvaskProject& project) {
  return FromWide(ProjectCaption(project));
}

QString TableEntryCaption(const TTableItem& item) {
  QString caption = CodeHex(item.Code);
  if (item.Kind == kindChar) caption += u'=' + FromWide(item.Text);
  return caption;
}

QString PointerCaption(const TPointer& pointer) {
  return Hex(static_cast<uint32_t>(pointer.StringOffset), 7);
}

QString TextBlockCaption(const TTextBlock& block) {
  const uint32_t first = static_cast<uint32_t>(block.Start);
  const uint32_t last = first + static_cast<uint32_t>(block.Length) - 1;
  return Hex(first, 7) + u'-' + Hex(last, 7);
}

ShapeNode TableShape(TTable& table) {
  ShapeNode node{
      nodeTable, &table, QString::fromUtf8(table.Name.data(), static_cast<qsizetype>(table.Name.size())), {}};
  node.children.push_back(EntriesFolder(nodeEndCodesFolder, table.Ends));
  node.children.push_back(EntriesFolder(nodeBreakCodesFolder, table.Breaks));
  node.children.push_back(EntriesFolder(nodeCharactersFolder, table.Chars));
  return node;
}

ShapeNode TablesFolderShape(TMorvaskProject& project) {
  ShapeNode folder{nodeTablesFolder, &project.Tables, FolderCaption(nodeTablesFolder), {}};
  for (TTable& table : project.Tables) folder.children.push_back(TableShape(table));
  return folder;
}

ShapeNode PointerTableShape(TPointerTable& table) {
  ShapeNode node{nodePointerTable, &table, FromWide(table.Name), {}};
  node.children.reserve(static_cast<size_t>(table.Pointers.Count()));
  for (TPointer& pointer : table.Pointers)
    node.children.push_back({nodePointer, &pointer, PointerCaption(pointer), {}});
  return node;
}

ShapeNode TextBlocksFolderShape(TGroup& group) {
  ShapeNode folder{nodeTextBlocksFolder, &group.Blocks, FolderCaption(nodeTextBlocksFolder), {}};
  for (TTextBlock& block : group.Blocks)
    folder.children.push_back({nodeTextBlock, &block, TextBlockCaption(block), {}});
  return folder;
}

ShapeNode PointersFolderShape(TGroup& group) {
  ShapeNode folder{nodePointersFolder, &group.PointerTables, FolderCaption(nodePointersFolder), {}};
  for (TPointerTable& table : group.PointerTables) folder.children.push_back(PointerTableShape(table));
  return folder;
}

ShapeNode GroupShape(TGroup& group) {
  ShapeNode node{
      nodeGroup, &group, QString::fromUtf8(group.Name.data(), static_cast<qsizetype>(group.Name.size())), {}};
  node.children.push_back(TextBlocksFolderShape(group));
  node.children.push_back(PointersFolderShape(group));
  return node;
}

ShapeNode GroupsFolderShape(TMorvaskProject& project) {
  ShapeNode folder{nodeGroupsFolder, &project.Groups, FolderCaption(nodeGroupsFolder), {}};
  for (TGroup& group : project.Groups) folder.children.push_back(GroupShape(group));
  return folder;
}

ShapeNode ProjectShape(TMorvaskProject& project) {
  ShapeNode node{nodeProject, &project, ProjectNodeCaption(project), {}};
  node.children.push_back(TablesFolderShape(project));
  node.children.push_back(GroupsFolderShape(project));
  return node;
}

}  // namespace mv::ui
