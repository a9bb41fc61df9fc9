// SetWindowPos, MoveWindow and ShowWindow: WM_WINDOWPOSCHANGING (whose default
// processing clamps a top-level window through WM_GETMINMAXINFO), the new
// rectangle and client area, repainting, activation, then
// WM_WINDOWPOSCHANGED (whose default processing sends WM_MOVE and WM_SIZE).

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/base/Rect.h"
#include "platform/win/UiState.h"
#include "platform/win/WinInternal.h"

namespace kiv::platform::win {
namespace {

// Moves the window within its z-order list, whose front is the topmost place: its parent's
// children for a child window, the shared top-level list otherwise.
void Reorder(const WindowPtr& w, HWND after) {
  std::vector<HWND>* list = &Ui().topLevels;
  if (w->IsChild()) {
    auto parent = PeekWindow(w->hwndParent);
    if (!parent) return;
    list = &parent->children;
  }
  if (after == HWND_TOPMOST) w->dwExStyle |= WS_EX_TOPMOST;
  if (after == HWND_NOTOPMOST) w->dwExStyle &= ~WS_EX_TOPMOST;
  // Removed before the new place is sought, so that the handle is never listed twice and the
  // iterator found below stays valid. Moving A behind C in A, B, C goes through B, C to B, C, A.
  std::erase(*list, w->hwnd);
  if (after == HWND_BOTTOM) {
    list->push_back(w->hwnd);
    return;
  }
  auto pos = list->begin();
  if (after != HWND_TOP && after != HWND_TOPMOST && after != HWND_NOTOPMOST) {
    auto it = std::find(list->begin(), list->end(), after);
    // A handle that is not in this list leaves pos at the front, so the window then goes to the
    // top.
    if (it != list->end()) pos = it + 1;
  }
  list->insert(pos, w->hwnd);
}

// What a change of rectangle or visibility leaves to be painted again.
void Repaint(const WindowPtr& w, const RECT& oldWin, const RECT& oldClient, bool wasVisible, UINT flags) {
  bool visible = w->IsVisibleSelf();
  if (w->IsChild()) {
    auto parent = PeekWindow(w->hwndParent);
    if (parent && (wasVisible || visible) && !EqualRect(&oldWin, &w->rcWindow)) {
      // A visible child that moves uncovers its old place in the parent and covers a new one; both
      // are in the parent's client coordinates, as rcWindow is.
      RECT a = oldWin, b = w->rcWindow;
      if (wasVisible) AddUpdate(parent, &a, true, false);
      if (visible) AddUpdate(parent, &b, true, false);
    }
    if (!wasVisible && !visible) return;
    if (!wasVisible || !EqualRect(&oldWin, &w->rcWindow) || (flags & SWP_FRAMECHANGED)) {
      // Covers a child shown without moving, for which the comparison of rectangles above adds
      // nothing.
      if (!wasVisible && parent) {
        RECT b = w->rcWindow;
        AddUpdate(parent, &b, true, false);
      }
      AddUpdate(w, nullptr, true, true);
    }
    return;
  }
  if (!visible) return;
  int ocx = oldClient.right - oldClient.left, ocy = oldClient.bottom - oldClient.top;
  int ncx = w->rcClient.right - w->rcClient.left, ncy = w->rcClient.bottom - w->rcClient.top;
  UINT cs = w->pClass->style;
  bool whole = !wasVisible || (flags & (SWP_FRAMECHANGED | SWP_NOCOPYBITS)) || ((cs & CS_HREDRAW) && ocx != ncx) ||
               ((cs & CS_VREDRAW) && ocy != ncy);
  if (whole) {
    AddUpdate(w, nullptr, true, true);
    return;
  }
  // Without a reason to repaint the whole, only the gained strips are added: growing from 200x100
  // to 250x120 adds {200,0,250,120} and {0,100,250,120}. Shrinking adds nothing.
  if (ncx > ocx) {
    RECT r{ocx, 0, ncx, ncy};
    AddUpdate(w, &r, true, true);
  }
  if (ncy > ocy) {
    RECT r{0, ocy, ncx, ncy};
    AddUpdate(w, &r, true, true);
  }
}

}  // namespace

// Applies one change of place, size, z-order or visibility. The window procedure runs several
// times on the way and may destroy the window, hence the repeated bDead checks, which end the call
// with FALSE.
BOOL SetWindowPosInternal(const WindowPtr& w, HWND hwndAfter, int x, int y, int cx, int cy, UINT flags) {
  if (IsDesktop(w)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  WINDOWPOS wp{w->hwnd, hwndAfter, ClampCoord(x), ClampCoord(y), ClampExtent(cx), ClampExtent(cy), flags};
  // A part that is not to change carries its present value, so that the handler of
  // WM_WINDOWPOSCHANGING sees the real rectangle.
  if (flags & SWP_NOMOVE) {
    wp.x = w->rcWindow.left;
    wp.y = w->rcWindow.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = w->Width();
    wp.cy = w->Height();
  }
  if (!(flags & SWP_NOSENDCHANGING)) Send(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
  if (w->bDead) return FALSE;
  // The handler may have changed the flags too, and from here on its version counts. The old
  // rectangles are read only now because the handler can itself have moved the window.
  flags = wp.flags;
  RECT oldWin = w->rcWindow, oldClient = w->rcClient;
  bool wasVisible = w->IsVisibleSelf();
  RECT rc = oldWin;  // what WM_WINDOWPOSCHANGING left is bounded again
  if (!(flags & SWP_NOMOVE)) OffsetRect(&rc, ClampCoord(wp.x) - rc.left, ClampCoord(wp.y) - rc.top);
  if (!(flags & SWP_NOSIZE)) {
    rc.right = rc.left + ClampExtent(wp.cx);
    rc.bottom = rc.top + ClampExtent(wp.cy);
  }
  w->rcWindow = rc;
  bool sized = !RectsSameSize(rc, oldWin);
  // rcClient is relative to the window, so a mere move keeps it. RecalcClient reads rcWindow,
  // which must therefore be set first.
  if (sized || (flags & SWP_FRAMECHANGED)) RecalcClient(w);
  if (w->bDead) return FALSE;
  if (!(flags & SWP_NOZORDER)) Reorder(w, wp.hwndInsertAfter);
  if (flags & SWP_SHOWWINDOW) w->dwStyle |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) w->dwStyle &= ~WS_VISIBLE;
  SyncSurface(w, true);
  if (!(flags & SWP_NOREDRAW)) Repaint(w, oldWin, oldClient, wasVisible, flags);
  // Empty once the window system has destroyed the native window, while the WindowObject lives on
  // until it is closed.
  if (w->pBackend) {
    w->pBackend->SetBounds(w->rcWindow, w->rcClient);
    if (wasVisible != w->IsVisibleSelf()) w->pBackend->SetVisible(w->IsVisibleSelf());
  }
  // The frame's menu bar is drawn again where the frame was drawn anew.
  if (!w->IsChild() && w->hMenu && w->IsVisibleSelf() && !(flags & SWP_NOREDRAW) &&
      (!wasVisible || sized || (flags & SWP_FRAMECHANGED)))
    Send(w, WM_NCPAINT, 1, 0);
  if (w->bDead) return FALSE;
  if (!w->IsChild() && w->IsVisibleSelf() && !(flags & SWP_NOACTIVATE) && !(w->dwExStyle & WS_EX_NOACTIVATE))
    ActivateWindow(w->hwnd, WA_ACTIVE);
  if (w->bDead) return FALSE;
  if (RectsSameSize(oldClient, w->rcClient)) flags |= SWP_NOCLIENTSIZE;
  // Compares the client origin in the parent's coordinates, not the window's: a left edge going
  // from 100 to 96 while the frame grows from 4 to 8 leaves it at 104.
  if (oldWin.left + oldClient.left == rc.left + w->rcClient.left &&
      oldWin.top + oldClient.top == rc.top + w->rcClient.top)
    flags |= SWP_NOCLIENTMOVE;
  // Rebuilt from the final rectangle, so that the message reports what was applied and not what
  // was asked for.
  wp = WINDOWPOS{w->hwnd, wp.hwndInsertAfter, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, flags};
  Send(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  if (wasVisible && !w->IsVisibleSelf() && !w->IsChild() && Ui().hwndActive == w->hwnd) ActivateNextAfter(w->hwnd);
  return TRUE;
}

}  // namespace kiv::platform::win

using kiv::platform::win::ActivateNextAfter;
using kiv::platform::win::DefaultMinMaxInfo;
using kiv::platform::win::IsDesktop;
using kiv::platform::win::LookupWindow;
using kiv::platform::win::Send;
using kiv::platform::win::SendSizeAndMove;
using kiv::platform::win::SetWindowPosInternal;
using kiv::platform::win::Ui;

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
  auto w = LookupWindow(hWnd);
  if (!w) return FALSE;
  return SetWindowPosInternal(w, hWndInsertAfter, X, Y, cx, cy, uFlags);
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
  // SWP_NOZORDER makes the null insert-after handle, which equals HWND_TOP, have no effect.
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0u : static_cast<UINT>(SWP_NOREDRAW));
  return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight, flags);
}

