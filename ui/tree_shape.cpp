/*
 * Describes the project tree as plain data: captions, children and the way down to an object. A
 * node is a kind with an untyped pointer, and the kind alone tells what the pointer refers to; for
 * a folder it is the list itself. ChildShapes builds one level and FillAll repeats it downwards
 * for ProjectShape, while PathSearch walks the model directly. The order of folders and records in
 * that walk must therefore stay the same as in ChildShapes, or the indexes in a path would lead to
 * other nodes.
 */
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

QString FromBytes(const Bytes& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString CodeHex(const Bytes& code) {
  static const char digits[] = "0123456789ABCDEF";
  QString out;
  out.reserve(static_cast<qsizetype>(code.size() * 2));
  // The loop variable has to be unsigned: as a signed char, a byte from 80 up would be negative
  // and index in front of the digits. The byte 4A gives index 4, then 10, so "4A".
  for (unsigned char b : code) {
    out += QLatin1Char(digits[b >> 4]);
    out += QLatin1Char(digits[b & 15]);
  }
  return out;
}

ShapeNode Leaf(NodeKind kind, void* data) {
  return {kind, data, NodeCaption(kind, data), {}};
}

// One node per record of the list, all of one kind.
template <class T>
std::vector<ShapeNode> Items(NodeKind kind, void* list) {
  // The list must really hold T, since the cast cannot check it. Each node gets the address of the
  // record inside the model, not of a copy.
  auto& items = *static_cast<OwnedList<T>*>(list);
  std::vector<ShapeNode> out;
  out.reserve(static_cast<size_t>(items.Count()));
  for (T& item : items) out.push_back(Leaf(kind, &item));
  return out;
}

// A path search: `path` holds the way down to the current node; Found() tells the caller to stop.
class PathSearch {
 public:
  PathSearch(TMorvaskProject& project, const void* target) : target_(target) {
    // The project is the first step and is not removed again, as each Leave answers an Enter that
    // succeeded.
    path_.push_back({nodeProject, &project, -1});
  }
  std::vector<PathStep> Run(TMorvaskProject& project) {
    if (target_ == &project) return path_;
    // The last argument is the position among siblings: tables folder 0, groups folder 1, as in
    // ChildShapes. If the folder itself is the target, Enter returns false and the body is
    // skipped.
    if (Enter(nodeTablesFolder, &project.Tables, 0)) {
      int i = 0;
      for (TTable& table : project.Tables)
        if (Enter(nodeTable, &table, i++)) {
          const NodeKind folders[] = {nodeEndCodesFolder, nodeBreakCodesFolder, nodeCharactersFolder};
          OwnedList<TTableItem>* lists[] = {&table.Ends, &table.Breaks, &table.Chars};
          for (int f = 0; f < 3; ++f)
            if (Enter(folders[f], lists[f], f)) {
              if (Among(nodeTableEntry, *lists[f])) return path_;
              Leave();
            }
          Leave();
        }
      Leave();
    }
    // The target was a table or one of the folders on this side; entries have already returned
    // from inside the loops.
    if (found_) return path_;
    if (Enter(nodeGroupsFolder, &project.Groups, 1)) {
      int i = 0;
      for (TGroup& group : project.Groups)
        if (Enter(nodeGroup, &group, i++)) {
          if (Enter(nodeTextBlocksFolder, &group.Blocks, 0)) {
            if (Among(nodeTextBlock, group.Blocks)) return path_;
            Leave();
          }
          if (Enter(nodePointersFolder, &group.PointerTables, 1)) {
            int j = 0;
            for (TPointerTable& table : group.PointerTables)
              if (Enter(nodePointerTable, &table, j++)) {
                if (Among(nodePointer, table.Pointers)) return path_;
                Leave();
              }
            Leave();
          }
          Leave();
        }
      Leave();
    }
    // Without a match the path is back to the project alone, which must not pass for an answer.
    return found_ ? path_ : std::vector<PathStep>{};
  }

 private:
  // Steps down to the node; false (without stepping) once the target was found there.
  bool Enter(NodeKind kind, void* data, int index) {
    // Once the target is found, further calls refuse at once, so the loops still running end
    // without adding to the path.
    if (found_) return false;
    // The step is added before the comparison, so that a found target is itself the last step.
    path_.push_back({kind, data, index});
    if (data == target_) {
      found_ = true;
      return false;
    }
    return true;
  }
  void Leave() {
    // After a match the enclosing levels still call this while they unwind; removing steps then
    // would cut the found path short.
    if (!found_) path_.pop_back();
  }
  template <class T>
  bool Among(NodeKind kind, OwnedList<T>& list) {
    // Records without children are looked up in their list in one go, so there is no Enter and
    // Leave for each of them.
    const int i = list.IndexOf(static_cast<const T*>(target_));
    if (i < 0) return false;
    path_.push_back({kind, list.At(i), i});
    found_ = true;
    return true;
  }

  const void* target_;
  std::vector<PathStep> path_;
  bool found_ = false;
};

void FillAll(ShapeNode& node) {
  // The recursion ends at kinds for which ChildShapes returns nothing, and at empty lists.
  node.children = ChildShapes(node.kind, node.data);
  for (ShapeNode& child : node.children) FillAll(child);
}

}  // namespace

