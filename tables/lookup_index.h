// The lookup index of one table: a trie over the codes of all three lists and a trie over the
// character texts, so that the codec finds the longest match in a few steps instead of walking
// thousands of entries per byte. Each trie node keeps the entry that wins for exactly that
// sequence: end codes before line-break codes before characters, the earlier entry of a list first.
// Nodes with many children keep them in a plain array, the others in one shared hash map; the
// texts and codes the codec copies out are kept in pools beside the nodes, close in memory.
// The tries stop at a fixed depth: a longer code or text hangs as a whole at the node of its first
// bytes or units and is compared there directly, so that a damaged table with huge codes costs
// memory in proportion to its size, not a trie node per byte.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/project_model.h"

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

// Codes up to this many bytes and texts up to this many units are spelled out in the tries.
constexpr size_t kCodeTrieDepth = 8;
constexpr size_t kTextTrieDepth = 16;

struct CodeNode {
  const TTableItem* entry = nullptr;  // the winner for exactly this code, or none
  int32_t dense = -1;                 // block of 256 children in denseChildren, or -1
  uint32_t textStart = 0;             // a winning character's text in textPool
  uint32_t textLength = 0;
  uint32_t longStart = 0;  // at depth kCodeTrieDepth: the longer codes that begin here, in longCodes
  uint32_t longCount = 0;
  uint8_t kind = kindChar;
  uint8_t flags = 0;  // kHasChildren, kBreakEndsHere
};

struct TextNode {
  const TTableItem* entry = nullptr;  // the first character with exactly this text, or none
  uint32_t codeStart = 0;             // its code in codePool
  uint32_t codeLength = 0;
  uint32_t textLength = 0;
  uint32_t longStart = 0;  // at depth kTextTrieDepth: the longer texts that begin here, in longTexts
  uint32_t longCount = 0;
  bool hasChildren = false;
};

// A code or text longer than its trie: a node of its own outside the trie, and where its whole
// sequence lies in the long pool. Earlier entries come first, as their precedence asks.
struct LongSequence {
  int32_t node = -1;
  size_t start = 0;
  size_t length = 0;
};

struct TableLookupIndex {
  static constexpr uint8_t kHasChildren = 1;
  static constexpr uint8_t kBreakEndsHere = 2;

  // Code trie; node 0 is the root and always has a dense block.
  std::vector<CodeNode> codeNodes;
  std::vector<int32_t> denseChildren;
  TrieEdges codeEdges;  // key: node << 8 | byte
  std::u16string textPool;
  std::vector<size_t> breakLengths;  // the distinct lengths of the short line-break codes, ascending
  std::vector<LongSequence> longCodes;
  std::string longCodePool;
  std::vector<LongSequence> longBreaks;  // line-break codes longer than the trie, in longCodePool

  // Text trie over UTF-16 units; node 0 is the root, whose children are in textRoot when it has many.
  std::vector<TextNode> textNodes;
  std::vector<int32_t> textRoot;  // 65536 entries, or empty
  TrieEdges textEdges;            // key: node << 16 | unit
  std::string codePool;
  std::vector<LongSequence> longTexts;
  std::u16string longTextPool;

  const TTableItem* firstBreak = nullptr;

  // For the units below kFastUnits (Latin and Cyrillic): the one-byte code of a character whose text
  // is that unit alone and begins no longer text, or -1 when the trie must be asked.
  static constexpr char16_t kFastUnits = 0x500;
  std::array<int16_t, kFastUnits> fastByte;
  // For each byte: the one unit of the character whose one-byte code it is, when no longer code
  // begins with it and the unit is not "/" (which may start an escape); else -1.
  std::array<int32_t, 256> fastUnit;
  // For each Windows-1251 byte: fastByte of the unit it stands for, or -1 when that unit is not
  // fast or is a line end or "/" (which the encoder takes the long way).
  std::array<int16_t, 256> fastCp1251Byte;

  int32_t CodeChild(int32_t node, uint8_t byte) const {
    const CodeNode& n = codeNodes[static_cast<size_t>(node)];
    if (n.dense >= 0) return denseChildren[static_cast<size_t>(n.dense) * 256 + byte];
    return codeEdges.Find(static_cast<uint64_t>(node) << 8 | byte);
  }

  // The node of the longest code match of at most `limit` bytes at data[0..remaining), or -1;
  // `length` receives its code length.
  int32_t FindCodeNode(const uint8_t* data, size_t remaining, int32_t limit, size_t& length) const {
    if (limit <= 0 || remaining == 0) return -1;
    const size_t depthLimit = std::min(remaining, static_cast<size_t>(limit));
    const size_t trieLimit = std::min(depthLimit, kCodeTrieDepth);
    int32_t best = -1;
    int32_t node = 0;
    size_t depth = 0;
    while (depth < trieLimit) {
      if (!(codeNodes[static_cast<size_t>(node)].flags & kHasChildren)) break;
      node = CodeChild(node, data[depth]);
      if (node < 0) break;
      ++depth;
      if (codeNodes[static_cast<size_t>(node)].entry) {
        best = node;
        length = depth;
      }
    }
    if (depth == kCodeTrieDepth && depthLimit > kCodeTrieDepth &&
        codeNodes[static_cast<size_t>(node)].longCount)
      return FindLongCode(codeNodes[static_cast<size_t>(node)], data, depthLimit, best, length);
    return best;
  }
  // Among the longer codes hanging at `at`: the longest that matches within `depthLimit` bytes, the
  // earlier of equal ones; else the trie's own `best`.
  int32_t FindLongCode(const CodeNode& at, const uint8_t* data, size_t depthLimit, int32_t best,
                       size_t& length) const;

  const TTableItem* FindCode(const uint8_t* data, size_t remaining, int32_t limit) const {
    size_t length = 0;
    const int32_t node = FindCodeNode(data, remaining, limit, length);
    return node < 0 ? nullptr : codeNodes[static_cast<size_t>(node)].entry;
  }

  // The node of the longest character-text match of at most `limit` units, or -1.
  int32_t FindTextNode(const char16_t* text, size_t remaining, int32_t limit) const {
    // Most characters of a table are one unit that begins no longer text: one look in the root's
    // array settles them.
    if (!textRoot.empty() && limit > 0 && remaining > 0) {
      const int32_t node = textRoot[text[0]];
      if (node < 0) return -1;
      const TextNode& n = textNodes[static_cast<size_t>(node)];
      if (!n.hasChildren || remaining == 1 || limit == 1) return n.entry ? node : -1;
    }
    return FindLongerTextNode(text, remaining, limit);
  }
  int32_t FindLongerTextNode(const char16_t* text, size_t remaining, int32_t limit) const;

  const TTableItem* FindText(const char16_t* text, size_t remaining, int32_t limit) const {
    const int32_t node = FindTextNode(text, remaining, limit);
    return node < 0 ? nullptr : textNodes[static_cast<size_t>(node)].entry;
  }

  // True when the bytes end with some line-break code.
  bool EndsWithBreak(std::string_view bytes) const;
};

// Builds the index anew for a table changed since it was last built.
const TableLookupIndex& RebuildLookupIndex(const TTable& table);

// The index of the table's current state, built or rebuilt when the table changed. Inline: the
// encoder and decoder ask for it once per string.
inline const TableLookupIndex& LookupIndexOf(const TTable& table) {
  // Revisions never repeat, so an equal one means the very state the index was built for.
  if (!table.Index || table.IndexRevision != table.Revision()) return RebuildLookupIndex(table);
  return *table.Index;
}

}  // namespace mv
