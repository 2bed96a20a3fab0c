/*
 * Builds and searches two tries over a TTable, one from code bytes and one from text units to the
 * table's entries. Both grow as nodes linked by hash-map edges and stop at a fixed depth; a longer
 * sequence gets a node outside the trie, listed at the node of its first bytes or units. The first
 * entry to reach a code node keeps it, so the order in which BuildIndex adds the lists ranks them.
 * Finish must come last, since it derives the plain arrays and fast tables from the completed
 * nodes. RebuildLookupIndex stores the result in the table with its revision.
 */
#include "tables/lookup_index.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_set>

#include "support/text.h"

namespace mv {

namespace {

// A node with at least this many children gets a plain array of 256.
constexpr size_t kDenseCodeChildren = 16;
// The text root gets a plain array of 65536 when it has at least this many children.
constexpr size_t kDenseTextRoot = 64;

}  // namespace

// Probes from the key's slot onwards, wrapping by mask_, until it meets the key, whose child is
// replaced, or a free slot. The loop ends because the check before it keeps at least half of the
// slots free: with 8 keys in 16 slots the next call grows first, as 18 > 16. A key must differ
// from kEmpty, which marks a free slot.
void TrieEdges::Insert(uint64_t key, int32_t child) {
  if ((count_ + 1) * 2 > keys_.size()) Grow();
  for (size_t slot = Slot(key);; slot = (slot + 1) & mask_) {
    if (keys_[slot] == key) {
      children_[slot] = child;
      return;
    }
    if (keys_[slot] == kEmpty) {
      keys_[slot] = key;
      children_[slot] = child;
      ++count_;
      return;
    }
  }
}

void TrieEdges::Grow() {
  const size_t capacity = keys_.empty() ? 16 : keys_.size() * 2;
  std::vector<uint64_t> oldKeys = std::move(keys_);
  std::vector<int32_t> oldChildren = std::move(children_);
  keys_.assign(capacity, kEmpty);
  children_.assign(capacity, -1);
  // Works as a wrap-around mask only because the capacity is a power of two.
  mask_ = capacity - 1;
  shift_ = 64;
  // Ends at 64 less the base-2 logarithm of the capacity: 16 slots take four halvings and give 60.
  for (size_t c = capacity; c > 1; c >>= 1) --shift_;
  // Insert counts the keys again as they go back; they fill at most a quarter of the new slots, so
  // it does not grow again.
  count_ = 0;
  for (size_t i = 0; i < oldKeys.size(); ++i)
    if (oldKeys[i] != kEmpty) Insert(oldKeys[i], oldChildren[i]);
}

// Compares the longer codes listed at `at` in full. When none matches, `best` comes back and
// `length` stays as it was, so the caller's shorter match stands. `depthLimit` must not exceed the
// bytes readable at `data`, since nothing else bounds the memcmp.
int32_t TableLookupIndex::FindLongCode(const CodeNode& at, const uint8_t* data, size_t depthLimit,
                                       int32_t best, size_t& length) const {
  size_t longest = 0;
  int32_t found = -1;
  for (size_t i = at.longStart; i < at.longStart + at.longCount; ++i) {
    const LongSequence& code = longCodes[i];
    if (code.length <= longest || code.length > depthLimit) continue;
    if (std::memcmp(longCodePool.data() + code.start, data, code.length) != 0) continue;
    longest = code.length;
    found = code.node;
  }
  if (found < 0) return best;
  length = longest;
  return found;
}

// Remembers the deepest node with an entry on the way down, so the longest text wins and a failed
// longer one falls back. With the texts "a" and "abc" and a limit of 3, "abd" gives the node of
// "a". The result is -1 when nothing matches.
int32_t TableLookupIndex::FindLongerTextNode(const char16_t* text, size_t remaining, int32_t limit) const {
  if (limit <= 0 || remaining == 0 || !textNodes[0].hasChildren) return -1;
  const size_t depthLimit = std::min(remaining, static_cast<size_t>(limit));
  // The root is node 0, so the bare unit already equals the edge key that AddText made for it.
  int32_t node = textRoot.empty() ? textEdges.Find(text[0]) : textRoot[text[0]];
  int32_t best = -1;
  for (size_t depth = 1; node >= 0; ++depth) {
    const TextNode& n = textNodes[static_cast<size_t>(node)];
    if (n.entry) best = node;
    if (depth == kTextTrieDepth) {
      if (depthLimit > kTextTrieDepth && n.longCount) {
        // The longest of the longer texts hanging here that fits and matches; the earlier of equal ones.
        size_t longest = 0;
        for (size_t i = n.longStart; i < n.longStart + n.longCount; ++i) {
          const LongSequence& t = longTexts[i];
          if (t.length <= longest || t.length > depthLimit) continue;
          if (std::u16string_view(longTextPool).substr(t.start, t.length) !=
              std::u16string_view(text, t.length))
            continue;
          longest = t.length;
          best = t.node;
        }
      }
      break;
    }
    if (depth >= depthLimit || !n.hasChildren) break;
    // Parent number above, unit in the low 16 bits: node 5 and "b" (0x62) make 0x50062. AddText
    // must build its keys the same way.
    node = textEdges.Find(static_cast<uint64_t>(node) << 16 | text[depth]);
  }
  return best;
}

// Walks the last k bytes from the root for each length k in breakLengths. With the lengths 1 and 3
// and five bytes, the tails start at offsets 4 and 2.
bool TableLookupIndex::EndsWithBreak(std::string_view bytes) const {
  // Only tails as long as some line-break code are walked, so a long run of escapes before a line
  // end costs no more than the codes themselves.
  for (const size_t k : breakLengths) {
    // The lengths are in ascending order, so no later one fits either.
    if (k > bytes.size()) break;
    const uint8_t* tail = reinterpret_cast<const uint8_t*>(bytes.data()) + (bytes.size() - k);
    int32_t node = 0;
    for (size_t i = 0; i < k && node >= 0; ++i) node = CodeChild(node, tail[i]);
    // The flag is tested and not the node's kind, because an end code with the same bytes may own
    // the entry.
    if (node >= 0 && (codeNodes[static_cast<size_t>(node)].flags & kBreakEndsHere)) return true;
  }
  for (const LongSequence& code : longBreaks)
    if (code.length <= bytes.size() && bytes.substr(bytes.size() - code.length) ==
                                           std::string_view(longCodePool).substr(code.start, code.length))
      return true;
  return false;
}

namespace {

// Builds the tries with every edge in the hash maps first, then moves the children of busy nodes
// into plain arrays.
class IndexBuilder {
 public:
  // Node 0 is the root of each trie and must exist before the first walk.
  explicit IndexBuilder(TableLookupIndex& index) : index_(index) {
    index_.codeNodes.emplace_back();
    index_.textNodes.emplace_back();
    codeChildren_.emplace_back();
    textRootChildren_.clear();
  }

