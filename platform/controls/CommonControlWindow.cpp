/*
 * Handles the input and window messages that the controls have in common, working on a control's
 * own record through the references in CommonControlView. CommonControlScrollBarDown either
 * scrolls at once or starts a thumb drag, during which CommonControlThumbDragTop turns the pointer
 * into a first line. The drag, wheel and key functions change nothing themselves: they return a
 * target for the caller to apply.
 */
#include "platform/controls/CommonControlWindow.h"

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/base/Macros.h"
#include "platform/base/VirtualKeys.h"
#include "platform/gdi/Dc.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {

POINT CommonControlPoint(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

bool CommonControlScrollBarDown(HWND hwnd, const CommonControlView& view, const RECT& rcArea, POINT pt) {
  auto part = view.scroll.HitTest(rcArea, pt);
  if (part == CommonControlScroll::Part::None) return false;
  if (part == CommonControlScroll::Part::Thumb) {
    view.bThumbDrag = true;
    // Keeps the distance from the thumb's top to the pointer, so the thumb does not jump when the
    // drag starts. A press at 60 on a thumb at 53 stores 7, and a move to 70 then asks for a thumb
    // top of 63.
    view.nThumbGrab = pt.y - view.scroll.ThumbRect(view.scroll.Bar(rcArea)).top;
    SetCapture(hwnd);
  } else if (view.scroll.Click(part)) {
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  // True even if nothing moved, so that the press is not also taken as a click on the content
  // under the bar.
  return true;
}

int CommonControlThumbDragTop(const CommonControlView& view, const RECT& rcArea, POINT pt) {
  return view.scroll.TopForThumb(view.scroll.Bar(rcArea), pt.y - view.nThumbGrab);
}

// Three lines for a full notch. Multiplying first keeps part notches: a delta of -40 gives -120 /
// 120 = -1, one line down. The result may be out of range; ScrollTo clamps it.
int CommonControlWheelTop(const CommonControlScroll& scroll, WPARAM wParam) {
  return scroll.nTop - 3 * static_cast<SHORT>(HIWORD(wParam)) / WHEEL_DELTA;
}

int CommonControlKeyRow(int nCur, int nLast, int nPage, UINT nKey) {
  // One row less than a page, so that a row of the old page stays in view.
  int page = std::max(nPage - 1, 1);
  switch (nKey) {
    case VK_UP: return std::max(nCur - 1, 0);
    case VK_DOWN: return std::min(nCur + 1, nLast);
    case VK_PRIOR: return std::max(nCur - page, 0);
    // A nCur of -1 counts as row 0 here, so the first Page Down moves a full step.
    case VK_NEXT: return std::min(std::max(nCur, 0) + page, nLast);
    case VK_HOME: return 0;
    case VK_END: return nLast;
    default: return -1;
  }
}

void CommonControlRightUp(HWND hwnd, NMHDR* pHeader, const bool& bGone, POINT pt) {
  // bGone is a reference because it must be read after the notification, during which the parent
  // may have destroyed the window.
  if (CommonControlNotify(hwnd, pHeader, NM_RCLICK) || bGone) return;
  ClientToScreen(hwnd, &pt);
  SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(pt.x, pt.y));
}

void CommonControlNotifyCode(HWND hwnd, UINT nCode) {
  NMHDR nm{};
  CommonControlNotify(hwnd, &nm, nCode);
}

bool CommonControlWindowMessage(HWND hwnd, const CommonControlView& view, UINT msg, WPARAM wParam, LPARAM lParam,
                                LRESULT* pResult) {
  *pResult = 0;
  switch (msg) {
    case WM_NCCALCSIZE: return true;  // the border is drawn inside the client area
    case WM_ERASEBKGND: *pResult = 1; return true;
    case WM_SIZE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, TRUE); return true;
    case WM_GETDLGCODE: *pResult = DLGC_WANTARROWS | DLGC_WANTCHARS; return true;
    case WM_SETFONT:
      view.hFont = reinterpret_cast<HFONT>(wParam);
      view.nLine = 0;
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return true;
    case WM_GETFONT: *pResult = reinterpret_cast<LRESULT>(view.hFont); return true;
    default: return false;
  }
}

// After a non-null result the caller must finish with EndPaint.
HDC CommonControlBeginPaint(HWND hwnd, PAINTSTRUCT* pPaint) {
  HDC hdc = BeginPaint(hwnd, pPaint);
  if (!hdc) return nullptr;
  RECT rcClient;
  GetClientRect(hwnd, &rcClient);
  CommonControlBorder(hwnd, hdc, rcClient);
  return hdc;
}

bool CommonControlRegisterClass(LPCWSTR pszClass, WNDPROC pfnProc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
  wc.lpfnWndProc = pfnProc;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = pszClass;
  if (RegisterClassExW(&wc)) return true;
  // A class that is already registered counts as success, so repeated calls do no harm.
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace kiv::platform::controls
