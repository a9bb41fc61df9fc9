// The tree view with a long list of top-level items, styled as the panel
// inspector's: one wheel notch, and one Down or Up key on the selection,
// each with the paint that follows it. Neither changes the items, so
// neither should cost more with more of them.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/support/BenchMain.h"
#include "platform/Gdi.h"
#include "platform/Win.h"
#include "platform/backend/Headless.h"
#include "platform/base/Utf.h"
#include "platform/base/VirtualKeys.h"
#include "platform/controls/CommCtrl.h"

namespace {

namespace hl = kiv::platform::headless;

// A fresh tree for each case, so that no case starts where another left off.
HWND LongTree(int nItems) {
  static HWND s_hParent = nullptr;
  if (s_hParent) DestroyWindow(s_hParent);
  hl::Reset();
  s_hParent =
      CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, 280, 440, nullptr, nullptr, nullptr, nullptr);
  HWND h = CreateWindowExW(0, WC_TREEVIEWW, nullptr,
                           WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | TVS_HASBUTTONS | TVS_HASLINES, 10, 10, 240,
                           400, s_hParent, nullptr, nullptr, nullptr);
  for (int i = 0; i < nItems; ++i) {
    std::u16string text = u"panel " + kiv::platform::Utf8ToUtf16(std::to_string(i));
    TVINSERTSTRUCTW ins{};
    ins.hParent = TVI_ROOT;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT;
    ins.item.pszText = text.data();
    SendMessageW(h, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins));
  }
  SetFocus(h);
  auto first = reinterpret_cast<LPARAM>(SendMessageW(h, TVM_GETNEXTITEM, TVGN_ROOT, 0));
  SendMessageW(h, TVM_SELECTITEM, TVGN_CARET, first);
  hl::PumpMessages();
  return h;
}

// Down from the top, then back up.
void BM_TreeViewNotch(benchmark::State& state) {
  const HWND h = LongTree(static_cast<int>(state.range(0)));
  int i = 0;
  for (auto _ : state) {
    const SHORT nDelta = ++i % 2 ? -WHEEL_DELTA : WHEEL_DELTA;
    SendMessageW(h, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(nDelta)), MAKELPARAM(100, 100));
    UpdateWindow(h);
  }
}
BENCHMARK(BM_TreeViewNotch)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Down from the first item, then back up.
void BM_TreeViewDownKey(benchmark::State& state) {
  const HWND h = LongTree(static_cast<int>(state.range(0)));
  int i = 0;
  for (auto _ : state) {
    SendMessageW(h, WM_KEYDOWN, ++i % 2 ? VK_DOWN : VK_UP, 0);
    UpdateWindow(h);
  }
}
BENCHMARK(BM_TreeViewDownKey)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kiv::bench::RunBenchmarks(argc, argv); }
