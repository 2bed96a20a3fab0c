#include "plugins/treecoded/huffman_block.h"

#include <array>
#include <memory>

namespace treecoded {

namespace {

uint32_t ReadU32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24;
}
uint16_t ReadU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}
void PutU16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

struct Node {
  uint64_t weight = 0;
  int symbol = -1;  // leaf byte, or -1 for an inner node
  int child[2] = {-1, -1};
  int number = -1;
  std::string code;  // '0'/'1' path from the root
};

// Takes the node of smallest weight out of the working list, the one nearest the front among equals.
int TakeLightest(std::vector<int>& work, const std::vector<Node>& nodes) {
  size_t best = 0;
  for (size_t i = 1; i < work.size(); ++i)
    if (nodes[work[i]].weight < nodes[work[best]].weight) best = i;
  int node = work[best];
  work.erase(work.begin() + static_cast<std::ptrdiff_t>(best));
  return node;
}

}  // namespace

bool DecodeBlock(const uint8_t* data, int64_t size, mvframe::Cut& items) {
  if (size < 4) return false;
  int64_t header = ReadU32(data);
  if (header > size - 4) return false;
  uint32_t first = ReadU32(data + header);
  uint32_t count = (first - static_cast<uint32_t>(header)) / 4;
  // The tree table is what lies between the first word and the offset table; an inner entry that
  // points past it, or a path longer than it has pairs (a cycle), ends the scan.
  int64_t pairs = header >= 4 ? (header - 4) / 4 : 0;
  // A sound block reads each stream bit once; this bound stops crafted blocks whose offsets all point
  // at the same long run of bits from costing time without end.
  int64_t budget = 2 * 8 * size + 64;
  for (uint32_t i = 0; i < count; ++i) {
    int64_t slot = header + 4 * int64_t{i};
    if (slot > size - 4) break;
    int64_t pos = ReadU32(data + slot);
    if (pos >= size) break;
    std::string& item = items.Make();
    int bit = 0;
    while (true) {
      int64_t pair = 0;
      int64_t depth = 0;
      int symbol = -1;
      while (symbol < 0) {
        if (pairs == 0 || pos >= size || --budget < 0) return true;
        int b = (data[pos] >> bit) & 1;
        if (++bit == 8) {
          bit = 0;
          ++pos;
        }
        uint16_t entry = ReadU16(data + 4 + 4 * pair + 2 * b);
        if (entry < 256) {
          symbol = entry;
        } else {
          pair = entry - 256;
          if (pair >= pairs || ++depth > pairs) return true;
        }
      }
      if (symbol == 0) break;
      item.push_back(static_cast<char>(symbol));
    }
  }
  return true;
}

std::string EncodeBlock(const std::vector<std::string_view>& items) {
  size_t total = 0;
  for (std::string_view item : items) total += item.size();
  if (items.empty() || total == 0) return {};

  std::array<uint64_t, 256> frequency{};
  for (std::string_view item : items) {
    for (char c : item)
      if (static_cast<uint8_t>(c) != 0x0D) ++frequency[static_cast<uint8_t>(c)];
    ++frequency[0];
  }

  std::vector<Node> nodes;
  std::vector<int> work;  // front first
  for (int v = 0; v < 256; ++v) {
    if (frequency[v] == 0) continue;
    nodes.push_back({frequency[v], v, {-1, -1}, -1, {}});
    work.insert(work.begin(), static_cast<int>(nodes.size() - 1));
  }
  int root;
  if (work.size() == 1) {
    // One symbol has an empty code in a tree of one leaf; give it a pair of its own so that every
    // string still has a bit to read.
    int leaf = work.front();
    nodes.push_back(nodes[leaf]);
    nodes.push_back({nodes[leaf].weight, -1, {leaf, static_cast<int>(nodes.size() - 1)}, -1, {}});
    root = static_cast<int>(nodes.size() - 1);
  } else {
    while (true) {
      int taken1 = TakeLightest(work, nodes);
      int taken2 = TakeLightest(work, nodes);
      nodes.push_back({nodes[taken1].weight + nodes[taken2].weight, -1, {taken2, taken1}, -1, {}});
      int inner = static_cast<int>(nodes.size() - 1);
      if (work.empty()) {
        root = inner;
        break;
      }
      work.insert(work.begin(), inner);
    }
  }

  // Codes and numbers: the children of a pair numbered n, n + 1 get the next pair, and the whole
  // subtree of the first child is numbered before the second child's children.
  std::array<const std::string*, 256> codeOf{};
  int nextNumber = 0;
  std::vector<int> stack{root};
  while (!stack.empty()) {
    int id = stack.back();
    stack.pop_back();
    Node& node = nodes[id];
    if (node.symbol >= 0) {
      if (!codeOf[node.symbol]) codeOf[node.symbol] = &node.code;
      continue;
    }
    for (int k = 0; k < 2; ++k) {
      Node& child = nodes[node.child[k]];
      child.number = nextNumber++;
      child.code = node.code + static_cast<char>('0' + k);
    }
    stack.push_back(node.child[1]);
    stack.push_back(node.child[0]);
  }
  int entryCount = nextNumber;
  std::vector<uint16_t> table(static_cast<size_t>(entryCount));
  for (const Node& node : nodes) {
    if (node.number < 0) continue;
    table[node.number] =
        static_cast<uint16_t>(node.symbol >= 0 ? node.symbol : 256 + nodes[node.child[0]].number / 2);
  }

  uint32_t header = static_cast<uint32_t>((4 + 2 * entryCount + 3) / 4 * 4);
  std::string block;
  PutU32(block, header);
  for (uint16_t entry : table) PutU16(block, entry);
  block.resize(header, '\0');
  size_t offsets = block.size();
  block.resize(offsets + 4 * items.size(), '\0');

  for (size_t i = 0; i < items.size(); ++i) {
    if (block.size() > UINT32_MAX) return {};
    uint32_t start = static_cast<uint32_t>(block.size());
    for (int k = 0; k < 4; ++k) block[offsets + 4 * i + k] = static_cast<char>(start >> (8 * k));
    uint8_t current = 0;
    int bit = 0;
    auto put = [&](const std::string& code) {
      for (char c : code) {
        if (c == '1') current = static_cast<uint8_t>(current | 1u << bit);
        if (++bit == 8) {
          block.push_back(static_cast<char>(current));
          current = 0;
          bit = 0;
        }
      }
    };
    for (char c : items[i])
      if (static_cast<uint8_t>(c) != 0x0D) put(*codeOf[static_cast<uint8_t>(c)]);
    put(*codeOf[0]);
    block.push_back(static_cast<char>(current));  // closing the byte, even an empty one
  }
  return block;
}

}  // namespace treecoded
