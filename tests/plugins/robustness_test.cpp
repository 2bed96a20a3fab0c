// Whatever the bytes of the image, every module ends its scan inside the image: many small random
// images, every offset, several tables and alignments. The sanitizer build checks every read; here
// only the offsets outside the image are checked to give no list.
#include <gtest/gtest.h>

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

// Whatever strings the program passes, the module writes something it can take apart again without
// reading outside it.
TEST_P(RobustnessTest, RandomStringsWriteAndCut) {
  TDLL& plugin = RealPlugin(GetParam());
  std::mt19937 random(99);
  for (int round = 0; round < 200; ++round) {
    std::vector<Bytes> strings;
    for (uint32_t n = random() % 4; n > 0; --n) strings.push_back(RandomImage(random, random() % 300));
    Bytes data = PluginGetData(plugin, &strings);
    for (int32_t offset = 0; offset < static_cast<int32_t>(data.size()) && offset < 8; ++offset)
      Cut(plugin, {data, {B({0x00})}, 1, offset});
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
