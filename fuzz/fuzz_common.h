// Shared bits of the fuzz targets: silence reports and console lines, find the plug-in modules,
// and build a table from fuzzer bytes.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/report.h"
#include "plugins/host/plugin.h"
#include "project/model.h"
#include "support/files.h"

namespace mv::fuzz {

inline void Silence() {
  SetReporter(nullptr);
  SetConsolePrinters(nullptr, nullptr);
}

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
        char16_t c = plainTexts ? static_cast<char16_t>(in.ConsumeIntegralInRange<int>('a', 'z'))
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

}  // namespace mv::fuzz
