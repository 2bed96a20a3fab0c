// In-place editing of tree captions: the check of the typed text against the node's kind and the
// change of the model it leads to. Refusals report through the reporter (notices and errors are
// modal in the workspace). Plain logic, tested without a window.
#pragma once

#include <QString>

#include "records/project_model.h"
#include "ui/node_kind.h"

namespace mv::ui {

struct CaptionEdit {
  bool changed = false;      // the model took the text
  bool markUnsaved = false;  // the project is to be marked unsaved (also for refused entry edits)
  bool redisplay = false;    // the shown string may decode differently now
  QString caption;           // what the node shows afterwards
};

// kind/data: the edited node; parentKind/parentData: its parent. project: the node's project.
CaptionEdit ApplyCaptionEdit(TMorvaskProject& project, NodeKind kind, void* data, NodeKind parentKind,
                             void* parentData, const QString& text);

// A name that can be a member name of the project archive: not empty, representable in the 8-bit
// code page, and without any of  " * / : < > ? \ |.
bool IsAcceptableName(const QString& name);

}  // namespace mv::ui
