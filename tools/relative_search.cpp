/*
 * Finds places in an image where the codes differ from one another as the letters of a text do,
 * whatever code the alphabet starts at. ParseRelativeQuery turns the text into places within
 * alphabets and into constraints, differences between a letter and the first letter of the same
 * alphabet. RelativeSearch parses the text per kana order, pairs the queries with the wanted code
 * layouts and scans the image in chunks. A hit carries a delta per alphabet, which added to a
 * letter's place gives its code.
 */
#include "tools/relative_search.h"

#include <algorithm>

namespace mv {

namespace {

// Indexed by the value of Alphabet, so the rows must stay in the order of that enum. A letter's
// position in its row is its place. The upper and lower rows of a script run in parallel, which
// lets the any-case alphabets use a place from either.
constexpr std::u16string_view kLetters[kAlphabetCount] = {
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    u"abcdefghijklmnopqrstuvwxyz",
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    u"0123456789",
    u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
    u"абвгдежзийклмнопрстуфхцчшщъыьэюя",
    u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
    u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん",
    u"がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ",
    u"ぁぃぅぇぉっゃゅょゎ",
    u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン",
    u"ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポヴ",
    u"ァィゥェォッャュョヮ",
    u"ぁあぃいぅうぇえぉおかがきぎくぐけげこごさざしじすずせぜそぞただちぢっつづてでとどなにぬねのはばぱひび"
    u"ぴふぶ"
    u"ぷへべぺほぼぽまみむめもゃやゅゆょよらりるれろゎわゐゑをん",
    u"ァアィイゥウェエォオカガキギクグケゲコゴサザシジスズセゼソゾタダチヂッツヅテデトドナニヌネノハバパヒビ"
    u"ピフブ"
    u"プヘベペホボポマミムメモャヤュユョヨラリルレロヮワヰヱヲンヴヵヶ",
};

// The big kana of each small one, for ignoring case.
constexpr std::u16string_view kSmallKana = u"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
// Pairs with kSmallKana position by position: both strings must keep the same length and order.
constexpr std::u16string_view kBigKana = u"あいうえおつやゆよわアイウエオツヤユヨワカケ";

int Find(std::u16string_view letters, char16_t c) {
  const size_t at = letters.find(c);
  return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

struct Placed {
  Alphabet alphabet;
  int place;
};

// Characters that match any code. Ё and ё are in none of the alphabet rows, so they have no place
// to compare.
bool IsWildcard(char32_t c) {
  return c == u' ' || c == u'\u3000' || c == u'Ё' || c == u'ё';
}

// The alphabet and place of a character under the options, or nullopt for a character of none.
std::optional<Placed> Place(char32_t c, bool ignoreCase, KanaOrder order) {
  if (c >= 0xFF10 && c <= 0xFF19) c = c - 0xFF10 + u'0';  // full-width digits and Latin letters
  if (c >= 0xFF21 && c <= 0xFF3A) c = c - 0xFF21 + u'A';
  if (c >= 0xFF41 && c <= 0xFF5A) c = c - 0xFF41 + u'a';
  // The cast below would drop the high bits and turn, say, U+10041 into the letter A.
  if (c > 0xFFFF) return std::nullopt;
  char16_t unit = static_cast<char16_t>(c);
  if (ignoreCase) {
    // Folded before the rows are searched, so ゃ gets the alphabet and place of や. Without
    // ignoreCase, ヵ and ヶ are found in the JIS row but in no gojuon row.
    const int small = Find(kSmallKana, unit);
    if (small >= 0) unit = kBigKana[static_cast<size_t>(small)];
  }
  auto in = [unit](Alphabet a) { return Find(kLetters[static_cast<size_t>(a)], unit); };
  for (auto [upper, lower, any] :
       {std::array{Alphabet::LatinUpper, Alphabet::LatinLower, Alphabet::LatinAnyCase},
        std::array{Alphabet::CyrillicUpper, Alphabet::CyrillicLower, Alphabet::CyrillicAnyCase}}) {
    if (int p = in(upper); p >= 0) return Placed{ignoreCase ? any : upper, p};
    if (int p = in(lower); p >= 0) return Placed{ignoreCase ? any : lower, p};
  }
  if (int p = in(Alphabet::Digits); p >= 0) return Placed{Alphabet::Digits, p};
  static constexpr Alphabet kGojuonKana[] = {Alphabet::Hiragana,       Alphabet::HiraganaVoiced,
                                             Alphabet::HiraganaSmall,  Alphabet::Katakana,
                                             Alphabet::KatakanaVoiced, Alphabet::KatakanaSmall};
  static constexpr Alphabet kJisKana[] = {Alphabet::HiraganaJis, Alphabet::KatakanaJis};
  // The same kana has different places in the two orders (あ is 0 in the gojuon row, 1 in the JIS
  // row), so just the rows of the requested order may be searched.
  const std::span<const Alphabet> kana = order == KanaOrder::Gojuon ? std::span<const Alphabet>(kGojuonKana)
                                                                    : std::span<const Alphabet>(kJisKana);
  for (Alphabet a : kana)
    if (int p = in(a); p >= 0) return Placed{a, p};
  return std::nullopt;
}

bool IsKana(Alphabet a) {
  // Relies on the kana alphabets being contiguous in the enum, from Hiragana to KatakanaJis.
  return a >= Alphabet::Hiragana && a <= Alphabet::KatakanaJis;
}

// One way of reading the image: a code layout with a parsed query.
struct Variant {
  CodeLayout layout;
  // Not owned: points into the list of parses in RelativeSearch, which must not change while
  // variants are in use.
  const RelativeQuery* query;
  size_t span;  // bytes a hit covers
};

template <CodeLayout L>
inline int32_t Code(const uint8_t* at) {
  if constexpr (L == CodeLayout::OneByte) return at[0];
  if constexpr (L == CodeLayout::TwoBytesBigEndian) return at[0] << 8 | at[1];
  if constexpr (L == CodeLayout::TwoBytesLittleEndian) return at[1] << 8 | at[0];
}

// The hits of the variant that start in [from, to); `to` leaves room for the whole span.
template <CodeLayout L>
void Scan(const uint8_t* image, size_t from, size_t to, const Variant& v, std::vector<RelativeHit>& out) {
  constexpr size_t width = CodeWidth(L);
  const RelativeQuery& q = *v.query;
  const QueryConstraint* constraints = q.constraints.data();
  // Must be at least 1, since constraints[0] is read unconditionally; ParseRelativeQuery reports
  // TooFewLetters for a query without constraints.
  const size_t count = q.constraints.size();
  // The first constraint settles almost every position; it is read from fixed distances.
  const size_t firstLetter = constraints[0].letter * width;
  const size_t firstReference = constraints[0].reference * width;
  const int32_t firstDifference = constraints[0].difference;
  for (size_t at = from; at < to; ++at) {
    const uint8_t* p = image + at;
    // For "CAB" the constraints are A - C = -2 and B - C = -1, so the bytes 82 80 81 (hex) match.
    // The subtraction is done in int and does not wrap: FF followed by 00 is a difference of -255,
    // not 1.
    if (Code<L>(p + firstLetter) - Code<L>(p + firstReference) != firstDifference) continue;
    size_t c = 1;
    for (; c < count; ++c) {
      const QueryConstraint& k = constraints[c];
      if (Code<L>(p + k.letter * width) - Code<L>(p + k.reference * width) != k.difference) break;
    }
    if (c < count) continue;
    RelativeHit& hit = out.emplace_back();
    hit.offset = static_cast<uint32_t>(at);
    hit.length = static_cast<uint32_t>(v.span);
    hit.layout = L;
    hit.order = q.order;
    hit.count = static_cast<uint8_t>(q.alphabets.size());
    for (size_t a = 0; a < q.alphabets.size(); ++a) {
      const uint16_t first = q.firsts[a];
      // Code minus place: 82 for C, place 2, gives 80 hex. The constraints make the other letters
      // of the alphabet agree with it. An alphabet with a single letter in the query has no
      // constraint, so its delta just reflects whatever code lies there.
      hit.deltas[a] = {q.alphabets[a], Code<L>(p + first * width) - q.letters[first].place};
    }
  }
}

// Picks the template instance once per chunk, so that the inner loop does not branch on the
// layout.
void ScanVariant(const uint8_t* image, size_t from, size_t to, const Variant& v,
                 std::vector<RelativeHit>& out) {
  switch (v.layout) {
    case CodeLayout::OneByte:
      return Scan<CodeLayout::OneByte>(image, from, to, v, out);
    case CodeLayout::TwoBytesBigEndian:
      return Scan<CodeLayout::TwoBytesBigEndian>(image, from, to, v, out);
    case CodeLayout::TwoBytesLittleEndian:
      return Scan<CodeLayout::TwoBytesLittleEndian>(image, from, to, v, out);
  }
}

}  // namespace

std::u16string_view AlphabetLetters(Alphabet alphabet) {
  const size_t index = static_cast<size_t>(alphabet);
  return index < kAlphabetCount ? kLetters[index] : std::u16string_view();
}

Alphabet CaseAlphabet(Alphabet anyCase, bool lower) {
  if (anyCase == Alphabet::LatinAnyCase) return lower ? Alphabet::LatinLower : Alphabet::LatinUpper;
  if (anyCase == Alphabet::CyrillicAnyCase) return lower ? Alphabet::CyrillicLower : Alphabet::CyrillicUpper;
  return anyCase;
}

bool IsAnyCase(Alphabet alphabet) {
  return alphabet == Alphabet::LatinAnyCase || alphabet == Alphabet::CyrillicAnyCase;
}

// A query parsed with ignoreCase stores the any-case alphabets, so asking its hits for LatinUpper
// or LatinLower gives nullopt.
std::optional<int32_t> RelativeHit::DeltaOf(Alphabet alphabet) const {
  for (const AlphabetDelta& d : Deltas())
    if (d.alphabet == alphabet) return d.delta;
  return std::nullopt;
}

QueryParse ParseRelativeQuery(std::u16string_view text, bool ignoreCase, KanaOrder order) {
  QueryParse parse;
  RelativeQuery& q = parse.query;
  q.order = order;
  q.ignoreCase = ignoreCase;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // Joins a surrogate pair so that the problem reports the whole character; a lone surrogate
    // goes on as it is and is found in no alphabet.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (q.letters.size() == kMaxQueryLength) {
      parse.problem = QueryProblem::TooLong;
      return parse;
    }
    if (IsWildcard(c)) {
      // A wildcard keeps its slot, so the letters after it stay at the right distance, and it
      // counts towards the length and span, also at either end of the text.
      q.letters.push_back({});
      continue;
    }
    const std::optional<Placed> placed = Place(c, ignoreCase, order);
    if (!placed) {
      parse.problem = QueryProblem::UnknownCharacter;
      parse.character = c;
      return parse;
    }
    q.hasKana = q.hasKana || IsKana(placed->alphabet);
    auto known = std::find(q.alphabets.begin(), q.alphabets.end(), placed->alphabet);
    const auto letter = static_cast<uint16_t>(q.letters.size());
    if (known == q.alphabets.end()) {
      q.alphabets.push_back(placed->alphabet);
      q.firsts.push_back(letter);
      // push_back may have invalidated the iterator, and the index of the alphabet is still taken
      // from it below.
      known = q.alphabets.end() - 1;
    } else {
      const uint16_t first = q.firsts[static_cast<size_t>(known - q.alphabets.begin())];
      // Comparing with the first letter is enough to fix the differences between all letters of
      // the alphabet.
      q.constraints.push_back({letter, first, placed->place - q.letters[first].place});
    }
    q.letters.push_back(
        {static_cast<int8_t>(known - q.alphabets.begin()), static_cast<int16_t>(placed->place)});
  }
  // Differences of zero (a repeated letter) match every run of equal bytes: they are checked last,
  // and at least one other is needed.
  std::stable_partition(q.constraints.begin(), q.constraints.end(),
                        [](const QueryConstraint& k) { return k.difference != 0; });
  // After the partition a zero in front means that all differences are zero. "AA" fails here, and
  // so does "Ab" unless ignoreCase puts both letters in one alphabet.
  if (q.constraints.empty() || q.constraints.front().difference == 0)
    parse.problem = QueryProblem::TooFewLetters;
  return parse;
}

