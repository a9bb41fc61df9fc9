// Block transfers and fills of a window-sized image, the paint path's cost.

#include <benchmark/benchmark.h>

#include "platform/Gdi.h"

namespace {

struct Dib {
  HBITMAP bitmap;
  HDC dc;
  HGDIOBJ old;
  Dib(int w, int h, WORD bpp) {
    BITMAPINFO bmi{};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, bpp, BI_RGB, 0, 0, 0, 0, 0};
    bitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, nullptr, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bitmap);
  }
  ~Dib() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
};

void BM_BitBlt(benchmark::State& state) {
  const int srcBpp = static_cast<int>(state.range(0));
  const int dstBpp = static_cast<int>(state.range(1));
  Dib src(1024, 768, static_cast<WORD>(srcBpp));
  Dib dst(1024, 768, static_cast<WORD>(dstBpp));
  for (auto _ : state) benchmark::DoNotOptimize(BitBlt(dst.dc, 0, 0, 1024, 768, src.dc, 0, 0, SRCCOPY));
  state.SetItemsProcessed(state.iterations() * 1024 * 768);
}
BENCHMARK(BM_BitBlt)->Args({32, 32})->Args({24, 32})->Args({16, 32})->Args({32, 16})->Args({24, 24});

void BM_FillRect(benchmark::State& state) {
  Dib dst(1024, 768, static_cast<WORD>(state.range(0)));
  const RECT rc{0, 0, 1024, 768};
  HBRUSH brush = GetSysColorBrush(COLOR_BTNFACE);
  for (auto _ : state) benchmark::DoNotOptimize(FillRect(dst.dc, &rc, brush));
  state.SetItemsProcessed(state.iterations() * 1024 * 768);
}
BENCHMARK(BM_FillRect)->Arg(16)->Arg(24)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
