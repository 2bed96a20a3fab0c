// Table files in every encoding (8-bit, UTF-16, UTF-8, Shift-JIS mode), then written back in every
// coding and read again.
#include "fuzz_common.h"
#include "tables/table_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mv::fuzz::Silence();
  if (size == 0) return 0;
  const bool shiftJis = data[0] & 1;
  const bool quiet = data[0] & 2;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  mv::TTable table;
  mv::ReadTableBytes(table, bytes, "fuzz.tbl", shiftJis, quiet);
  for (uint8_t coding = 0; coding < 3; ++coding) {
    mv::TTable again;
    mv::ReadTableBytes(again, mv::TableFileBytes(table, coding), "again.tbl", coding == 2, true);
    // Writing and reading keeps the number of characters whose texts survive the coding.
    if (coding == 1 && again.CharCount() != table.CharCount()) {
      bool hasLineEnd = false;
      for (const mv::TTableItem& item : table.Chars)
        if (item.Text.find_first_of(u"\r\n") != mv::Wide::npos || item.Text.find(u'\0') != mv::Wide::npos)
          hasLineEnd = true;
      if (!hasLineEnd) __builtin_trap();
    }
  }
  return 0;
}
