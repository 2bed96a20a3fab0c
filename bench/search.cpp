// Search and replace over a project of 100,000 strings: a search that walks every string to the
// end without a match, and "Заменить всё" without questions, which replaces in the model and keeps
// every replacement in the journal that makes it undoable string by string.
#include <benchmark/benchmark.h>

#include <string>

#include "ui/search_logic.h"

namespace mv {
namespace {

constexpr int kStrings = 100000;

struct Fixture {
  TMorvaskProject project;
  TPointerTable* list = nullptr;
  Fixture() {
    TTable* table = AddTable(project);
    for (int b = 0x20; b < 0x7F; ++b) AddChar(*table, std::string(1, static_cast<char>(b)), {char16_t(b)});
    AddEnd(*table, "\xFF");
    UpdateLengths(*table);
    TGroup* group = AddGroup(project);
    list = AddPointerTable(*group);
    list->Pointers.Reserve(kStrings);
    for (int i = 0; i < kStrings; ++i) {
      TPointer* p = AddPointer(*list);
      p->OutputTable = table;
      p->Strings.emplace();
      AddString(*p);
    }
  }
  void Reset() {
    int i = 0;
    for (TPointer& p : list->Pointers)
      p.Strings->First()->Translation =
          u"Line " + Utf8ToUtf16(std::to_string(i++)) + u": the lantern is lit, the lantern is out./FF";
  }
};

Fixture& Large() {
  static Fixture f;
  return f;
}

void BM_FindNothingToTheEnd(benchmark::State& state) {
  Fixture& f = Large();
  f.Reset();
  for (auto _ : state) {
    ui::SearchWalk walk(f.project, u"ФОНАРЬ", 0);
    walk.StartAtBeginning();
    benchmark::DoNotOptimize(walk.Next());
  }
  state.SetItemsProcessed(state.iterations() * kStrings);
}
BENCHMARK(BM_FindNothingToTheEnd)->Unit(benchmark::kMillisecond);

void BM_ReplaceAllWithoutQuestions(benchmark::State& state) {
  Fixture& f = Large();
  ui::TSearchTextRec search;
  search.Active = search.Replacing = search.ReplaceAll = true;
  search.Pattern = u"LANTERN";
  search.Replacement = u"lamp";
  for (auto _ : state) {
    state.PauseTiming();
    f.Reset();
    ui::ReplaceJournal journal;
    state.ResumeTiming();
    ui::SearchWalk walk(f.project, search.Pattern, search.SearchOptions);
    walk.StartAtBeginning();
    while (std::optional<ui::SearchHit> hit = walk.Next())
      walk.ResumeAt(ui::ReplaceInModel(f.project, *hit, search, journal));
    benchmark::DoNotOptimize(journal.Size());
  }
  state.SetItemsProcessed(state.iterations() * kStrings * 2);
}
BENCHMARK(BM_ReplaceAllWithoutQuestions)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mv
