// Text extraction: filling a pointer table with pointers (or in-place text blocks) and their strings
// cut from the input ROM by the group's plug-in, and the smaller operations on the original text.
//
// Pointers whose bytes (or inner pointer, or any split plane) lie outside the input ROM are not
// made: a position before the image start is skipped, the first position at or past the image end
// ends the block. When that happens the operation reports one warning to the message pane.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "seam/user_interface.h"
#include "plugins/host/plugin.h"
#include "records/project_model.h"
#include "rom/address_range.h"

namespace mv {

// Checks, in order, that the input ROM exists, that the table has an input table, that the group's
// plug-in is loaded and that the input table has end codes when the plug-in needs them for strings
// of variable length. Reports the first failure (kind 3) and returns nullptr; else the plug-in.
TDLL* CheckExtractionPreconditions(const TMorvaskProject& project, const TGroup& group,
                                   const TPointerTable& table, const PluginList& plugins);

// Shows the add-block dialog through `askRange` (nullopt: cancelled) and adds the block of
// pointers or of text. Returns true when something was attempted (the project is then unsaved).
using AskAddressRange = std::function<std::optional<AddressRange>(const AddressDialogTexts&)>;
bool AddPointerBlock(TMorvaskProject& project, TGroup& group, TPointerTable& table, const PluginList& plugins,
                     const AskAddressRange& askRange);

// Imports a file of ranges: `fileName`, or one chosen through ui.ChooseOpenFile. Positions that
// already hold a pointer are skipped silently. An unreadable file is reported
// ("Не удалось загрузить файл \"%s\".", kind 3). Returns true when the file was processed.
bool ImportPointers(TMorvaskProject& project, TGroup& group, TPointerTable& table, const PluginList& plugins,
                    UserInterface& ui, std::optional<std::string> fileName = std::nullopt);

// Sets every translation of the table (or of every table of the group when `table` is null) back to
// the decoded original (or its /XX form without an input table). No ROM access; does not mark the
// project: the workspace marks it when the table shown in the string list changed.
void ReturnOriginalText(const TMorvaskProject& project, TGroup& group, TPointerTable* table);

// Cuts the strings of the table (or of every table of the group) again from the input ROM, keeping
// the translations of the strings that still exist. Reports a missing ROM or plug-in (kind 3).
bool ReloadOriginalText(TMorvaskProject& project, TGroup& group, TPointerTable* table,
                        const PluginList& plugins);

// Removes every pointer of the table with its strings; the project becomes unsaved.
void ClearPointerTable(TMorvaskProject& project, TPointerTable& table);

}  // namespace mv