  // Follows or creates one node for each byte down to the trie's depth and records the item at the
  // last one. A code already taken keeps its first entry, yet a line-break code still leaves its
  // flag and length there for EndsWithBreak.
  void AddCode(const TTableItem& item, bool isBreak) {
    const Bytes& code = item.Code;
    if (code.empty()) return;  // an empty code never matches
    const bool isLong = code.size() > kCodeTrieDepth;
    int32_t node = 0;
    for (char c : std::string_view(code).substr(0, kCodeTrieDepth)) {
      const uint8_t byte = static_cast<uint8_t>(c);
      const uint64_t key = static_cast<uint64_t>(node) << 8 | byte;
      int32_t child = index_.codeEdges.Find(key);
      if (child < 0) {
        // The size before the append is the new node's number, so it has to be read first.
        child = static_cast<int32_t>(index_.codeNodes.size());
        index_.codeNodes.emplace_back();
        codeChildren_.emplace_back();
        index_.codeEdges.Insert(key, child);
        codeChildren_[static_cast<size_t>(node)].push_back({byte, child});
        index_.codeNodes[static_cast<size_t>(node)].flags |= TableLookupIndex::kHasChildren;
      }
      node = child;
    }
    if (isLong) {
      // The node reached stands only for the code's first bytes, so it must not take this item as
      // its entry.
      AddLongCode(item, node, isBreak);
      return;
    }
    CodeNode& n = index_.codeNodes[static_cast<size_t>(node)];
    if (!n.entry) SetEntry(n, item);
    if (isBreak) {
      n.flags |= TableLookupIndex::kBreakEndsHere;
      auto& lengths = index_.breakLengths;
      // Keeps the lengths sorted and free of duplicates.
      const auto at = std::lower_bound(lengths.begin(), lengths.end(), code.size());
      if (at == lengths.end() || *at != code.size()) lengths.insert(at, code.size());
    }
  }

  void AddText(const TTableItem& item) {
    if (item.Text.empty()) return;  // an empty text never matches
    const bool isLong = item.Text.size() > kTextTrieDepth;
    int32_t node = 0;
    for (char16_t unit : std::u16string_view(item.Text).substr(0, kTextTrieDepth)) {
      const uint64_t key = static_cast<uint64_t>(node) << 16 | unit;
      int32_t child = index_.textEdges.Find(key);
      if (child < 0) {
        child = static_cast<int32_t>(index_.textNodes.size());
        index_.textNodes.emplace_back();
        index_.textEdges.Insert(key, child);
        if (node == 0) textRootChildren_.push_back({unit, child});
        index_.textNodes[static_cast<size_t>(node)].hasChildren = true;
      }
      node = child;
    }
    if (isLong) {
      AddLongText(item, node);
      return;
    }
    TextNode& n = index_.textNodes[static_cast<size_t>(node)];
    // The first item with a given text wins. One with an empty code still gets the entry, with
    // codeLength 0, and its text then encodes to no bytes.
    if (!n.entry) {
      n.entry = &item;
      n.codeStart = static_cast<uint32_t>(index_.codePool.size());
      n.codeLength = static_cast<uint32_t>(item.Code.size());
      n.textLength = static_cast<uint32_t>(item.Text.size());
      index_.codePool += item.Code;
    }
  }

