// DestroyWindow: owned windows first, then WM_DESTROY down the tree (parent
// before children) and WM_NCDESTROY back up (children before parent). The
// handle dies with WM_NCDESTROY; the memory lives on until the last dispatch
// that holds the window returns, so a window may destroy itself from inside
// its own procedure.

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/UiState.h"
#include "platform/win/WinInternal.h"

namespace kiv::platform::win {
namespace {

void Unlink(const WindowPtr& w) {
  if (w->IsChild()) {
    if (auto parent = PeekWindow(w->hwndParent)) {
      auto& c = parent->children;
      c.erase(std::remove(c.begin(), c.end(), w->hwnd), c.end());
    }
  } else {
    auto& t = Ui().topLevels;
    t.erase(std::remove(t.begin(), t.end(), w->hwnd), t.end());
  }
}

void Release(const WindowPtr& w) {
  RunWindowGoneHooks(w->hwnd);
  DropTimersOf(w->hwnd);
  DropPostedFor(w->hwnd);
  Unlink(w);
  w->bDead = true;
  w->update.Clear();
  w->pBackend.reset();
  ForgetWindow(w->hwnd);
  UnregisterHandle(reinterpret_cast<uintptr_t>(w->hwnd));
}

}  // namespace

void DestroyTree(const WindowPtr& w, bool bSendDestroy) {
  w->bDestroying = true;
  if (bSendDestroy) Send(w, WM_DESTROY, 0, 0);
  std::vector<HWND> kids = w->children;
  for (HWND h : kids)
    if (auto c = PeekWindow(h); c && !c->bDestroying) DestroyTree(c, true);
  Send(w, WM_NCDESTROY, 0, 0);
  Release(w);
}

}  // namespace kiv::platform::win

using kiv::platform::win::AddUpdate;
using kiv::platform::win::AllWindows;
using kiv::platform::win::DestroyTree;
using kiv::platform::win::IsDesktop;
using kiv::platform::win::LookupWindow;
using kiv::platform::win::OnWindowGone;
using kiv::platform::win::PeekWindow;

BOOL DestroyWindow(HWND hWnd) {
  auto w = LookupWindow(hWnd);
  if (!w) return FALSE;
  if (w->thread != std::this_thread::get_id() || IsDesktop(w)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (w->bDestroying) return TRUE;
  w->bDestroying = true;

  // Owned windows go first, as with the platform.
  for (auto& other : AllWindows())
    if (!other->IsChild() && other->hwndOwner == hWnd && !other->bDestroying) DestroyWindow(other->hwnd);

  // A child leaving the screen uncovers its parent.
  if (w->IsChild() && w->IsVisibleSelf())
    if (auto parent = PeekWindow(w->hwndParent)) {
      RECT rc = w->rcWindow;
      AddUpdate(parent, &rc, true, false);
    }
  w->dwStyle &= ~WS_VISIBLE;
  if (w->pBackend) w->pBackend->SetVisible(false);

  OnWindowGone(w);
  DestroyTree(w, true);
  return TRUE;
}

BOOL IsWindow(HWND hWnd) {
  auto w = PeekWindow(hWnd);
  return w && !w->bDead;
}
