// The first load and the first F5 in a fresh process against warm ones: each
// iteration starts this program again (/proc/self/exe --cold-child ...),
// whose first figure becomes the iteration's time and whose figures, over
// the run, the counters "first_ms", "warm_ms" and their ratio
// "first/warm_ms", the same of processor time ("cpu_ms") and the page
// faults of each (medians).

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "bench/loader/ColdStart.h"
#include "bench/support/BenchMain.h"

extern char** environ;

namespace {

// The child's line of figures, in nanoseconds.
std::vector<double> RunChild(const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) std::abort();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<std::string> all = {"/proc/self/exe", "--cold-child"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : all) argv.push_back(s.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ) != 0) std::abort();
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string sOut;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) sOut.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  std::istringstream in(sOut);
  std::vector<double> figures;
  for (double f; in >> f;) figures.push_back(f);
  return figures;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

constexpr size_t kPerMeasure = 3;  // wall ns, page faults, processor ns

// The figures of measure nMeasure of each run, first (nMeasure) and warm
// (nMeasure + 1), as median counters: times in ms, page faults as counts.
void ReportPair(benchmark::State& state, const std::vector<std::vector<double>>& runs, size_t nMeasure,
                const char* psPrefix) {
  const std::string sPrefix = psPrefix;
  const char* const names[kPerMeasure] = {"ms", "faults", "cpu_ms"};
  const double scales[kPerMeasure] = {1e6, 1, 1e6};
  for (size_t k = 0; k < kPerMeasure; ++k) {
    std::vector<double> first, warm;
    for (const auto& r : runs) {
      if (r.size() < (nMeasure + 2) * kPerMeasure) std::abort();
      first.push_back(r[nMeasure * kPerMeasure + k] / scales[k]);
      warm.push_back(r[(nMeasure + 1) * kPerMeasure + k] / scales[k]);
    }
    state.counters[sPrefix + "first_" + names[k]] = Median(first);
    state.counters[sPrefix + "warm_" + names[k]] = Median(warm);
    if (k != 1) state.counters[sPrefix + "first/warm_" + names[k]] = Median(first) / Median(warm);
  }
}

std::vector<std::vector<double>> RunIterations(benchmark::State& state, const std::vector<std::string>& args) {
  std::vector<std::vector<double>> runs;
  for (auto _ : state) {
    runs.push_back(RunChild(args));
    state.SetIterationTime(runs.back().at(0) / 1e9);
  }
  return runs;
}

void BM_ColdLoadDefinitionAndFirstComposition(benchmark::State& state) {
  ReportPair(state, RunIterations(state, {"load"}), 0, "");
}
BENCHMARK(BM_ColdLoadDefinitionAndFirstComposition)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

// The showcase without a window: its first composition is the process's
// first text drawing.
void BM_ColdLoadShowcaseAndFirstComposition(benchmark::State& state) {
  ReportPair(state, RunIterations(state, {"load", "showcase"}), 0, "");
}
BENCHMARK(BM_ColdLoadShowcaseAndFirstComposition)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

void BM_ColdDialogOpenAndF5(benchmark::State& state, const char* psWhich) {
  const auto runs = RunIterations(state, {"dialog", psWhich});
  ReportPair(state, runs, 0, "open_");
  ReportPair(state, runs, 2, "F5_");
}
BENCHMARK_CAPTURE(BM_ColdDialogOpenAndF5, showcase, "showcase")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(9);
BENCHMARK_CAPTURE(BM_ColdDialogOpenAndF5, generated, "generated")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(9);

// F5 as the program's message loop serves it: the replaced frame's release,
// posted by the key, runs before the new frame's first paint; both counted.
void BM_ColdDialogF5InMessageOrder(benchmark::State& state, const char* psWhich) {
  ReportPair(state, RunIterations(state, {"dialog", psWhich, "in-order"}), 2, "F5_");
}
BENCHMARK_CAPTURE(BM_ColdDialogF5InMessageOrder, showcase, "showcase")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(9);
BENCHMARK_CAPTURE(BM_ColdDialogF5InMessageOrder, generated, "generated")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(9);

}  // namespace

int main(int argc, char** argv) {
  const kiv::bench::SBenchMain how;  // the dialog's windows on the headless backend, whatever the display
  if (argc >= 3 && std::strcmp(argv[1], "--cold-child") == 0) {
    kiv::bench::ChooseBackend(how);
    if (std::strcmp(argv[2], "load") == 0) return kiv::bench::RunColdLoadChild(argc >= 4 ? argv[3] : "generated");
    if (std::strcmp(argv[2], "dialog") == 0 && argc >= 4)
      return kiv::bench::RunColdDialogChild(argv[3], argc >= 5 && std::strcmp(argv[4], "in-order") == 0);
    return 2;
  }
  return kiv::bench::RunBenchmarks(argc, argv, how);
}
