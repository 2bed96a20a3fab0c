// What the project tree shows, as plain data: the kind, model object and caption of every node of
// a branch, in the order the tree lists them. The tree widget fills itself from these shapes, and
// the tests read them without a screen.
#pragma once

#include <QString>
#include <vector>

#include "records/project_model.h"
#include "ui/node_kind.h"

namespace mv::ui {

struct ShapeNode {
  NodeKind kind = nodeNone;
  void* data = nullptr;
  QString caption;
  std::vector<ShapeNode> children;
};

// Captions of the node kinds.
QString FolderCaption(NodeKind kind);
QString ProjectNodeCaption(const TMorvaskProject& project);
QString TableEntryCaption(const TTableItem& item);  // hex code, for characters "=" and the text
QString PointerCaption(const TPointer& pointer);    // StringOffset in 7 hex digits
QString TextBlockCaption(const TTextBlock& block);  // 0000000-0000000
QString Hex(uint32_t value, int digits);

// The branches, children in tree order.
ShapeNode ProjectShape(TMorvaskProject& project);
ShapeNode TablesFolderShape(TMorvaskProject& project);
ShapeNode TableShape(TTable& table);
ShapeNode GroupsFolderShape(TMorvaskProject& project);
ShapeNode GroupShape(TGroup& group);
ShapeNode TextBlocksFolderShape(TGroup& group);
ShapeNode PointersFolderShape(TGroup& group);
ShapeNode PointerTableShape(TPointerTable& table);

}  // namespace mv::ui
