#include "tables/lookup_index.h"

#include <algorithm>
#include <memory>

namespace mv {

namespace {

// A node with at least this many children gets a plain array of 256.
constexpr size_t kDenseCodeChildren = 16;
// The text root gets a plain array of 65536 when it has at least this many children.
constexpr size_t kDenseTextRoot = 64;

}  // namespace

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
  mask_ = capacity - 1;
  shift_ = 64;
  for (size_t c = capacity; c > 1; c >>= 1) --shift_;
  count_ = 0;
  for (size_t i = 0; i < oldKeys.size(); ++i)
    if (oldKeys[i] != kEmpty) Insert(oldKeys[i], oldChildren[i]);
}

int32_t TableLookupIndex::FindTextNode(const char16_t* text, size_t remaining, int32_t limit) const {
  if (limit <= 0 || remaining == 0 || !textNodes[0].hasChildren) return -1;
  const size_t depthLimit = std::min(remaining, static_cast<size_t>(limit));
  int32_t node = textRoot.empty() ? textEdges.Find(text[0]) : textRoot[text[0]];
  int32_t best = -1;
  for (size_t depth = 1; node >= 0; ++depth) {
    const TextNode& n = textNodes[static_cast<size_t>(node)];
    if (n.entry) best = node;
    if (depth >= depthLimit || !n.hasChildren) break;
    node = textEdges.Find(static_cast<uint64_t>(node) << 16 | text[depth]);
  }
  return best;
}

bool TableLookupIndex::EndsWithBreak(const std::string& bytes) const {
  // Only tails as long as some line-break code are walked, so a long run of escapes before a line
  // end costs no more than the codes themselves.
  for (const size_t k : breakLengths) {
    if (k > bytes.size()) break;
    const uint8_t* tail = reinterpret_cast<const uint8_t*>(bytes.data()) + (bytes.size() - k);
    int32_t node = 0;
    for (size_t i = 0; i < k && node >= 0; ++i) node = CodeChild(node, tail[i]);
    if (node >= 0 && (codeNodes[static_cast<size_t>(node)].flags & kBreakEndsHere)) return true;
  }
  return false;
}

namespace {

// Builds the tries with every edge in the hash maps first, then moves the children of busy nodes
// into plain arrays.
class IndexBuilder {
 public:
  explicit IndexBuilder(TableLookupIndex& index) : index_(index) {
    index_.codeNodes.emplace_back();
    index_.textNodes.emplace_back();
    codeChildren_.emplace_back();
    textRootChildren_.clear();
  }

  void AddCode(const TTableItem& item, bool isBreak) {
    const Bytes& code = item.Code;
    if (code.empty()) return;  // an empty code never matches
    int32_t node = 0;
    for (char c : code) {
      const uint8_t byte = static_cast<uint8_t>(c);
      const uint64_t key = static_cast<uint64_t>(node) << 8 | byte;
      int32_t child = index_.codeEdges.Find(key);
      if (child < 0) {
        child = static_cast<int32_t>(index_.codeNodes.size());
        index_.codeNodes.emplace_back();
        codeChildren_.emplace_back();
        index_.codeEdges.Insert(key, child);
        codeChildren_[static_cast<size_t>(node)].push_back({byte, child});
        index_.codeNodes[static_cast<size_t>(node)].flags |= TableLookupIndex::kHasChildren;
      }
      node = child;
    }
    CodeNode& n = index_.codeNodes[static_cast<size_t>(node)];
    if (!n.entry) {
      n.entry = &item;
      n.kind = item.Kind;
      if (item.Kind != kindEnd && item.Kind != kindBreak) {
        n.textStart = static_cast<uint32_t>(index_.textPool.size());
        n.textLength = static_cast<uint32_t>(item.Text.size());
        index_.textPool += item.Text;
      }
    }
    if (isBreak) {
      n.flags |= TableLookupIndex::kBreakEndsHere;
      auto& lengths = index_.breakLengths;
      const auto at = std::lower_bound(lengths.begin(), lengths.end(), code.size());
      if (at == lengths.end() || *at != code.size()) lengths.insert(at, code.size());
    }
  }

  void AddText(const TTableItem& item) {
    if (item.Text.empty()) return;  // an empty text never matches
    int32_t node = 0;
    for (char16_t unit : item.Text) {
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
    TextNode& n = index_.textNodes[static_cast<size_t>(node)];
    if (!n.entry) {
      n.entry = &item;
      n.codeStart = static_cast<uint32_t>(index_.codePool.size());
      n.codeLength = static_cast<uint32_t>(item.Code.size());
      n.textLength = static_cast<uint32_t>(item.Text.size());
      index_.codePool += item.Code;
    }
  }

  void Finish() {
    for (size_t node = 0; node < codeChildren_.size(); ++node) {
      const auto& children = codeChildren_[node];
      if (node != 0 && children.size() < kDenseCodeChildren) continue;
      const size_t block = index_.denseChildren.size() / 256;
      index_.denseChildren.resize(index_.denseChildren.size() + 256, -1);
      for (const auto& [byte, child] : children) index_.denseChildren[block * 256 + byte] = child;
      index_.codeNodes[node].dense = static_cast<int32_t>(block);
    }
    if (textRootChildren_.size() >= kDenseTextRoot) {
      index_.textRoot.assign(65536, -1);
      for (const auto& [unit, child] : textRootChildren_) index_.textRoot[unit] = child;
    }
  }

 private:
  TableLookupIndex& index_;
  std::vector<std::vector<std::pair<uint8_t, int32_t>>> codeChildren_;
  std::vector<std::pair<char16_t, int32_t>> textRootChildren_;
};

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
  index->charCount = table.CharCount();
  index->endCount = table.EndCount();
  index->breakCount = table.BreakCount();
  return index;
}

}  // namespace

const TableLookupIndex& LookupIndexOf(const TTable& table) {
  const TableLookupIndex* index = table.Index.get();
  // The counts guard against a list that was replaced wholesale and restarted its generation.
  if (!index || table.IndexStamp != table.Stamp() || index->charCount != table.CharCount() ||
      index->endCount != table.EndCount() || index->breakCount != table.BreakCount() ||
      index->firstBreak != table.Breaks.First()) {
    table.Index = BuildIndex(table);
    table.IndexStamp = table.Stamp();
  }
  return *table.Index;
}

}  // namespace mv
