#include "rom/plugin_strings.h"

namespace mv {

std::vector<Bytes> EndCodesOf(const TTable* endTable) {
  std::vector<Bytes> codes;
  if (!endTable) return codes;
  codes.reserve(static_cast<size_t>(endTable->Ends.Count()));
  for (const TTableItem& end : endTable->Ends) codes.push_back(end.Code);
  return codes;
}

void PluginSetVariables(TDLL& plugin, const uint8_t* rom, int32_t romSize, const TTable* endTable,
                        int32_t align) {
  const int32_t maxEndCode = endTable ? endTable->MaxEndCode : 0;
  // Cutting calls this for every pointer, nearly always with the same table: its end codes are
  // handed over again as they are unless the table changed since (revisions never repeat).
  if (endTable && plugin.EndSource == endTable && plugin.EndRevision == endTable->Revision())
    return PluginSetVariablesKeepingEnds(plugin, rom, romSize, maxEndCode, align);
  PluginSetVariables(plugin, rom, romSize, EndCodesOf(endTable), maxEndCode, align);
  if (endTable) {
    plugin.EndSource = endTable;
    plugin.EndRevision = endTable->Revision();
  }
}

void PluginSetVariables(TDLL& plugin, const TMorvaskProject& project, const TTable* endTable, int32_t align) {
  const std::span<const uint8_t> image = RomSpan(project);
  PluginSetVariables(plugin, image.data(), static_cast<int32_t>(image.size()), endTable, align);
}

// The low byte of a plug-in's NeedEnd: strings without a fixed length need an input table with end codes.
constexpr uint32_t kNeedEndCodes = 0xFF;

bool LacksNeededEndCode(TDLL& plugin, const TPointerTable& list, const TTable* inputTable) {
  return list.StringLength < 1 && (PluginNeedEnd(plugin) & kNeedEndCodes) != 0 &&
         (!inputTable || inputTable->EndCount() < 1);
}

bool PluginCutInto(TDLL& plugin, int32_t offset, int32_t length, TPointer& pointer) {
  std::optional<std::vector<Bytes>> strings = PluginGetStrings(plugin, offset, length);
  pointer.Strings.emplace();
  if (!strings) return false;
  pointer.Strings->Reserve(strings->size());
  for (Bytes& raw : *strings) pointer.Strings->Add()->Original = std::move(raw);
  return true;
}

}  // namespace mv
