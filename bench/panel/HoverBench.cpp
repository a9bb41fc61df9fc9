// Hovering over a long list of panels: one mouse move, as the headless
// backend delivers a user's move (the non-client hit test, the move itself,
// the hover and the panels under the cursor), over a 1280x800 frame with
// 1,000, 10,000 or 100,000 plain 20x2 panels side by side. Past 25,200
// panels they stack: each place holds several, the later ones on top.
// The move goes back and forth between a strip at the right that no panel
// covers, where the hit test tries every panel, and the place of the first
// panel, so that every move changes the hover.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "bench/support/BenchMain.h"
#include "bench/support/HostWindow.h"
#include "bench/support/SystemObject.h"
#include "panel/frame/KivUIWindowFramePanel.h"
#include "platform/Win.h"
#include "platform/backend/Headless.h"

namespace {

namespace Panel = Kiv::UX::UI::Panel;
namespace hl = kiv::platform::headless;

constexpr int kWidth = 1280, kHeight = 800;
constexpr int kPanelWidth = 20, kPanelHeight = 2;
constexpr int kColumns = 63;  // the 20 columns of pixels at the right stay free
constexpr int kRows = kHeight / kPanelHeight;

// A frame of n panels attached to a borderless window at the screen's
// origin, so that screen and client coordinates agree.
struct SHoverWindow {
  std::shared_ptr<Panel::IKivUIPanelSystemObject> pSystemObject;
  std::shared_ptr<Panel::IKivUIWindowFramePanel> pFrame;
  HWND hWnd = nullptr;

  explicit SHoverWindow(int nPanels) {
    OleInitialize(nullptr);
    pSystemObject = kiv::bench::MakeSystemObject();
    pSystemObject->CreateWindowFramePanel(&pFrame);
    const RECT rcFrame = {0, 0, kWidth, kHeight};
    pFrame->SetRect(&rcFrame);
    for (int i = 0; i < nPanels; ++i) {
      const int nCell = i % (kColumns * kRows);
      const int x = nCell % kColumns * kPanelWidth, y = nCell / kColumns * kPanelHeight;
      std::shared_ptr<Panel::IKivUIPanel> pPanel;
      pSystemObject->CreatePanel(0, "CKivUIPanel", nullptr, &pPanel);
      const RECT rc = {x, y, x + kPanelWidth, y + kPanelHeight};
      pPanel->SetRect(&rc);
      const DWORD nColor = i % 2 ? 0xFF406080u : 0xFF806040u;
      pPanel->SetBackgroundColor(&nColor);
      pFrame->Add(pPanel);
    }
    hWnd = kiv::bench::MakeHostWindow(kWidth, kHeight);
    pFrame->SetWindow(hWnd, false, false);
    UpdateWindow(hWnd);
    hl::PumpMessages();
  }
};

// One window per list length, living for the program like a host's main window.
SHoverWindow& Window(int nPanels) {
  static const bool s_bScreen = [] {
    hl::Reset();
    hl::SetScreenSize(1920, 1080);
    return true;
  }();
  (void)s_bScreen;
  static std::map<int, SHoverWindow*> s_Windows;
  SHoverWindow*& pWindow = s_Windows[nPanels];
  if (!pWindow) pWindow = new SHoverWindow(nPanels);
  return *pWindow;
}

void BM_HoverMove(benchmark::State& state) {
  const int nPanels = static_cast<int>(state.range(0));
  Window(nPanels);
  const POINT points[2] = {{kColumns * kPanelWidth + kPanelWidth / 2, kHeight / 2}, {kPanelWidth / 2, 0}};
  size_t n = 0;
  for (auto _ : state) {
    const POINT& pt = points[n++ % 2];
    hl::MouseMove(pt.x, pt.y);
    hl::PumpMessages();
  }
  // The time of one move divided among the panels.
  state.counters["per_panel"] = benchmark::Counter(
      static_cast<double>(nPanels), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HoverMove)
    ->ArgName("panels")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return kiv::bench::RunBenchmarks(argc, argv); }
