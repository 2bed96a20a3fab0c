// The whole console insertion job (what `morvask7 -i` runs) against the floor the disk sets for
// the same files: read the archive and the ROM, write the ROM through the safe write. Projects of
// 10,000, 50,000 and 100,000 strings (4-byte pointers, 1-byte table, a tenth of the translations
// repeated, a 4 MiB ROM, the Standard plug-in) are made fresh; job and floor run alternately and
// the medians give the ratio. The program itself also runs once on each for its peak memory.
// Loading a project for the workspace (originals decoded) is timed at 100,000 pointers.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/console_insert.h"
#include "project/archive.h"
#include "support/files.h"
#include "tables/codec.h"
#include "tables/table_file.h"

namespace {

constexpr int kRomSize = 4 << 20;
constexpr int kTextStart = 0x60000;
constexpr int kFreeStart = 0x1A0000;
constexpr int kFreeLength = kRomSize - kFreeStart;
constexpr int kSizes[] = {10000, 50000, 100000};

std::string TableText() {
  std::string t;
  const char* hex = "0123456789ABCDEF";
  for (int c = 0x20; c <= 0x7E; ++c)
    if (c != '=') t += std::string{hex[c >> 4], hex[c & 15], '=', static_cast<char>(c)} + "\r\n";
  return t + "ends\r\n00\r\n";
}

// A translation of about twenty characters ending in the table's end code, as a translator writes
// it; every tenth string repeats an earlier one.
std::u16string Translation(int i) {
  const int n = i % 10 == 9 ? i - 7 : i;
  std::string s = "Line " + std::to_string(n) + " of the tale/00";
  return std::u16string(s.begin(), s.end());
}

struct Project {
  std::string folder, path, rom, output;
  size_t translationBytes = 0;
};

Project Make(const std::string& root, int strings, mv::PluginList& plugins) {
  Project made;
  made.folder = root + std::to_string(strings) + "/";
  std::filesystem::create_directories(made.folder);
  made.rom = made.folder + "game.gba";
  made.output = made.folder + "game_out.gba";
  made.path = made.folder + "game.mvz";

  std::string rom(kRomSize, '\xFF');
  int at = kTextStart;
  for (int i = 0; i < strings; ++i) {
    for (int k = 0; k < 4; ++k) rom[4 * i + k] = static_cast<char>(((at | 0x08000000) >> (8 * k)) & 0xFF);
    std::string s = "ORIG" + std::to_string(i);
    s.push_back('\0');
    rom.replace(at, s.size(), s);
    at += static_cast<int>(s.size());
  }
  mv::WriteFileSafely(made.rom, rom);
  mv::WriteFileSafely(made.output, rom);

  mv::TMorvaskProject p;
  p.Folder = made.folder;
  p.FileName = "game.mvz";
  p.InputRom = made.rom;
  p.OutputRom = made.output;
  mv::TTable* t = mv::AddTable(p);
  t->Name = "font";
  mv::ReadTableBytes(*t, TableText(), "font.tbl", false, true);
  mv::TGroup* g = mv::AddGroup(p);
  g->Name = "Main";
  g->Library = "Standard.mvm";
  mv::TTextBlock* b = mv::AddBlock(*g);
  b->Start = kFreeStart;
  b->Length = kFreeLength;
  mv::TPointerTable* list = mv::AddPointerTable(*g);
  list->Name = u"All";
  list->InputTable = list->OutputTable = t;
  list->PointerSize = 4;
  list->Reference = -0x08000000;  // GBA pointers hold the cartridge address
  list->Pointers.Reserve(strings);
  for (int i = 0; i < strings; ++i) {
    mv::TPointer* ptr = mv::AddPointer(*list);
    ptr->Position = 4 * i;
    ptr->InputTable = ptr->OutputTable = t;
    mv::TString* s = mv::AddString(*ptr);
    s->Original = "ORIG" + std::to_string(i) + std::string(1, '\0');
    s->Translation = Translation(i);
    made.translationBytes += s->Translation.size();
  }
  (void)plugins;
  mv::SaveArchive(p);
  return made;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Processor time of this process (user and system), in seconds.
double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// As `morvask7 -i` runs it: what the run loaded is left over, since the program then ends and the
// system takes it back at once. Here it is freed after the clock has stopped.
int RunJob(const Project& project, std::unique_ptr<mv::ConsoleRunState>& leftovers) {
  leftovers = std::make_unique<mv::ConsoleRunState>();
  mv::ConsoleUserInterface console{mv::ConsolePrinter{}};
  return mv::RunConsoleInsert(mv::ProgramFolder(), project.path, console, leftovers.get());
}

void FreeLeftovers(std::unique_ptr<mv::ConsoleRunState>& leftovers) {
  if (!leftovers) return;
  leftovers->prepared = mv::PreparedInsertion();
  leftovers->project = mv::TMorvaskProject();
  mv::UnloadPlugins(leftovers->plugins);
  leftovers.reset();
}

void RunFloor(const Project& project) {
  std::string archive, rom;
  mv::ReadWholeFile(project.path, archive);
  mv::ReadWholeFile(project.output, rom);
  mv::WriteFileSafely(project.output, rom);
  benchmark::DoNotOptimize(archive.data());
}

// What one run of a program as its own process took: its peak resident memory and wall time.
struct ProcessRun {
  long peak = 0;  // bytes; 0 when the run failed
  double seconds = 0;
};

// Runs `program args...` with its output thrown away. The peak a process reports includes what the
// process that forked it held, so this runs in a freshly started copy of the benchmark (see main),
// small when it forks.
ProcessRun RunProcess(const std::vector<const char*>& args) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (!freopen("/dev/null", "w", stdout)) _exit(4);
    std::vector<char*> argv;
    for (const char* a : args) argv.push_back(const_cast<char*>(a));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(5);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return {};
  return {usage.ru_maxrss * 1024L, Seconds(std::chrono::steady_clock::now() - start)};
}

// The program and the floor each run as a process of their own, alternately, as a user starts the
// program: fresh memory, and the start of the process included. Prints "peak median-ms floor-ms"
// for the program.
void RunAsProcesses(const char* program, const char* project) {
  const std::string floorProgram = mv::ProgramFolder() + "job_floor";
  const std::string folder = std::filesystem::path(project).parent_path().string();
  const std::string output = folder + "/game_out.gba";
  std::vector<double> job, floor;
  long peak = 0;
  for (int round = 0; round < 11; ++round) {
    const ProcessRun run = RunProcess({program, "-i", project});
    if (!run.peak) break;
    peak = std::max(peak, run.peak);
    job.push_back(run.seconds);
    floor.push_back(RunProcess({floorProgram.c_str(), project, output.c_str()}).seconds);
  }
  if (job.empty()) {
    std::printf("0 0 0\n");
    return;
  }
  std::printf("%ld %f %f\n", peak, Median(job) * 1e3, Median(floor) * 1e3);
}

// Peak memory and process times of `morvask7 -i` on the project, measured by a fresh copy of this
// benchmark.
struct ProgramFigures {
  long peak = 0;
  double jobMs = 0, floorMs = 0;
};

ProgramFigures ProgramOn(const Project& project) {
  const std::string self = mv::ProgramFolder() + "bench_console_job";
  const std::string program = mv::ProgramFolder() + "morvask7";
  std::string command = "'" + self + "' --processes '" + program + "' '" + project.path + "'";
  ProgramFigures figures;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return figures;
  if (std::fscanf(pipe, "%ld %lf %lf", &figures.peak, &figures.jobMs, &figures.floorMs) != 3) figures = {};
  pclose(pipe);
  return figures;
}

// Loading for the workspace: the archive with every string cut again, and every original decoded
// as the string list shows it. The project is handed back, so that freeing it (which the workspace
// does only when the project is closed) is not timed with the load.
size_t LoadForWorkspace(const Project& project, mv::PluginList& plugins, mv::TMorvaskProject& p) {
  mv::ConsoleUserInterface quiet{mv::ConsolePrinter{}};
  if (!mv::LoadArchive(p, project.path, plugins, quiet)) return 0;
  size_t decoded = 0;
  for (const mv::TGroup& g : p.Groups)
    for (const mv::TPointerTable& list : g.PointerTables)
      for (const mv::TPointer& ptr : list.Pointers)
        if (ptr.Strings)
          for (const mv::TString& s : *ptr.Strings)
            decoded += mv::DecodeString(*ptr.InputTable, s.Original, list.Align, p.AutoLineBreak()).size();
  return decoded;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--processes") {
    RunAsProcesses(argv[2], argv[3]);
    return 0;
  }
  const std::string root = (std::filesystem::temp_directory_path() / "morvask-bench-job/").string();
  std::filesystem::remove_all(root);
  mv::PluginList plugins;
  if (mv::LoadPlugins(plugins, mv::ProgramFolder()) < 1) {
    std::fprintf(stderr, "no plug-ins beside the benchmark\n");
    return 1;
  }
  std::vector<Project> projects;
  for (int n : kSizes) projects.push_back(Make(root, n, plugins));

