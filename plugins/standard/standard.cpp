// Standard: a string runs up to and including one of the input table's end codes, or has a fixed
// length.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "plugins/frame/frame.h"

namespace mvframe {

const char* const kDescription = "Библиотека для работы со строками, заканчивающимися символом конца строки.";

namespace {

struct EndCode {
  const char* bytes;
  int32_t length;
};

// The end codes in the order they are tried: longest first, table order among equal lengths. Codes
// longer than the stated longest length are never tried, as a table that states it means it.
// Strings are cut pointer by pointer, nearly always through the same list: the order is kept and
// made again only when the list handed over differs (another code, another place, another length).
// The list can only change with a SetVariables call, so it is compared once after each call, not
// on every cut; the program may hand over the same items with other codes, so the comparison looks
// at the codes themselves.
struct SearchOrder {
  std::vector<EndCode> codes;
  bool startsCode[256] = {};  // bytes that begin some code: all others are passed over at once
  int onlyStart = -1;         // the one byte every code begins with, when there is one
  int oneByte = -1;           // the code, when there is one code only and it is one byte long

  const SearchOrder& For(const Variables& v) {
    if (!made_ || checked_ != v.Generation) Check(v);
    return *this;
  }

 private:
  // Kept out of line: the cutting loop around For stays small.
  __attribute__((noinline)) void Check(const Variables& v) {
    if (!Same(v.FirstEnd, v.MaxEndCode)) Make(v.FirstEnd, v.MaxEndCode);
    checked_ = v.Generation;
  }

  bool Same(const mvm::TTableItem* first, int32_t maxEndCode) const {
    if (!made_ || maxEndCode != maxEndCode_) return false;
    size_t k = 0;
    for (const mvm::TTableItem* item = first; item; item = item->Next, ++k) {
      if (k >= listed_.size() || item->Code != listed_[k].first) return false;
      const int32_t length = mvm::MvmBytesLength(item->Code);
      if (listed_[k].second != std::string_view(item->Code, item->Code ? static_cast<size_t>(length) : 0))
        return false;
    }
    return k == listed_.size();
  }

  void Make(const mvm::TTableItem* first, int32_t maxEndCode) {
    codes.clear();
    listed_.clear();
    std::fill(std::begin(startsCode), std::end(startsCode), false);
    for (const mvm::TTableItem* item = first; item; item = item->Next) {
      const int32_t length = mvm::MvmBytesLength(item->Code);
      listed_.emplace_back(item->Code, std::string(item->Code ? item->Code : "", item->Code ? length : 0));
      if (length >= 1 && length <= maxEndCode) codes.push_back({item->Code, length});
    }
    // Tables have a handful of end codes, which are put in order in place; a long list takes the
    // library's stable sort.
    const auto longer = [](const EndCode& a, const EndCode& b) { return a.length > b.length; };
    if (codes.size() > 16) {
      std::stable_sort(codes.begin(), codes.end(), longer);
    } else {
      for (size_t i = 1; i < codes.size(); ++i)
        for (size_t k = i; k > 0 && longer(codes[k], codes[k - 1]); --k) std::swap(codes[k - 1], codes[k]);
    }
    onlyStart = codes.empty() ? -1 : static_cast<uint8_t>(codes.front().bytes[0]);
    oneByte = codes.size() == 1 && codes.front().length == 1 ? onlyStart : -1;
    for (const EndCode& code : codes) {
      startsCode[static_cast<uint8_t>(code.bytes[0])] = true;
      if (static_cast<uint8_t>(code.bytes[0]) != onlyStart) onlyStart = -1;
    }
    maxEndCode_ = maxEndCode;
    made_ = true;
  }

  std::vector<std::pair<const char*, std::string>> listed_;  // the list it was made from
  int32_t maxEndCode_ = 0;
  bool made_ = false;
  uint64_t checked_ = 0;  // the SetVariables call the order was last checked against
};

SearchOrder searchOrder;

// The end of the string at `offset`: the end of the first end code found at an aligned place, or of
// the image. Out of line, so that the usual single one-byte code is found with little around it.
__attribute__((noinline)) int64_t EndOfString(const RomView& rom, int64_t offset, const SearchOrder& order,
                                              int64_t align) {
  const std::vector<EndCode>& codes = order.codes;
  const bool* startsCode = order.startsCode;
  for (int64_t pos = offset; pos < rom.size; ++pos) {
    // With one byte beginning every code, the library's vectorised search finds the next place
    // where one may begin.
    if (order.onlyStart >= 0) {
      const void* at = std::memchr(rom.data + pos, order.onlyStart, static_cast<size_t>(rom.size - pos));
      if (!at) break;
      pos = static_cast<const uint8_t*>(at) - rom.data;
    }
    if (!startsCode[rom.At(pos)] || (pos - offset) % align != 0) continue;
    for (const EndCode& code : codes)
      if (code.length <= rom.size - pos && std::memcmp(rom.data + pos, code.bytes, code.length) == 0)
        return pos + code.length;
  }
  return rom.size;
}

}  // namespace

bool CutStrings(int32_t offset, int32_t length, Cut& cut) {
  const RomView rom = Rom();
  if (!rom.Has(offset)) return false;
  if (length > 0) {
    cut.Add(rom.Span(offset, length));
    return true;
  }
  if (!vars.FirstEnd || vars.MaxEndCode <= 0) return false;
  const SearchOrder& order = searchOrder.For(vars);
  // An alignment below 1 means none: every position may hold an end code.
  const int64_t align = vars.Align < 1 ? 1 : vars.Align;
  // The string is the image's bytes from the offset up to the end of its end code, or of the image.
  // A table's usual single one-byte end code, without alignment: the string ends with the first such
  // byte, which the library's vectorised search finds.
  int64_t end = rom.size;
  if (order.oneByte >= 0 && align == 1) {
    if (const void* at =
            std::memchr(rom.data + offset, order.oneByte, static_cast<size_t>(rom.size - offset)))
      end = static_cast<const uint8_t*>(at) - rom.data + 1;
  } else {
    end = EndOfString(rom, offset, order, align);
  }
  cut.Add(rom.Span(offset, end - offset));
  return true;
}

void JoinStrings(const std::vector<std::string_view>* items, Output& bytes) {
  if (items)
    for (std::string_view item : *items) bytes.append(item);
}

}  // namespace mvframe

uint32_t NeedEnd(void) {
  return 1;
}
uint8_t GetMethod(void) {
  return MVM_METHOD_TERMINATED;
}
