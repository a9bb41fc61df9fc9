// TestKivUI's main dialog on the showcase definition, on the headless
// backend: opening it into an empty dialog and reloading it with F5, each to
// the first composed frame painted into the window.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/loader/ColdStart.h"
#include "platform/Win.h"
#include "platform/backend/Headless.h"
#include "platform/base/Utf.h"
#include "platform/com/DragDrop.h"
#include "testapp/dialog/TestKivUIDlg.h"

namespace {

using kiv::platform::headless::PumpMessages;

// The source tree from the build (__FILE__ may be relative to the build
// folder, as ccache's base_dir makes it).
CString ShowcasePath() {
  const std::string sRoot = KIV_SOURCE_DIR;
  return CString(kiv::platform::Utf8ToUtf16(sRoot + "/samples/showcase/showcase.xml").c_str());
}

std::unique_ptr<CTestKivUIDlg> MakeDialog() {
  auto pDlg = std::make_unique<CTestKivUIDlg>();
  if (!pDlg->Create(CTestKivUIDlg::IDD)) std::abort();
  PumpMessages();
  return pDlg;
}

void OpenAndPaint(CTestKivUIDlg& dlg, const CString& sPath) {
  dlg.LoadFile(sPath);
  UpdateWindow(dlg.m_hWnd);
}

void BM_OpenShowcaseToFirstFrame(benchmark::State& state) {
  OleInitialize(nullptr);
  const CString sPath = ShowcasePath();
  for (auto _ : state) {
    state.PauseTiming();
    auto pDlg = MakeDialog();
    state.ResumeTiming();
    OpenAndPaint(*pDlg, sPath);
    state.PauseTiming();
    pDlg.reset();
    PumpMessages();
    state.ResumeTiming();
  }
  OleUninitialize();
}
BENCHMARK(BM_OpenShowcaseToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_ReloadShowcaseWithF5ToFirstFrame(benchmark::State& state) {
  OleInitialize(nullptr);
  auto pDlg = MakeDialog();
  OpenAndPaint(*pDlg, ShowcasePath());
  for (auto _ : state) {
    SendMessageW(pDlg->m_hWnd, WM_KEYDOWN, VK_F5, 1);
    UpdateWindow(pDlg->m_hWnd);
    state.PauseTiming();
    PumpMessages();  // the replaced frame's release
    state.ResumeTiming();
  }
  if (!pDlg->GetWindowFramePanel()) state.SkipWithError("the showcase did not load");
  pDlg.reset();
  OleUninitialize();
}
BENCHMARK(BM_ReloadShowcaseWithF5ToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

using kiv::bench::Measure;
using kiv::bench::ProfilingFirstOnly;
using kiv::bench::SColdFigure;

// The new frame painted at once, before the replaced frame's release, which
// is not counted.
SColdFigure ReloadWithF5(CTestKivUIDlg& dlg) {
  const SColdFigure figure = Measure([&] {
    SendMessageW(dlg.m_hWnd, WM_KEYDOWN, VK_F5, 1);
    UpdateWindow(dlg.m_hWnd);
  });
  PumpMessages();  // the replaced frame's release
  return figure;
}

// As the program's message loop serves the key: the posted release of the
// replaced frame comes before the paint (posted messages are taken before
// WM_PAINT), and both are counted. The new frame's images are made at its
// first paint, so they can take the memory of the released ones.
SColdFigure ReloadWithF5InMessageOrder(CTestKivUIDlg& dlg) {
  return Measure([&] {
    SendMessageW(dlg.m_hWnd, WM_KEYDOWN, VK_F5, 1);
    PumpMessages();
  });
}

SColdFigure OpenInANewDialog(const CString& sPath) {
  auto pDlg = MakeDialog();
  const SColdFigure figure = Measure([&] { OpenAndPaint(*pDlg, sPath); });
  pDlg.reset();
  PumpMessages();
  return figure;
}

}  // namespace

int kiv::bench::RunColdDialogChild(const std::string& sWhich, bool bInMessageOrder) {
  const auto reload = bInMessageOrder ? ReloadWithF5InMessageOrder : ReloadWithF5;
  const CString sPath = sWhich == "generated" ? CString(GeneratedDefinitionPath().c_str()) : ShowcasePath();
  OleInitialize(nullptr);
  auto pDlg = MakeDialog();
  const SColdFigure firstOpen = Measure([&] { OpenAndPaint(*pDlg, sPath); });
  if (!pDlg->GetWindowFramePanel()) std::abort();
  const SColdFigure firstF5 = reload(*pDlg);
  if (ProfilingFirstOnly()) return 0;
  const SColdFigure laterF5 = MedianOf(9, [&] { return reload(*pDlg); });
  pDlg.reset();
  PumpMessages();
  const SColdFigure warmOpen = MedianOf(9, [&] { return OpenInANewDialog(sPath); });
  OleUninitialize();
  PrintFigures({firstOpen, warmOpen, firstF5, laterF5});
  return 0;
}
