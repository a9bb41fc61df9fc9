// The windows of modal loops: which top-level window a loop runs for, and
// where the activation of an owner that a loop disabled goes instead.

#include "platform/win/UiState.h"
#include "platform/win/WinInternal.h"

namespace kiv::platform::win {
namespace {

bool IsOwnedBy(const WindowPtr& w, HWND hwndOwner) {
  for (auto owner = PeekWindow(w->hwndOwner); owner; owner = PeekWindow(owner->hwndOwner))
    if (owner->hwnd == hwndOwner) return true;
  return false;
}

}  // namespace

// The frontmost enabled window that the owner owns, directly or through
// other owned windows (a dialog over a dialog over the owner).
HWND EnabledPopupOf(HWND hwndOwner) {
  for (HWND h : Ui().topLevels) {
    auto w = PeekWindow(h);
    if (w && !w->bDead && !w->bDestroying && w->IsVisibleSelf() && !(w->dwStyle & WS_DISABLED) &&
        !(w->dwExStyle & WS_EX_NOACTIVATE) && IsOwnedBy(w, hwndOwner))
      return h;
  }
  return nullptr;
}

void MarkModalLoop(HWND hwnd, bool bRunning) {
  if (auto w = PeekWindow(hwnd); w && !w->IsChild()) w->bModalLoop = bRunning;
}

}  // namespace kiv::platform::win
