// Address-list files: ranges "first-last" (hexadecimal, last inclusive) loaded in bulk into a
// group's free text blocks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/project_model.h"

namespace mv {

// Appends one block per useful line of the file's bytes (8-bit text, or UTF-16 / UTF-8 with a
// byte-order mark) and returns the blocks added, in order. Lines that do not parse are skipped.
std::vector<TTextBlock*> LoadBlockList(TGroup& group, std::string_view fileBytes);

// The same from a file. An unreadable file is reported ("Не удалось загрузить файл \"%s\".", kind 3)
// and adds nothing (false). Otherwise the project becomes unsaved.
bool LoadBlockListFile(TMorvaskProject& project, TGroup& group, const std::string& path,
                       std::vector<TTextBlock*>* added = nullptr);

// The tree caption of a block: both addresses in upper-case hexadecimal of at least seven digits,
// joined by "-" (0012340-00123FF).
Wide BlockCaption(const TTextBlock& block);

}  // namespace mv