  // Groups the long sequences by node, then fills the arrays in the order they depend on each
  // other: denseChildren before fastUnit, and fastByte before fastCp1251Byte.
  void Finish() {
    // The longer codes and texts of one node lie together, in the order they were added; of equal
    // ones only the first is kept, since it alone can win.
    const auto byNode = [](const Pending& a, const Pending& b) { return a.at < b.at; };
    // The sort must be stable: the order of adding carries the rank of end codes over line breaks
    // over characters.
    std::stable_sort(longCodes_.begin(), longCodes_.end(), byNode);
    // Holds views into longCodePool, which must not grow while they are in use. Equal codes share
    // their first bytes and so their node, hence a fresh set for each node is enough.
    std::unordered_set<std::string_view> seenCodes;
    for (size_t i = 0; i < longCodes_.size(); ++i) {
      const Pending& p = longCodes_[i];
      if (i == 0 || longCodes_[i - 1].at != p.at) seenCodes.clear();
      if (!seenCodes.insert(std::string_view(index_.longCodePool).substr(p.sequence.start, p.sequence.length))
               .second)
        continue;
      CodeNode& at = index_.codeNodes[static_cast<size_t>(p.at)];
      if (at.longCount == 0) at.longStart = static_cast<uint32_t>(index_.longCodes.size());
      ++at.longCount;
      index_.longCodes.push_back(p.sequence);
    }
    std::stable_sort(longTexts_.begin(), longTexts_.end(), byNode);
    std::unordered_set<std::u16string_view> seenTexts;
    for (size_t i = 0; i < longTexts_.size(); ++i) {
      const Pending& p = longTexts_[i];
      if (i == 0 || longTexts_[i - 1].at != p.at) seenTexts.clear();
      if (!seenTexts
               .insert(std::u16string_view(index_.longTextPool).substr(p.sequence.start, p.sequence.length))
               .second)
        continue;
      TextNode& at = index_.textNodes[static_cast<size_t>(p.at)];
      if (at.longCount == 0) at.longStart = static_cast<uint32_t>(index_.longTexts.size());
      ++at.longCount;
      index_.longTexts.push_back(p.sequence);
    }

    for (size_t node = 0; node < codeChildren_.size(); ++node) {
      const auto& children = codeChildren_[node];
      // The root comes first and is never skipped, so it owns block 0 even without children. In
      // block 2, byte 0x41 sits at 2 * 256 + 65 = 577.
      if (node != 0 && children.size() < kDenseCodeChildren) continue;
      const size_t block = index_.denseChildren.size() / 256;
      index_.denseChildren.resize(index_.denseChildren.size() + 256, -1);
      for (const auto& [byte, child] : children) index_.denseChildren[block * 256 + byte] = child;
      index_.codeNodes[node].dense = static_cast<int32_t>(block);
    }
    // With fewer children textRoot stays empty, which sends FindLongerTextNode to the hash map.
    if (textRootChildren_.size() >= kDenseTextRoot) {
      index_.textRoot.assign(65536, -1);
      for (const auto& [unit, child] : textRootChildren_) index_.textRoot[unit] = child;
    }
    index_.fastUnit.fill(-1);
    for (int byte = 0; byte < 256; ++byte) {
      const int32_t child = index_.denseChildren[static_cast<size_t>(byte)];  // the root is always dense
      if (child < 0) continue;
      const CodeNode& n = index_.codeNodes[static_cast<size_t>(child)];
      // Only a byte whose answer cannot depend on what follows qualifies, so one with children in
      // the trie stays at -1. "/" is left out because the decoder must hold it back until it knows
      // whether two hexadecimal digits follow.
      if (n.entry && !(n.flags & TableLookupIndex::kHasChildren) && n.kind == kindChar && n.textLength == 1 &&
          index_.textPool[n.textStart] != u'/')
        index_.fastUnit[static_cast<size_t>(byte)] = index_.textPool[n.textStart];
    }
    index_.fastByte.fill(-1);
    for (const auto& [unit, child] : textRootChildren_) {
      const TextNode& n = index_.textNodes[static_cast<size_t>(child)];
      // A unit with children may begin a longer text and has to take the trie. The cast through
      // uint8_t keeps codes 80 to FF from turning negative, which would read as no code.
      if (unit < TableLookupIndex::kFastUnits && n.entry && !n.hasChildren && n.codeLength == 1)
        index_.fastByte[unit] = static_cast<uint8_t>(index_.codePool[n.codeStart]);
    }
    std::string allBytes(256, '\0');
    for (int byte = 0; byte < 256; ++byte) allBytes[static_cast<size_t>(byte)] = static_cast<char>(byte);
    // Windows-1251 gives one unit for each byte, so units[byte] is that byte's character.
    const std::u16string units = Cp1251ToUtf16(allBytes);
    for (size_t byte = 0; byte < 256; ++byte) {
      const char16_t unit = units[byte];
      // Line ends and "/" stay at -1 so that a run in EncodePlainCp1251 stops there and handles
      // them itself.
      const bool plain =
          unit < TableLookupIndex::kFastUnits && unit != u'\r' && unit != u'\n' && unit != u'/';
      index_.fastCp1251Byte[byte] = plain ? index_.fastByte[unit] : int16_t{-1};
    }
  }

