// Relative search: finds a word typed as it appears on screen in a ROM whose character table is not
// known. A game stores each block of letters (A-Z, a-z, 0-9, kana) in its table's order at some
// offset of its own, so the codes of a word differ from each other as the letters' places in their
// alphabet do, whatever the offset. The search looks for those differences at every position and
// reports, for each hit, the offset that maps each alphabet's letters onto the codes found:
// code = place of the letter in its alphabet + delta.
//
// What the characters of a query mean:
// - Latin letters, Cyrillic letters (А-Я without Ё) and digits each belong to their alphabet; upper
//   and lower case are separate alphabets with deltas of their own. Full-width Latin letters and
//   digits count as the ASCII ones.
// - Kana in the game-table (gojuon) order: the 46 plain kana あいうえお…わをん form one block, the
//   voiced and half-voiced kana がぎぐげご…ぱぴぷぺぽ (katakana: then ヴ) a second block and the small
//   kana ぁぃぅぇぉっゃゅょゎ a third, each block with its own delta, as games lay them out apart. In
//   the JIS order (the order of Shift-JIS and Unicode: ぁあぃい…) each script is one block with the
//   small and voiced kana in their places. Hiragana and katakana are always separate blocks. Where a
//   game writes the voicing mark as a code of its own, type the plain kana and a space for the mark.
// - A space (also the ideographic space) stands for any one code: the game's space may lie anywhere.
//   So do Ё and ё, which tables place in different spots.
// - Ignoring case: letters are compared by their place in the alphabet whatever their case (A and a
//   are both place 0, in one alphabet with one delta), and a small kana counts as its big one (っ as
//   つ). The ROM's codes cannot tell which case a hit holds: a hit of "Help" is a word written in one
//   case all through ("HELP" or "help"), and the hit's alphabet says "either case".
// - Any other character makes the query unsearchable, as does a query without two different
//   letters of one alphabet (nothing would tie the codes together).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace mv {

enum class Alphabet : uint8_t {
  LatinUpper,       // A..Z
  LatinLower,       // a..z
  LatinAnyCase,     // A..Z and a..z by place, when case is ignored
  Digits,           // 0..9
  CyrillicUpper,    // А..Я without Ё
  CyrillicLower,    // а..я without ё
  CyrillicAnyCase,  // both cases by place, when case is ignored
  Hiragana,         // gojuon order: あいうえお … わをん
  HiraganaVoiced,   // がぎぐげご ざじずぜぞ だぢづでど ばびぶべぼ ぱぴぷぺぽ
  HiraganaSmall,    // ぁぃぅぇぉ っ ゃゅょ ゎ
  Katakana,         // アイウエオ … ワヲン
  KatakanaVoiced,   // ガ … ポ, then ヴ
  KatakanaSmall,    // ァィゥェォ ッ ャュョ ヮ
  HiraganaJis,      // ぁ..ん in the JIS/Unicode order (U+3041..U+3093)
  KatakanaJis,      // ァ..ヶ in the JIS/Unicode order (U+30A1..U+30F6)
  Count
};
constexpr size_t kAlphabetCount = static_cast<size_t>(Alphabet::Count);

// The letters of an alphabet in their order (an any-case alphabet gives its upper-case letters).
std::u16string_view AlphabetLetters(Alphabet alphabet);
// The alphabet of the same letters in one case: upper for false, lower for true; other alphabets stay.
Alphabet CaseAlphabet(Alphabet anyCase, bool lower);
bool IsAnyCase(Alphabet alphabet);

