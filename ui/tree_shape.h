// What the project tree shows, as plain data: the kind, model object and caption of every node, in
// the order the tree lists them, one level at a time, so that the tree makes the nodes of a branch
// only when it is opened; and the way from a project down to any of its objects, so that the tree
// can reach a node whose branch was never opened. The tests read these shapes without a screen.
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
  std::vector<ShapeNode> children;  // filled only by ProjectShape
};

// Captions of the node kinds.
QString FolderCaption(NodeKind kind);
QString ProjectNodeCaption(const TMorvaskProject& project);
QString TableEntryCaption(const TTableItem& item);  // hex code, for characters "=" and the text
QString PointerCaption(const TPointer& pointer);    // StringOffset in 7 hex digits
QString TextBlockCaption(const TTextBlock& block);  // 0000000-0000000
QString Hex(uint32_t value, int digits);
// The caption of a node of the kind showing the object.
QString NodeCaption(NodeKind kind, const void* data);

// The children of a node in tree order, without their own children.
std::vector<ShapeNode> ChildShapes(NodeKind kind, void* data);
// Whether the node has children to show.
bool HasChildren(NodeKind kind, const void* data);
// The whole branch of a project, every level filled.
ShapeNode ProjectShape(TMorvaskProject& project);

struct PathStep {
  NodeKind kind = nodeNone;
  void* data = nullptr;
  int index = -1;  // the position among its siblings (-1 for the project)
};
// The nodes from the project's down to the one showing `target`, both included; empty when the
// project holds no such object.
std::vector<PathStep> PathTo(TMorvaskProject& project, const void* target);

}  // namespace mv::ui
