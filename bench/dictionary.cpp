// Dictionary word search on a large text-like corpus: the step-by-step search (one pass over the
// corpus per word) beside the indexed finder, both stopping after the same number of words.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "dictionary/dictionary_generator.h"
#include "dictionary/word_finder.h"
#include "tests/dictionary/dictionary_oracle.h"

namespace {

constexpr size_t kCorpusLength = size_t{2} << 20;  // characters
constexpr int32_t kMaxWordSize = 12;
constexpr int32_t kMinWordSize = 3;  // one prefix byte and a one-byte code

// Script-like lines: words drawn with a Zipf-like law from a fixed vocabulary, spaces and
// punctuation, end-code escapes and now and then a control escape, as a translator's text looks
// after the escapes are blanked.
const std::u16string& Corpus() {
  static const std::u16string corpus = [] {
    std::mt19937 random(12345);
    const char16_t* const letters = u"абвгдеёжзийклмнопрстуфхцчшщъыьэюяabcdefghijklmnopqrstuvwxyz";
    const size_t letterCount = std::char_traits<char16_t>::length(letters);
    std::vector<std::u16string> vocabulary;
    std::uniform_int_distribution<size_t> letter(0, letterCount - 1);
    std::uniform_int_distribution<int> wordLength(1, 9);
    for (int i = 0; i < 6000; ++i) {
      std::u16string word;
      const int length = wordLength(random);
      for (int k = 0; k < length; ++k) word += letters[letter(random)];
      vocabulary.push_back(word);
    }
    std::vector<double> weights;
    for (size_t i = 0; i < vocabulary.size(); ++i)
      weights.push_back(1.0 / std::pow(static_cast<double>(i + 1), 1.1));
    std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
    std::uniform_int_distribution<int> wordsInLine(2, 16);
    std::uniform_int_distribution<int> chance(0, 19);
    const char16_t* const punctuation[] = {u",", u".", u"!", u"?", u"...", u":"};
    std::u16string text;
    text.reserve(kCorpusLength + 256);
    while (text.size() < kCorpusLength) {
      std::u16string line;
      const int words = wordsInLine(random);
      for (int w = 0; w < words; ++w) {
        if (w > 0) line += u' ';
        line += vocabulary[pick(random)];
        if (chance(random) == 0) line += punctuation[static_cast<size_t>(chance(random)) % 6];
        if (chance(random) == 0) line += u"/0A";
      }
      line += u"/00";
      text += mv::BlankEscapes(line);
      text += u"\r\n";
    }
    text.resize(kCorpusLength);
    return text;
  }();
  return corpus;
}

void BM_DictionaryStepByStep(benchmark::State& state) {
  const size_t limit = static_cast<size_t>(state.range(0));
  const std::u16string& corpus = Corpus();
  size_t found = 0;
  for (auto _ : state) {
    std::vector<mv::TWord> words = mv::oracle::FindWords(corpus, kMaxWordSize, kMinWordSize, limit);
    found = words.size();
    benchmark::DoNotOptimize(words.data());
  }
  state.counters["words"] = static_cast<double>(found);
}

void BM_DictionaryIndexed(benchmark::State& state) {
  const size_t limit = static_cast<size_t>(state.range(0));
  const std::u16string& corpus = Corpus();
  // The figures mean nothing unless both give the same words: compare once, outside the timing.
  static const std::vector<mv::TWord> expected =
      mv::oracle::FindWords(corpus, kMaxWordSize, kMinWordSize, 1000);
  if (limit == 1000 && mv::FindWords(corpus, kMaxWordSize, kMinWordSize,
                                     [](const mv::TWord&, size_t n) { return n < 1000; }) != expected) {
    state.SkipWithError("the indexed finder differs from the step-by-step search");
    return;
  }
  size_t found = 0;
  for (auto _ : state) {
    // The copy of the corpus and the index build are part of each run, as in a real generation.
    std::vector<mv::TWord> words = mv::FindWords(corpus, kMaxWordSize, kMinWordSize,
                                                 [limit](const mv::TWord&, size_t n) { return n < limit; });
    found = words.size();
    benchmark::DoNotOptimize(words.data());
  }
  state.counters["words"] = static_cast<double>(found);
}

// Both stop after 1,000 words; the indexed finder also runs the whole corpus to its end.
BENCHMARK(BM_DictionaryStepByStep)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DictionaryIndexed)->Arg(1000)->Arg(1000000000)->Unit(benchmark::kMillisecond);

}  // namespace
