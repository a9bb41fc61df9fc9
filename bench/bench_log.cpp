// The cost of tracing: a traced call with tracing off (one atomic read), the
// same call traced into a file, and error-log records per second.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "diagnostics/KivMethod.h"
#include "platform/base/Utf.h"
#include "tests/support/TempFolder.h"

KIV_LOG_FILE(Kiv::Bench);

namespace Kiv::Bench {

class CKivBenchWidget {
 public:
  HRESULT Call(int n) {
    KIV_METHOD(CKivBenchWidget, Call);
    try {
      KIV_ASSERT(n >= 0, E_INVALIDARG, u"n is negative.");
      m_nSum += n;
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }
  HRESULT Report(int n) {
    KIV_METHOD(CKivBenchWidget, Report);
    try {
      KIV_WARNING(u"pChild->Invalidate() failed.[0x%08X] (%d)", E_FAIL, n);
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

 private:
  long m_nSum = 0;
};

// A log manager over a temporary folder, current while the benchmark runs.
class CBenchLog {
 public:
  explicit CBenchLog(bool bTrace) : m_Dir("kiv-bench") {
    const std::string settings = (m_Dir / "settings.xml").string();
    if (bTrace) {
      std::ofstream(settings) << "<LOG><FACTORY class=\"Kiv::Log::File::CLogFactory\" location=\""
                              << m_Dir.Path().string()
                              << "\"/><FILTERLIST><FILTER subject=\"CKivBenchWidget\" minlevel=\"0\" maxlevel=\"100\"/>"
                                 "</FILTERLIST></LOG>";
    }
    const std::string errorLog = (m_Dir / "error.log").string();
    m_pManager = std::make_unique<CLogManager>(bTrace ? u"BenchTrace" : u"BenchQuiet",
                                               kiv::platform::Utf8ToUtf16(settings).c_str(),
                                               kiv::platform::Utf8ToUtf16(errorLog).c_str());
    SetCurrentLogManager(m_pManager.get());
  }
  ~CBenchLog() {
    SetCurrentLogManager(nullptr);
    m_pManager.reset();
  }

 private:
  kiv::test::CTempFolder m_Dir;
  std::unique_ptr<CLogManager> m_pManager;
};

void BM_TracedCallTracingOff(benchmark::State& state) {
  CBenchLog log(false);
  CKivBenchWidget widget;
  for (auto _ : state) benchmark::DoNotOptimize(widget.Call(1));
}
BENCHMARK(BM_TracedCallTracingOff);

void BM_TracedCallTracingOn(benchmark::State& state) {
  CBenchLog log(true);
  CKivBenchWidget widget;
  for (auto _ : state) benchmark::DoNotOptimize(widget.Call(1));
}
BENCHMARK(BM_TracedCallTracingOn);

void BM_ErrorLogLines(benchmark::State& state) {
  CBenchLog log(false);
  CKivBenchWidget widget;
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(widget.Report(++n));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ErrorLogLines);

}  // namespace Kiv::Bench

BENCHMARK_MAIN();
