// The common frame of every string-format plug-in: the seven exports, the module-wide variables set
// by SetVariables, and the handling of byte strings and lists. A plug-in supplies its description,
// NeedEnd, GetMethod, and the two hooks below that cut and join strings as plain byte strings.
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "plugins/host/plugin_interface.h"

MVM_EXPORT void Description(char** var);
MVM_EXPORT uint32_t NeedEnd(void);
MVM_EXPORT uint8_t GetMethod(void);
MVM_EXPORT void SetVariables(const uint8_t* rom, int32_t romSize, const mvm::TTableItem* firstEnd,
                             int32_t maxEndCode, int32_t align);
MVM_EXPORT mvm::StringList* GetStrings(int32_t offset, int32_t length);
MVM_EXPORT void DisposeStrings(mvm::StringList* list);
MVM_EXPORT void GetData(char** var, const mvm::StringList* list);

namespace mvframe {

// What the last SetVariables handed over; before the first call the alignment is 1, the rest 0.
struct Variables {
  const uint8_t* Rom = nullptr;
  int32_t RomSize = 0;
  const mvm::TTableItem* FirstEnd = nullptr;
  int32_t MaxEndCode = 0;
  int32_t Align = 1;
  // Counts the SetVariables calls: the end-code list can only change with one, so what a plug-in
  // derives from it is checked again only when this moved on.
  uint64_t Generation = 0;
};
extern Variables vars;

// The image as a bounded view: every read of a plug-in goes through it.
struct RomView {
  const uint8_t* data = nullptr;
  int64_t size = 0;
  bool Has(int64_t pos) const { return pos >= 0 && pos < size; }
  uint8_t At(int64_t pos) const { return data[pos]; }  // only after Has(pos)
  // Up to `count` bytes from `pos`, cut where the image ends.
  std::string_view Span(int64_t pos, int64_t count) const {
    if (!Has(pos) || count <= 0) return {};
    int64_t n = count < size - pos ? count : size - pos;
    return {reinterpret_cast<const char*>(data + pos), static_cast<size_t>(n)};
  }
};
// The current image; empty when none was set or its size is not positive.
inline RomView Rom() {
  if (!vars.Rom || vars.RomSize <= 0) return {};
  return {vars.Rom, vars.RomSize};
}

// The plug-in's description, UTF-8, lines joined by CR LF.
extern const char* const kDescription;

// The strings of one cut, in order: most formats' strings are runs of the image's bytes and are kept
// as views of it, so that each is copied once, into the block handed to the program; formats that
// decode or insert bytes build their strings here. What a cut holds lives until the next cut.
class Cut {
 public:
  // A string that is the image's bytes as they stand.
  void Add(std::string_view bytes) { pieces_.push_back({bytes, nullptr}); }
  // A new empty string for the plug-in to build; it stays in place while more are added.
  std::string& Make() {
    if (made_ == built_.size()) built_.emplace_back();
    std::string& str = built_[made_++];
    str.clear();
    pieces_.push_back({{}, &str});
    return str;
  }
  size_t size() const { return pieces_.size(); }
  bool empty() const { return pieces_.empty(); }
  std::string_view operator[](size_t i) const {
    const Piece& piece = pieces_[i];
    return piece.built ? std::string_view(*piece.built) : piece.view;
  }
  void Clear() {
    pieces_.clear();
    if (made_ > 0) ClearBuilt();
  }

 private:
  struct Piece {
    std::string_view view;
    const std::string* built;  // the string made for this piece, or null for a view
  };
  // Room is kept for a few built strings of the usual size; what a long cut took is given back.
  void ClearBuilt();
  static constexpr size_t kKeptStrings = 64;
  static constexpr size_t kKeptRoom = 4096;
  std::vector<Piece> pieces_;
  // Built strings keep their room from cut to cut; a deque, as a string must not move while the
  // plug-in fills it.
  std::deque<std::string> built_;
  size_t made_ = 0;
};

// Copies n bytes between blocks that do not overlap. Most strings are a few dozen bytes: up to 32
// they are copied by two moves of a fixed size each, in place, where the library call took longer
// than the copy itself (one call for every string an insertion joins).
inline void CopyBytes(char* to, const char* from, size_t n) {
  if (n >= 16 && n <= 32) {
    std::memcpy(to, from, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  } else if (n >= 8 && n < 16) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else {
    std::memcpy(to, from, n);
  }
}

// Cuts the raw strings at `offset` into `cut` (empty when called); false means nothing found
// (GetStrings returns no list).
bool CutStrings(int32_t offset, int32_t length, Cut& cut);
// The bytes GetData hands back, written straight into the byte string that goes to the caller: into
// the block the caller's variable held when nobody else holds it (insertion joins string after
// string into the same variable), else into a new block. Throws std::bad_alloc when memory runs
// out and std::length_error past INT32_MAX bytes; GetData then leaves the variable empty.
class Output {
 public:
  // Takes over the variable's string: its block is written anew if the variable held the only
  // reference, else the variable's reference is given up.
  explicit Output(char** var);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // `bytes` must not lie in the output itself: growing may move it.
  void append(std::string_view bytes) {
    if (bytes.empty()) return;
    if (bytes.size() > room_ - size_) Grow(bytes.size());
    CopyBytes(data_ + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
  }
  void append(size_t count, char c) {
    if (count == 0) return;
    if (count > room_ - size_) Grow(count);
    std::memset(data_ + size_, c, count);
    size_ += count;
  }
  void push_back(char c) {
    if (size_ == room_) Grow(1);
    data_[size_++] = c;
  }
  void assign(size_t count, char c) {
    size_ = 0;
    append(count, c);
  }
  // Puts the bytes into the variable: a new string of this length, or the empty string.
  void Finish();

 private:
  void Grow(size_t more);
  char** var_;
  char* data_ = nullptr;  // the string's first byte in a block of the shared heap, or null
  size_t size_ = 0;
  size_t room_ = 0;  // bytes the block holds before its trailing zero
};

// Joins the strings of one pointer into the bytes to write, which go into `bytes` (empty when
// called); `items` is null when the program passed no list at all.
void JoinStrings(const std::vector<std::string_view>* items, Output& bytes);

}  // namespace mvframe
