// The lookup index of one table: a trie over the codes of all three lists and a trie over the
// character texts, so that the codec finds the longest match in a few steps instead of walking
// thousands of entries per byte. Each trie node keeps the entry that wins for exactly that
// sequence: end codes before line-break codes before characters, the earlier entry of a list first.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "project/model.h"

namespace mv {

// Open-addressing map from (node, symbol) keys to child nodes.
class TrieEdges {
 public:
  static constexpr uint64_t kEmpty = ~uint64_t{0};
  void Insert(uint64_t key, int32_t child);
  int32_t Find(uint64_t key) const {
    if (keys_.empty()) return -1;
    for (size_t slot = Slot(key);; slot = (slot + 1) & mask_) {
      const uint64_t k = keys_[slot];
      if (k == key) return children_[slot];
      if (k == kEmpty) return -1;
    }
  }

 private:
  size_t Slot(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_); }
  void Grow();
  std::vector<uint64_t> keys_;
  std::vector<int32_t> children_;
  size_t mask_ = 0;
  int shift_ = 64;
  size_t count_ = 0;
};

struct TableLookupIndex {
  // Code trie; node 0 is the root, whose children are kept in a plain array.
  std::array<int32_t, 256> codeRoot{};
  std::vector<const TTableItem*> codeEntry;
  std::vector<uint8_t> codeFlags;  // kHasChildren, kBreakEndsHere
  TrieEdges codeEdges;             // key: node << 8 | byte
  size_t longestBreak = 0;         // longest line-break code actually present

  // Text trie over UTF-16 units; node 0 is the root.
  std::vector<const TTableItem*> textEntry;
  std::vector<uint8_t> textHasChildren;
  TrieEdges textEdges;  // key: node << 16 | unit

  const TTableItem* firstBreak = nullptr;
  int32_t charCount = 0, endCount = 0, breakCount = 0;

  static constexpr uint8_t kHasChildren = 1;
  static constexpr uint8_t kBreakEndsHere = 2;

  // The longest code match of at most `limit` bytes at data[0..remaining).
  const TTableItem* FindCode(const uint8_t* data, size_t remaining, int32_t limit) const {
    size_t depthLimit = remaining;
    if (limit <= 0 || remaining == 0) return nullptr;
    if (static_cast<size_t>(limit) < depthLimit) depthLimit = static_cast<size_t>(limit);
    const TTableItem* best = nullptr;
    int32_t node = codeRoot[data[0]];
    size_t depth = 1;
    while (node >= 0) {
      if (codeEntry[static_cast<size_t>(node)]) best = codeEntry[static_cast<size_t>(node)];
      if (depth >= depthLimit || !(codeFlags[static_cast<size_t>(node)] & kHasChildren)) break;
      node = codeEdges.Find(static_cast<uint64_t>(node) << 8 | data[depth]);
      ++depth;
    }
    return best;
  }

  // The longest character-text match of at most `limit` units at text[0..remaining).
  const TTableItem* FindText(const char16_t* text, size_t remaining, int32_t limit) const;

  // True when the bytes end with some line-break code.
  bool EndsWithBreak(const std::string& bytes) const;
};

// The index of the table's current state, built or rebuilt when the table changed.
const TableLookupIndex& LookupIndexOf(const TTable& table);

}  // namespace mv
