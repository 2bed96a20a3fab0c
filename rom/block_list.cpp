/*
 * Reads a list of address ranges into a group's free blocks and formats a block back into the same
 * "first-last" shape. The bytes are first widened to UTF-16 according to their byte-order mark,
 * then each line is trimmed, split at its first dash and parsed side by side. Addresses are
 * handled unsigned throughout, so the upper half of the 32-bit range survives the signed fields of
 * the block.
 */
#include "rom/block_list.h"

#include <cstdio>

#include "seam/report.h"
#include "support/files.h"
#include "support/hexunit.h"
#include "support/lines.h"
#include "support/text.h"
#include "support/unicode_files.h"

namespace mv {
namespace {

std::u16string FileText(std::string_view bytes) {
  if (bytes.starts_with(kUtf16LeBom)) return Utf16LeAfterBom(bytes);
  if (bytes.starts_with("\xFE\xFF")) {
    std::u16string text;
    // Big-endian pairs: the high byte comes first. An odd byte at the end has no partner and is
    // dropped.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
      text.push_back(
          static_cast<char16_t>((static_cast<uint8_t>(bytes[i]) << 8) | static_cast<uint8_t>(bytes[i + 1])));
    return text;
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) return Utf8ToUtf16(bytes.substr(3));
  return Cp1251ToUtf16(bytes);
}

// Blanks and control characters: every character up to the space.
std::u16string_view Trimmed(std::u16string_view s) {
  while (!s.empty() && s.front() <= u' ') s.remove_prefix(1);
  while (!s.empty() && s.back() <= u' ') s.remove_suffix(1);
  return s;
}

std::optional<uint32_t> HexSide(std::u16string_view side) {
  side = Trimmed(side);
  // Blanks around a side are allowed but not inside it. An empty side passes this loop and reads
  // as 0.
  for (char16_t c : side)
    if (!IsHexDigit(c)) return std::nullopt;
  const ParsedNumber n = ParseHex(Utf16ToUtf8(side));
  if (!n.Ok()) return std::nullopt;
  return n.Unsigned();
}

}  // namespace

std::vector<TTextBlock*> LoadBlockList(TGroup& group, std::string_view fileBytes) {
  std::vector<TTextBlock*> added;
  const std::u16string text = FileText(fileBytes);
  size_t pos = 0;
  std::u16string_view line;
  while (NextLine(text, pos, line)) {
    line = Trimmed(line);
    const size_t dash = line.find(u'-');
    // A dash is required here, so a lone address is skipped, unlike in ParseRangeLine.
    if (dash == std::u16string_view::npos) continue;
    const std::optional<uint32_t> first = HexSide(line.substr(0, dash));
    const std::optional<uint32_t> last = HexSide(line.substr(dash + 1));
    if (!first || !last) continue;
    TTextBlock* block = AddBlock(group);
    block->Start = static_cast<int32_t>(*first);
    // The last address is inclusive, hence the 1: "10-1F" gives 0x1F - 0x10 + 1 = 16 bytes.
    block->Length = static_cast<int32_t>(*last - *first + 1u);
    block->Used = false;
    added.push_back(block);
  }
  return added;
}

bool LoadBlockListFile(TMorvaskProject& project, TGroup& group, const std::string& path,
                       std::vector<TTextBlock*>* added) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    Report(ReportKind::Error, "", -1, u"Не удалось загрузить файл \"" + Utf8ToUtf16(path) + u"\".");
    return false;
  }
  // The group owns the new blocks; the vector only borrows them.
  std::vector<TTextBlock*> blocks = LoadBlockList(group, bytes);
  if (added) *added = std::move(blocks);
  project.Saved = false;
  return true;
}

Wide BlockCaption(const TTextBlock& block) {
  char text[40];
  const uint32_t first = static_cast<uint32_t>(block.Start);
  // Inverse of the length computed on loading: Start 0x12340 and Length 0xC0 give 0x123FF.
  const uint32_t last = first + static_cast<uint32_t>(block.Length) - 1u;
  std::snprintf(text, sizeof text, "%07X-%07X", first, last);
  return AsciiToUtf16(text);
}

}  // namespace mv
