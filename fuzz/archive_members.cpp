// Project archives built from fuzzed members: the input is a list of (name, bytes) records that the
// harness packs into a valid ZIP, so mutations reach the data stream and member readers instead of
// stopping at the ZIP checksums. Record: u8 name length, name, u16 little-endian data length, data.
#include <algorithm>

#include "app/console_user_interface.h"
#include "fuzz_common.h"
#include "project/archive.h"
#include "project/zip_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mv::fuzz::Silence();
  static mv::fuzz::GameFolder folder("game.mvz");
  mv::ZipWriter zip;
  size_t at = 0;
  while (at < size) {
    size_t nameLength = data[at++];
    if (at + nameLength + 2 > size) break;
    std::string name(reinterpret_cast<const char*>(data + at), nameLength);
    at += nameLength;
    size_t length = data[at] | (size_t{data[at + 1]} << 8);
    at += 2;
    length = std::min(length, size - at);
    zip.Add(name, std::string(reinterpret_cast<const char*>(data + at), length));
    at += length;
  }
  std::optional<std::string> archive = zip.Finish();
  if (!archive) return 0;
  const std::string& path =
      folder.WriteProject(reinterpret_cast<const uint8_t*>(archive->data()), archive->size());
  mv::TMorvaskProject project;
  mv::ConsoleUserInterface ui{mv::ConsolePrinter{}};
  mv::LoadArchive(project, path, mv::fuzz::Plugins(), ui);
  return 0;
}
