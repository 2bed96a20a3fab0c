// Shared helpers of the plug-in tests: the real modules loaded once with dlopen, and cutting and
// joining through the host's C++ layer with ROM images of exactly their size (so that the address
// sanitizer sees any read past the end).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plugins/host/plugin.h"
#include "rom/plugin_strings.h"

namespace mv::test {

// The program folder whose Lib/ holds the eight modules.
std::string ModuleProgramFolder();
// The plug-in of that file name, loaded once for the whole test program; fails the test if missing.
TDLL& RealPlugin(const std::string& fileName);

struct CutInput {
  CutInput(Bytes rom_, std::vector<Bytes> ends_ = {}, int32_t align_ = 1, int32_t offset_ = 0,
           int32_t length_ = 0)
      : rom(std::move(rom_)), ends(std::move(ends_)), align(align_), offset(offset_), length(length_) {}
  Bytes rom;
  std::vector<Bytes> ends;  // the input table's end codes in table order; none: no table at all
  int32_t align = 1;
  int32_t offset = 0;
  int32_t length = 0;
};

// SetVariables with the image and a table holding `ends`, then GetStrings.
std::optional<std::vector<Bytes>> Cut(TDLL& plugin, const CutInput& input);

std::string Hex(const Bytes& bytes);
std::string Describe(const std::optional<std::vector<Bytes>>& strings);

}  // namespace mv::test
