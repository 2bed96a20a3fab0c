// A character table proposed from a relative-search hit. The hit tells where each alphabet of the
// query lies (code = place + delta); the proposal places those alphabets whole by their deltas, and
// whatever else the user places by hand: another block by the code of its first letter, the space by
// its code, single entries by code and text. It becomes a real TTable, so that the preview decodes
// the ROM through the same codec as everything else, and is saved as a table file or added to a
// project as a new table.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/project_model.h"
#include "tools/relative_search.h"

namespace mv {

// Where a block's place came from: the hit's codes (evidence), or the user's hand.
enum class RangeSource : uint8_t { Hit, User };

struct ProposedRange {
  Alphabet alphabet = Alphabet::LatinUpper;  // never an any-case alphabet
  int32_t delta = 0;                         // the code of the letter at place p is p + delta
  RangeSource source = RangeSource::Hit;
  // The hit ignored case: its codes fix the delta, but the case placed there is an assumption.
  bool caseAssumed = false;
};

struct TableProposal {
  CodeLayout layout = CodeLayout::OneByte;
  // The blocks placed, in order of precedence: a code two blocks claim keeps the first one's letter.
  std::vector<ProposedRange> ranges;
  std::optional<uint32_t> spaceCode;  // the code the user marked as the space
  // The user's entries by code; they win over the blocks and the space. An empty text removes
  // whatever the blocks or the space would put at that code.
  std::map<uint32_t, Wide> edits;

  const ProposedRange* RangeOf(Alphabet alphabet) const;
  // Places the block (replacing its earlier place) or, with nullopt, removes it.
  void SetRange(Alphabet alphabet, std::optional<int32_t> delta, RangeSource source);
};

enum class EntryOrigin : uint8_t { Hit, UserRange, Space, Edit };

struct ProposedEntry {
  uint32_t code = 0;
  Wide text;
  EntryOrigin origin = EntryOrigin::Hit;
};

// The proposal a hit allows: each alphabet of the hit placed by its delta, as far as its letters
// fall inside the layout's codes. A hit that ignored case places its letters in the case the query
// shows (lower when every letter of that script in the query is lower case, else upper), marked as
// assumed. When the query has spaces and the hit holds one code at all of them, that code is
// proposed as the space (the user may change or drop it).
TableProposal ProposeTable(const RelativeHit& hit, std::u16string_view query, std::span<const uint8_t> image);

// The entries the proposal makes, by code: edits first, then the space, then the blocks in order.
std::vector<ProposedEntry> ProposalEntries(const TableProposal& proposal);

// The bytes of a code in the layout.
Bytes CodeBytes(uint32_t code, CodeLayout layout);

// Replaces the table's characters by the proposal's entries, in code order (end and line-break
// codes stay), and updates its lengths.
void FillTable(TTable& table, const TableProposal& proposal);

// The coding a table file is written in without losing a character: `preferred` when it holds every
// text of the table, else UTF-16 (coding 1).
uint8_t LosslessCoding(const TTable& table, uint8_t preferred);

// Writes the proposal as a table file, in `preferredCoding` when that holds every character, else
// in UTF-16. False, with the system's reason in `error`, when the file cannot be written (an old file
// stays as it was).
bool SaveProposal(const TableProposal& proposal, const std::string& path, uint8_t preferredCoding,
                  std::string* error = nullptr);

// Appends the proposal to the project as a new table, through the same path as "add table" (named
// "Table%u"), and marks the project unsaved.
TTable* AddProposalToProject(TMorvaskProject& project, const TableProposal& proposal);

// The image's bytes [offset, offset + length) (clamped to the image) decoded through the table,
// with the alignment of the layout's code width, so that two-byte codes stay in step.
Wide DecodePreview(const TTable& table, std::span<const uint8_t> image, size_t offset, size_t length,
                   CodeLayout layout);

}  // namespace mv
