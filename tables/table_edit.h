// Table operations of the workspace: fill with the 8-bit character set, load from a file, add.
#pragma once

#include <string>
#include <string_view>

#include "records/project_model.h"

namespace mv {

// Replaces the characters by the 224 characters of bytes 32..255 in Windows-1251 (0x98 is U+0098);
// end and line-break codes stay.
void FillAnsi(TTable& table);

// The name a table takes after loading from `path`: the base name, or the base name followed by
// 1, 2, ... — the first that no other table of the project bears (its own name counts as free).
Bytes TableNameForFile(const TMorvaskProject& project, const TTable& table, std::string_view path);

// Clears the three lists, reads the file (code page 932 texts when the project's Coding is 2;
// bad lines reported), renames the table after the file and marks the project unsaved. Returns
// false, leaving the table untouched, when the file cannot be opened.
bool LoadTableFromFile(TMorvaskProject& project, TTable& table, const std::string& path);

// Appends a table named "Table%u" with the smallest free number and marks the project unsaved.
TTable* AddNewTable(TMorvaskProject& project);

}  // namespace mv
