#include "platform/controls/Button.h"

#include "platform/base/Errors.h"
#include "platform/controls/ButtonPaint.h"
#include "platform/controls/CommonControlWindow.h"
#include "platform/controls/ControlDefs.h"
#include "platform/controls/ControlState.h"

namespace kiv::platform::controls {
namespace {

UINT Kind(HWND hwnd) { return StyleOf(hwnd) & BS_TYPEMASK; }
bool IsRadio(UINT kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
bool IsCheck(UINT kind) { return kind >= BS_CHECKBOX && kind <= BS_AUTO3STATE && kind != BS_RADIOBUTTON; }

void SetPushed(HWND hwnd, ButtonState& st, bool bPushed) {
  if (st.bPushed == bPushed) return;
  st.bPushed = bPushed;
  InvalidateRect(hwnd, nullptr, FALSE);
}

// What a click does before BN_CLICKED goes to the parent.
void Click(HWND hwnd) {
  UINT kind = Kind(hwnd);
  if (kind == BS_AUTORADIOBUTTON) CheckInGroup(hwnd);
  if (kind == BS_AUTOCHECKBOX) SendMessageW(hwnd, BM_SETCHECK, SendMessageW(hwnd, BM_GETCHECK, 0, 0) ? 0 : 1, 0);
  if (kind == BS_AUTO3STATE) SendMessageW(hwnd, BM_SETCHECK, (SendMessageW(hwnd, BM_GETCHECK, 0, 0) + 1) % 3, 0);
  NotifyParent(hwnd, BN_CLICKED);
}

bool Inside(HWND hwnd, LPARAM lParam) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  return PtInRect(&rc, pt) != FALSE;
}

LRESULT DlgCode(HWND hwnd) {
  UINT kind = Kind(hwnd);
  if (kind == BS_GROUPBOX) return DLGC_STATIC;
  if (IsRadio(kind)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (kind == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  return DLGC_BUTTON;
}

LRESULT Mouse(HWND hwnd, ButtonState& st, UINT msg, LPARAM lParam) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (Kind(hwnd) == BS_GROUPBOX) return 0;
      SetFocus(hwnd);
      SetCapture(hwnd);
      st.bTracking = true;
      SetPushed(hwnd, st, true);
      return 0;
    case WM_MOUSEMOVE:
      if (st.bTracking) SetPushed(hwnd, st, Inside(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP: {
      if (!st.bTracking) return 0;
      bool bClick = st.bPushed && Inside(hwnd, lParam);
      st.bTracking = false;
      SetPushed(hwnd, st, false);
      ReleaseCapture();
      if (bClick) Click(hwnd);
      return 0;
    }
    case WM_CAPTURECHANGED:
      st.bTracking = false;
      SetPushed(hwnd, st, false);
      return 0;
    default: return 0;
  }
}

LRESULT ButtonMessage(HWND hwnd, ButtonState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case BM_GETCHECK: return st.nCheck;
    case BM_SETCHECK:
      if (IsRadio(Kind(hwnd)) || IsCheck(Kind(hwnd))) {
        st.nCheck = static_cast<int>(wParam) & 3;
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case BM_GETSTATE: return st.nCheck | (st.bPushed ? BST_PUSHED : 0) | (GetFocus() == hwnd ? BST_FOCUS : 0);
    case BM_SETSTATE: SetPushed(hwnd, st, wParam != 0); return 0;
    case BM_SETSTYLE: {
      DWORD dwStyle = (StyleOf(hwnd) & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
      SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(dwStyle));
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case BM_CLICK:
      if (IsWindowEnabled(hwnd)) Click(hwnd);
      return 0;
    default: return 0;
  }
}

LRESULT Keys(HWND hwnd, ButtonState& st, UINT msg, WPARAM wParam) {
  if (wParam != VK_SPACE) return DefWindowProcW(hwnd, msg, wParam, 0);
  if (msg == WM_KEYDOWN) SetPushed(hwnd, st, true);
  if (msg == WM_KEYUP && st.bPushed) {
    SetPushed(hwnd, st, false);
    Click(hwnd);
  }
  return 0;
}

LRESULT Handle(HWND hwnd, ButtonState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg >= BM_GETCHECK && msg <= BM_CLICK) return ButtonMessage(hwnd, st, msg, wParam, lParam);
  switch (msg) {
    case WM_NCCALCSIZE: return 0;
    case WM_GETDLGCODE: return DlgCode(hwnd);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintButton(hwnd, st); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_CAPTURECHANGED: return Mouse(hwnd, st, msg, lParam);
    case WM_KEYDOWN:
    case WM_KEYUP: return Keys(hwnd, st, msg, wParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (msg == WM_KILLFOCUS) SetPushed(hwnd, st, false);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProcW(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return r;
    }
    case WM_SETFONT:
      st.hFont = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(st.hFont);
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CommonControlProc<ButtonState>(hwnd, msg, wParam, lParam, Handle);
}

}  // namespace

void CheckInGroup(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  HWND first = hwnd;
  while (!(GetWindowLongW(first, GWL_STYLE) & WS_GROUP)) {
    HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
  }
  for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h != first && (GetWindowLongW(h, GWL_STYLE) & WS_GROUP)) break;
    if (SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
      SendMessageW(h, BM_SETCHECK, h == hwnd ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

bool RegisterButtonClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
  wc.lpfnWndProc = ButtonProc;
  wc.lpszClassName = WC_BUTTONW;
  if (RegisterClassExW(&wc)) return true;
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace kiv::platform::controls
