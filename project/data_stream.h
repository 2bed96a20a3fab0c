// The binary data stream of a project archive: little-endian integers and the three string forms
// (zero-terminated bytes, counted bytes, zero-terminated UTF-16). The reader never reads past its
// bytes: every read fails cleanly instead, and the stream stays failed from then on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mv {

class StreamWriter {
 public:
  void U32(uint32_t value);
  void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
  void Bool32(bool value) { U32(value ? 1u : 0u); }
  // The bytes followed by one 0 byte; the string cannot carry a 0 byte, so anything from the
  // first 0 byte on is dropped rather than shifting every later field.
  void Z8(std::string_view bytes);
  // A u32 count and the bytes.
  void C8(std::string_view bytes);
  // UTF-16LE units followed by a 0 unit; a 0 unit inside the text ends it, as above.
  void Z16(std::u16string_view text);
  void Raw(std::string_view bytes) { data_.append(bytes); }

  const std::string& Data() const { return data_; }
  std::string Take() { return std::move(data_); }

 private:
  std::string data_;
};

class StreamReader {
 public:
  explicit StreamReader(std::string_view data) : data_(data) {}

  // Inline: a pointer record is a dozen of these, and a project holds many thousands of pointers.
  bool U32(uint32_t& value) {
    if (failed_ || data_.size() - pos_ < 4) return Fail();
    value = U32At(reinterpret_cast<const unsigned char*>(data_.data() + pos_));
    pos_ += 4;
    return true;
  }
  bool I32(int32_t& value) {
    uint32_t raw = 0;
    if (!U32(raw)) return false;
    value = static_cast<int32_t>(raw);
    return true;
  }
  // Only the low byte of the stored word counts.
  bool Bool32(bool& value) {
    uint32_t raw = 0;
    if (!U32(raw)) return false;
    value = (raw & 0xFF) != 0;
    return true;
  }
  // The next `count` bytes, which are passed over, when the stream still holds them; else null,
  // with nothing read and the stream not failed (the caller reads field by field instead, and fails
  // where the stream ends). Little-endian fields in them are read with U32At.
  const unsigned char* TakeIfThere(size_t count) {
    const unsigned char* at = PeekIfThere(count);
    if (at) pos_ += count;
    return at;
  }
  // The same without passing them over: Skip does that once they are used.
  const unsigned char* PeekIfThere(size_t count) const {
    if (failed_ || data_.size() - pos_ < count) return nullptr;
    return reinterpret_cast<const unsigned char*>(data_.data() + pos_);
  }
  void Skip(size_t count) { pos_ += count; }
  static uint32_t U32At(const unsigned char* b) {
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
           static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
  }
  bool Z8(std::string& bytes);
  // A count of 0 gives an empty string; a count beyond the remaining bytes fails.
  bool C8(std::string& bytes);
  bool Z16(std::u16string& text);
  bool Raw(size_t count, std::string& bytes);

  // A count of records read next is plausible only if each record, at its smallest, still fits.
  bool CountFits(uint32_t count, size_t minRecordSize) const;

  size_t Remaining() const { return failed_ ? 0 : data_.size() - pos_; }
  size_t Position() const { return pos_; }
  bool Failed() const { return failed_; }

 private:
  bool Fail() {
    failed_ = true;
    return false;
  }
  std::string_view data_;
  size_t pos_ = 0;
  bool failed_ = false;
};

}  // namespace mv
