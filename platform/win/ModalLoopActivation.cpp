// The windows of modal loops: the top-level window a loop runs for is marked
// so that the window system hears of it, and the activation that the window
// system gives to an owner the loop disabled goes on to the loop's window.

#include "platform/win/UiState.h"
#include "platform/win/WinInternal.h"

namespace kiv::platform::win {
namespace {

bool IsOwnedBy(const WindowPtr& w, HWND hwndOwner) {
  for (auto owner = PeekWindow(w->hwndOwner); owner; owner = PeekWindow(owner->hwndOwner))
    if (owner->hwnd == hwndOwner) return true;
  return false;
}

// The frontmost enabled window that the owner owns, directly or through
// other owned windows (a dialog over a dialog over the owner).
HWND EnabledPopupOf(HWND hwndOwner) {
  for (HWND h : Ui().topLevels)
    if (auto w = PeekWindow(h); CanTakeForeground(w) && !w->bDestroying && IsOwnedBy(w, hwndOwner)) return h;
  return nullptr;
}

}  // namespace

void MarkModalLoop(HWND hwnd, bool bRunning) {
  if (auto w = PeekWindow(hwnd); w && !w->IsChild()) w->bModalLoop = bRunning;
}

bool CanTakeForeground(const WindowPtr& w) {
  return w && !w->bDead && !w->IsChild() && w->IsVisibleSelf() && !(w->dwStyle & WS_DISABLED) &&
         !(w->dwExStyle & WS_EX_NOACTIVATE);
}

HWND ForegroundTaker(HWND hwndGiven) {
  if (!hwndGiven) return nullptr;
  return CanTakeForeground(PeekWindow(hwndGiven)) ? hwndGiven : EnabledPopupOf(hwndGiven);
}

}  // namespace kiv::platform::win
