/*
 * Turns a search hit into a table in stages. ProposeTable converts the hit's deltas into blocks
 * and looks for a space code; the caller may then alter blocks, space and edits; ProposalEntries
 * resolves overlaps into one entry per code. FillTable puts those entries into a TTable, and both
 * saving to a file and adding to a project go through it, so the two agree on the contents.
 */
#include "tools/table_proposal.h"

#include <algorithm>

#include "support/uniconv.h"
#include "tables/codec.h"
#include "tables/table_edit.h"
#include "tables/table_file.h"

namespace mv {

namespace {

bool IsSpace(char16_t c) {
  return c == u' ' || c == u'\u3000';
}

// The case a hit that ignored case is placed in: lower when the query's letters of that script are
// all lower case, else upper.
bool QueryIsLowerCase(std::u16string_view query, Alphabet anyCase) {
  // One upper-case letter settles the answer as upper, so "abc" is lower but "aBc" is not. A query
  // without letters of this script also counts as upper.
  const std::u16string_view upper = AlphabetLetters(CaseAlphabet(anyCase, false));
  const std::u16string_view lower = AlphabetLetters(CaseAlphabet(anyCase, true));
  bool anyLower = false;
  for (char16_t c : query) {
    // Full-width Latin letters count as their ASCII ones.
    if (anyCase == Alphabet::LatinAnyCase && c >= 0xFF21 && c <= 0xFF3A)
      c = static_cast<char16_t>(c - 0xFF21 + u'A');
    if (anyCase == Alphabet::LatinAnyCase && c >= 0xFF41 && c <= 0xFF5A)
      c = static_cast<char16_t>(c - 0xFF41 + u'a');
    if (upper.find(c) != std::u16string_view::npos) return false;
    anyLower = anyLower || lower.find(c) != std::u16string_view::npos;
  }
  return anyLower;
}

}  // namespace

const ProposedRange* TableProposal::RangeOf(Alphabet alphabet) const {
  for (const ProposedRange& r : ranges)
    if (r.alphabet == alphabet) return &r;
  return nullptr;
}

void TableProposal::SetRange(Alphabet alphabet, std::optional<int32_t> delta, RangeSource source) {
  auto it = std::find_if(ranges.begin(), ranges.end(),
                         [alphabet](const ProposedRange& r) { return r.alphabet == alphabet; });
  if (!delta) {
    if (it != ranges.end()) ranges.erase(it);
    return;
  }
  if (it == ranges.end()) {
    ranges.push_back({alphabet, *delta, source, false});
  } else {
    it->delta = *delta;
    it->source = source;
    // The mark survives a change that still comes from a hit; once the user places the block, its
    // case is no longer a guess.
    it->caseAssumed = it->caseAssumed && source == RangeSource::Hit;
  }
}

TableProposal ProposeTable(const RelativeHit& hit, std::u16string_view query,
                           std::span<const uint8_t> image) {
  TableProposal proposal;
  proposal.layout = hit.layout;
  for (const AlphabetDelta& d : hit.Deltas()) {
    ProposedRange range{d.alphabet, d.delta, RangeSource::Hit, false};
    // An any-case alphabet is replaced by one concrete case, as ProposedRange requires.
    if (IsAnyCase(d.alphabet)) {
      range.alphabet = CaseAlphabet(d.alphabet, QueryIsLowerCase(query, d.alphabet));
      range.caseAssumed = true;
    }
    proposal.ranges.push_back(range);
  }
  // The space: the one code found at every space of the query. Characters are counted as the search
  // counts them, a surrogate pair as one.
  const size_t width = CodeWidth(hit.layout);
  // A hit that does not lie wholly inside the image yields no space, since its codes could not be
  // read.
  if (static_cast<size_t>(hit.offset) + hit.length <= image.size()) {
    std::optional<uint32_t> space;
    bool consistent = true;
    // `index` counts characters while `i` counts UTF-16 units; they part after a surrogate pair,
    // and the code's offset must follow `index`.
    size_t index = 0;
    for (size_t i = 0; i < query.size(); ++i, ++index) {
      if (query[i] >= 0xD800 && query[i] <= 0xDBFF && i + 1 < query.size()) ++i;
      if (!IsSpace(query[i])) continue;
      // The query may run on past the hit. With two-byte codes and a length of 10, index 5 would
      // need 12 bytes, so the search stops there.
      if ((index + 1) * width > hit.length) break;
      const uint32_t code = CodeAt(image.data() + hit.offset + index * width, hit.layout);
      // Spaces found at 0x20 and 0x20 propose 0x20; 0x20 and 0xFF propose nothing.
      if (space && *space != code) consistent = false;
      space = code;
    }
    if (space && consistent) proposal.spaceCode = space;
  }
  return proposal;
}

std::vector<ProposedEntry> ProposalEntries(const TableProposal& proposal) {
  const uint32_t maxCode = MaxCode(proposal.layout);
  // emplace keeps what is already at a code, so the order of filling is the order of precedence:
  // edits, space, then blocks. The map also sorts the result by code.
  std::map<uint32_t, ProposedEntry> entries;  // an empty text marks a code the user cleared
  for (const auto& [code, text] : proposal.edits)
    if (code <= maxCode) entries.emplace(code, ProposedEntry{code, text, EntryOrigin::Edit});
  if (proposal.spaceCode && *proposal.spaceCode <= maxCode)
    entries.emplace(*proposal.spaceCode, ProposedEntry{*proposal.spaceCode, u" ", EntryOrigin::Space});
  for (const ProposedRange& range : proposal.ranges) {
    const std::u16string_view letters = AlphabetLetters(range.alphabet);
    const EntryOrigin origin = range.source == RangeSource::Hit ? EntryOrigin::Hit : EntryOrigin::UserRange;
    for (size_t place = 0; place < letters.size(); ++place) {
      // Summed in 64 bits because a delta may be negative: with delta -3, places 0 to 2 fall below
      // zero and are skipped, and place 3 gets code 0.
      const int64_t code = static_cast<int64_t>(place) + range.delta;
      if (code < 0 || code > maxCode) continue;  // the block runs past the codes there are
      const auto c = static_cast<uint32_t>(code);
      entries.emplace(c, ProposedEntry{c, Wide(1, letters[place]), origin});
    }
  }
  std::vector<ProposedEntry> out;
  out.reserve(entries.size());
  // Cleared codes are dropped only now. Until here their empty entries had to hold the place, or a
  // block would have filled it.
  for (auto& [code, entry] : entries)
    if (!entry.text.empty()) out.push_back(std::move(entry));
  return out;
}

// 0x8140 gives 81 40 in big-endian order and 40 81 in little-endian; the one-byte layout keeps the
// low eight bits.
Bytes CodeBytes(uint32_t code, CodeLayout layout) {
  const char high = static_cast<char>(code >> 8 & 0xFF);
  const char low = static_cast<char>(code & 0xFF);
  switch (layout) {
    case CodeLayout::OneByte:
      return Bytes(1, low);
    case CodeLayout::TwoBytesBigEndian:
      return Bytes{high, low};
    case CodeLayout::TwoBytesLittleEndian:
      return Bytes{low, high};
  }
  return {};
}

void FillTable(TTable& table, const TableProposal& proposal) {
  table.Chars.Clear();
  for (ProposedEntry& entry : ProposalEntries(proposal)) {
    // A line break in a text would split the table file's line.
    if (entry.text.find_first_of(u"\r\n") != Wide::npos) continue;
    AddChar(table, CodeBytes(entry.code, proposal.layout), std::move(entry.text));
  }
  UpdateLengths(table);
}

// Each text is encoded and decoded again, and the first one that comes back changed sends the
// whole table to UTF-16. A preference that is neither UTF-16 nor Shift-JIS is tested as code page
// 1251.
uint8_t LosslessCoding(const TTable& table, uint8_t preferred) {
  if (preferred == codingUnicode) return preferred;
  if (preferred == codingShiftJis && !ShiftJisAvailable()) return codingUnicode;
  for (const TTableItem& item : table.Chars) {
    const bool kept = preferred == codingShiftJis ? ShiftJisToWide(WideToShiftJis(item.Text)) == item.Text
                                                  : Cp1251ToUtf16(Utf16ToCp1251(item.Text)) == item.Text;
    if (!kept) return codingUnicode;
  }
  return preferred;
}

bool SaveProposal(const TableProposal& proposal, const std::string& path, uint8_t preferredCoding,
                  std::string* error) {
  TTable table;
  FillTable(table, proposal);
  return WriteTableFile(table, path, LosslessCoding(table, preferredCoding), error);
}

TTable* AddProposalToProject(TMorvaskProject& project, const TableProposal& proposal) {
  TTable* table = AddNewTable(project);
  FillTable(*table, proposal);
  return table;
}

Wide DecodePreview(const TTable& table, std::span<const uint8_t> image, size_t offset, size_t length,
                   CodeLayout layout) {
  if (offset >= image.size()) return {};
  // The offset is already known to be inside the image, so the subtraction cannot wrap, and offset
  // + length is never computed.
  length = std::min(length, image.size() - offset);
  const std::string_view raw(reinterpret_cast<const char*>(image.data() + offset), length);
  return DecodeString(table, raw, static_cast<int32_t>(CodeWidth(layout)), false);
}

}  // namespace mv
