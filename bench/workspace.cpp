// The workspace with a large project: filling the string list from a pointer table of 100,000
// strings (and switching between two such tables), building the tree branch of its pointers, and
// what one keystroke in the translation editor costs (TranslateMemoChange without the widgets).
#include <benchmark/benchmark.h>

#include <string>

#include "ui/string_index.h"
#include "ui/string_list_model.h"
#include "ui/tree_shape.h"

namespace mv {
namespace {

constexpr int kStrings = 100000;

struct Fixture {
  TMorvaskProject project;
  TTable* table = nullptr;
  TPointerTable* lists[2] = {};
  Fixture() {
    table = AddTable(project);
    for (int b = 0x20; b < 0x7F; ++b) AddChar(*table, std::string(1, static_cast<char>(b)), {char16_t(b)});
    AddBreak(*table, "\xFE");
    AddEnd(*table, "\xFF");
    UpdateLengths(*table);
    TGroup* group = AddGroup(project);
    for (TPointerTable*& list : lists) {
      list = AddPointerTable(*group);
      list->OutputTable = table;
      list->Pointers.Reserve(kStrings);
      for (int i = 0; i < kStrings; ++i) {
        TPointer* p = AddPointer(*list);
        p->StringOffset = i * 40;
        p->OutputTable = table;
        TString* s = AddString(*p);
        s->Original = std::string(40, 'a');
        s->Translation = u"Translation number " + Utf8ToUtf16(std::to_string(i)) + u" of the script/FF";
      }
    }
  }
};

Fixture& Large() {
  static Fixture f;
  return f;
}

void BM_LoadStringList(benchmark::State& state) {
  Fixture& f = Large();
  ui::StringListModel model;
  for (auto _ : state) {
    model.SetTable(f.lists[0]);
    // The lines a view of about 40 rows asks for.
    for (int row = kStrings - 40; row < kStrings; ++row)
      benchmark::DoNotOptimize(model.data(model.index(row), Qt::DisplayRole));
    model.SetTable(nullptr);
  }
  state.SetItemsProcessed(state.iterations() * kStrings);
}
BENCHMARK(BM_LoadStringList)->Unit(benchmark::kMillisecond);

void BM_SwitchPointerTables(benchmark::State& state) {
  Fixture& f = Large();
  ui::StringListModel model;
  int which = 0;
  for (auto _ : state) {
    model.SetTable(f.lists[which]);
    which ^= 1;
  }
}
BENCHMARK(BM_SwitchPointerTables)->Unit(benchmark::kMillisecond);

void BM_PointerTableTreeShape(benchmark::State& state) {
  Fixture& f = Large();
  for (auto _ : state) benchmark::DoNotOptimize(ui::PointerTableShape(*f.lists[0]));
  state.SetItemsProcessed(state.iterations() * kStrings);
}
BENCHMARK(BM_PointerTableTreeShape)->Unit(benchmark::kMillisecond);

// One keystroke: store the text, measure it through the output table, update the size variable and
// rebuild the list line.
void BM_TranslateMemoChange(benchmark::State& state) {
  Fixture& f = Large();
  TPointerTable& list = *f.lists[1];
  list.Interval = 2;
  TParameter* size = AddParameter(list.Parameters);
  size->VarType = varWord;
  size->Options = 2;
  TPointer& pointer = *list.Pointers.At(kStrings / 2);
  pointer.Variables.assign(2, '\0');
  TString& string = *pointer.Strings->First();
  const Wide base(static_cast<size_t>(state.range(0)), u'x');
  int n = 0;
  for (auto _ : state) {
    Wide text = base;
    text.back() = static_cast<char16_t>(u'a' + (n++ % 26));
    const ui::TranslationUpdate update =
        ui::StoreTranslation(f.project, list, pointer, string, std::move(text));
    benchmark::DoNotOptimize(update);
    benchmark::DoNotOptimize(ui::StringListLine(kStrings / 2 + 1, string.Translation));
  }
}
BENCHMARK(BM_TranslateMemoChange)->Arg(64)->Arg(1024)->Arg(16384)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mv
