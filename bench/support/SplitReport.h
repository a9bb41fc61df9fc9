#pragma once
// Runs each benchmark case with one processor and with the machine's count
// and, after the runs, prints every case's median time single and split with
// their ratio (below 1.00 the split is faster). A case takes the processor
// count as its last argument, "processors"; the devices it makes must read
// the count while ScopedProcessorCount holds it.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "platform/Sys.h"

namespace kiv::bench {

inline DWORD MachineProcessorCount() {
  kiv::platform::SetProcessorCountOverride(0);
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  return info.dwNumberOfProcessors;
}

// The processor count that devices made during the scope read.
class ScopedProcessorCount {
 public:
  explicit ScopedProcessorCount(DWORD n) { kiv::platform::SetProcessorCountOverride(n); }
  ~ScopedProcessorCount() { kiv::platform::SetProcessorCountOverride(0); }
  ScopedProcessorCount(const ScopedProcessorCount&) = delete;
  ScopedProcessorCount& operator=(const ScopedProcessorCount&) = delete;
};

// Runs each set of arguments with one processor and with the machine's
// count, the count last and named "processors", with repetitions so that
// medians stand against a busy machine.
inline benchmark::internal::Benchmark* SingleAndSplit(benchmark::internal::Benchmark* b,
                                                      std::vector<std::string> names = {},
                                                      const std::vector<std::vector<int64_t>>& sets = {{}}) {
  const DWORD machine = MachineProcessorCount();
  for (const std::vector<int64_t>& args : sets) {
    for (DWORD n : {DWORD{1}, machine}) {
      std::vector<int64_t> all = args;
      all.push_back(n);
      b->Args(all);
      if (machine < 2) break;
    }
  }
  names.push_back("processors");
  return b->ArgNames(names)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}

// Keeps every case's median time per iteration while printing as usual.
class SplitReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const std::string name = run.run_name.function_name + "/" + run.run_name.args;
      if (median || (run.run_type == Run::RT_Iteration && !m_Times.count(name))) {
        if (!m_Times.count(name)) m_Order.push_back(name);
        m_Times[name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintSummary() const {
    const DWORD machine = MachineProcessorCount();
    const std::string splitSuffix = "processors:" + std::to_string(machine);
    std::printf("\nMedian times, one processor vs %lu (split / single; below 1.00 the split is faster)\n",
                static_cast<unsigned long>(machine));
    std::printf("%-56s %12s %12s %8s\n", "case", "single us", "split us", "ratio");
    for (const std::string& name : m_Order) {
      const std::string::size_type at = name.rfind("processors:1");
      if (at == std::string::npos || at + 12 != name.size()) continue;
      const std::string base = name.substr(0, at);
      const auto split = m_Times.find(base + splitSuffix);
      const double single = m_Times.at(name);
      if (split == m_Times.end() || machine < 2) {
        std::printf("%-56s %12.1f %12s %8s\n", base.c_str(), single, "-", "-");
        continue;
      }
      std::printf("%-56s %12.1f %12.1f %8.2f\n", base.c_str(), single, split->second, split->second / single);
    }
  }

 private:
  std::map<std::string, double> m_Times;
  std::vector<std::string> m_Order;
};

inline int RunWithSplitSummary(int argc, char** argv) {
  SplitReporter reporter;
  return RunBenchmarks(argc, argv, {.pReporter = &reporter, .afterRuns = [&] { reporter.PrintSummary(); }});
}

}  // namespace kiv::bench
