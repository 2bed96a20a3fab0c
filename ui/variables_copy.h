// The working copy the variables dialog edits: the variables after and before the pointer, the
// bytes each part occupies and where the interval is split, with the rule that every variable fits
// into its part. Plain logic, tested without a window; the dialog only shows it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "records/project_model.h"

namespace mv::ui {

enum class VariablePart { After = 0, Before = 1 };

struct WorkingVariable {
  Bytes name;
  uint8_t type = varByte;
  uint32_t options = 0;  // bit 0 Motorola, bit 1 String Size
};

class VariablesCopy {
 public:
  static constexpr uint32_t kMotorola = 1;
  static constexpr uint32_t kStringSize = 2;

  // Takes a copy of the list. The occupied counters are the sizes of the variables of each part.
  void Load(const TParameterList& list, int32_t interval);
  // Writes the copy back: the after part first (Before false), then the before part (Before true),
  // BeforeBytes and both counters. Afterwards the copy counts as applied.
  void ApplyTo(TParameterList& list);

  const std::vector<WorkingVariable>& Items(VariablePart part) const { return parts_[Index(part)]; }
  int32_t Used(VariablePart part) const { return used_[Index(part)]; }
  // The bytes of the part: Interval - BeforeBytes after the pointer, BeforeBytes before it.
  int32_t PartSize(VariablePart part) const;
  int32_t Interval() const { return interval_; }
  // Something was edited since loading (the dialog's result).
  bool Changed() const { return changed_; }
  // The stored list equals the copy.
  bool Applied() const { return applied_; }

  // Each returns false (and changes nothing) when refused.
  // Appends "Value<n>" of type Byte when one more byte fits into the part; `index` gets its place.
  bool Add(VariablePart part, int* index = nullptr);
  // Removes the variable; `selected` gets the entry to select next (-1: the list is empty).
  bool Remove(VariablePart part, int index, int* selected = nullptr);
  // Swaps the variable with its neighbour (delta -1 or +1).
  bool Move(VariablePart part, int index, int delta);
  // Refused when the part cannot hold the larger type.
  bool SetType(VariablePart part, int index, uint8_t type);
  bool SetOption(VariablePart part, int index, uint32_t bit, bool on);
  // Refused for an unchanged name, and with the notice "Переменная с таким именем уже
  // существует." (kind 0) for a name another variable has.
  bool Rename(VariablePart part, int index, const Bytes& name);
  // A number typed into a part's field: raised to what the part holds, kept within the interval,
  // the other part taking the rest but never less than what it holds. Text that is not a number
  // stands for the part's occupied bytes.
  bool SetPartSize(VariablePart part, std::string_view text);

 private:
  static size_t Index(VariablePart part) { return static_cast<size_t>(part); }
  bool Valid(VariablePart part, int index) const;
  void Edited();

  std::vector<WorkingVariable> parts_[2];
  int32_t used_[2] = {0, 0};
  int32_t interval_ = 0;
  int32_t beforeBytes_ = 0;
  bool changed_ = false;
  bool applied_ = true;
};

}  // namespace mv::ui
