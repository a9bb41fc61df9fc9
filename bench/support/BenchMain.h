#pragma once
// The main of every benchmark program. The backend is chosen before the
// platform picks one: headless unless a program asks for the display, so
// that no display is needed and no window manager changes a figure.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

namespace kiv::bench {

struct SBenchMain {
  const char* psBackend = "headless";                 // as KIV_PLATFORM names it
  benchmark::BenchmarkReporter* pReporter = nullptr;  // null: the one --benchmark_format asks for
  std::function<void()> afterRuns = nullptr;          // a summary of the runs, say
};

inline void ChooseBackend(const SBenchMain& how) { setenv("KIV_PLATFORM", how.psBackend, 1); }

inline int RunBenchmarks(int argc, char** argv, const SBenchMain& how = {}) {
  ChooseBackend(how);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks(how.pReporter);
  if (how.afterRuns) how.afterRuns();
  benchmark::Shutdown();
  return 0;
}

}  // namespace kiv::bench
