// Back to a clean windowing state between tests: every window destroyed, the
// queues, timers, input and focus state emptied.

#include "platform/win/MessageQueue.h"
#include "platform/win/UiState.h"
#include "platform/win/WinInternal.h"

namespace kiv::platform::win {

void ResetWindowing() {
  for (int pass = 0; pass < 4; ++pass) {
    auto all = AllWindows();
    if (all.empty()) break;
    for (auto& w : all)
      if (!w->IsChild() && !w->bDead) DestroyWindow(w->hwnd);
    for (auto& w : AllWindows())
      if (!w->bDead) DestroyWindow(w->hwnd);
  }
  ClearTimers();
  ClearInput();
  ResetQueues();
  Ui() = UiState{};
}

bool CopyClientPixels(HWND hwnd, int& nWidth, int& nHeight, std::vector<uint32_t>& pixels) {
  auto w = LookupWindow(hwnd);
  if (!w) return false;
  auto root = RootOf(w);
  if (!root || !root->pSurface) return false;
  const Surface& s = *root->pSurface;
  RECT rc = VisibleSurfaceRect(w, false);
  RECT bounds{0, 0, s.nWidth, s.nHeight};
  IntersectRect(&rc, &rc, &bounds);
  nWidth = rc.right - rc.left;
  nHeight = rc.bottom - rc.top;
  pixels.assign(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight), 0);
  for (int y = 0; y < nHeight; ++y)
    for (int x = 0; x < nWidth; ++x)
      pixels[static_cast<size_t>(y) * nWidth + x] = s.pixels[static_cast<size_t>(rc.top + y) * s.nWidth + rc.left + x];
  return true;
}

}  // namespace kiv::platform::win
