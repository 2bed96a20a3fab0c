#include "project/project_paths.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace mv {

namespace {

std::string CurrentFolder() {
  std::string buffer(4096, '\0');
  if (!getcwd(buffer.data(), buffer.size())) return "./";
  buffer.resize(std::char_traits<char>::length(buffer.c_str()));
  if (buffer.empty() || buffer.back() != '/') buffer.push_back('/');
  return buffer;
}

std::vector<std::string> Components(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '/') {
      if (!part.empty() && part != ".") parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  if (!part.empty() && part != ".") parts.push_back(part);
  return parts;
}

}  // namespace

ProjectPathParts SplitProjectPath(std::string_view path) {
  size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {CurrentFolder(), std::string(path)};
  std::string folder(path.substr(0, slash + 1));
  std::string name(path.substr(slash + 1));
  // Stored paths climb from this folder by cutting its last name, which is only right for an
  // absolute folder without "." or ".." steps: a relative one would run out of names to cut.
  if (folder.front() == '/' && folder.find("/./") == std::string::npos &&
      folder.find("/../") == std::string::npos)
    return {folder, name};
  if (folder.front() != '/') folder = CurrentFolder() + folder;
  // The steps are taken the way the file system takes them (".." after a link leaves the link's
  // target), so that Folder + FileName stays the file that was opened.
  std::error_code error;
  std::filesystem::path real = std::filesystem::weakly_canonical(folder, error);
  if (!error && !real.empty() && real.is_absolute()) {
    folder = real.string();
    if (folder.back() != '/') folder.push_back('/');
    return {folder, name};
  }
  std::vector<std::string> names;
  for (std::string& part : Components(folder)) {
    if (part != "..")
      names.push_back(std::move(part));
    else if (!names.empty())
      names.pop_back();
  }
  folder = "/";
  for (const std::string& part : names) folder += part + "/";
  return {folder, name};
}

std::string RelativeRomPath(std::string_view folder, std::string_view romPath) {
  if (romPath.empty()) return {};
  // A path on a Windows drive (kept from an older archive) has no way from here: written in full.
  if (romPath.size() >= 2 && romPath[1] == ':') return std::string(romPath);
  std::string rom(romPath);
  if (rom.front() != '/') rom = CurrentFolder() + rom;
  std::string base(folder);
  if (base.empty() || base.front() != '/') base = CurrentFolder() + base;
  std::vector<std::string> from = Components(base);
  std::vector<std::string> to = Components(rom);
  // Folder names are compared exactly: Linux file names are case-sensitive, and folding case
  // here would store a path that leads somewhere else.
  size_t common = 0;
  while (common < from.size() && common + 1 < to.size() && from[common] == to[common]) ++common;
  std::string out;
  for (size_t i = common; i < from.size(); ++i) out += "..\\";
  for (size_t i = common; i < to.size(); ++i) {
    out += to[i];
    if (i + 1 < to.size()) out += '\\';
  }
  return out;
}

std::string ResolveStoredPath(std::string_view folder, std::string_view stored) {
  if (stored.empty()) return {};
  if (stored.size() >= 2 && stored[1] == ':') return std::string(stored);  // a Windows drive path
  std::string path(stored);
  for (char& c : path)
    if (c == '\\') c = '/';
  if (path.front() == '/') return path;
  std::string base(folder);
  if (path.rfind("./", 0) == 0) {
    path.erase(0, 2);
  } else {
    while (path.rfind("../", 0) == 0) {
      path.erase(0, 3);
      // Climb one folder; the root has nothing above it.
      if (base.size() <= 1) continue;
      size_t cut = base.find_last_of('/', base.size() - 2);
      base = cut == std::string::npos ? std::string() : base.substr(0, cut + 1);
    }
  }
  return base + path;
}

std::string StripExtension(std::string_view fileName) {
  size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return std::string(fileName);
  return std::string(fileName.substr(0, dot));
}

std::u16string RomFileFilter() {
  return u"Все форматы (*.gba;*.gb;*.gbc;*.sgb;*.smd;*.bin;*.smc;*.fig;*.nes;*.sms;*.gg)|"
         u"*.gba;*.gb;*.gbc;*.sgb;*.smd;*.bin;*.smc;*.fig;*.nes;*.sms;*.gg|"
         u"GameBoy Advance (*.gba)|*.gba|"
         u"GameBoy (*.gb;*.gbc;*.sgb)|*.gb;*.gbc;*.sgb|"
         u"Super Nintendo (*.smc;*.fig)|*.smc;*.fig|"
         u"Nintendo (*.nes)|*.nes|"
         u"Sega Genesis (*.smd;*.bin)|*.smd;*.bin|"
         u"Sega Master System (*.sms)|*.sms|"
         u"Sega Game Gear (*.gg)|*.gg|"
         u"Все файлы (*.*)|*.*";
}

}  // namespace mv
