// The window's side of a paint on the headless backend, without any panel:
// the update region taking the invalidations, the paint DC over its pieces,
// one block transfer from a window-sized image through that DC, and the
// presentation of the pieces. Scattered small invalidations are set against
// one paint of a square of the same area.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "bench/support/ScatteredRects.h"
#include "platform/Gdi.h"
#include "platform/Win.h"
#include "platform/backend/Headless.h"

namespace {

namespace hl = kiv::platform::headless;

constexpr int kWidth = 1280, kHeight = 800;

// The window's composed image, as a frame keeps it.
struct SImage {
  HBITMAP bitmap = nullptr;
  HDC dc = nullptr;
  HGDIOBJ old = nullptr;
  SImage() {
    BITMAPINFO bmi{};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pBits = nullptr;
    bitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bitmap);
    auto* pPixels = static_cast<uint32_t*>(pBits);
    for (size_t i = 0; i < size_t{kWidth} * kHeight; ++i) pPixels[i] = static_cast<uint32_t>(i * 2654435761u);
  }
  ~SImage() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
};

SImage* g_pImage = nullptr;

LRESULT CALLBACK PaintProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_ERASEBKGND) return 1;
  if (uMsg != WM_PAINT) return DefWindowProcW(hWnd, uMsg, wParam, lParam);
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hWnd, &ps);
  const RECT& rc = ps.rcPaint;
  BitBlt(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, g_pImage->dc, rc.left, rc.top, SRCCOPY);
  EndPaint(hWnd, &ps);
  return 0;
}

HWND Window() {
  static const HWND s_hWnd = [] {
    hl::Reset();
    hl::SetScreenSize(1920, 1080);
    g_pImage = new SImage;  // lives for the program, as the window does
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = PaintProc;
    wc.lpszClassName = u"KivWindowPaintBench";
    RegisterClassExW(&wc);
    HWND h = CreateWindowExW(0, u"KivWindowPaintBench", u"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                             nullptr, nullptr, nullptr);
    UpdateWindow(h);
    return h;
  }();
  return s_hWnd;
}

std::vector<RECT> ScatteredRects() { return kiv::bench::ScatteredRects(kWidth, kHeight); }

// 1000 invalidations of 8x8 spread over the window, then one paint.
void BM_ScatteredWindowPaint(benchmark::State& state) {
  const HWND hWnd = Window();
  const std::vector<RECT> rects = ScatteredRects();
  for (auto _ : state) {
    for (const RECT& rc : rects) InvalidateRect(hWnd, &rc, FALSE);
    UpdateWindow(hWnd);
  }
}
BENCHMARK(BM_ScatteredWindowPaint)->Unit(benchmark::kMicrosecond);

// The update region's share of the case above: the invalidations, then
// the region dropped without a paint.
void BM_ScatteredInvalidationsOnly(benchmark::State& state) {
  const HWND hWnd = Window();
  const std::vector<RECT> rects = ScatteredRects();
  for (auto _ : state) {
    for (const RECT& rc : rects) InvalidateRect(hWnd, &rc, FALSE);
    ValidateRect(hWnd, nullptr);
  }
}
BENCHMARK(BM_ScatteredInvalidationsOnly)->Unit(benchmark::kMicrosecond);

// One paint of a 253 x 253 square, about the area of the 1000 pieces.
void BM_OneSquareWindowPaint(benchmark::State& state) {
  const HWND hWnd = Window();
  const RECT rc = {400, 300, 653, 553};
  for (auto _ : state) {
    InvalidateRect(hWnd, &rc, FALSE);
    UpdateWindow(hWnd);
  }
}
BENCHMARK(BM_OneSquareWindowPaint)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool bMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // Without repetitions the single run stands for the median.
      if (bMedian || (run.run_type == Run::RT_Iteration && run.repetitions <= 1))
        m_Times[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatio() const {
    const auto scattered = m_Times.find("BM_ScatteredWindowPaint");
    const auto square = m_Times.find("BM_OneSquareWindowPaint");
    if (scattered == m_Times.end() || square == m_Times.end()) return;
    std::printf("\nWindow side: scattered invalidations then one paint / one paint of the same area\n");
    std::printf("%14s %14s %10s\n", "scattered us", "one paint us", "cpu");
    std::printf("%14.1f %14.1f %10.2f\n", scattered->second, square->second, scattered->second / square->second);
  }

 private:
  std::map<std::string, double> m_Times;  // processor time, median
};

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  return kiv::bench::RunBenchmarks(argc, argv, {.pReporter = &reporter, .afterRuns = [&] { reporter.PrintRatio(); }});
}
