// Pointer readers and writers on random images and parameters: nothing outside the image is
// touched, and a refused write leaves the image as it was.
#include <vector>

#include "fuzz_common.h"
#include "rom/pointers.h"

// Three readers and then two writers run over one image with the same drawn parameters. What the
// readers return is ignored, so they are only exercised, while each writer is checked against a
// copy of the image taken just before it. A write that reports success is not compared with
// anything.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  mv::TPointerTable table;
  table.PointerSize = in.ConsumeIntegralInRange<int32_t>(0, 5);
  table.Interval = in.ConsumeIntegralInRange<int32_t>(-2, 20000);
  table.ShiftLeft = in.ConsumeIntegralInRange<int32_t>(-3, 40);
  table.Reference = in.ConsumeIntegral<int32_t>();
  table.Motorola = in.ConsumeBool();
  table.Signed = in.ConsumeBool();
  table.PunType = in.ConsumeBool();
  table.PtrToPtr = in.ConsumeBool();
  table.AutoStart = in.ConsumeBool();
  const int32_t position = in.ConsumeIntegralInRange<int32_t>(-8, 70000);
  const int32_t base = in.ConsumeIntegral<int32_t>();
  const int32_t address = in.ConsumeIntegral<int32_t>();
  // Taken last, because it uses up the input; the image may come out empty.
  std::vector<uint8_t> image = in.ConsumeRemainingBytes<uint8_t>();
  std::span<const uint8_t> view(image.data(), image.size());

  mv::ReadPointer(table, view, position, base);
  mv::ReadSplitPointer(table, view, position, base);
  mv::ReadStringTarget(table, view, position, base);

  const std::vector<uint8_t> before = image;
  std::span<uint8_t> writable(image.data(), image.size());
  if (!mv::WritePointer(table, writable, position, position, address, base) && image != before)
    __builtin_trap();
  // A fresh copy is needed: the first write may have succeeded and changed the image, so comparing
  // with the older copy would trap wrongly.
  const std::vector<uint8_t> middle = image;
  if (!mv::WriteSplitPointer(table, writable, position, address, base) && image != middle) __builtin_trap();
  return 0;
}
