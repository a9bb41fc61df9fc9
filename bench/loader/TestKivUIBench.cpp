// TestKivUI's main dialog on the showcase definition, on the headless
// backend: opening it into an empty dialog and reloading it with F5, each to
// the first composed frame painted into the window.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Win.h"
#include "platform/backend/Headless.h"
#include "platform/base/Utf.h"
#include "platform/com/DragDrop.h"
#include "testapp/dialog/TestKivUIDlg.h"

namespace {

namespace hl = kiv::platform::headless;

// The dialog's windows live on the headless backend whatever the display.
[[maybe_unused]] const bool kHeadless = setenv("KIV_PLATFORM", "headless", 1) == 0;

CString ShowcasePath() {
  // This file lies in bench/loader of the source tree.
  std::string sRoot = __FILE__;
  for (int i = 0; i < 3; ++i) sRoot = sRoot.substr(0, sRoot.find_last_of('/'));
  return CString(kiv::platform::Utf8ToUtf16(sRoot + "/samples/showcase/showcase.xml").c_str());
}

std::unique_ptr<CTestKivUIDlg> MakeDialog() {
  auto pDlg = std::make_unique<CTestKivUIDlg>();
  if (!pDlg->Create(CTestKivUIDlg::IDD)) std::abort();
  hl::PumpMessages();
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
    hl::PumpMessages();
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
    hl::PumpMessages();  // the replaced frame's release
    state.ResumeTiming();
  }
  if (!pDlg->GetWindowFramePanel()) state.SkipWithError("the showcase did not load");
  pDlg.reset();
  OleUninitialize();
}
BENCHMARK(BM_ReloadShowcaseWithF5ToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
