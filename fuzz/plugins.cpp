// Each plug-in's GetStrings on random images, offsets, lengths and end-code lists, and GetData on
// random lists followed by GetStrings on the block it made.
#include <vector>

#include "fuzz_common.h"
#include "rom/plugin_strings.h"

// Numbers drawn from the input choose a plug-in, its end codes and the cutting parameters, and one
// flag then picks between two paths. The join path has the plug-in build a block from up to eight
// strings and cuts that block from its start; the other cuts the leftover input at the drawn
// offset. On both paths the variables are set before the plug-in is asked to join or cut.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mv::fuzz::Silence();
  mv::PluginList& plugins = mv::fuzz::Plugins();
  if (plugins.Count() == 0) return 0;
  FuzzedDataProvider in(data, size);
  mv::TDLL& plugin = *plugins.At(in.ConsumeIntegralInRange<int>(0, plugins.Count() - 1));
  mv::TTable ends;
  const int endCount = in.ConsumeIntegralInRange<int>(0, 3);
  for (int i = 0; i < endCount; ++i) {
    mv::Bytes code = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<size_t>(1, 3));
    if (!code.empty()) mv::AddEnd(ends, code);
  }
  mv::UpdateLengths(ends);
  const int32_t align = in.ConsumeIntegralInRange<int32_t>(0, 3);
  const int32_t offset = in.ConsumeIntegralInRange<int32_t>(-4, 5000);
  const int32_t length = in.ConsumeIntegralInRange<int32_t>(-2, 1100);
  const bool join = in.ConsumeBool();

  if (join) {
    std::vector<mv::Bytes> list;
    const int items = in.ConsumeIntegralInRange<int>(0, 8);
    for (int i = 0; i < items; ++i) list.push_back(in.ConsumeRandomLengthString(64));
    // Joining gets no image. The end table is passed whenever codes were asked for, even if the
    // input ran out and left it empty.
    PluginSetVariables(plugin, nullptr, 0, endCount ? &ends : nullptr, align);
    mv::Bytes block = mv::PluginGetData(plugin, &list);
    std::vector<uint8_t> image(block.begin(), block.end());
    mv::PluginSetVariables(plugin, image.data(), static_cast<int32_t>(image.size()),
                           endCount ? &ends : nullptr, align);
    mv::PluginGetStrings(plugin, 0, 0);
    // A null list takes a branch of its own: ByteLength, for one, answers it with a single zero
    // byte.
    mv::PluginGetData(plugin, nullptr);
    return 0;
  }
  std::vector<uint8_t> image = in.ConsumeRemainingBytes<uint8_t>();
  mv::PluginSetVariables(plugin, image.data(), static_cast<int32_t>(image.size()), endCount ? &ends : nullptr,
                         align);
  mv::PluginGetStrings(plugin, offset, length);
  mv::PluginGetMethod(plugin);
  mv::PluginNeedEnd(plugin);
  return 0;
}
