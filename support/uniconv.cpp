#include "support/uniconv.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "support/text.h"

namespace mv {

namespace {

// One conversion descriptor per direction and thread, opened on first use and reset per call.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)), error_(Valid() ? 0 : errno) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t Handle() const { return cd_; }
  int Error() const { return error_; }

 private:
  iconv_t cd_;
  int error_;  // errno of a failed iconv_open
};

bool gShiftJisFault = false;

Converter& ToShiftJis() {
  thread_local Converter converter("CP932", "UTF-16LE");
  return converter;
}
Converter& FromShiftJis() {
  thread_local Converter converter("UTF-16LE", "CP932");
  return converter;
}

// Converts `in` with cd; at an unconvertible or cut-off sequence, asks `skip` how many input bytes
// to step over and what to write in their place, and goes on. Every turn of the loop consumes input
// or grows the output buffer, so it always ends.
template <class SkipFn>
std::string Convert(iconv_t cd, std::string_view in, size_t unit, SkipFn skip) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  out.resize(in.size() * 2 + 16);
  size_t used = 0;
  const char* src = in.data();
  size_t left = in.size();
  while (left > 0) {
    char* dst = out.data() + used;
    size_t room = out.size() - used;
    char* srcMutable = const_cast<char*>(src);  // iconv's prototype lacks const
    const size_t rc = iconv(cd, &srcMutable, &left, &dst, &room);
    src = srcMutable;
    used = out.size() - room;
    if (rc != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2 + 16);
      continue;
    }
    // EILSEQ or EINVAL (a sequence cut off at the end): replace and step over it.
    std::string replacement;
    size_t step = skip(std::string_view(src, left), replacement);
    if (out.size() - used < replacement.size()) out.resize(out.size() * 2 + replacement.size());
    std::memcpy(out.data() + used, replacement.data(), replacement.size());
    used += replacement.size();
    if (step == 0) step = unit;
    if (step > left) step = left;
    src += step;
    left -= step;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(used);
  return out;
}

uint16_t UnitAt(std::string_view bytes, size_t i) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
}

bool IsLeadByte(uint8_t b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool IsTrailByte(uint8_t b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// Single bytes that code page 932 takes to fixed characters of its own although they are no
// Shift-JIS characters: 80 is U+0080, A0 is U+F8F0, FD to FF are U+F8F1 to U+F8F3. iconv rejects
// them, so they are mapped here, in both directions.
constexpr struct {
  uint8_t byte;
  char16_t wide;
} kSingleBytes[] = {{0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};

}  // namespace

std::string WideToShiftJis(std::u16string_view text) {
  if (text.empty() || gShiftJisFault) return {};
  Converter& converter = ToShiftJis();
  if (!converter.Valid()) return {};
  std::string in;
  AppendUtf16Le(in, text);
  return Convert(converter.Handle(), in, 2, [](std::string_view rest, std::string& replacement) -> size_t {
    if (rest.size() >= 2) {
      const uint16_t unit = UnitAt(rest, 0);
      for (const auto& single : kSingleBytes)
        if (single.wide == unit) {
          replacement.assign(1, static_cast<char>(single.byte));
          return 2;
        }
    }
    replacement = "?";
    // A valid surrogate pair is one character and becomes one '?'.
    if (rest.size() >= 4) {
      const uint16_t high = UnitAt(rest, 0);
      const uint16_t low = UnitAt(rest, 2);
      if (high >= 0xD800 && high <= 0xDBFF && low >= 0xDC00 && low <= 0xDFFF) return 4;
    }
    return 2;
  });
}

std::u16string ShiftJisToWide(std::string_view bytes) {
  if (bytes.empty() || gShiftJisFault) return {};
  Converter& converter = FromShiftJis();
  if (!converter.Valid()) return {};
  const std::string raw =
      Convert(converter.Handle(), bytes, 1, [](std::string_view rest, std::string& replacement) -> size_t {
        const uint8_t first = static_cast<uint8_t>(rest[0]);
        for (const auto& single : kSingleBytes)
          if (single.byte == first) {
            replacement = {static_cast<char>(single.wide & 0xFF), static_cast<char>(single.wide >> 8)};
            return 1;
          }
        replacement = {static_cast<char>(0xFB), static_cast<char>(0x30)};  // U+30FB, the default character
        // An undefined pair counts as one character when its first byte is a lead byte.
        return rest.size() >= 2 && IsLeadByte(first) && IsTrailByte(static_cast<uint8_t>(rest[1])) ? 2 : 1;
      });
  return Utf16LeToText(raw);
}

bool ShiftJisAvailable(std::string* error) {
  int code = gShiftJisFault ? EINVAL : 0;
  if (code == 0 && !ToShiftJis().Valid()) code = ToShiftJis().Error();
  if (code == 0 && !FromShiftJis().Valid()) code = FromShiftJis().Error();
  if (code == 0) return true;
  if (error) *error = std::strerror(code);
  return false;
}

void SetShiftJisFault(bool on) {
  gShiftJisFault = on;
}

}  // namespace mv
