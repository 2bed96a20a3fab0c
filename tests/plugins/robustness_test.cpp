// Whatever the bytes of the image, every module ends its scan inside the image: many small random
// images, every offset, several tables and alignments. The sanitizer build checks every read; here
// only the offsets outside the image are checked to give no list.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "plugin_fixture.h"
#include "tests/common/scripted_ui.h"

namespace mv::test {
namespace {

class RobustnessTest : public ::testing::TestWithParam<std::string> {};

// Bytes that mean something to one format or another come often.
Bytes RandomImage(std::mt19937& random, size_t size) {
  static const uint8_t kSpecial[] = {0x00, 0x01, 0x02, 0x04, 0x0A, 0x0D, 0x1A, 0xFF, 0x00, 0x01};
  Bytes image;
  for (size_t i = 0; i < size; ++i) {
    uint32_t r = random();
    image.push_back(static_cast<char>(r % 3 == 0 ? kSpecial[(r >> 8) % sizeof kSpecial] : (r >> 8) & 0xFF));
  }
  return image;
}

TEST_P(RobustnessTest, RandomImagesEveryOffset) {
  TDLL& plugin = RealPlugin(GetParam());
  std::mt19937 random(1234);
  const std::vector<std::vector<Bytes>> tables{
      {}, {B({0x00})}, {B({0xFF, 0x00}), B({0x00}), B({0x1A, 0x02, 0x00})}};
  for (int round = 0; round < 300; ++round) {
    Bytes image = RandomImage(random, random() % 40);
    const auto& ends = tables[random() % tables.size()];
    int32_t align = static_cast<int32_t>(random() % 4) - 1;
    int32_t length = random() % 3 == 0 ? static_cast<int32_t>(random() % 8) : 0;
    for (int32_t offset = -1; offset <= static_cast<int32_t>(image.size()); ++offset) {
      auto strings = Cut(plugin, {image, ends, align, offset, length});
      if (offset < 0 || offset >= static_cast<int32_t>(image.size())) {
        EXPECT_FALSE(strings) << "offset " << offset;
      }
    }
  }
}

// What a module carries unchanged from writing to cutting: how many strings one pointer has, how
// long each may be, the bytes they may not hold, and whether a string ends in the end code 00.
struct Carried {
  size_t minStrings, maxStrings;
  size_t minLength, maxLength;
  std::string forbidden;
  bool endsInCode = false;
};

const Carried& CarriedBy(const std::string& module) {
  static const std::map<std::string, Carried> kCarried = {
      {"Standard.mvm", {1, 1, 0, 300, B({0x00}), true}},
      {"ByteLength.mvm", {1, 1, 0, 255, ""}},
      {"ByteLengthPlus.mvm", {1, 1, 1, 255, ""}},
      // An empty first part ends the pointer's strings.
      {"TwinLength.mvm", {2, 2, 1, 255, ""}},
      // Line ends (0D) are left out on writing.
      {"TreeCoded.mvm", {1, 4, 1, 300, B({0x00, 0x0D})}},
      {"SizedEscape.mvm", {1, 1, 0, 300, B({0x00, 0x1A})}},
      // Short lines without line ends: longer ones are wrapped on cutting.
      {"ColumnWrap.mvm", {1, 1, 0, 15, B({0x00, 0x0A, 0x0B, 0x0D, 0xEF})}},
      {"NULL.mvm", {1, 1, 0, 300, B({0x00})}},
  };
  return kCarried.at(module);
}

// Whatever strings the program passes, the module writes something it can take apart again without
// reading outside it; strings the format can hold come back as they were written.
TEST_P(RobustnessTest, RandomStringsWriteAndCut) {
  TDLL& plugin = RealPlugin(GetParam());
  const Carried& carried = CarriedBy(GetParam());
  std::mt19937 random(99);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<Bytes> strings;
    for (uint32_t n = random() % 4; n > 0; --n) strings.push_back(RandomImage(random, random() % 300));
    const Bytes data = PluginGetData(plugin, &strings);
    for (int32_t offset = 0; offset < static_cast<int32_t>(data.size()) && offset < 8; ++offset)
      Cut(plugin, {data, {B({0x00})}, 1, offset});

    std::vector<Bytes> held(carried.minStrings + random() % (carried.maxStrings - carried.minStrings + 1));
    for (Bytes& s : held) {
      for (Bytes raw = RandomImage(random, 400); !raw.empty() && s.size() < carried.maxLength; raw.pop_back())
        if (carried.forbidden.find(raw.back()) == std::string::npos) s.push_back(raw.back());
      s.resize(std::max<size_t>(carried.minLength,
                                carried.minLength + random() % (carried.maxLength - carried.minLength + 1)),
               'x');
      if (carried.endsInCode) s.push_back('\0');
    }
    const Bytes written = PluginGetData(plugin, &held);
    EXPECT_EQ(Describe(Cut(plugin, {written, {B({0x00})}})), Describe(held)) << "written as " << Hex(written);
  }
}

INSTANTIATE_TEST_SUITE_P(Modules, RobustnessTest,
                         ::testing::Values("Standard.mvm", "ByteLength.mvm", "ByteLengthPlus.mvm",
                                           "TwinLength.mvm", "TreeCoded.mvm", "SizedEscape.mvm",
                                           "ColumnWrap.mvm", "NULL.mvm"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace mv::test