// How codes are stored: one byte, or two bytes with the high byte first or last.
enum class CodeLayout : uint8_t { OneByte, TwoBytesBigEndian, TwoBytesLittleEndian };
constexpr size_t CodeWidth(CodeLayout layout) {
  return layout == CodeLayout::OneByte ? 1 : 2;
}
// The largest code of the layout: 0xFF or 0xFFFF.
constexpr uint32_t MaxCode(CodeLayout layout) {
  return layout == CodeLayout::OneByte ? 0xFFu : 0xFFFFu;
}
// The code stored at `at` (which must hold CodeWidth(layout) bytes).
inline uint32_t CodeAt(const uint8_t* at, CodeLayout layout) {
  switch (layout) {
    case CodeLayout::OneByte:
      return at[0];
    case CodeLayout::TwoBytesBigEndian:
      return static_cast<uint32_t>(at[0]) << 8 | at[1];
    case CodeLayout::TwoBytesLittleEndian:
      return static_cast<uint32_t>(at[1]) << 8 | at[0];
  }
  return 0;
}

enum class KanaOrder : uint8_t { Gojuon, Jis };

// One character of a parsed query: its alphabet (an index into RelativeQuery::alphabets) and place,
// or a wildcard that matches any code.
struct QueryLetter {
  int8_t alphabet = -1;  // -1: any code
  int16_t place = 0;
};

// code(letter) - code(reference) must equal difference.
struct QueryConstraint {
  uint16_t letter = 0;
  uint16_t reference = 0;
  int32_t difference = 0;
};

struct RelativeQuery {
  KanaOrder order = KanaOrder::Gojuon;
  bool ignoreCase = false;
  bool hasKana = false;
  std::vector<QueryLetter> letters;  // one per character of the query
  std::vector<Alphabet> alphabets;   // in the order of their first letter
  std::vector<uint16_t> firsts;      // the first letter of each alphabet
  std::vector<QueryConstraint> constraints;
};

enum class QueryProblem : uint8_t {
  None,
  UnknownCharacter,  // a character of no known alphabet; `character` tells which
  TooFewLetters,     // no two different letters of one alphabet
  TooLong,           // more than kMaxQueryLength characters
};
constexpr size_t kMaxQueryLength = 256;

struct QueryParse {
  RelativeQuery query;
  QueryProblem problem = QueryProblem::None;
  char32_t character = 0;
  bool Ok() const { return problem == QueryProblem::None; }
};

QueryParse ParseRelativeQuery(std::u16string_view text, bool ignoreCase, KanaOrder order);

struct AlphabetDelta {
  Alphabet alphabet = Alphabet::LatinUpper;
  int32_t delta = 0;  // code = place + delta
};

struct RelativeHit {
  uint32_t offset = 0;  // of the query's first character
  uint32_t length = 0;  // bytes covered: characters x code width
  CodeLayout layout = CodeLayout::OneByte;
  KanaOrder order = KanaOrder::Gojuon;  // the kana order of the alphabets (gojuon when no kana)
  uint8_t count = 0;
  std::array<AlphabetDelta, kAlphabetCount> deltas{};

  std::span<const AlphabetDelta> Deltas() const { return {deltas.data(), count}; }
  std::optional<int32_t> DeltaOf(Alphabet alphabet) const;
};

struct RelativeSearchOptions {
  bool ignoreCase = false;
  bool oneByte = true;
  bool twoBytesBigEndian = true;
  bool twoBytesLittleEndian = true;
  bool gojuon = true;  // kana orders tried; they matter only for queries with kana
  bool jis = false;
  size_t start = 0;        // the range searched: [start, end) of the image; a hit lies wholly in it
  size_t end = SIZE_MAX;   // clamped to the image
  size_t maxHits = 10000;  // the search stops after this many
};

struct RelativeSearchResult {
  QueryProblem problem = QueryProblem::None;  // the query could not be searched
  char32_t character = 0;                     // with UnknownCharacter
  std::vector<RelativeHit> hits;              // by offset, then layout, then kana order
  bool truncated = false;                     // more hits lie beyond the last one kept
  bool Ok() const { return problem == QueryProblem::None; }
};

// Every hit of the query in the image's range, for each layout and kana order the options ask for.
// Nothing is searched (and no hit given) when the query cannot be searched or no layout is chosen.
RelativeSearchResult RelativeSearch(std::span<const uint8_t> image, std::u16string_view query,
                                    const RelativeSearchOptions& options);

}  // namespace mv
