// The mouse in an edit box that holds a long line, as a user pastes one:
// 30,000 characters of words, the caret at the end and the text scrolled
// to it. Each case is one message and the paint that follows it: a click,
// a double-click that selects a word, and one move of a drag.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/support/BenchMain.h"
#include "platform/Gdi.h"
#include "platform/Win.h"
#include "platform/backend/Headless.h"
#include "platform/controls/ControlDefs.h"

namespace {

namespace hl = kiv::platform::headless;

constexpr size_t kLength = 30000;
constexpr int kBoxWidth = 300;

std::u16string LongLine() {
  const std::u16string words = u"lorem ipsum dolor sit amet, consectetur adipiscing elit ";
  std::u16string s;
  while (s.size() < kLength) s += words;
  s.resize(kLength);
  return s;
}

// A fresh box for each case, so that no case starts where another left off.
HWND LongEdit() {
  static HWND s_hParent = nullptr;
  if (s_hParent) DestroyWindow(s_hParent);
  hl::Reset();
  s_hParent = CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, kBoxWidth + 40, 60, nullptr, nullptr,
                              nullptr, nullptr);
  HWND h = CreateWindowExW(WS_EX_CLIENTEDGE, u"EDIT", LongLine().c_str(), WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10,
                           10, kBoxWidth, 24, s_hParent, nullptr, nullptr, nullptr);
  SetFocus(h);
  SendMessageW(h, EM_SETSEL, kLength, kLength);
  hl::PumpMessages();
  return h;
}

LPARAM At(int x) { return MAKELPARAM(x, 12); }

// A press (a click's or a double-click's) and its release, at one of two
// places in turn.
void BM_EditPress(benchmark::State& state, UINT nPress) {
  const HWND h = LongEdit();
  int i = 0;
  for (auto _ : state) {
    const LPARAM pt = At(++i % 2 ? 100 : 200);
    SendMessageW(h, nPress, MK_LBUTTON, pt);
    SendMessageW(h, WM_LBUTTONUP, 0, pt);
    UpdateWindow(h);
  }
}
BENCHMARK_CAPTURE(BM_EditPress, Click, UINT{WM_LBUTTONDOWN})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditPress, DoubleClick, UINT{WM_LBUTTONDBLCLK})->Unit(benchmark::kMillisecond);

void BM_EditDragMove(benchmark::State& state) {
  const HWND h = LongEdit();
  SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, At(150));
  UpdateWindow(h);
  int i = 0;
  for (auto _ : state) {
    SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, At(++i % 2 ? 100 : 200));
    UpdateWindow(h);
  }
  SendMessageW(h, WM_LBUTTONUP, 0, At(150));
}
BENCHMARK(BM_EditDragMove)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kiv::bench::RunBenchmarks(argc, argv); }
