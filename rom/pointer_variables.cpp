/*
 * Maps a table's list of variables onto the raw bytes each pointer carries, and refills those
 * bytes from the ROM when the layout changes. VariableSlots turns the list into offsets;
 * ReadVariable and WriteVariable take one such slot and check it against the bytes at hand before
 * touching them. RereadPointerVariables brings the pointers to the new layout, keeping old values
 * by byte position, not by variable.
 */
#include "rom/pointer_variables.h"

#include <algorithm>

namespace mv {

std::vector<VariableSlot> VariableSlots(const TPointerTable& table) {
  std::vector<VariableSlot> slots;
  slots.reserve(static_cast<size_t>(table.Parameters.Items.Count()));
  int64_t offset = 0;
  bool before = false;
  for (const TParameter& variable : table.Parameters.Items) {
    if (variable.Before && !before) {
      before = true;
      // With Interval 8 and BeforeBytes 3 the first such variable starts at 5. The flag lets the
      // jump happen once, so the next entry follows at 5 plus its size.
      offset = static_cast<int64_t>(table.Interval) - table.Parameters.BeforeBytes;
    }
    const int32_t size = VarTypeSize(variable.VarType);
    slots.push_back({offset, size});
    offset += size;
  }
  return slots;
}

bool SlotInside(const Bytes& variables, VariableSlot slot) {
  return slot.offset >= 0 && slot.size > 0 &&
         slot.offset + slot.size <= static_cast<int64_t>(variables.size());
}

std::optional<int32_t> ReadVariable(const Bytes& variables, VariableSlot slot, uint8_t varType) {
  if (!SlotInside(variables, slot)) return std::nullopt;
  uint32_t raw = 0;
  const int32_t size = std::min(slot.size, 4);
  for (int32_t i = 0; i < size; ++i)
    raw |= static_cast<uint32_t>(static_cast<uint8_t>(variables[static_cast<size_t>(slot.offset + i)]))
           << (8 * i);
  switch (varType) {
    case varShortInt:
      return static_cast<int8_t>(raw & 0xFF);
    case varSmallInt:
      return static_cast<int16_t>(raw & 0xFFFF);
    default:
      return static_cast<int32_t>(raw);
  }
}

bool WriteVariable(Bytes& variables, VariableSlot slot, int32_t value) {
  if (!SlotInside(variables, slot)) return false;
  const uint32_t raw = static_cast<uint32_t>(value);
  for (int32_t i = 0; i < slot.size; ++i)
    variables[static_cast<size_t>(slot.offset + i)] = static_cast<char>(i < 4 ? (raw >> (8 * i)) & 0xFF : 0);
  return true;
}

bool RereadPointerVariables(TMorvaskProject& project, TPointerTable& table) {
  if (table.Pointers.Empty()) return true;
  if (!LoadRom(project)) return false;
  const std::span<const uint8_t> image = RomSpan(project);
  for (TPointer& pointer : table.Pointers) {
    // Split pointers keep no variable bytes, as extraction makes them; an interval wider than the
    // whole image holds nothing worth reading.
    Bytes fresh;
    if (!table.PunType && table.Interval <= static_cast<int64_t>(image.size()))
      fresh = CaptureVariables(table, image, pointer.Position);
    const size_t kept = std::min(fresh.size(), pointer.Variables.size());
    // With 3 old bytes and 5 fresh ones, the first 3 stay old and the last 2 come from the ROM;
    // with no fresh bytes the pointer ends up with none.
    std::copy_n(pointer.Variables.begin(), kept, fresh.begin());
    pointer.Variables = std::move(fresh);
  }
  FreeRom(project);
  return true;
}

}  // namespace mv