  // On a busy machine the wall times wander; many alternating rounds keep the medians steady. The
  // processor time of each beside them tells the work done from the waiting for the disk.
  constexpr int kRounds = 21;
  std::printf("In this process, through the code `morvask7 -i` runs:\n");
  std::printf("%-8s %10s %10s %7s %10s %10s %12s\n", "strings", "job ms", "floor ms", "ratio", "job cpu",
              "floor cpu", "rounds");
  std::vector<double> jobs;
  for (size_t k = 0; k < projects.size(); ++k) {
    const Project& project = projects[k];
    std::vector<double> job, floor, jobCpu, floorCpu, ratios;
    for (int round = 0; round < kRounds; ++round) {
      std::unique_ptr<mv::ConsoleRunState> leftovers;
      const double c0 = ProcessorSeconds();
      auto t0 = std::chrono::steady_clock::now();
      if (RunJob(project, leftovers) != mv::insertDone) {
        std::fprintf(stderr, "the job failed on %d strings\n", kSizes[k]);
        return 1;
      }
      auto t1 = std::chrono::steady_clock::now();
      const double c1 = ProcessorSeconds();
      FreeLeftovers(leftovers);
      const double c2 = ProcessorSeconds();
      auto t2 = std::chrono::steady_clock::now();
      RunFloor(project);
      auto t3 = std::chrono::steady_clock::now();
      job.push_back(Seconds(t1 - t0));
      floor.push_back(Seconds(t3 - t2));
      jobCpu.push_back(c1 - c0);
      floorCpu.push_back(ProcessorSeconds() - c2);
      ratios.push_back(job.back() / floor.back());
    }
    const double j = Median(job), f = Median(floor);
    jobs.push_back(j);
    // The ratio of each round's job to the floor just after it, its middle half: how far the machine
    // moved the ratio during the rounds.
    std::sort(ratios.begin(), ratios.end());
    std::printf("%-8d %10.2f %10.2f %7.2f %10.2f %10.2f %7.2f-%.2f\n", kSizes[k], j * 1e3, f * 1e3, j / f,
                Median(jobCpu) * 1e3, Median(floorCpu) * 1e3, ratios[ratios.size() / 4],
                ratios[ratios.size() * 3 / 4]);
  }
  std::printf("growth 10,000 -> 100,000 strings: %.1f-fold\n", jobs.back() / jobs.front());