RelativeSearchResult RelativeSearch(std::span<const uint8_t> image, std::u16string_view text,
                                    const RelativeSearchOptions& options) {
  RelativeSearchResult result;
  // The query in each kana order asked for; without kana the orders read it alike, and once is enough.
  std::vector<QueryParse> parses;
  // With neither order asked for, gojuon is used.
  for (KanaOrder order : {KanaOrder::Gojuon, KanaOrder::Jis}) {
    if ((order == KanaOrder::Gojuon ? options.gojuon : options.jis) ||
        (!options.gojuon && !options.jis && order == KanaOrder::Gojuon))
      parses.push_back(ParseRelativeQuery(text, options.ignoreCase, order));
  }
  // A problem in one order fails the whole search: with both orders on, ゐ is unknown to gojuon
  // although the JIS row has it.
  for (const QueryParse& p : parses) {
    if (!p.Ok()) {
      result.problem = p.problem;
      result.character = p.character;
      return result;
    }
  }
  if (parses.size() == 2 && !parses[0].query.hasKana) parses.pop_back();

  std::vector<Variant> variants;
  for (const QueryParse& p : parses) {
    for (auto [wanted, layout] : {std::pair{options.oneByte, CodeLayout::OneByte},
                                  std::pair{options.twoBytesBigEndian, CodeLayout::TwoBytesBigEndian},
                                  std::pair{options.twoBytesLittleEndian, CodeLayout::TwoBytesLittleEndian}})
      if (wanted) variants.push_back({layout, &p.query, p.query.letters.size() * CodeWidth(layout)});
  }
  // Hits are listed by offset, then layout: the variants are ordered by layout within each order.
  std::stable_sort(variants.begin(), variants.end(),
                   [](const Variant& a, const Variant& b) { return a.layout < b.layout; });

  const size_t end = std::min(options.end, image.size());
  if (options.start >= end || variants.empty()) return result;
  // Chunks keep each variant's loop tight while the hits come out in offset order.
  constexpr size_t kChunk = 1 << 16;
  std::vector<RelativeHit> chunkHits;
  // Chunks divide the start offsets, not the bytes read: a hit may run on into the next chunk, so
  // none is lost or found twice at a border.
  for (size_t from = options.start; from < end && !result.truncated; from += kChunk) {
    const size_t chunkEnd = std::min(end, from + kChunk);
    chunkHits.clear();
    for (const Variant& v : variants) {
      // Also keeps the unsigned subtraction below from wrapping.
      if (end - options.start < v.span) continue;
      const size_t last = end - v.span;  // the last offset at which the whole span fits
      if (from > last) continue;
      // The upper bound is exclusive: with end 10 and a span of 4, last is 6 and the scan stops
      // before 7.
      ScanVariant(image.data(), from, std::min(chunkEnd, last + 1), v, chunkHits);
    }
    // A stable sort keeps hits at the same offset in layout order; a single variant already
    // delivers them by offset.
    if (variants.size() > 1)
      std::stable_sort(chunkHits.begin(), chunkHits.end(),
                       [](const RelativeHit& a, const RelativeHit& b) { return a.offset < b.offset; });
    for (const RelativeHit& hit : chunkHits) {
      // Checked before adding, so truncated is set when a further hit exists, not when the hits
      // exactly fill maxHits.
      if (result.hits.size() == options.maxHits) {
        result.truncated = true;
        break;
      }
      result.hits.push_back(hit);
    }
  }
  return result;
}

}  // namespace mv
