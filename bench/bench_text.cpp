// A label's line of 20 characters drawn with DrawTextW into a 200 x 24 DIB
// section, as a label does on every state change: glyphs per second once
// the glyph cache is warm. A 64,000-character line shortened with an
// ellipsis into that label: characters per second. And the creation of a font
// a panel asks for, as every panel that sets its font does.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "platform/Gdi.h"
#include "platform/Text.h"

namespace {

void DrawLabelLine(benchmark::State& state, BYTE charset, std::u16string_view line,
                   UINT format = DT_SINGLELINE | DT_CENTER | DT_VCENTER) {
  LOGFONTW lf{};
  lf.lfHeight = -12;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = charset;
  HFONT font = CreateFontIndirectW(&lf);
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = 200;
  bmi.bmiHeader.biHeight = -24;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  if (!font || !bitmap || !dc) {
    state.SkipWithError("no font, bitmap or DC");
    return;
  }
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  RECT rc{0, 0, 200, 24};
  DrawTextW(dc, line.data(), static_cast<int>(line.size()), &rc, format);  // warms the cache
  for (auto _ : state) {
    rc = RECT{0, 0, 200, 24};
    benchmark::DoNotOptimize(DrawTextW(dc, line.data(), static_cast<int>(line.size()), &rc, format));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(line.size()));
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteDC(dc);
  DeleteObject(bitmap);
  DeleteObject(font);
}

void BM_LabelLineLatin(benchmark::State& state) { DrawLabelLine(state, ANSI_CHARSET, u"Open configuration.."); }
void BM_LabelLineJapanese(benchmark::State& state) {
  DrawLabelLine(state, SHIFTJIS_CHARSET, u"設定ファイルを開く設定ファイルを開く設定");
}

std::u16string LongPath() {
  std::u16string path = u"C:\\data\\";
  path.append(64000 - path.size() - 9, u'a');
  return path + u"\\file.txt";
}

void BM_LongLineEndEllipsis(benchmark::State& state) {
  DrawLabelLine(state, ANSI_CHARSET, LongPath(), DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}
void BM_LongLinePathEllipsis(benchmark::State& state) {
  DrawLabelLine(state, ANSI_CHARSET, LongPath(), DT_SINGLELINE | DT_VCENTER | DT_PATH_ELLIPSIS);
}

void BM_CreateFont(benchmark::State& state) {
  LOGFONTW lf{};
  lf.lfHeight = -12;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = static_cast<BYTE>(state.range(0));
  for (auto _ : state) {
    HFONT font = CreateFontIndirectW(&lf);
    if (!font) {
      state.SkipWithError("no font");
      break;
    }
    DeleteObject(font);
  }
}

}  // namespace

BENCHMARK(BM_CreateFont)->Arg(ANSI_CHARSET)->Arg(SHIFTJIS_CHARSET)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelLineLatin);
BENCHMARK(BM_LabelLineJapanese);
BENCHMARK(BM_LongLineEndEllipsis);
BENCHMARK(BM_LongLinePathEllipsis);
BENCHMARK_MAIN();
