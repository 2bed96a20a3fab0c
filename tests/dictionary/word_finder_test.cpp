/*
 * Holds FindWords to hand-written results and then to a second implementation in the oracle
 * namespace, over text-like and random corpora drawn from fixed seeds. The tests compare whole
 * vectors, so a word found out of order fails just as a wrong count does. RankWords sorts a found
 * list in place, and the order it gives to tied words depends on the order they came in, so the
 * agreement test ranks only after the search results match. WordsCaption is tested on its own with
 * a table of counts.
 */
#include "dictionary/word_ranking.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "dictionary/dictionary_generator.h"
#include "dictionary_oracle.h"

namespace mv {
namespace {

std::string Show(const std::vector<TWord>& words) {
  std::string out;
  for (const TWord& w : words) {
    // Codes 32 to 127 are shown as they are and the rest, Cyrillic included, as '?', so two
    // different words can look alike in a failure message.
    for (char16_t c : w.Word) out += c < 128 && c >= 32 ? static_cast<char>(c) : '?';
    out += ':';
    out += std::to_string(w.Count);
    out += ' ';
  }
  return out;
}

struct SearchCase {
  const char* name;
  std::u16string corpus;
  int32_t maxLength;
  int32_t minLength;
  std::vector<TWord> expected;  // in the order found
};

class WordSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(WordSearch, FindsTheWordsOfTheStepByStepSearch) {
  const SearchCase& c = GetParam();
  const std::vector<TWord> fast = FindWords(c.corpus, c.maxLength, c.minLength);
  EXPECT_EQ(fast, c.expected) << Show(fast);
  // The oracle has to meet the same hand-written list, because the generated corpora further down
  // take its answer as the expected one.
  const std::vector<TWord> plain = oracle::FindWords(c.corpus, c.maxLength, c.minLength);
  EXPECT_EQ(plain, c.expected) << Show(plain);
}

// Two cases worth tracing: in repeats_do_not_overlap, aa fits once in the first run and twice in
// aaaaa, which makes 3, and the fifth a is dropped as shorter than the minimum 2. In
// chunks_split_a_word_that_repeats_later, xab is cut from the front of the first run and leaves a
// lone c, so abc is counted once although its letters stand in both runs.
const SearchCase kSearchCases[] = {
    {"repeat_is_counted_and_tail_follows", u"ABCDABCDxyz\r\n", 4, 3, {{u"ABCD", 2}, {u"xyz", 1}}},
    {"two_letters_never_make_a_word", u"AB\r\n", 4, 3, {}},
    {"short_run_is_skipped_but_later_runs_count", u"AB\r\nCDE\r\nCDE\r\n", 4, 3, {{u"CDE", 2}}},
    {"empty_corpus", u"", 8, 2, {}},
    {"only_separators", std::u16string(u"\t\r\n\t\r\n") + u'\0' + u"\t", 8, 2, {}},
    {"maximum_below_minimum", u"ABCDEFGH\r\nABCDEFGH\r\n", 2, 3, {}},
    {"maximum_zero", u"ABCD\r\n", 0, 1, {}},
    {"maximum_negative", u"ABCD\r\n", -5, 1, {}},
    // Four prefix bytes and a four-byte code ask for nine characters; the default maximum is 2.
    {"four_byte_prefix_and_code_size_four", u"ABCDEFGHIJ\r\nABCDEFGHIJ\r\n", 2, 9, {}},
    {"minimum_below_one_acts_as_one", u"a\r\na\r\n", 3, 0, {{u"a", 2}}},
    {"repeats_inside_other_runs_split_them",
     u"abcd\r\nxxabcdyy\r\n",
     4,
     2,
     {{u"abcd", 2}, {u"xx", 1}, {u"yy", 1}}},
    {"repeats_do_not_overlap", u"aa\r\naaaaa\r\n", 2, 2, {{u"aa", 3}}},
    {"long_runs_are_cut_into_chunks", u"abcdefghij\r\n", 4, 2, {{u"abcd", 1}, {u"efgh", 1}, {u"ij", 1}}},
    {"space_belongs_to_words", u"a b a b\r\n", 3, 3, {{u"a b", 2}}},
    {"chunks_split_a_word_that_repeats_later", u"xabc\r\nabc\r\n", 3, 3, {{u"xab", 1}, {u"abc", 1}}},
};

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WordSearch, testing::ValuesIn(kSearchCases),
                         [](const testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

// Corpora in the shape the generator builds: lines of translations with escapes blanked, CR LF.
std::u16string TextLikeCorpus(std::mt19937& random, size_t lines, bool escapes) {
  static const char16_t* const kVocabulary[] = {u"the",  u"a",     u"sword", u"you",  u"have", u"found",
                                                u"Меч",  u"нашёл", u"ты",    u"!",    u",",    u"...",
                                                u"king", u"go",    u"gogo",  u"aaaa", u"of",   u"the king"};
  std::u16string corpus;
  std::uniform_int_distribution<size_t> pick(0, std::size(kVocabulary) - 1);
  std::uniform_int_distribution<int> words(0, 12);
  std::uniform_int_distribution<int> chance(0, 9);
  for (size_t l = 0; l < lines; ++l) {
    std::u16string line;
    const int count = words(random);
    for (int w = 0; w < count; ++w) {
      if (w > 0) line += chance(random) == 0 ? u"  " : u" ";
      line += kVocabulary[pick(random)];
      // Without escapes the && stops before the draw, so the flag also changes which random
      // numbers the following words get.
      if (escapes && chance(random) == 0) line += chance(random) < 5 ? u"/0A" : u"/x";
    }
    if (escapes && chance(random) < 3) line += u"/00";
    // The CR LF is added after blanking, so every line, even one of zero words, ends in a
    // separator.
    corpus += BlankEscapes(line) + u"\r\n";
  }
  return corpus;
}

std::u16string RandomCorpus(std::mt19937& random, size_t length, int alphabet) {
  // Only the first `alphabet` entries are used, so it must lie between 1 and 10. With 2 the corpus
  // is one unbroken run of a and b, full of repeats; from 3 on, separators begin to cut it up.
  static const char16_t kLetters[] = {u'a', u'b', u'\t', u'c', u'\r', u'\n', u'd', u'\0', u' ', u'e'};
  std::uniform_int_distribution<int> pick(0, alphabet - 1);
  std::u16string corpus;
  for (size_t i = 0; i < length; ++i) corpus += kLetters[pick(random)];
  return corpus;
}

TEST(WordSearchAgreement, FastSearchEqualsStepByStepSearchOnGeneratedCorpora) {
  struct Limits {
    int32_t maxLength;
    int32_t minLength;
  };
  const Limits kLimits[] = {{2, 2}, {3, 2}, {4, 3}, {8, 2}, {8, 5}, {16, 3}, {6, 6}, {64, 6}, {1, 1}, {5, 1}};
  // The engine's sequence is fixed by the standard but the distributions are not, so another
  // standard library may build other corpora from this seed. The checks hold no fixed words for
  // that reason.
  std::mt19937 random(20261217);
  int corpora = 0;
  for (int round = 0; round < 30; ++round) {
    // A braced list is evaluated left to right, so the three samples draw from the shared engine
    // in a fixed order.
    std::vector<std::u16string> samples = {TextLikeCorpus(random, 40, round % 2 == 0),
                                           RandomCorpus(random, 400, 2 + round % 9),
                                           RandomCorpus(random, 300, 10)};
    for (const std::u16string& corpus : samples)
      for (const Limits& limits : kLimits) {
        SCOPED_TRACE(testing::Message()
                     << "round " << round << " max " << limits.maxLength << " min " << limits.minLength);
        const std::vector<TWord> expected = oracle::FindWords(corpus, limits.maxLength, limits.minLength);
        std::vector<TWord> found = FindWords(corpus, limits.maxLength, limits.minLength);
        ASSERT_EQ(found, expected) << Show(found) << "\n" << Show(expected);
        // This reorders `found`, so the comparison in the order found has to come before it.
        RankWords(found);
        ASSERT_EQ(found, oracle::Rank(expected));
        ++corpora;
      }
  }
  // 30 rounds, 3 samples and 10 limits give 900 comparisons; a change to any of the three must be
  // carried over here.
  EXPECT_EQ(corpora, 30 * 3 * 10);
}

TEST(WordSearchAgreement, LargerCorpusThroughManyWords) {
  std::mt19937 random(31);
  const std::u16string corpus = TextLikeCorpus(random, 3000, true);
  for (const auto& [maxLength, minLength] : {std::pair{12, 3}, std::pair{5, 2}}) {
    SCOPED_TRACE(maxLength);
    const std::vector<TWord> expected = oracle::FindWords(corpus, maxLength, minLength, 150);
    // The callback returns false to end the search, which has to match the oracle's cap of 150
    // words.
    const std::vector<TWord> found =
        FindWords(corpus, maxLength, minLength, [](const TWord&, size_t n) { return n < 150; });
    EXPECT_EQ(found, expected);
  }
}

TEST(WordSearchAgreement, StoppingEarlyGivesTheFirstWords) {
  std::mt19937 random(7);
  const std::u16string corpus = TextLikeCorpus(random, 200, true);
  const std::vector<TWord> expected = oracle::FindWords(corpus, 8, 3, 25);
  const std::vector<TWord> found = FindWords(corpus, 8, 3, [](const TWord&, size_t n) { return n < 25; });
  EXPECT_EQ(found, expected);
  // Shows that the limit was really reached: with fewer than 25 words in the corpus, both searches
  // would agree without ever stopping early.
  EXPECT_EQ(found.size(), 25u);
}

struct RankCase {
  const char* name;
  std::vector<TWord> found;
  std::vector<TWord> ranked;
};

class Ranking : public testing::TestWithParam<RankCase> {};

TEST_P(Ranking, OrdersByDescendingScoreWithTheQuicksortTies) {
  std::vector<TWord> words = GetParam().found;
  RankWords(words);
  EXPECT_EQ(words, GetParam().ranked) << Show(words);
  EXPECT_EQ(oracle::Rank(GetParam().found), GetParam().ranked);
}

// The expected orders fit a score of length times count: abc found 4 times gives 12 and beats
// abcdef with 6. In the four-way tie each word scores 2, and b, a, d, c shows that the sort is not
// stable, so replacing it with a stable one would break this case.
const RankCase kRankCases[] = {
    {"empty", {}, {}},
    {"one_word", {{u"abc", 1}}, {{u"abc", 1}}},
    {"short_frequent_word_beats_long_rare_one", {{u"abcdef", 1}, {u"abc", 4}}, {{u"abc", 4}, {u"abcdef", 1}}},
    {"three_equal_scores_keep_the_found_order",
     {{u"aa", 1}, {u"bb", 1}, {u"cc", 1}},
     {{u"aa", 1}, {u"bb", 1}, {u"cc", 1}}},
    {"four_equal_scores_come_out_b_a_d_c",
     {{u"a", 2}, {u"b", 2}, {u"cc", 1}, {u"dd", 1}},
     {{u"b", 2}, {u"a", 2}, {u"dd", 1}, {u"cc", 1}}},
    {"mixed",
     {{u"x", 1}, {u"yyy", 3}, {u"zz", 1}, {u"www", 2}},
     {{u"yyy", 3}, {u"www", 2}, {u"zz", 1}, {u"x", 1}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Ranking, testing::ValuesIn(kRankCases),
                         [](const testing::TestParamInfo<RankCase>& info) { return info.param.name; });

TEST(Ranking, AgreesWithThePlainQuicksortOnManyTies) {
  std::mt19937 random(99);
  for (int round = 0; round < 200; ++round) {
    std::uniform_int_distribution<int> size(0, 60);
    // One range serves for both the number of leading a's and the count, so few distinct scores
    // are possible and lists of up to 60 words are full of ties. The last letter, taken from the
    // index, makes most tied words distinguishable.
    std::uniform_int_distribution<int> score(1, 4);
    std::vector<TWord> words;
    const int n = size(random);
    for (int i = 0; i < n; ++i) {
      std::u16string word(static_cast<size_t>(score(random)), u'a');
      word += static_cast<char16_t>(u'A' + i % 26);
      words.push_back({word, score(random)});
    }
    std::vector<TWord> ranked = words;
    RankWords(ranked);
    ASSERT_EQ(ranked, oracle::Rank(words)) << "round " << round;
  }
}

TEST(Ranking, ManyWordsComeOutInDescendingScore) {
  std::vector<TWord> words;
  // All words have the same length, so the count alone decides the order, with about 7,140 words
  // tied on each of the seven counts.
  for (int i = 0; i < 50000; ++i) words.push_back({u"ab", 1 + i % 7});
  RankWords(words);
  for (size_t i = 1; i < words.size(); ++i) ASSERT_GE(words[i - 1].Count, words[i].Count);
}

TEST(WordsCaption, FollowsTheLastTwoDigits) {
  struct Case {
    uint32_t count;
    std::u16string caption;
  };
  // Endings 11 to 14 take the form of 0 and 5 even though their last digit is 1 to 4, hence 111
  // and 1011 beside 101 and 1021. The last entry is the largest uint32_t, which would come out
  // negative if it passed through a signed 32-bit type.
  const Case cases[] = {{0, u"0 слов"},       {1, u"1 слово"},       {2, u"2 слова"},
                        {4, u"4 слова"},      {5, u"5 слов"},        {9, u"9 слов"},
                        {10, u"10 слов"},     {11, u"11 слов"},      {12, u"12 слов"},
                        {14, u"14 слов"},     {15, u"15 слов"},      {21, u"21 слово"},
                        {22, u"22 слова"},    {25, u"25 слов"},      {101, u"101 слово"},
                        {111, u"111 слов"},   {114, u"114 слов"},    {122, u"122 слова"},
                        {1011, u"1011 слов"}, {1021, u"1021 слово"}, {4294967295u, u"4294967295 слов"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(WordsCaption(c.count), c.caption);
  }
}

}  // namespace
}  // namespace mv
