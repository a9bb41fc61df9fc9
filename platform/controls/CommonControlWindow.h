#pragma once
// The window-procedure plumbing of the native controls: the life cycle of
// a control's record, which every control's procedure is built on; and what
// the list view and the tree view share: the vertical scroll bar's clicks
// and thumb drag, the wheel, the right click and Enter notices, the
// standard messages of a control that draws its own border, and the class
// registration.

#include "platform/controls/CommonControl.h"
#include "platform/controls/ControlState.h"
#include "platform/win/Structs.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {

// The view fields that the shared handlers read and change.
struct CommonControlView {
  HFONT& hFont;
  int& nLine;
  CommonControlScroll& scroll;
  bool& bThumbDrag;
  int& nThumbGrab;
};

POINT CommonControlPoint(LPARAM lParam);

// Acts on a left press on the vertical bar in rcArea (a thumb press starts
// the drag and takes the capture); false when the point is not on the bar.
bool CommonControlScrollBarDown(HWND hwnd, const CommonControlView& view, const RECT& rcArea, POINT pt);
// The first line for the dragged thumb at the point.
int CommonControlThumbDragTop(const CommonControlView& view, const RECT& rcArea, POINT pt);
// The first line after a WM_MOUSEWHEEL.
int CommonControlWheelTop(const CommonControlScroll& scroll, WPARAM wParam);
// The row a navigation key moves to from nCur (-1: none yet); -1 when the
// key does not move.
int CommonControlKeyRow(int nCur, int nLast, int nPage, UINT nKey);

// NM_RCLICK with the header (its sender filled in); unless the parent
// answers nonzero or the control went meanwhile, WM_CONTEXTMENU at the point.
void CommonControlRightUp(HWND hwnd, NMHDR* pHeader, const bool& bGone, POINT pt);
void CommonControlNotifyCode(HWND hwnd, UINT nCode);

// The standard messages of a control that keeps no non-client area; false
// when the message is not one of them.
bool CommonControlWindowMessage(HWND hwnd, const CommonControlView& view, UINT msg, WPARAM wParam, LPARAM lParam,
                                LRESULT* pResult);

// Begins painting and draws the border; null when there is nothing to paint.
HDC CommonControlBeginPaint(HWND hwnd, PAINTSTRUCT* pPaint);

bool CommonControlRegisterClass(LPCWSTR pszClass, WNDPROC pfnProc);

// A control's window procedure around its record (ControlStates<TState>):
// made at WM_NCCREATE, where pCreate, if given, fills it in before the
// default answer (TRUE: creation goes on); held while pHandle runs (a
// notification may destroy the window); dropped at WM_NCDESTROY, answered 0
// after the default's own work. pHandle answers every other message.
template <class TState>
LRESULT CommonControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                          LRESULT (*pHandle)(HWND hwnd, TState& st, UINT msg, WPARAM wParam, LPARAM lParam),
                          void (*pCreate)(HWND hwnd, TState& st, const CREATESTRUCTW* cs) = nullptr) {
  auto& states = ControlStates<TState>::All();
  if (msg == WM_NCCREATE) {
    TState& st = states.Make(hwnd);
    if (pCreate) pCreate(hwnd, st, reinterpret_cast<const CREATESTRUCTW*>(lParam));
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  auto st = states.Find(hwnd);
  if (!st) return DefWindowProcW(hwnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    states.Drop(hwnd);
    DefWindowProcW(hwnd, msg, wParam, lParam);
    return 0;
  }
  return pHandle(hwnd, *st, msg, wParam, lParam);
}

}  // namespace kiv::platform::controls