 private:
  struct Pending {
    int32_t at;  // the trie node of the first bytes or units
    LongSequence sequence;
  };

  // The entry a code node stands for; characters keep their text in the pool for the decoder.
  void SetEntry(CodeNode& n, const TTableItem& item) {
    // Points at the table's own item, so the index is usable only while that item stays in place.
    n.entry = &item;
    n.kind = item.Kind;
    // The decoder writes end and line-break codes as escapes of their code, so their text is not
    // needed.
    if (item.Kind != kindEnd && item.Kind != kindBreak) {
      n.textStart = static_cast<uint32_t>(index_.textPool.size());
      n.textLength = static_cast<uint32_t>(item.Text.size());
      index_.textPool += item.Text;
    }
  }

  // A code longer than the trie: a node of its own, not reachable through the trie, found by
  // comparing the whole code at the node `at` of its first bytes.
  void AddLongCode(const TTableItem& item, int32_t at, bool isBreak) {
    // Taken before the appends below, so that it names the new node and the start of its code in
    // the pool.
    const LongSequence sequence{static_cast<int32_t>(index_.codeNodes.size()), index_.longCodePool.size(),
                                item.Code.size()};
    index_.longCodePool += item.Code;
    CodeNode& n = index_.codeNodes.emplace_back();
    codeChildren_.emplace_back();
    SetEntry(n, item);
    longCodes_.push_back({at, sequence});
    if (isBreak) index_.longBreaks.push_back(sequence);
  }

  void AddLongText(const TTableItem& item, int32_t at) {
    const LongSequence sequence{static_cast<int32_t>(index_.textNodes.size()), index_.longTextPool.size(),
                                item.Text.size()};
    index_.longTextPool += item.Text;
    TextNode& n = index_.textNodes.emplace_back();
    // Set without looking for an equal text; Finish leaves later duplicates out of the lists.
    n.entry = &item;
    n.codeStart = static_cast<uint32_t>(index_.codePool.size());
    n.codeLength = static_cast<uint32_t>(item.Code.size());
    n.textLength = static_cast<uint32_t>(item.Text.size());
    index_.codePool += item.Code;
    longTexts_.push_back({at, sequence});
  }

  std::vector<Pending> longCodes_;
  std::vector<Pending> longTexts_;
  TableLookupIndex& index_;
  // Indexed by node number, so each new code node, long ones included, must add a list here too.
  std::vector<std::vector<std::pair<uint8_t, int32_t>>> codeChildren_;
  std::vector<std::pair<char16_t, int32_t>> textRootChildren_;
};

// If FF is both an end code and a character's code, the end code owns the code node, while the
// character's text still encodes to FF, since texts have a trie of their own.
std::shared_ptr<const TableLookupIndex> BuildIndex(const TTable& table) {
  auto index = std::make_shared<TableLookupIndex>();
  IndexBuilder builder(*index);
  for (const TTableItem& item : table.Ends) builder.AddCode(item, false);
  for (const TTableItem& item : table.Breaks) builder.AddCode(item, true);
  for (const TTableItem& item : table.Chars) {
    builder.AddCode(item, false);
    builder.AddText(item);
  }
  builder.Finish();
  index->firstBreak = table.Breaks.First();
  return index;
}

}  // namespace

// The reference belongs to the index held in table.Index, which the next rebuild replaces, so it
// should not be kept across changes to the table.
const TableLookupIndex& RebuildLookupIndex(const TTable& table) {
  const uint64_t revision = table.Revision();
  table.Index = BuildIndex(table);
  table.IndexRevision = revision;
  return *table.Index;
}

}  // namespace mv
