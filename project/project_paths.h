// Paths of a project file and the ROM paths stored in it. Folders end in '/'; stored relative
// paths use '\' and "..\" steps, and both separators are accepted when reading.
#pragma once

#include <string>
#include <string_view>

namespace mv {

struct ProjectPathParts {
  std::string Folder;    // up to and including the last '/'
  std::string FileName;  // the rest
};

// Splits a project path; the folder is made absolute (a path without one gets the current
// folder) and its "." and ".." steps are taken.
ProjectPathParts SplitProjectPath(std::string_view path);

// The path to store for a ROM, relative to the archive's folder ("..\" to climb); empty stays
// empty. A relative ROM path is first taken against the current folder; a Windows drive path is
// written in full.
std::string RelativeRomPath(std::string_view folder, std::string_view romPath);

// Resolves a stored path against the project's folder: a leading ".\" is dropped, each "..\"
// climbs one folder (never above the root), and the folder is put in front unless the path is
// absolute ('/' first, or a drive letter such as "C:", which is kept as it stands).
std::string ResolveStoredPath(std::string_view folder, std::string_view stored);

// The file name without its last extension (a name without a dot is kept whole).
std::string StripExtension(std::string_view fileName);

// The file filter of every dialog that asks for a ROM.
std::u16string RomFileFilter();

}  // namespace mv
