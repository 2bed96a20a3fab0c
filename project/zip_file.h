// Project archives: an archive built in memory through libzip (then written to disk by the caller
// through a safe replace), and an archive read from memory with bounded extraction, so that a
// damaged or hostile file cannot make the program allocate without limit. The reader reads the ZIP
// directory itself and inflates through libdeflate and zlib (bzip2 members, which only another tool
// repacking a project makes, through libbz2, loaded when one is met): a program that only reads
// archives (the console inserter) loads no ZIP library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

// The largest member the reader inflates. Project members are text and a data stream; anything
// larger than this is a damaged or hostile file, not a project.
constexpr size_t kMaxMemberSize = size_t{256} << 20;
// The largest archive file that is read at all.
constexpr size_t kMaxArchiveSize = size_t{1} << 30;

class ZipWriter {
 public:
  ZipWriter();
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Adds a member under a UTF-8 name, deflated at level 6. False (with Error()) if the name is
  // already taken or libzip refuses.
  bool Add(std::string_view name, std::string bytes);
  // Closes the archive and returns its bytes; nullopt (with Error()) on failure.
  std::optional<std::string> Finish();
  const std::string& Error() const { return error_; }

 private:
  struct State;
  std::unique_ptr<State> state_;
  std::string error_;
};

class ZipReader {
 public:
  ZipReader();
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // Opens an archive held in memory; the bytes are copied. False when it is not a readable ZIP.
  bool Open(std::string_view archive);
  // The same taking the bytes over, so that they are never held twice.
  bool Open(std::string&& archive);

  int64_t Count() const;
  // The raw bytes of a member's name, as stored.
  std::string RawName(int64_t index) const;
  // The first member whose raw name equals the UTF-8 form of the name or, failing that, its
  // Windows-1251 form; -1 when there is none.
  int64_t Find(std::string_view utf8Name) const;
  // The first member whose name ends in the suffix (ASCII letters compared without case); -1 when
  // there is none.
  int64_t FindSuffix(std::string_view suffix) const;
  // Inflates one member. False when it is damaged (bad data or checksum) or larger than maxSize.
  bool Extract(int64_t index, std::string& out, size_t maxSize = kMaxMemberSize) const;
  // The first bytes of a member as inflated: up to `count`, fewer when it is shorter. Its checksum
  // is not checked, since the rest is not read: a glimpse of what Extract gives, for work that can
  // begin before the whole member is inflated. False when it cannot be inflated.
  bool ExtractStart(int64_t index, size_t count, std::string& out) const;
  // Inflates these members on a thread of their own, one after another in this order, while the
  // caller reads others: Extract then takes each as it was inflated. For a reader that extracts
  // them all soon; one is held ahead at a time.
  void InflateAhead(std::vector<int64_t> indexes);

  // A member as the archive's directory describes it.
  struct Member;

 private:
  // Starts inflating the next member waiting to be inflated ahead.
  void StartAhead() const;

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace mv
