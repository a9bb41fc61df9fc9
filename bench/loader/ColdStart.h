#pragma once
// The cold cases of bench_loader: each runs in a fresh process, the benchmark
// program started again with --cold-child <case> [<argument>], which does
// the work once cold, then again warm, and prints one line of figures: per
// measure its wall time in nanoseconds, the page faults the process took
// meanwhile (minor and major, all threads) and the processor time of all its
// threads in nanoseconds (steadier than the wall time on a busy machine).

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace kiv::bench {

struct SColdFigure {
  double nNanoseconds = 0;
  double nFaults = 0;
  double nProcessorNanoseconds = 0;
};

inline double ProcessorNanosecondsSoFar() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

inline long PageFaultsSoFar() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

// KIV_COLD_FIRST_ONLY=1 in a child's environment makes it stop after its
// first (cold) measures, for a profiler run over the cold work; each measure
// then prints its CLOCK_MONOTONIC span to stderr, in seconds, to cut the
// profile with (perf record -k CLOCK_MONOTONIC ..., perf report --time a,b):
// KIV_COLD_FIRST_ONLY=1 perf record -k CLOCK_MONOTONIC -g bench_loader --cold-child load
inline bool ProfilingFirstOnly() {
  const char* ps = std::getenv("KIV_COLD_FIRST_ONLY");
  return ps && *ps == '1';
}

inline double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

template <class F>
SColdFigure Measure(F&& work) {
  const long nFaults = PageFaultsSoFar();
  const double nProcessor = ProcessorNanosecondsSoFar();
  const double nSpanStart = MonotonicSeconds();
  const auto start = std::chrono::steady_clock::now();
  work();
  const auto end = std::chrono::steady_clock::now();
  if (ProfilingFirstOnly()) std::fprintf(stderr, "span %.6f,%.6f\n", nSpanStart, MonotonicSeconds());
  return {std::chrono::duration<double, std::nano>(end - start).count(),
          static_cast<double>(PageFaultsSoFar() - nFaults), ProcessorNanosecondsSoFar() - nProcessor};
}

// The median run of nRuns by time (its faults with it).
template <class F>
SColdFigure MedianOf(int nRuns, F&& run) {
  std::vector<SColdFigure> v;
  for (int i = 0; i < nRuns; ++i) v.push_back(run());
  std::sort(v.begin(), v.end(),
            [](const SColdFigure& a, const SColdFigure& b) { return a.nNanoseconds < b.nNanoseconds; });
  return v[v.size() / 2];
}

inline void PrintFigures(const std::vector<SColdFigure>& figures) {
  for (const SColdFigure& f : figures)
    std::printf("%.0f %.0f %.0f ", f.nNanoseconds, f.nFaults, f.nProcessorNanoseconds);
  std::printf("\n");
}

// Prints the first and the warm (median) figure of a definition loaded and
// composed into an image of its frame's size: the generated 200-panel one,
// or with "showcase" the showcase, whose texts draw with fonts.
int RunColdLoadChild(const std::string& sWhich);

// Prints the figures of TestKivUI's main dialog opening a definition (the
// showcase, or "generated" for the 200-panel one) to its first frame, first
// and warm (in new dialogs), then of reloading it with F5, first and later:
// painted at once, or with bInMessageOrder as the program's message loop
// serves the key (the replaced frame released before the paint).
int RunColdDialogChild(const std::string& sWhich, bool bInMessageOrder);

// The generated definition's file, made on first use.
std::u16string GeneratedDefinitionPath();

}  // namespace kiv::bench
