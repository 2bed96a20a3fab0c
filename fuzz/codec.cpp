// Decoding any bytes through any table, encoding any text; and, for tables of one-byte codes whose
// texts are single distinct characters ("/" and hexadecimal digits among them), with distinct codes
// that are no end or break codes, and end and line-break codes of one byte that differ, decoding then
// encoding gives the raw bytes back, and decoding those the same text.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "fuzz_common.h"
#include "tables/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mv::fuzz::Silence();
  FuzzedDataProvider in(data, size);
  const bool plain = in.ConsumeBool();
  const bool flag = in.ConsumeBool();
  const int32_t align = in.ConsumeIntegralInRange<int32_t>(-1, 3);
  mv::TTable table;
  mv::fuzz::FillTable(table, in, plain);
  const std::string raw = in.ConsumeRandomLengthString(4096);
  const mv::Wide text = mv::DecodeString(table, raw, align, flag);
  const mv::Bytes encoded = mv::EncodeText(table, text, flag);
  const mv::Wide again = mv::DecodeString(table, encoded, align, flag);

  // Free text encodes without fault as well.
  const std::string rest = in.ConsumeRemainingBytesAsString();
  mv::Wide freeText(rest.size() / 2, u'\0');
  std::memcpy(freeText.data(), rest.data(), freeText.size() * 2);
  mv::EncodeText(table, freeText, flag);

  if (!plain || align != 1) return 0;
  // An end code that is also a line-break code makes a line break after its escape vanish on
  // encoding, as the encoder takes the escape for the break's own code; such tables are left out.
  std::set<mv::Bytes> endCodes, controlCodes;
  for (const mv::TTableItem& item : table.Ends) endCodes.insert(item.Code);
  for (const mv::TTableItem& item : table.Breaks)
    if (endCodes.count(item.Code)) return 0;
  controlCodes = endCodes;
  for (const mv::TTableItem& item : table.Breaks) controlCodes.insert(item.Code);
  std::set<mv::Wide> texts;
  std::set<mv::Bytes> codes;
  for (const mv::TTableItem& item : table.Chars) {
    if (item.Code.size() != 1 || item.Text.size() != 1 || controlCodes.count(item.Code) ||
        !texts.insert(item.Text).second || !codes.insert(item.Code).second)
      return 0;
  }
  for (const mv::Bytes& code : controlCodes)
    if (code.size() != 1) return 0;
  if (encoded != raw || again != text) {
    if (std::getenv("FUZZ_DEBUG")) {
      auto hex = [](const std::string& b) {
        std::string o;
        char t[4];
        for (unsigned char c : b) {
          std::snprintf(t, 4, "%02X ", c);
          o += t;
        }
        return o;
      };
      auto wide = [](const mv::Wide& w) {
        std::string o;
        char t[8];
        for (char16_t c : w) {
          std::snprintf(t, 8, "%04X ", (unsigned)c);
          o += t;
        }
        return o;
      };
      for (const mv::TTableItem& item : table.Chars)
        std::printf("char %s= %s\n", hex(item.Code).c_str(), wide(item.Text).c_str());
      for (const mv::TTableItem& item : table.Ends) std::printf("end %s\n", hex(item.Code).c_str());
      for (const mv::TTableItem& item : table.Breaks) std::printf("break %s\n", hex(item.Code).c_str());
      std::fflush(stdout);
      std::printf("flag %d raw %s\ntext %s\nenc %s\nagain %s\n", flag, hex(raw).c_str(), wide(text).c_str(),
                  hex(encoded).c_str(), wide(again).c_str());
      std::fflush(stdout);
    }
    __builtin_trap();
  }
  return 0;
}
