#pragma once
// The main of a benchmark program whose windows live in memory: the headless
// backend is chosen before the platform picks one, so no display is needed
// and no window manager changes a figure.

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace kiv::bench {

inline int RunHeadlessBenchmarks(int argc, char** argv) {
  setenv("KIV_PLATFORM", "headless", 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace kiv::bench
