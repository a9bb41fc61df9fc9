#pragma once
// A borderless window at the screen's origin, shown, for a benchmark's frame
// panel to draw into: screen and client coordinates agree in it.

#include "platform/Win.h"

namespace kiv::bench {

inline HWND MakeHostWindow(int cx, int cy) {
  static const ATOM s_atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"KivBenchHost";
    return RegisterClassExW(&wc);
  }();
  (void)s_atom;
  return CreateWindowExW(0, u"KivBenchHost", u"", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy, nullptr, nullptr, nullptr,
                         nullptr);
}

}  // namespace kiv::bench
