// Shared bits of the fuzz targets: silence reports, find the plug-in modules,
// and build a table from fuzzer bytes.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

#include "seam/report.h"
#include "plugins/host/plugin.h"
#include "records/project_model.h"
#include "support/files.h"

namespace mv::fuzz {

inline void Silence() { SetReporter(nullptr); }

// The plug-ins built beside the fuzz programs (bin/Lib), loaded once.
inline PluginList& Plugins() {
  static PluginList* plugins = [] {
    static PluginList list;
    LoadPlugins(list, ProgramFolder());
    return &list;
  }();
  return *plugins;
}

// A table of up to 64 entries: codes of 1 to 4 bytes, short texts, some end and break codes.
inline void FillTable(TTable& table, FuzzedDataProvider& in, bool plainTexts = false) {
  const int entries = in.ConsumeIntegralInRange<int>(0, 64);
  for (int i = 0; i < entries && in.remaining_bytes() > 0; ++i) {
    const uint8_t kind = in.ConsumeIntegralInRange<uint8_t>(0, 5);
    Bytes code = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<size_t>(1, 4));
    if (code.empty()) break;
    if (kind == 4) {
      AddEnd(table, code);
    } else if (kind == 5) {
      AddBreak(table, code);
    } else {
      Wide text;
      const size_t length = in.ConsumeIntegralInRange<size_t>(1, 3);
      for (size_t k = 0; k < length; ++k) {
        // Plain texts come from a small alphabet with "/" and hexadecimal digits, which meet escapes.
        static constexpr char16_t kPlain[] = u"/0123456789ABCDEFabcdefgxyz";
        char16_t c = plainTexts ? kPlain[in.ConsumeIntegralInRange<size_t>(0, std::size(kPlain) - 2)]
                                : in.ConsumeIntegral<char16_t>();
        text.push_back(c);
      }
      AddChar(table, code, text);
    }
  }
  UpdateLengths(table);
}

// A file in the temporary folder, rewritten for every input and removed at exit.
class ScratchFile {
 public:
  explicit ScratchFile(const char* suffix) {
    path_ = "/tmp/morvask-fuzz-" + std::to_string(::getpid()) + suffix;
  }
  ~ScratchFile() { std::remove(path_.c_str()); }
  const std::string& Write(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (f) {
      if (size) std::fwrite(data, 1, size, f);
      std::fclose(f);
    }
    return path_;
  }

 private:
  std::string path_;
};

// A folder holding a small game the seed projects refer to (game.gba with a 2-byte pointer table at
// 0x10 and terminated strings from 0x100, out.gba, font.tbl and sub/font.tbl), so that loading goes
// past the ROM checks; the project file is rewritten into it for every input.
class GameFolder {
 public:
  explicit GameFolder(const char* projectName) {
    folder_ = "/tmp/morvask-fuzz-game-" + std::to_string(::getpid()) + "/";
    ::mkdir(folder_.c_str(), 0700);
    ::mkdir((folder_ + "sub").c_str(), 0700);
    std::string rom(0x400, '\xEE');
    const char* strings[] = {"HELLO", "WORLD", "AGAIN"};
    int at = 0x100;
    for (int i = 0; i < 3; ++i) {
      rom[0x10 + 2 * i] = static_cast<char>(at & 0xFF);
      rom[0x11 + 2 * i] = static_cast<char>(at >> 8);
      for (const char* c = strings[i]; *c; ++c) rom[at++] = *c;
      rom[at++] = '\0';
    }
    std::string table;
    for (char c = 'A'; c <= 'Z'; ++c) {
      char line[16];
      std::snprintf(line, sizeof line, "%02X=%c\r\n", c, c);
      table += line;
    }
    table += "20= \r\n*FD\r\n~FE\r\nends\r\n/FF\r\n00\r\n";
    Put("game.gba", rom);
    Put("out.gba", rom);
    Put("font.tbl", table);
    Put("sub/font.tbl", table);
    project_ = folder_ + projectName;
  }
  ~GameFolder() {
    for (const char* name : {"game.gba", "out.gba", "font.tbl", "sub/font.tbl"})
      std::remove((folder_ + name).c_str());
    std::remove(project_.c_str());
    ::rmdir((folder_ + "sub").c_str());
    ::rmdir(folder_.c_str());
  }
  const std::string& WriteProject(const uint8_t* data, size_t size) {
    Put(project_.substr(folder_.size()), std::string(reinterpret_cast<const char*>(data), size));
    return project_;
  }

 private:
  void Put(const std::string& name, const std::string& bytes) {
    std::FILE* f = std::fopen((folder_ + name).c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  std::string folder_;
  std::string project_;
};

}  // namespace mv::fuzz
