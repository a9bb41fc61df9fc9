// A label's line of 20 characters drawn into a 200 x 24 bitmap, as a label
// does on every state change: glyphs per second once the glyph cache is warm.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Text.h"
#include "platform/text/DrawTextCore.h"
#include "platform/text/FontObject.h"

namespace {

using namespace kiv::platform::text;

LOGFONTW LabelFont(BYTE charset) {
  LOGFONTW lf{};
  lf.lfHeight = -12;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = charset;
  return lf;
}

void DrawLabelLine(benchmark::State& state, BYTE charset, const char16_t* text) {
  auto font = FontObject::Create(LabelFont(charset));
  if (!font) {
    state.SkipWithError("no font");
    return;
  }
  std::vector<uint8_t> pixels(200 * 24 * 4);
  RenderTarget target;
  target.pBits = pixels.data();
  target.nStride = 200 * 4;
  target.nWidth = 200;
  target.nHeight = 24;
  target.rcClip = RECT{0, 0, 200, 24};
  target.crText = RGB(255, 255, 255);
  target.nBkMode = TRANSPARENT;
  const std::u16string_view line(text);
  RECT rc{0, 0, 200, 24};
  DrawTextOnTarget(&target, *font, line, &rc, DT_SINGLELINE | DT_CENTER | DT_VCENTER);  // warms the cache
  for (auto _ : state) {
    rc = RECT{0, 0, 200, 24};
    benchmark::DoNotOptimize(DrawTextOnTarget(&target, *font, line, &rc, DT_SINGLELINE | DT_CENTER | DT_VCENTER));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}

void BM_LabelLineLatin(benchmark::State& state) { DrawLabelLine(state, ANSI_CHARSET, u"Open configuration.."); }
void BM_LabelLineJapanese(benchmark::State& state) {
  DrawLabelLine(state, SHIFTJIS_CHARSET, u"設定ファイルを開く設定ファイルを開く設定");
}

}  // namespace

BENCHMARK(BM_LabelLineLatin);
BENCHMARK(BM_LabelLineJapanese);
BENCHMARK_MAIN();
