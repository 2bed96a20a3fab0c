// Address-list files, pointer range lines, number parsers and UTF-16 text files.
#include "fuzz_common.h"
#include "rom/address_range.h"
#include "rom/block_list.h"
#include "support/hexunit.h"
#include "support/lines.h"
#include "support/text.h"
#include "support/unicode_files.h"
#include "support/uniconv.h"

// The same bytes are fed to each text parser in turn, first whole, then line by line, then as
// UTF-16. Results are dropped; the one explicit check is that the line reader reaches its end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mv::fuzz::Silence();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  mv::TGroup group;
  mv::LoadBlockList(group, bytes);
  for (std::string_view line : mv::SplitLines(bytes)) {
    mv::ParseRangeLine(line);
    mv::ParseNumber(line);
    mv::IsNumber(line);
    mv::IsUnsignedNumber(line);
    mv::IsFileName(line);
  }
  const mv::Wide wide = mv::Utf8ToUtf16(bytes);
  mv::ValidateAddressRange(wide, wide);
  mv::ShiftJisToWide(bytes);
  mv::WideToShiftJis(wide);

  mv::TUnicodeTextFile file;
  file.OpenBytes(bytes);
  size_t lines = 0;
  while (!file.Eof()) {
    file.ReadLine();
    // For empty input one read is allowed, and a second traps.
    if (++lines > size + 1) __builtin_trap();  // every line consumes input
  }
  return 0;
}
