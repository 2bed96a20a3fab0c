/*
 * Turns fields into bytes and back in strict sequence, without tags or padding, so reads must
 * follow the order of the writes. The writer only appends to one buffer; the reader moves a
 * position through bytes it does not own, which must outlive it. Its counted strings go through
 * U32 and Raw and share their bounds checks.
 */
#include "project/data_stream.h"

#include "support/text.h"

namespace mv {

void StreamWriter::U32(uint32_t value) {
  for (int i = 0; i < 4; ++i) data_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void StreamWriter::Z8(std::string_view bytes) {
  size_t zero = bytes.find('\0');
  if (zero != std::string_view::npos) bytes = bytes.substr(0, zero);
  data_.append(bytes);
  data_.push_back('\0');
}

void StreamWriter::C8(std::string_view bytes) {
  U32(static_cast<uint32_t>(bytes.size()));
  data_.append(bytes);
}

void StreamWriter::Z16(std::u16string_view text) {
  AppendUtf16Le(data_, text.substr(0, text.find(u'\0')));
  data_.push_back('\0');
  data_.push_back('\0');
}

bool StreamReader::Z8(std::string& bytes) {
  if (failed_) return false;
  size_t zero = data_.find('\0', pos_);
  if (zero == std::string_view::npos) return Fail();
  bytes.assign(data_.substr(pos_, zero - pos_));
  pos_ = zero + 1;
  return true;
}

bool StreamReader::C8(std::string& bytes) {
  uint32_t count = 0;
  if (!U32(count)) return false;
  bytes.clear();
  if (count == 0) return true;
  // A count the stream cannot hold (a negative one included) means the stream is damaged.
  return Raw(count, bytes);
}

bool StreamReader::Z16(std::u16string& text) {
  if (failed_) return false;
  text.clear();
  // Steps by whole units, so zero bytes from two neighbours do not end the text: 41 00 00 01 reads
  // as 0x0041, 0x0100.
  for (size_t p = pos_; data_.size() - p >= 2; p += 2) {
    char16_t unit =
        static_cast<char16_t>(static_cast<uint8_t>(data_[p]) | (static_cast<uint8_t>(data_[p + 1]) << 8));
    if (unit == 0) {
      pos_ = p + 2;
      return true;
    }
    text.push_back(unit);
  }
  text.clear();
  return Fail();
}

bool StreamReader::Raw(size_t count, std::string& bytes) {
  if (failed_ || data_.size() - pos_ < count) return Fail();
  bytes.assign(data_.substr(pos_, count));
  pos_ += count;
  return true;
}

bool StreamReader::CountFits(uint32_t count, size_t minRecordSize) const {
  if (failed_) return false;
  if (minRecordSize == 0) return true;
  // Multiplies in 64 bits: 0x40000000 records of 16 bytes would wrap to 0 in 32 bits and seem to
  // fit.
  return static_cast<uint64_t>(count) * minRecordSize <= data_.size() - pos_;
}

}  // namespace mv
