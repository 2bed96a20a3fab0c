// The workspace with a large project, on Qt's offscreen platform with the real window: opening a
// project of two pointer tables of 100,000 pointers each (tree, tabs, string list), switching
// between the two tables, showing a pointer of the middle in the tree (the double click in the
// string list), and one keystroke in the translation editor; and, without widgets, filling the
// string list model and what TranslateMemoChange stores.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTabBar>
#include <cstdlib>
#include <memory>
#include <string>

#include "ui/code_editor.h"
#include "ui/main_window.h"
#include "ui/project_tree.h"
#include "ui/string_area.h"
#include "ui/string_index.h"
#include "ui/string_list_model.h"
#include "ui/translation_editors.h"

namespace mv {
namespace {

constexpr int kStrings = 100000;

// One table, one group with two pointer tables of kStrings pointers, one string each.
std::unique_ptr<TMorvaskProject> LargeProject() {
  auto project = std::make_unique<TMorvaskProject>();
  project->FileName = "large.mvz";
  project->Folder = "/nowhere/";
  project->Named = project->Saved = true;
  TTable* table = AddTable(*project);
  table->Name = "font";
  for (int b = 0x20; b < 0x7F; ++b) AddChar(*table, std::string(1, static_cast<char>(b)), {char16_t(b)});
  AddBreak(*table, "\xFE");
  AddEnd(*table, "\xFF");
  UpdateLengths(*table);
  TGroup* group = AddGroup(*project);
  group->Name = "Script";
  for (const char16_t* name : {u"First", u"Second"}) {
    TPointerTable* list = AddPointerTable(*group);
    list->Name = name;
    list->InputTable = list->OutputTable = table;
    list->PointerSize = 4;
    list->Pointers.Reserve(kStrings);
    for (int i = 0; i < kStrings; ++i) {
      TPointer* p = AddPointer(*list);
      p->StringOffset = i * 40;
      p->InputTable = p->OutputTable = table;
      TString* s = AddString(*p);
      s->Original = std::string(40, 'a');
      s->Translation = u"Translation number " + Utf8ToUtf16(std::to_string(i)) + u" of the script/FF";
    }
  }
  return project;
}

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_workspace";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *app;
}

// The window with the large project in its list (not yet shown in the tree).
struct Workspace {
  std::unique_ptr<ui::MainWindow> window;
  TMorvaskProject* project = nullptr;
  Workspace() {
    App();
    window = std::make_unique<ui::MainWindow>(std::string());
    window->resize(1200, 800);
    window->show();
    QApplication::processEvents();
    project = window->State().projects.Append(LargeProject());
  }
  // What opening a project does once it is loaded: the tree, the tabs, the list and the editors.
  void Open() {
    window->State().currentItem = project;
    window->Tree().RebuildTree();
    window->UpdateActions();
    QApplication::processEvents();
  }
  void Forget() {
    window->Strings().ClearAll();
    window->Tree().ClearAll();
    QApplication::processEvents();
  }
};

Workspace& Shared() {
  static Workspace w;
  return w;
}

void BM_OpenLargeProject(benchmark::State& state) {
  Workspace& w = Shared();
  for (auto _ : state) {
    state.PauseTiming();
    w.Forget();
    state.ResumeTiming();
    w.Open();
  }
  if (w.window->Strings().Count() != kStrings) state.SkipWithError("the string list is not filled");
}
BENCHMARK(BM_OpenLargeProject)->Unit(benchmark::kMillisecond);

void BM_SwitchPointerTablesInTheWindow(benchmark::State& state) {
  Workspace& w = Shared();
  w.Open();
  QTabBar* tabs = w.window->Strings().TableTabs();
  int which = 0;
  for (auto _ : state) {
    which ^= 1;
    tabs->setCurrentIndex(which);
    QApplication::processEvents();
  }
  if (w.window->Strings().Count() != kStrings) state.SkipWithError("the string list is not filled");
}
BENCHMARK(BM_SwitchPointerTablesInTheWindow)->Unit(benchmark::kMillisecond);

// The double click in the string list: the tree shows and selects the pointer of the string.
void BM_ShowPointerInTree(benchmark::State& state) {
  Workspace& w = Shared();
  TPointer* pointer = w.project->Groups.First()->PointerTables.First()->Pointers.At(kStrings / 2);
  for (auto _ : state) {
    state.PauseTiming();
    w.Forget();
    w.Open();
    state.ResumeTiming();
    ui::ProjectTree& tree = w.window->Tree();
    tree.SelectNode(tree.ItemFor(pointer));
    QApplication::processEvents();
  }
  if (ui::ProjectTree::DataOf(w.window->Tree().currentItem()) != pointer)
    state.SkipWithError("the pointer is not selected");
}
BENCHMARK(BM_ShowPointerInTree)->Unit(benchmark::kMillisecond);

// One typed character with everything it sets off: storing, measuring, the list line, the project's
// caption and the actions.
void BM_KeystrokeInTranslationEditor(benchmark::State& state) {
  Workspace& w = Shared();
  w.Open();
  w.window->Strings().SelectString(kStrings / 2);
  QPlainTextEdit* editor = w.window->Editors().Translation();
  for (auto _ : state) {
    editor->insertPlainText(QStringLiteral("a"));
    QApplication::processEvents();
  }
}
BENCHMARK(BM_KeystrokeInTranslationEditor)->Unit(benchmark::kMicrosecond);

struct ModelFixture {
  std::unique_ptr<TMorvaskProject> project = LargeProject();
  TPointerTable* lists[2] = {project->Groups.First()->PointerTables.At(0),
                             project->Groups.First()->PointerTables.At(1)};
};

ModelFixture& Large() {
  static ModelFixture f;
  return f;
}

void BM_LoadStringList(benchmark::State& state) {
  ModelFixture& f = Large();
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
  ModelFixture& f = Large();
  ui::StringListModel model;
  int which = 0;
  for (auto _ : state) {
    model.SetTable(f.lists[which]);
    which ^= 1;
  }
}
BENCHMARK(BM_SwitchPointerTables)->Unit(benchmark::kMillisecond);

// One keystroke: store the text, measure it through the output table, update the size variable and
// rebuild the list line.
void BM_TranslateMemoChange(benchmark::State& state) {
  ModelFixture& f = Large();
  TPointerTable& list = *f.lists[1];
  list.Interval = 2;
  if (list.Parameters.Items.Empty()) {
    TParameter* size = AddParameter(list.Parameters);
    size->VarType = varWord;
    size->Options = 2;
  }
  TPointer& pointer = *list.Pointers.At(kStrings / 2);
  pointer.Variables.assign(2, '\0');
  TString& string = *pointer.Strings->First();
  const Wide base(static_cast<size_t>(state.range(0)), u'x');
  int n = 0;
  for (auto _ : state) {
    Wide text = base;
    text.back() = static_cast<char16_t>(u'a' + (n++ % 26));
    const ui::TranslationUpdate update =
        ui::StoreTranslation(*f.project, list, pointer, string, std::move(text));
    benchmark::DoNotOptimize(update);
    benchmark::DoNotOptimize(ui::StringListLine(kStrings / 2 + 1, string.Translation));
  }
}
BENCHMARK(BM_TranslateMemoChange)->Arg(64)->Arg(1024)->Arg(16384)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mv
