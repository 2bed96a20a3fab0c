// Calling a group's plug-in with project records: the end codes of a pointer's input table, and the
// raw strings cut into a pointer's list.
#pragma once

#include <cstdint>

#include "plugins/host/plugin.h"
#include "records/project_model.h"

namespace mv {

// The end codes of `endTable` in table order (none when null).
std::vector<Bytes> EndCodesOf(const TTable* endTable);

// Hands the plug-in the ROM image, the end codes of `endTable` (none when null) with its
// MaxEndCode, and the alignment. The image must stay alive while strings are cut.
void PluginSetVariables(TDLL& plugin, const uint8_t* rom, int32_t romSize, const TTable* endTable,
                        int32_t align);
// The same with the project's loaded image (RomSpan).
void PluginSetVariables(TDLL& plugin, const TMorvaskProject& project, const TTable* endTable, int32_t align);

// True when the list's strings cannot be cut through `inputTable`: the list has no fixed string
// length, the plug-in asks for end codes (low byte of NeedEnd) and the table has none (or there is
// no table).
bool LacksNeededEndCode(TDLL& plugin, const TPointerTable& list, const TTable* inputTable);

// Replaces pointer.Strings with one TString per raw string (Original set, Translation empty).
// Returns false, leaving an empty list, when the plug-in found nothing.
bool PluginCutInto(TDLL& plugin, int32_t offset, int32_t length, TPointer& pointer);

}  // namespace mv