// SWP_NOACTIVATE is left out, so a visible top-level window is also activated unless its style
// forbids it.
BOOL BringWindowToTop(HWND hWnd) { return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// Returns whether the window was visible before the call, not whether the call succeeded.
BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  auto w = LookupWindow(hWnd);
  if (!w) return FALSE;
  if (IsDesktop(w)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  BOOL wasVisible = w->IsVisibleSelf() ? TRUE : FALSE;
  const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  switch (nCmdShow) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      Send(w, WM_SHOWWINDOW, FALSE, 0);
      SetWindowPosInternal(w, nullptr, 0, 0, 0, 0, keep | SWP_NOACTIVATE | SWP_HIDEWINDOW);
      return wasVisible;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      if (w->IsChild()) return wasVisible;
      // WS_MAXIMIZE and rcWindow stay as they are, so a later restore can tell which rectangle to
      // use.
      w->dwStyle |= WS_MINIMIZE;
      if (!wasVisible) Send(w, WM_SHOWWINDOW, TRUE, 0);
      SetWindowPosInternal(w, nullptr, 0, 0, 0, 0, keep | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
      Send(w, WM_SIZE, SIZE_MINIMIZED, 0);
      if (Ui().hwndActive == hWnd && nCmdShow == SW_MINIMIZE) ActivateNextAfter(hWnd);
      return wasVisible;
    case SW_MAXIMIZE: {
      if (w->IsChild()) return wasVisible;
      // Saved only on the way into the maximized state; a second SW_MAXIMIZE would otherwise
      // overwrite the normal rectangle with the maximized one.
      if (!(w->dwStyle & WS_MAXIMIZE)) w->rcRestore = w->rcWindow;
      w->dwStyle = (w->dwStyle | WS_MAXIMIZE) & ~WS_MINIMIZE;
      MINMAXINFO mmi = DefaultMinMaxInfo(w);
      Send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
      RECT work;
      SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
      if (!wasVisible) Send(w, WM_SHOWWINDOW, TRUE, 0);
      // ptMaxPosition counts from the work area's corner: with a work area starting at y 30, a
      // position of 0 gives 30. SWP_NOSENDCHANGING keeps the track size clamp of
      // WM_WINDOWPOSCHANGING away from the maximized size.
      SetWindowPosInternal(w, nullptr, work.left + mmi.ptMaxPosition.x, work.top + mmi.ptMaxPosition.y, mmi.ptMaxSize.x,
                           mmi.ptMaxSize.y, SWP_NOZORDER | SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOSENDCHANGING);
      return wasVisible;
    }
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
      if (w->dwStyle & (WS_MAXIMIZE | WS_MINIMIZE)) {
        bool wasMax = (w->dwStyle & WS_MAXIMIZE) != 0;
        w->dwStyle &= ~(WS_MAXIMIZE | WS_MINIMIZE);
        if (!wasVisible) Send(w, WM_SHOWWINDOW, TRUE, 0);
        // Only maximizing changed the rectangle, so a window that was just minimized still has its
        // normal one in rcWindow. One minimized while maximized goes straight back to rcRestore,
        // as both style bits are cleared.
        RECT r = wasMax ? w->rcRestore : w->rcWindow;
        SetWindowPosInternal(w, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             SWP_NOZORDER | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
        return wasVisible;
      }
      [[fallthrough]];
    case SW_SHOW:
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE: {
      bool activate = nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE;
      if (!wasVisible) Send(w, WM_SHOWWINDOW, TRUE, 0);
      if (w->bDead) return wasVisible;
      UINT flags = keep | SWP_SHOWWINDOW | (activate ? 0u : static_cast<UINT>(SWP_NOACTIVATE));
      // Already visible and not to be activated leaves nothing to do; a visible window that may be
      // activated still goes on.
      if (wasVisible && !activate) return wasVisible;
      SetWindowPosInternal(w, nullptr, 0, 0, 0, 0, flags);
      // Showing keeps the size, so a window not yet told its size and place gets the messages
      // here.
      if (!w->bDead && !w->bSizeSent) SendSizeAndMove(w);
      return wasVisible;
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
}
