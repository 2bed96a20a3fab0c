#include "tables/lookup_index.h"

#include <memory>

namespace mv {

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

const TTableItem* TableLookupIndex::FindText(const char16_t* text, size_t remaining, int32_t limit) const {
  if (limit <= 0 || remaining == 0) return nullptr;
  const size_t depthLimit = std::min(remaining, static_cast<size_t>(limit));
  const TTableItem* best = nullptr;
  int32_t node = 0;
  for (size_t depth = 0; depth < depthLimit; ++depth) {
    if (!textHasChildren[static_cast<size_t>(node)]) break;
    node = textEdges.Find(static_cast<uint64_t>(node) << 16 | text[depth]);
    if (node < 0) break;
    if (textEntry[static_cast<size_t>(node)]) best = textEntry[static_cast<size_t>(node)];
  }
  return best;
}

bool TableLookupIndex::EndsWithBreak(const std::string& bytes) const {
  const size_t longest = std::min(bytes.size(), longestBreak);
  for (size_t k = 1; k <= longest; ++k) {
    const uint8_t* tail = reinterpret_cast<const uint8_t*>(bytes.data()) + (bytes.size() - k);
    int32_t node = codeRoot[tail[0]];
    for (size_t i = 1; i < k && node >= 0; ++i)
      node = codeEdges.Find(static_cast<uint64_t>(node) << 8 | tail[i]);
    if (node >= 0 && (codeFlags[static_cast<size_t>(node)] & kBreakEndsHere)) return true;
  }
  return false;
}

namespace {

int32_t NewNode(std::vector<const TTableItem*>& entries, std::vector<uint8_t>& flags) {
  entries.push_back(nullptr);
  flags.push_back(0);
  return static_cast<int32_t>(entries.size() - 1);
}

void AddCode(TableLookupIndex& index, const TTableItem& item, bool isBreak) {
  const Bytes& code = item.Code;
  if (code.empty()) return;  // an empty code never matches
  const uint8_t first = static_cast<uint8_t>(code[0]);
  int32_t node = index.codeRoot[first];
  if (node < 0) {
    node = NewNode(index.codeEntry, index.codeFlags);
    index.codeRoot[first] = node;
    index.codeFlags[0] |= TableLookupIndex::kHasChildren;
  }
  for (size_t i = 1; i < code.size(); ++i) {
    const uint64_t key = static_cast<uint64_t>(node) << 8 | static_cast<uint8_t>(code[i]);
    int32_t child = index.codeEdges.Find(key);
    if (child < 0) {
      child = NewNode(index.codeEntry, index.codeFlags);
      index.codeEdges.Insert(key, child);
      index.codeFlags[static_cast<size_t>(node)] |= TableLookupIndex::kHasChildren;
    }
    node = child;
  }
  if (!index.codeEntry[static_cast<size_t>(node)]) index.codeEntry[static_cast<size_t>(node)] = &item;
  if (isBreak) {
    index.codeFlags[static_cast<size_t>(node)] |= TableLookupIndex::kBreakEndsHere;
    index.longestBreak = std::max(index.longestBreak, code.size());
  }
}

void AddText(TableLookupIndex& index, const TTableItem& item) {
  if (item.Text.empty()) return;  // an empty text never matches
  int32_t node = 0;
  for (char16_t unit : item.Text) {
    const uint64_t key = static_cast<uint64_t>(node) << 16 | unit;
    int32_t child = index.textEdges.Find(key);
    if (child < 0) {
      child = NewNode(index.textEntry, index.textHasChildren);
      index.textEdges.Insert(key, child);
      index.textHasChildren[static_cast<size_t>(node)] = 1;
    }
    node = child;
  }
  if (!index.textEntry[static_cast<size_t>(node)]) index.textEntry[static_cast<size_t>(node)] = &item;
}

std::shared_ptr<const TableLookupIndex> BuildIndex(const TTable& table) {
  auto index = std::make_shared<TableLookupIndex>();
  index->codeRoot.fill(-1);
  NewNode(index->codeEntry, index->codeFlags);        // root
  NewNode(index->textEntry, index->textHasChildren);  // root
  for (const TTableItem& item : table.Ends) AddCode(*index, item, false);
  for (const TTableItem& item : table.Breaks) AddCode(*index, item, true);
  for (const TTableItem& item : table.Chars) {
    AddCode(*index, item, false);
    AddText(*index, item);
  }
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