  // The same as a user meets it: the program started anew each time, beside a floor process.
  std::printf("As processes (program start and fresh memory included):\n");
  std::printf("%-8s %10s %10s %7s %10s %10s\n", "strings", "program ms", "floor ms", "ratio", "peak MiB",
              "bound MiB");
  for (size_t k = 0; k < projects.size(); ++k) {
    const Project& project = projects[k];
    const ProgramFigures figures = ProgramOn(project);
    const double archive = static_cast<double>(std::filesystem::file_size(project.path));
    const double bound =
        2 * (kRomSize + archive + 2.0 * static_cast<double>(project.translationBytes)) + (8 << 20);
    std::printf("%-8d %10.2f %10.2f %7.2f %10.1f %10.1f\n", kSizes[k], figures.jobMs, figures.floorMs,
                figures.floorMs > 0 ? figures.jobMs / figures.floorMs : 0.0,
                static_cast<double>(figures.peak) / (1 << 20), bound / (1 << 20));
  }

  std::vector<double> loads;
  for (int round = 0; round < kRounds; ++round) {
    auto p = std::make_unique<mv::TMorvaskProject>();
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(LoadForWorkspace(projects.back(), plugins, *p));
    loads.push_back(Seconds(std::chrono::steady_clock::now() - t0));
  }
  std::printf("loading 100,000 pointers for the workspace (originals decoded): %.2f ms\n",
              Median(loads) * 1e3);
  std::fflush(stdout);

  benchmark::RegisterBenchmark("BM_ConsoleJob/50000", [&](benchmark::State& state) {
    std::unique_ptr<mv::ConsoleRunState> leftovers;
    for (auto _ : state) {
      benchmark::DoNotOptimize(RunJob(projects[1], leftovers));
      state.PauseTiming();
      FreeLeftovers(leftovers);
      state.ResumeTiming();
    }
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_Floor/50000", [&](benchmark::State& state) {
    for (auto _ : state) RunFloor(projects[1]);
  })->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  mv::UnloadPlugins(plugins);
  if (!std::getenv("MORVASK_BENCH_KEEP")) std::filesystem::remove_all(root);
  return 0;
}
