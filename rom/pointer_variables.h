// The variables a pointer table keeps beside each pointer: where each one lies inside a pointer's
// Variables bytes, reading and writing its value there, and taking fresh bytes from the input ROM
// after the layout of the variables changed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "records/project_model.h"

namespace mv {

// A variable's bytes inside a pointer's Variables.
struct VariableSlot {
  int64_t offset = 0;
  int32_t size = 1;
};

// One slot per variable of the table, in list order: the variables after the pointer from offset 0
// one after another; at the first variable placed before the pointer the offset jumps to
// Interval - BeforeBytes.
std::vector<VariableSlot> VariableSlots(const TPointerTable& table);

// True when the slot lies wholly inside the bytes.
bool SlotInside(const Bytes& variables, VariableSlot slot);
// The value at the slot, little-endian, signed for ShortInt, SmallInt and LongInt; nullopt when
// the slot does not lie inside the bytes.
std::optional<int32_t> ReadVariable(const Bytes& variables, VariableSlot slot, uint8_t varType);
// Writes the low slot.size bytes of the value little-endian; false (nothing written) when the slot
// does not lie inside the bytes.
bool WriteVariable(Bytes& variables, VariableSlot slot, int32_t value);

// After the table's variables or interval changed: each pointer gets the bytes of the new layout
// read from the input ROM at its Position (as extraction reads them), with its previous bytes
// copied over their beginning. A ROM that cannot be read is reported by LoadRom and the pointers
// keep their bytes (false).
bool RereadPointerVariables(TMorvaskProject& project, TPointerTable& table);

}  // namespace mv
