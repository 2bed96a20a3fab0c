// The rows of the property editor as plain logic: which rows a selected project, group, pointer
// table or pointer has, how each value is shown, its pick list, and the check and write of a typed
// value with its messages. The grid widget only shows these rows and hands typed text back here.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

#include "records/project_model.h"
#include "rom/pointer_variables.h"
#include "ui/node_kind.h"

namespace mv::ui {

// A variable of a pointer: its bytes inside the pointer's Variables.
struct VariableField {
  Bytes* variables = nullptr;
  VariableSlot slot;
};

// The model field a row shows and writes (the row's target, typed).
using PropertyField = std::variant<std::monostate, int32_t*, uint32_t*, uint8_t*, bool*, Bytes*, TTable**,
                                   TGroup**, VariableField>;

struct PropertyRow {
  QString name;
  TValue value;  // how the value is kept, shown and parsed; `field` is its target
  PropertyField field;
  QStringList pickList;  // empty: typed freely
  // Read-only while this pointer table, or any pointer table of this group, holds a pointer.
  const TPointerTable* lockedBy = nullptr;
  const TGroup* lockedByGroup = nullptr;
  QString text;             // what the value cell shows
  bool textPinned = false;  // the cell shows a refused value's hexadecimal form; kept until the next edit
};

// The object whose rows are shown, with what lies above it in the tree.
struct PropertyTarget {
  NodeKind kind = nodeNone;
  void* data = nullptr;
  TMorvaskProject* project = nullptr;
  TGroup* group = nullptr;                // for a pointer table or a pointer: its group
  TPointerTable* pointerTable = nullptr;  // for a pointer: its table
};

bool HasPropertyRows(NodeKind kind);

// The rows of the target, in order. The pointer table's Interval, ShiftLeft, Multiply, Align and
// StringLength are clamped into their ranges first, and a clamped value is written back.
// pluginNames: the loaded plug-ins, for the group's grLibrary pick list.
std::vector<PropertyRow> BuildPropertyRows(const PropertyTarget& target,
                                           const std::vector<Bytes>& pluginNames);

// Whether the row takes input now (its lock is looked at live; a variable that does not lie inside
// the pointer's bytes never does).
bool RowEditable(const PropertyRow& row);
// The model's value in the row's display form.
QString DisplayText(const PropertyRow& row);
// Rewrites the cell text from the model (pinned texts stay); true when it changed.
bool RefreshRow(PropertyRow& row);

struct PropertyApply {
  bool changed = false;    // the model took a new value: mark the project unsaved, update the actions
  bool redisplay = false;  // the current string is shown again (tables and parameters decode it)
};

// Checks the typed text of the row and writes it into the model, reporting a refusal (kind 3).
// Afterwards row.text is what the cell shows. project: the rows' project (the dictionary list).
PropertyApply ApplyPropertyEdit(PropertyRow& row, const QString& typed, const TMorvaskProject& project);

// The ellipsis button of a file row chose this path: it goes into the cell and the model.
void SetFileRow(PropertyRow& row, const std::string& path);

// Whether the target still exists among the open projects (the rows are dropped when it went).
bool TargetAlive(const ProjectList& projects, const PropertyTarget& target);

}  // namespace mv::ui
