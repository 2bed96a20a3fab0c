/*
 * Edits a list of variables divided into two parts and refuses additions and type changes that
 * would overfill a part. Load takes the list in, the editing methods change the copy, and ApplyTo
 * rebuilds the list from it. The methods share a byte total per part and one split point,
 * beforeBytes_, from which the size of the after part follows. A successful edit ends in Edited(),
 * which marks the copy as not yet written back.
 */
#include "ui/variables_copy.h"

#include <QCoreApplication>
#include <algorithm>
#include <string>

#include "seam/report.h"
#include "support/hexunit.h"

namespace mv::ui {

void VariablesCopy::Load(const TParameterList& list, int32_t interval) {
  // The interval is made non-negative first, because std::clamp needs an upper bound that is not
  // below the lower one. With an interval of 8, a stored BeforeBytes of 12 becomes 8.
  interval_ = std::max(interval, 0);
  beforeBytes_ = std::clamp(list.BeforeBytes, 0, interval_);
  for (auto& part : parts_) part.clear();
  used_[0] = used_[1] = 0;
  for (const TParameter& p : list.Items) {
    const VariablePart part = p.Before ? VariablePart::Before : VariablePart::After;
    parts_[Index(part)].push_back({p.Name, p.VarType, p.Options});
    // Counted from the variables rather than taken from the stored counters, which a damaged file
    // may get wrong.
    used_[Index(part)] += VarTypeSize(p.VarType);
  }
  changed_ = false;
  applied_ = true;
}

void VariablesCopy::ApplyTo(TParameterList& list) {
  list.Items.Clear();
  for (VariablePart part : {VariablePart::After, VariablePart::Before})
    for (const WorkingVariable& v : parts_[Index(part)]) {
      TParameter* p = AddParameter(list);
      p->Name = v.name;
      p->Before = part == VariablePart::Before;
      p->VarType = v.type;
      p->Options = v.options;
    }
  list.BeforeBytes = beforeBytes_;
  list.AfterUsed = used_[0];
  list.BeforeUsed = used_[1];
  applied_ = true;
}

int32_t VariablesCopy::PartSize(VariablePart part) const {
  return part == VariablePart::Before ? beforeBytes_ : interval_ - beforeBytes_;
}

bool VariablesCopy::Valid(VariablePart part, int index) const {
  return index >= 0 && static_cast<size_t>(index) < parts_[Index(part)].size();
}

// These are flags, not a comparison: moving a variable down and up again still leaves the copy
// unapplied. ApplyTo resets only applied_, so changed_ stays true until the next Load.
void VariablesCopy::Edited() {
  changed_ = true;
  applied_ = false;
}

bool VariablesCopy::Add(VariablePart part, int* index) {
  if (PartSize(part) < Used(part) + 1) return false;
  auto taken = [this](const Bytes& name) {
    for (const auto& list : parts_)
      for (const WorkingVariable& v : list)
        if (v.name == name) return true;
    return false;
  };
  // The lowest free number is taken and both parts are searched: Value1 after the pointer and
  // Value3 before it give Value2.
  int n = 1;
  while (taken("Value" + std::to_string(n))) ++n;
  std::vector<WorkingVariable>& list = parts_[Index(part)];
  list.push_back({"Value" + std::to_string(n), varByte, 0});
  used_[Index(part)] += 1;
  if (index) *index = static_cast<int>(list.size()) - 1;
  Edited();
  return true;
}

bool VariablesCopy::Remove(VariablePart part, int index, int* selected) {
  if (!Valid(part, index)) return false;
  std::vector<WorkingVariable>& list = parts_[Index(part)];
  // The size is read from the entry, so this must come before the erase.
  used_[Index(part)] -= VarTypeSize(list[static_cast<size_t>(index)].type);
  list.erase(list.begin() + index);
  // The same place stays selected unless the last entry went: of three entries, removing index 2
  // gives 1 and removing index 0 gives 0.
  if (selected) *selected = list.empty() ? -1 : std::min(index, static_cast<int>(list.size()) - 1);
  Edited();
  return true;
}

bool VariablesCopy::Move(VariablePart part, int index, int delta) {
  // Checking the target too stops the move at both ends: index 0 with delta -1 is refused.
  if (!Valid(part, index) || !Valid(part, index + delta)) return false;
  std::vector<WorkingVariable>& list = parts_[Index(part)];
  std::swap(list[static_cast<size_t>(index)], list[static_cast<size_t>(index + delta)]);
  Edited();
  return true;
}

bool VariablesCopy::SetType(VariablePart part, int index, uint8_t type) {
  if (!Valid(part, index) || type > varLongInt) return false;
  WorkingVariable& v = parts_[Index(part)][static_cast<size_t>(index)];
  if (v.type == type) return false;
  // The new total is worked out before anything is stored, so a refusal changes nothing. With 4 of
  // 4 bytes used, a type one byte larger would need 5 and is refused.
  const int32_t used = Used(part) - VarTypeSize(v.type) + VarTypeSize(type);
  if (PartSize(part) < used) return false;
  used_[Index(part)] = used;
  v.type = type;
  Edited();
  return true;
}

bool VariablesCopy::SetOption(VariablePart part, int index, uint32_t bit, bool on) {
  if (!Valid(part, index)) return false;
  uint32_t& options = parts_[Index(part)][static_cast<size_t>(index)].options;
  const uint32_t next = on ? options | bit : options & ~bit;
  if (next == options) return false;
  options = next;
  Edited();
  return true;
}

bool VariablesCopy::Rename(VariablePart part, int index, const Bytes& name) {
  if (!Valid(part, index)) return false;
  WorkingVariable& variable = parts_[Index(part)][static_cast<size_t>(index)];
  if (variable.name == name) return false;
  // Names are unique over both parts. The variable itself is skipped by its address.
  for (const auto& list : parts_)
    for (const WorkingVariable& v : list)
      if (&v != &variable && v.name == name) {
        Report(ReportKind::Notice, "", -1,
               QCoreApplication::translate("VariablesDialog", "Переменная с таким именем уже существует.")
                   .toStdU16String());
        return false;
      }
  variable.name = name;
  Edited();
  return true;
}

bool VariablesCopy::SetPartSize(VariablePart part, std::string_view text) {
  const VariablePart other = part == VariablePart::Before ? VariablePart::After : VariablePart::Before;
  const ParsedNumber parsed = ParseNumber(text);
  int64_t size = parsed.Ok() ? parsed.Value : Used(part);
  size = std::clamp<int64_t>(std::max<int64_t>(size, Used(part)), 0, interval_);
  int64_t rest = interval_ - size;
  // What the other part holds wins over the typed size. With an interval of 10 and 3 bytes used in
  // the other part, typing 9 leaves a rest of 1, so rest becomes 3 and size 7.
  if (rest < Used(other)) {
    rest = Used(other);
    size = interval_ - rest;
  }
  const int32_t before = static_cast<int32_t>(part == VariablePart::Before ? size : rest);
  if (before == beforeBytes_) return false;
  beforeBytes_ = before;
  Edited();
  return true;
}

}  // namespace mv::ui
