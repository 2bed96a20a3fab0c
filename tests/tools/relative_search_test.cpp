/*
 * Plants words in byte images at known offsets and checks that a relative search finds them there
 * and nowhere it must not. Put writes hand-computed letter codes into an image of noise or of one
 * repeated byte, RelativeSearch runs over it, and Holds or AnyHitAt looks through the returned
 * hits. A hit is judged by its offset, its byte layout and its deltas, a delta being the code that
 * the first letter of an alphabet has in the unknown table. One table of cases drives the
 * successful searches, another the queries that are refused before any search. The last two tests
 * need no image and ask the query parser and the letter lists directly.
 */
#include "tools/relative_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace mv {
namespace {

// A ROM of noise that no short query matches by chance too often: a fixed generator, so that a
// failure repeats.
std::vector<uint8_t> Noise(size_t size, uint32_t seed = 12345) {
  std::vector<uint8_t> rom(size);
  uint32_t x = seed;
  for (uint8_t& b : rom) {
    // Unsigned arithmetic wraps at 2^32 by definition, so the sequence is the same on each
    // platform. The byte comes from the top of x because the low bits of such a generator repeat
    // after very short periods.
    x = x * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(x >> 24);
  }
  return rom;
}

// Writes the codes one after another from `at`, one or two bytes each: 0x8260 becomes 82 60
// big-endian and 60 82 little-endian. In the one-byte layout a code above 0xFF loses its high
// part. The vector never grows: at() throws when a code would fall past the end, so a badly placed
// word fails its test loudly.
void Put(std::vector<uint8_t>& rom, size_t at, const std::vector<uint32_t>& codes, CodeLayout layout) {
  for (uint32_t code : codes) {
    if (layout == CodeLayout::OneByte) {
      rom.at(at++) = static_cast<uint8_t>(code);
    } else {
      const auto high = static_cast<uint8_t>(code >> 8), low = static_cast<uint8_t>(code);
      rom.at(at++) = layout == CodeLayout::TwoBytesBigEndian ? high : low;
      rom.at(at++) = layout == CodeLayout::TwoBytesBigEndian ? low : high;
    }
  }
}

// Latin text through a table that puts A at `upper`, a at `lower`, 0 at `digit` and the space at
// `space`; the encodings the tests write by hand, not through the alphabets under test.
std::vector<uint32_t> Latin(std::string_view text, uint32_t upper, uint32_t lower, uint32_t digit = 0x30,
                            uint32_t space = 0x00) {
  // Any character outside the three ranges, not just a space, turns into the space code. "Help"
  // with upper 0x41 and lower 0x61 gives 48 65 6C 70: H is 0x41 + 7 and e is 0x61 + 4.
  std::vector<uint32_t> codes;
  for (char c : text) {
    if (c >= 'A' && c <= 'Z')
      codes.push_back(upper + static_cast<uint32_t>(c - 'A'));
    else if (c >= 'a' && c <= 'z')
      codes.push_back(lower + static_cast<uint32_t>(c - 'a'));
    else if (c >= '0' && c <= '9')
      codes.push_back(digit + static_cast<uint32_t>(c - '0'));
    else
      codes.push_back(space);
  }
  return codes;
}

// One hit a test waits for. A letter's code is its alphabet's delta plus its index there, so
// Hiragana at 0x10 puts よ, index 37, at 0x35.
struct Expected {
  uint32_t offset;
  CodeLayout layout;
  std::map<Alphabet, int32_t> deltas;
};

// Demands the exact set of deltas. The loop asks just for the alphabets in e, so the count is
// compared as well; without it a hit with an extra alphabet would pass. A hit at the right place
// with other deltas doesn't end the search, since a later hit may share its offset and layout.
bool Holds(const RelativeSearchResult& result, const Expected& e) {
  for (const RelativeHit& hit : result.hits) {
    if (hit.offset != e.offset || hit.layout != e.layout) continue;
    bool same = hit.count == e.deltas.size();
    for (const auto& [alphabet, delta] : e.deltas) same = same && hit.DeltaOf(alphabet) == delta;
    if (same) return true;
  }
  return false;
}

// Ignores layout and deltas, which makes a false answer the strong one: no layout gave a hit at
// this offset.
bool AnyHitAt(const RelativeSearchResult& result, uint32_t offset) {
  for (const RelativeHit& hit : result.hits)
    if (hit.offset == offset) return true;
  return false;
}

using A = Alphabet;
using L = CodeLayout;

// A query and the codes a game would hold for it. The name becomes part of the test's name, so it
// must be unique in the table and made of letters, digits and underscores.
struct FindCase {
  const char* name;
  std::u16string query;
  std::vector<uint32_t> codes;  // written at 0x1000
  L layout;
  bool ignoreCase;
  KanaOrder order;
  std::map<Alphabet, int32_t> deltas;
};

class RelativeSearchFinds : public ::testing::TestWithParam<FindCase> {};

TEST_P(RelativeSearchFinds, TheTextAtItsPlaceWithTheDeltasOfItsTable) {
  const FindCase& c = GetParam();
  // Noise around the word gives the search plenty of chances to go wrong, which a blank image
  // would not.
  std::vector<uint8_t> rom = Noise(0x4000);
  Put(rom, 0x1000, c.codes, c.layout);
  RelativeSearchOptions options;
  options.ignoreCase = c.ignoreCase;
  // Exactly one kana order is switched on, so a hit found through the other order can't stand in
  // for the expected one.
  options.gojuon = c.order == KanaOrder::Gojuon;
  options.jis = c.order == KanaOrder::Jis;
  const RelativeSearchResult result = RelativeSearch(rom, c.query, options);
  ASSERT_TRUE(result.Ok());
  EXPECT_TRUE(Holds(result, {0x1000, c.layout, c.deltas})) << result.hits.size() << " hits";
  // Looks at each hit in this place, since there may be several with different deltas. The length
  // is in bytes: テスト in a two-byte layout must report 3 * 2 = 6. The loop passes when it meets no
  // such hit, and the Holds check above covers that case.
  for (const RelativeHit& hit : result.hits)
    if (hit.offset == 0x1000 && hit.layout == c.layout) {
      EXPECT_EQ(hit.length, c.query.size() * CodeWidth(c.layout));
      EXPECT_EQ(hit.order, c.order);
    }
}

// Kana written as the games write them: a gojuon table with あ at 0x10, the voiced block from 0x50,
// the small kana from 0x70; katakana in Shift-JIS (ァ 8340, テ 8365, ス 8358, ト 8367).
const FindCase kFindCases[] = {
    {"AsciiMixedCase",
     u"Help",
     Latin("Help me", 0x41, 0x61),
     L::OneByte,
     false,
     KanaOrder::Gojuon,
     {{A::LatinUpper, 0x41}, {A::LatinLower, 0x61}}},
    {"ShiftedBlocks",
     u"Press START",
     Latin("Press START", 0x80, 0xA0),
     L::OneByte,
     false,
     KanaOrder::Gojuon,
     {{A::LatinUpper, 0x80}, {A::LatinLower, 0xA0}}},
    {"LowBlocksNearZero",
     u"zebra",
     Latin("zebra", 0x01, 0x01),
     L::OneByte,
     false,
     KanaOrder::Gojuon,
     {{A::LatinLower, 0x01}}},
    {"DigitsAlone",
     u"1990",
     Latin("1990", 0, 0, 0xE0),
     L::OneByte,
     false,
     KanaOrder::Gojuon,
     {{A::Digits, 0xE0}}},
    {"FullWidthQueryOnAscii",
     u"Ｃｏｉｎ",
     Latin("Coin", 0x41, 0x61),
     L::OneByte,
     false,
     KanaOrder::Gojuon,
     {{A::LatinUpper, 0x41}, {A::LatinLower, 0x61}}},
    {"TwoBytesBigEndian",
     u"Hello",
     Latin("Hello", 0x8260, 0x8281),
     L::TwoBytesBigEndian,
     false,
     KanaOrder::Gojuon,
     {{A::LatinUpper, 0x8260}, {A::LatinLower, 0x8281}}},
    {"TwoBytesLittleEndian",
     u"Wolf",
     Latin("Wolf", 0x0120, 0x0140),
     L::TwoBytesLittleEndian,
     false,
     KanaOrder::Gojuon,
     {{A::LatinUpper, 0x0120}, {A::LatinLower, 0x0140}}},
    {"IgnoreCaseAllUpper",
     u"Help",
     Latin("HELP", 0x80, 0xA0),
     L::OneByte,
     true,
     KanaOrder::Gojuon,
     {{A::LatinAnyCase, 0x80}}},
    {"IgnoreCaseAllLower",
     u"HELP",
     Latin("help", 0x80, 0xA0),
     L::OneByte,
     true,
     KanaOrder::Gojuon,
     {{A::LatinAnyCase, 0xA0}}},
    {"Cyrillic1251",
     u"Привет",
     {0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0xF2},
     L::OneByte,
     false,
     KanaOrder::Gojuon,
     {{A::CyrillicUpper, 0xC0}, {A::CyrillicLower, 0xE0}}},
    // ようこそ: よ 37, う 2, こ 9, そ 14 in the gojuon order.
    {"HiraganaGojuon",
     u"ようこそ",
     {0x10 + 37, 0x10 + 2, 0x10 + 9, 0x10 + 14},
     L::OneByte,
     false,
     KanaOrder::Gojuon,
     {{A::Hiragana, 0x10}}},
    // がっこう: が first of the voiced block, っ the sixth small kana, こ and う plain.
    {"HiraganaGojuonBlocks",
     u"がっこうへ",
     {0x50, 0x75, 0x10 + 9, 0x10 + 2, 0x10 + 28},
     L::OneByte,
     false,
     KanaOrder::Gojuon,
     {{A::HiraganaVoiced, 0x50}, {A::HiraganaSmall, 0x70}, {A::Hiragana, 0x10}}},
    // ちょっと in a game without small kana: ちよつと.
    {"SmallKanaAsBigWhenIgnoringCase",
     u"ちょっと",
     {0x10 + 16, 0x10 + 37, 0x10 + 17, 0x10 + 19},
     L::OneByte,
     true,
     KanaOrder::Gojuon,
     {{A::Hiragana, 0x10}}},
    {"KatakanaShiftJis",
     u"テスト",
     {0x8365, 0x8358, 0x8367},
     L::TwoBytesBigEndian,
     false,
     KanaOrder::Jis,
     {{A::KatakanaJis, 0x8340}}},
    // ひらがな in Shift-JIS: 82D0 82E7 82AA 82C8, ぁ at 829F.
    {"HiraganaShiftJisWithVoicedInPlace",
     u"ひらがな",
     {0x82D0, 0x82E7, 0x82AA, 0x82C8},
     L::TwoBytesBigEndian,
     false,
     KanaOrder::Jis,
     {{A::HiraganaJis, 0x829F}}},
    {"HiraganaAndKatakanaApart",
     u"あいアイ",
     {0x10, 0x11, 0x90, 0x91},
     L::OneByte,
     false,
     KanaOrder::Gojuon,
     {{A::Hiragana, 0x10}, {A::Katakana, 0x90}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RelativeSearchFinds, ::testing::ValuesIn(kFindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RelativeSearch, SkipsTheSameLettersAtAWrongDistance) {
  std::vector<uint8_t> rom(0x200, 0);
  std::vector<uint32_t> decoy = Latin("Help", 0x41, 0x61);
  // H is alone in its block and fits any code, so the refusal must come from the small letters.
  // Here e at 0x65 gives a delta of 0x61 but l at 0x6D gives 0x62, and one block can't have two
  // deltas.
  decoy[2] += 1;  // l one code too far
  Put(rom, 0x40, decoy, L::OneByte);
  Put(rom, 0x100, Latin("Help", 0x41, 0x61), L::OneByte);
  const RelativeSearchResult result = RelativeSearch(rom, u"Help", {});
  ASSERT_TRUE(result.Ok());
  EXPECT_FALSE(AnyHitAt(result, 0x40));
  EXPECT_TRUE(AnyHitAt(result, 0x100));
}

TEST(RelativeSearch, KeepsEachHitInsideTheRange) {
  // The word lies at 0x100..0x105; ranges end just before its end, at it, and start inside it.
  std::vector<uint8_t> rom(0x200, 0);
  Put(rom, 0x100, Latin("Lantern", 0x41, 0x61), L::OneByte);
  // The range is half-open. Seven letters from 0x100 put the last one at 0x106, so an end of 0x107
  // takes the word in and 0x106 cuts it off. An end beyond the image, an empty range and a start
  // past the image are all valid input: the search still reports Ok.
  struct Case {
    const char* name;
    size_t start, end;
    bool found;
  } cases[] = {
      {"WholeImage", 0, SIZE_MAX, true},         {"EndsOneByteShort", 0, 0x106, false},
      {"EndsRightAfterIt", 0, 0x107, true},      {"StartsAtIt", 0x100, 0x107, true},
      {"StartsInsideIt", 0x101, 0x200, false},   {"EmptyRange", 0x100, 0x100, false},
      {"StartBeyondImage", 0x300, 0x400, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RelativeSearchOptions options;
    options.oneByte = true;
    // With one layout left, a hit at 0x100 can't come from reading the same bytes in pairs.
    options.twoBytesBigEndian = options.twoBytesLittleEndian = false;
    options.start = c.start;
    options.end = c.end;
    const RelativeSearchResult result = RelativeSearch(rom, u"Lantern", options);
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(AnyHitAt(result, 0x100), c.found);
  }
}

TEST(RelativeSearch, FindsTheWordAtTheLastPositionOfTheImage) {
  for (L layout : {L::OneByte, L::TwoBytesBigEndian, L::TwoBytesLittleEndian}) {
    // The odd size puts two-byte words at an odd offset: 0x301 - 4 * 2 = 0x2F9. A search that
    // tried just even addresses, or stopped one position early, would miss them.
    std::vector<uint8_t> rom = Noise(0x301);
    const size_t at = rom.size() - 4 * CodeWidth(layout);
    // The two-byte table starts at 0x1060 so that the high byte isn't zero and a swapped byte
    // order shows up in the delta.
    const uint32_t upper = layout == L::OneByte ? 0x60 : 0x1060;
    Put(rom, at, Latin("NOVA", upper, 0), layout);
    const RelativeSearchResult result = RelativeSearch(rom, u"NOVA", {});
    EXPECT_TRUE(
        Holds(result, {static_cast<uint32_t>(at), layout, {{A::LatinUpper, static_cast<int32_t>(upper)}}}))
        << static_cast<int>(layout);
  }
}

TEST(RelativeSearch, CaseSensitiveLettersKeepTheirOwnBlocks) {
  // "Help" written with separate blocks is no hit when case is ignored (one delta for all four).
  std::vector<uint8_t> rom(0x100, 0);
  Put(rom, 0x10, Latin("Help", 0x80, 0xA0), L::OneByte);
  Put(rom, 0x40, Latin("HELP", 0x80, 0xA0), L::OneByte);
  RelativeSearchOptions options;
  options.ignoreCase = true;
  // With case ignored all four letters share one delta. At 0x10 H is 0x87 and e is 0xA4, which ask
  // for 0x80 and 0xA0, so the place is no hit. At 0x40 the codes 87 84 8B 8F less 7, 4, 11 and 15
  // all leave 0x80.
  const RelativeSearchResult folded = RelativeSearch(rom, u"hElP", options);
  EXPECT_FALSE(AnyHitAt(folded, 0x10));
  EXPECT_TRUE(Holds(folded, {0x40, L::OneByte, {{A::LatinAnyCase, 0x80}}}));
  // Case-sensitive, "ELP" of "HELP" differ as "elp" do: the codes cannot tell case apart.
  const RelativeSearchResult exact = RelativeSearch(rom, u"Help", {});
  EXPECT_TRUE(Holds(exact, {0x10, L::OneByte, {{A::LatinUpper, 0x80}, {A::LatinLower, 0xA0}}}));
  // Upper and lower case get separate deltas, but nothing forbids the two from being equal. That
  // is how text in capitals also answers a mixed-case query.
  EXPECT_TRUE(Holds(exact, {0x40, L::OneByte, {{A::LatinUpper, 0x80}, {A::LatinLower, 0x80}}}));
}

TEST(RelativeSearch, SmallKanaHaveABlockOfTheirOwnUnlessCaseIsIgnored) {
  std::vector<uint8_t> rom(0x100, 0xEE);
  Put(rom, 0x20, {0x10 + 16, 0x10 + 37, 0x10 + 17, 0x10 + 19}, L::OneByte);  // ちよつと
  // ょ and っ belong to one block, so the distance between their codes is fixed. Written as よ and つ
  // they lie 37 - 17 = 20 codes apart, which is not their distance among the small kana, and the
  // search must pass over them.
  const RelativeSearchResult exact = RelativeSearch(rom, u"ちょっと", {});
  EXPECT_FALSE(AnyHitAt(exact, 0x20));
}

TEST(RelativeSearch, TriesBothKanaOrdersWhenAskedAndTellsWhichFound) {
  std::vector<uint8_t> rom(0x100, 0);
  Put(rom, 0x10, {0x10 + 37, 0x10 + 2, 0x10 + 9, 0x10 + 14}, L::OneByte);  // ようこそ, gojuon
  // ようこそ in the JIS order from ぁ = 0x00: よ 0x47, う 0x05, こ 0x12, そ 0x1C.
  Put(rom, 0x80, {0x47, 0x05, 0x12, 0x1C}, L::OneByte);
  RelativeSearchOptions options;
  options.gojuon = options.jis = true;
  // Leaves one layout so that the count of two below stands for one hit per order. Neither word
  // fits the other order: よ and う are 35 apart in gojuon and 0x47 - 0x05 = 66 apart in JIS.
  options.twoBytesBigEndian = options.twoBytesLittleEndian = false;
  const RelativeSearchResult result = RelativeSearch(rom, u"ようこそ", options);
  ASSERT_TRUE(result.Ok());
  ASSERT_EQ(result.hits.size(), 2u);
  EXPECT_EQ(result.hits[0].offset, 0x10u);
  EXPECT_EQ(result.hits[0].order, KanaOrder::Gojuon);
  EXPECT_EQ(result.hits[1].offset, 0x80u);
  EXPECT_EQ(result.hits[1].order, KanaOrder::Jis);
  // Zero is a real delta here, not a sign of a missing one: the table starts with ぁ at 0x00, so
  // codes and indexes are the same.
  EXPECT_EQ(result.hits[1].DeltaOf(A::HiraganaJis), 0);
}

TEST(RelativeSearch, SpacesStandForAnyCode) {
  std::vector<uint8_t> rom(0x100, 0);
  // The space is written as 0xFE, far from where either letter block would put it. Holds also
  // counts the deltas, so the space must not add one of its own.
  Put(rom, 0x30, Latin("New game", 0x41, 0x61, 0x30, 0xFE), L::OneByte);
  const RelativeSearchResult result = RelativeSearch(rom, u"New game", {});
  EXPECT_TRUE(Holds(result, {0x30, L::OneByte, {{A::LatinUpper, 0x41}, {A::LatinLower, 0x61}}}));
}

TEST(RelativeSearch, ListsHitsByOffsetThenLayoutAndStopsAtTheLimit) {
  // A run of rising bytes is "ab" everywhere and in every layout.
  std::vector<uint8_t> rom(0x40000);
  for (size_t i = 0; i < rom.size(); ++i) rom[i] = static_cast<uint8_t>(i);
  RelativeSearchOptions options;
  options.maxHits = 100000;
  const RelativeSearchResult result = RelativeSearch(rom, u"ab", options);
  ASSERT_TRUE(result.Ok());
  EXPECT_TRUE(result.truncated);
  // The image holds far more than 100000 matches, so the list must be cut at exactly the limit and
  // say so through truncated.
  ASSERT_EQ(result.hits.size(), 100000u);
  for (size_t i = 1; i < result.hits.size(); ++i) {
    const RelativeHit& a = result.hits[i - 1];
    const RelativeHit& b = result.hits[i];
    // The comparison is strict, so it rules out duplicates as well as disorder. ASSERT ends the
    // test at the first bad pair instead of reporting thousands.
    ASSERT_TRUE(a.offset < b.offset || (a.offset == b.offset && a.layout < b.layout)) << i;
  }
  options.maxHits = 0x40000;
  options.twoBytesBigEndian = options.twoBytesLittleEndian = false;
  const RelativeSearchResult all = RelativeSearch(rom, u"ab", options);
  // Every offset but the 0xFF -> 0x00 steps and the very last.
  EXPECT_FALSE(all.truncated);
  // The image is 0x400 runs of 256 rising bytes, and each run loses one offset, the one that holds
  // 0xFF. That leaves 0x3FC00 hits, below the limit of 0x40000, so nothing is cut.
  EXPECT_EQ(all.hits.size(), 0x40000u - 0x400u);
}

TEST(RelativeSearch, ChoosesNothingWithoutALayout) {
  std::vector<uint8_t> rom(0x20, 0);
  Put(rom, 0, Latin("Help", 0x41, 0x61), L::OneByte);
  RelativeSearchOptions options;
  // Having no layout to try is not an error of the query: the result is Ok and empty although the
  // word lies at offset 0.
  options.oneByte = options.twoBytesBigEndian = options.twoBytesLittleEndian = false;
  const RelativeSearchResult result = RelativeSearch(rom, u"Help", options);
  EXPECT_TRUE(result.Ok());
  EXPECT_TRUE(result.hits.empty());
}

TEST(RelativeSearch, SearchesAnEmptyImageWithoutHits) {
  // An image of size 0 has no room for four letters, yet this counts as a finished search and not
  // as a problem.
  const RelativeSearchResult result = RelativeSearch({}, u"Help", {});
  EXPECT_TRUE(result.Ok());
  EXPECT_TRUE(result.hits.empty());
}

// A query that must be refused, with the reason. The character is a whole code point, so one
// beyond the basic plane is reported as itself and not as half of a surrogate pair; it is 0 when
// no single character is to blame.
struct RejectCase {
  const char* name;
  std::u16string query;
  bool ignoreCase;
  QueryProblem problem;
  char32_t character;
};

class RelativeSearchRejects : public ::testing::TestWithParam<RejectCase> {};

TEST_P(RelativeSearchRejects, QueriesThatCannotBeSearched) {
  const RejectCase& c = GetParam();
  // In an image of equal bytes a query such as "aaa" would match at nearly every offset, so an
  // empty hit list shows that the query was turned away before the search.
  std::vector<uint8_t> rom(0x100, 0x41);
  RelativeSearchOptions options;
  options.ignoreCase = c.ignoreCase;
  const RelativeSearchResult result = RelativeSearch(rom, c.query, options);
  EXPECT_EQ(result.problem, c.problem);
  EXPECT_EQ(result.character, c.character);
  EXPECT_TRUE(result.hits.empty());
}

// A query needs two different letters of one block, because just the distance between such letters
// can be checked. "Hx" has one letter in each block and would fit any two bytes. The over-long
// query has both a and b, so its length of 301 is the sole reason to refuse it.
const RejectCase kRejectCases[] = {
    {"Empty", u"", false, QueryProblem::TooFewLetters, 0},
    {"OneLetter", u"a", false, QueryProblem::TooFewLetters, 0},
    {"OnlyARepeatedLetter", u"aaa", false, QueryProblem::TooFewLetters, 0},
    {"OnlySpaces", u"   ", false, QueryProblem::TooFewLetters, 0},
    {"OneLetterOfEachCase", u"Hx", false, QueryProblem::TooFewLetters, 0},
    {"OneKanaOfEachBlock", u"がっ", false, QueryProblem::TooFewLetters, 0},
    {"AccentedLetter", u"Hélp", false, QueryProblem::UnknownCharacter, U'é'},
    {"LongVowelMark", u"ゲーム", false, QueryProblem::UnknownCharacter, U'ー'},
    {"Punctuation", u"Help!", false, QueryProblem::UnknownCharacter, U'!'},
    {"CharacterBeyondTheBasicPlane", u"ab\U0001F600", false, QueryProblem::UnknownCharacter, U'\U0001F600'},
    {"TooLong", std::u16string(300, u'a') + u"b", false, QueryProblem::TooLong, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, RelativeSearchRejects, ::testing::ValuesIn(kRejectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RelativeSearch, OneLetterOfEachCaseIsSearchableWhenCaseIsIgnored) {
  // The counterpart of the refused "Hx": with case folded, H and x are indexes 7 and 23 of one
  // alphabet, and their distance of 16 is something to search for.
  const QueryParse parse = ParseRelativeQuery(u"Hx", true, KanaOrder::Gojuon);
  EXPECT_TRUE(parse.Ok());
}

TEST(RelativeSearch, KanaBlocksHoldTheLettersTablesUse) {
  // A few places a table maker relies on.
  EXPECT_EQ(AlphabetLetters(A::Hiragana).size(), 46u);
  EXPECT_EQ(AlphabetLetters(A::Hiragana)[5], u'か');
  EXPECT_EQ(AlphabetLetters(A::Hiragana)[45], u'ん');
  EXPECT_EQ(AlphabetLetters(A::HiraganaVoiced)[20], u'ぱ');
  EXPECT_EQ(AlphabetLetters(A::HiraganaSmall)[5], u'っ');
  EXPECT_EQ(AlphabetLetters(A::KatakanaVoiced).back(), u'ヴ');
  // The upper bounds are exclusive, which gives 83 hiragana and 86 katakana.
  EXPECT_EQ(AlphabetLetters(A::HiraganaJis).size(), 0x3094u - 0x3041u);
  EXPECT_EQ(AlphabetLetters(A::KatakanaJis).size(), 0x30F7u - 0x30A1u);
  // The JIS blocks follow Unicode without gaps, so an index is the code point less the first one.
  // テ is 0x30C6 - 0x30A1 = 0x25, and 0x8340 + 0x25 = 0x8365 is the code the Shift-JIS case above
  // writes.
  for (size_t i = 0; i < AlphabetLetters(A::KatakanaJis).size(); ++i)
    ASSERT_EQ(AlphabetLetters(A::KatakanaJis)[i], static_cast<char16_t>(0x30A1 + i));
  for (size_t i = 0; i < AlphabetLetters(A::HiraganaJis).size(); ++i)
    ASSERT_EQ(AlphabetLetters(A::HiraganaJis)[i], static_cast<char16_t>(0x3041 + i));
}

}  // namespace
}  // namespace mv
