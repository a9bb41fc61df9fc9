// The window frame on a window-sized tree: recomposing pending areas of
// several sizes and painting them to the window, many scattered small
// invalidations followed by one paint, and one mouse move over a deep tree.
// The tree: a 1280x800 frame with about 200 panels (offscreen images,
// alpha and layer blends) and 3 overlapped panels on top.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/BenchMain.h"
#include "bench/support/HostWindow.h"
#include "bench/support/ScatteredRects.h"
#include "bench/support/SplitReport.h"
#include "bitmap/KivBlendInfo.h"
#include "panel/core/UpdateRectList.h"
#include "panel/frame/KivUIWindowFramePanel.h"
#include "panel/system/KivUIPanelSystemFactory.h"
#include "platform/Win.h"
#include "platform/backend/Headless.h"

namespace {

namespace Bitmap = Kiv::UX::UI::Bitmap;
namespace Panel = Kiv::UX::UI::Panel;
namespace hl = kiv::platform::headless;

constexpr int kWidth = 1280, kHeight = 800;

std::shared_ptr<Panel::IKivUIPanel> MakePanel(Panel::IKivUIPanelSystemObject* pSystemObject, RECT rc, DWORD nColor) {
  std::shared_ptr<Panel::IKivUIPanel> pPanel;
  pSystemObject->CreatePanel(0, "CKivUIPanel", nullptr, &pPanel);
  pPanel->SetRect(&rc);
  pPanel->SetBackgroundColor(&nColor);
  return pPanel;
}

// A frame attached to a borderless 1280x800 window on the headless backend.
struct SFrameWindow {
  std::shared_ptr<Panel::IKivUIPanelSystemObject> pSystemObject;
  std::shared_ptr<Panel::IKivUIWindowFramePanel> pFrame;
  HWND hWnd = nullptr;
  std::shared_ptr<Panel::IKivUIPanel> pDeepest;  // the innermost panel of the deep chain

  // Its device splits as nProcessors says.
  explicit SFrameWindow(DWORD nProcessors) {
    OleInitialize(nullptr);
    std::shared_ptr<Panel::IKivUIPanelSystemFactory> pFactory;
    Panel::CreateKivUIPanelSystemFactory(&pFactory);
    {
      const kiv::bench::ScopedProcessorCount count(nProcessors);
      pFactory->CreateSystemObject(&pSystemObject);
    }
    pSystemObject->CreateWindowFramePanel(&pFrame);
    const RECT rcFrame = {0, 0, kWidth, kHeight};
    pFrame->SetRect(&rcFrame);
    const DWORD nBackground = 0xFF202020u;
    pFrame->SetBackgroundColor(&nBackground);
    BuildTree();
    hWnd = kiv::bench::MakeHostWindow(kWidth, kHeight);
    pFrame->SetWindow(hWnd, false, false);
    UpdateWindow(hWnd);
  }
  ~SFrameWindow() {
    pFrame->SetWindow(nullptr, false, false);
    DestroyWindow(hWnd);
    OleUninitialize();
  }