QString Hex(uint32_t value, int digits) {
  // Shorter numbers are padded and longer ones are not cut: with seven digits 1A2B gives
  // "0001A2B", while 12345678 keeps all eight.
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
  // A character reads "4A=J", an end or break code just "0D". EditTableEntry accepts these same
  // forms when the caption is edited.
  if (item.Kind == kindChar) caption += u'=' + FromWide(item.Text);
  return caption;
}

QString PointerCaption(const TPointer& pointer) {
  return Hex(static_cast<uint32_t>(pointer.StringOffset), 7);
}

QString TextBlockCaption(const TTextBlock& block) {
  const uint32_t first = static_cast<uint32_t>(block.Start);
  // The second number is the last address inside the block: Start 1000 and Length 100 in hex give
  // "0001000-00010FF". With Length 0 it lies one below the start, "0001000-0000FFF".
  const uint32_t last = first + static_cast<uint32_t>(block.Length) - 1;
  return Hex(first, 7) + u'-' + Hex(last, 7);
}

QString NodeCaption(NodeKind kind, const void* data) {
  if (!data) return {};
  switch (kind) {
    case nodeProject:
      return ProjectNodeCaption(*static_cast<const TMorvaskProject*>(data));
    case nodeGroup:
      return FromBytes(static_cast<const TGroup*>(data)->Name);
    case nodeTable:
      return FromBytes(static_cast<const TTable*>(data)->Name);
    case nodeTextBlock:
      return TextBlockCaption(*static_cast<const TTextBlock*>(data));
    case nodePointerTable:
      return FromWide(static_cast<const TPointerTable*>(data)->Name);
    case nodePointer:
      return PointerCaption(*static_cast<const TPointer*>(data));
    case nodeTableEntry:
      return TableEntryCaption(*static_cast<const TTableItem*>(data));
    default:
      // Folder captions depend on the kind alone, so the pointer is not looked at beyond the null
      // check above. Kinds without a caption give an empty string.
      return FolderCaption(kind);
  }
}

std::vector<ShapeNode> ChildShapes(NodeKind kind, void* data) {
  if (!data) return {};
  switch (kind) {
    case nodeProject: {
      auto& project = *static_cast<TMorvaskProject*>(data);
      // The order in these lists is the order in the tree; PathSearch repeats it in its index
      // numbers, so the two must change together.
      return {Leaf(nodeTablesFolder, &project.Tables), Leaf(nodeGroupsFolder, &project.Groups)};
    }
    case nodeTablesFolder:
      return Items<TTable>(nodeTable, data);
    case nodeTable: {
      auto& table = *static_cast<TTable*>(data);
      return {Leaf(nodeEndCodesFolder, &table.Ends), Leaf(nodeBreakCodesFolder, &table.Breaks),
              Leaf(nodeCharactersFolder, &table.Chars)};
    }
    case nodeEndCodesFolder:
    case nodeBreakCodesFolder:
    case nodeCharactersFolder:
      return Items<TTableItem>(nodeTableEntry, data);
    case nodeGroupsFolder:
      return Items<TGroup>(nodeGroup, data);
    case nodeGroup: {
      auto& group = *static_cast<TGroup*>(data);
      return {Leaf(nodeTextBlocksFolder, &group.Blocks), Leaf(nodePointersFolder, &group.PointerTables)};
    }
    case nodeTextBlocksFolder:
      return Items<TTextBlock>(nodeTextBlock, data);
    case nodePointersFolder:
      return Items<TPointerTable>(nodePointerTable, data);
    case nodePointerTable:
      // There is no folder between a pointer table and its pointers, so the node's data is the
      // table and its list is taken from there.
      return Items<TPointer>(nodePointer, &static_cast<TPointerTable*>(data)->Pointers);
    default:
      return {};
  }
}

bool HasChildren(NodeKind kind, const void* data) {
  if (!data) return false;
  switch (kind) {
    case nodeProject:
    case nodeTable:
    case nodeGroup:
      // These kinds have two or three fixed folders even when the folders are empty. The kinds
      // below depend on their list, so the answer agrees with ChildShapes without building any
      // nodes.
      return true;
    case nodeTablesFolder:
      return !static_cast<const OwnedList<TTable>*>(data)->Empty();
    case nodeEndCodesFolder:
    case nodeBreakCodesFolder:
    case nodeCharactersFolder:
      return !static_cast<const OwnedList<TTableItem>*>(data)->Empty();
    case nodeGroupsFolder:
      return !static_cast<const OwnedList<TGroup>*>(data)->Empty();
    case nodeTextBlocksFolder:
      return !static_cast<const OwnedList<TTextBlock>*>(data)->Empty();
    case nodePointersFolder:
      return !static_cast<const OwnedList<TPointerTable>*>(data)->Empty();
    case nodePointerTable:
      return !static_cast<const TPointerTable*>(data)->Pointers.Empty();
    default:
      return false;
  }
}

ShapeNode ProjectShape(TMorvaskProject& project) {
  ShapeNode root = Leaf(nodeProject, &project);
  FillAll(root);
  return root;
}

std::vector<PathStep> PathTo(TMorvaskProject& project, const void* target) {
  if (!target) return {};
  // For the second break code of the project's first table the steps have the indexes -1, 0, 0, 1,
  // 1: project, tables folder, table, break codes folder, entry. The address of a folder's list is
  // a valid target too.
  return PathSearch(project, target).Run(project);
}

}  // namespace mv::ui