  // 8 x 5 cards of 150x150, each with 4 tiles: 200 panels; every third card
  // alpha-blended, every fifth layer-blended; 3 overlapped panels; and a
  // chain 30 deep in the last card's first tile.
  void BuildTree() {
    int n = 0;
    for (int row = 0; row < 5; ++row) {
      for (int col = 0; col < 8; ++col, ++n) {
        const RECT rcCard = {10 + col * 158, 10 + row * 158, 160 + col * 158, 160 + row * 158};
        auto pCard = MakePanel(pSystemObject.get(), rcCard, 0xFF406080u + static_cast<DWORD>(n));
        if (n % 3 == 0) {
          const Bitmap::BlendInfo blend = {Bitmap::BLENDOP_ALPHABLEND_NORMAL, 160, 0};
          pCard->SetBlendInfo(&blend);
        } else if (n % 5 == 0) {
          const Bitmap::BlendInfo blend = {Bitmap::BLENDOP_ALPHABLEND_LAYER, 200, 0};
          pCard->SetBlendInfo(&blend);
        }
        pFrame->Add(pCard);
        for (int t = 0; t < 4; ++t) {
          const RECT rcTile = {5 + (t % 2) * 72, 5 + (t / 2) * 72, 72 + (t % 2) * 72, 72 + (t / 2) * 72};
          auto pTile = MakePanel(pSystemObject.get(), rcTile, 0xFFC08040u + static_cast<DWORD>(t));
          pTile->SetHasOffscreenImage(t % 2 == 0);
          pCard->Add(pTile);
          if (n == 39 && t == 0) AddChain(pTile);
        }
      }
    }
    for (int i = 0; i < 3; ++i) {
      const RECT rc = {200 + i * 300, 150 + i * 120, 500 + i * 300, 400 + i * 120};
      auto pOverlapped = MakePanel(pSystemObject.get(), rc, 0xC0FFFFFFu);
      pOverlapped->SetOverlapped(true);
      const Bitmap::BlendInfo blend = {Bitmap::BLENDOP_ALPHABLEND_NORMAL, 128, 0};
      pOverlapped->SetBlendInfo(&blend);
      pFrame->Add(pOverlapped);
    }
  }
  void AddChain(std::shared_ptr<Panel::IKivUIPanel> pParent) {
    for (int depth = 0; depth < 30; ++depth) {
      auto pLink = MakePanel(pSystemObject.get(), {1, 1, 66 - depth * 2, 66 - depth * 2}, 0xFF000000u + depth);
      pLink->SetHasOffscreenImage(false);
      pParent->Add(pLink);
      pParent = pLink;
    }
    pDeepest = pParent;
  }
};

// One window per processor count, each living for the program like a host's main window.
SFrameWindow& Window(DWORD nProcessors) {
  static const bool s_bScreen = [] {
    hl::Reset();
    hl::SetScreenSize(1920, 1080);
    return true;
  }();
  static std::map<DWORD, SFrameWindow*> s_Windows;
  (void)s_bScreen;
  SFrameWindow*& pWindow = s_Windows[nProcessors];
  if (!pWindow) pWindow = new SFrameWindow(nProcessors);
  return *pWindow;
}

// A pending square of side N at the middle (the whole frame for 0), then the paint.
void BM_RecomposePendingArea(benchmark::State& state) {
  SFrameWindow& w = Window(static_cast<DWORD>(state.range(1)));
  const int n = static_cast<int>(state.range(0));
  const RECT rc = n == 0 ? RECT{0, 0, kWidth, kHeight}
                         : RECT{kWidth / 2 - n / 2, kHeight / 2 - n / 2, kWidth / 2 + n / 2, kHeight / 2 + n / 2};
  for (auto _ : state) {
    w.pFrame->InvalidateRect(&rc);
    UpdateWindow(w.hWnd);
  }
  state.counters["pixels"] = benchmark::Counter(static_cast<double>(rc.right - rc.left) * (rc.bottom - rc.top));
}
BENCHMARK(BM_RecomposePendingArea)->Apply([](benchmark::internal::Benchmark* b) {
  // 253 x 253: the total area of the 1000 scattered invalidations below.
  kiv::bench::SingleAndSplit(b, {"side"}, {{32}, {128}, {253}, {512}, {0}});
});

// 1000 rectangles of 8x8 spread over the frame, the same in every run.
std::vector<RECT> ScatteredRects(unsigned nSeed = 12345) { return kiv::bench::ScatteredRects(kWidth, kHeight, nSeed); }

// 1000 invalidations of 8x8 spread over the frame, then one paint.
void BM_ScatteredInvalidationsThenOnePaint(benchmark::State& state) {
  SFrameWindow& w = Window(static_cast<DWORD>(state.range(0)));
  const std::vector<RECT> rects = ScatteredRects();
  for (auto _ : state) {
    for (const RECT& rc : rects) w.pFrame->InvalidateRect(&rc);
    UpdateWindow(w.hWnd);
  }
}
BENCHMARK(BM_ScatteredInvalidationsThenOnePaint)->Apply([](benchmark::internal::Benchmark* b) {
  kiv::bench::SingleAndSplit(b);
});

// The pending list's share of the case above: the same invalidations merged
// into a list made anew, as the frame starts one for each paint, then read
// once, as the paint reads it.
void BM_ScatteredMergesIntoANewPendingList(benchmark::State& state) {
  const std::vector<RECT> rects = ScatteredRects();
  for (auto _ : state) {
    Panel::CUpdateRectList pending;
    for (const RECT& rc : rects) pending.Add(rc);
    benchmark::DoNotOptimize(pending.GetData());
  }
}
BENCHMARK(BM_ScatteredMergesIntoANewPendingList);

// Scattered invalidations then one paint, but every paint finds other
// rectangles, as a host's changes would be: nothing that the paint before
// merged can be reused.
void BM_ScatteredInvalidationsElsewhereEachPaint(benchmark::State& state) {
  SFrameWindow& w = Window(1);
  const std::vector<RECT> sets[2] = {ScatteredRects(), ScatteredRects(54321)};
  size_t n = 0;
  for (auto _ : state) {
    for (const RECT& rc : sets[n++ % 2]) w.pFrame->InvalidateRect(&rc);
    UpdateWindow(w.hWnd);
  }
}
BENCHMARK(BM_ScatteredInvalidationsElsewhereEachPaint);

// One mouse move to the innermost panel of the 30-deep chain and back out,
// each routed, hovered and refreshing the mouse-over list.
void BM_MouseMoveOverADeepTree(benchmark::State& state) {
  SFrameWindow& w = Window(static_cast<DWORD>(state.range(0)));
  POINT ptDeep = {0, 0};
  RECT rcDeep;
  w.pDeepest->GetRect(&rcDeep);
  std::shared_ptr<Panel::IKivUIPanel> pPanel = w.pDeepest;
  while (pPanel && pPanel.get() != static_cast<Panel::IKivUIPanel*>(w.pFrame.get())) {
    RECT rc;
    pPanel->GetRect(&rc);
    ptDeep.x += rc.left;
    ptDeep.y += rc.top;
    std::shared_ptr<Panel::IKivUIPanel> pParent;
    if (FAILED(pPanel->GetParent(&pParent))) break;
    pPanel = pParent;
  }
  ptDeep.x += 1;
  ptDeep.y += 1;
  bool bIn = false;
  for (auto _ : state) {
    const POINT pt = bIn ? POINT{5, 5} : ptDeep;
    SendMessageW(w.hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    bIn = !bIn;
  }
}
BENCHMARK(BM_MouseMoveOverADeepTree)->Apply([](benchmark::internal::Benchmark* b) { kiv::bench::SingleAndSplit(b); });

// Besides the split summary, the scattered case as a ratio to one paint of
// the same area (the 253 x 253 square), at each processor count, by median
// wall and processor time: the processor time stands better against a
// machine busy with other work.
class ScatteredRatioReporter : public kiv::bench::SplitReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      m_Times[run.run_name.function_name + "/" + run.run_name.args] = {run.GetAdjustedRealTime(),
                                                                       run.GetAdjustedCPUTime()};
    }
    SplitReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    std::printf("\nScattered invalidations then one paint / one paint of the same area (goal <= 3.0)\n");
    std::printf("%-12s %14s %14s %10s %10s\n", "processors", "scattered us", "one paint us", "wall", "cpu");
    for (const DWORD n : {DWORD{1}, kiv::bench::MachineProcessorCount()}) {
      const std::string count = "processors:" + std::to_string(n);
      const auto scattered = m_Times.find("BM_ScatteredInvalidationsThenOnePaint/" + count);
      const auto square = m_Times.find("BM_RecomposePendingArea/side:253/" + count);
      if (scattered == m_Times.end() || square == m_Times.end()) continue;
      std::printf("%-12lu %14.1f %14.1f %10.2f %10.2f\n", static_cast<unsigned long>(n), scattered->second.first,
                  square->second.first, scattered->second.first / square->second.first,
                  scattered->second.second / square->second.second);
      if (n == 1 && kiv::bench::MachineProcessorCount() == 1) break;
    }
  }

 private:
  std::map<std::string, std::pair<double, double>> m_Times;  // wall, processor
};

}  // namespace

int main(int argc, char** argv) {
  ScatteredRatioReporter reporter;
  return kiv::bench::RunBenchmarks(argc, argv, {.pReporter = &reporter, .afterRuns = [&] {
                                                  reporter.PrintSummary();
                                                  reporter.PrintRatios();
                                                }});
}
