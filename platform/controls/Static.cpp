#include "platform/controls/Static.h"

#include <string>

#include "platform/base/Errors.h"
#include "platform/controls/CommonControlWindow.h"
#include "platform/controls/ControlDefs.h"
#include "platform/controls/ControlDraw.h"
#include "platform/controls/ControlState.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Objects.h"
#include "platform/text/DrawText.h"
#include "platform/text/DrawTextFlags.h"

namespace kiv::platform::controls {
namespace {

struct StaticState {
  HFONT hFont = nullptr;
  HICON hIcon = nullptr;
};

UINT TextFormat(DWORD dwStyle) {
  UINT fmt = (dwStyle & SS_NOPREFIX) ? DT_NOPREFIX : 0;
  switch (dwStyle & SS_TYPEMASK) {
    case SS_CENTER: return fmt | DT_CENTER | DT_WORDBREAK;
    case SS_RIGHT: return fmt | DT_RIGHT | DT_WORDBREAK;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: return fmt | DT_LEFT | DT_SINGLELINE;
    default: return fmt | DT_LEFT | DT_WORDBREAK;
  }
}

void Paint(HWND hwnd, const StaticState& st) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  RECT rc = ClientBounds(hwnd);
  FillSys(hdc, rc, COLOR_BTNFACE);
  DWORD dwStyle = StyleOf(hwnd);
  if ((dwStyle & SS_TYPEMASK) != SS_ICON) {
    int n = GetWindowTextLengthW(hwnd);
    std::u16string text(static_cast<size_t>(n) + 1, u'\0');
    GetWindowTextW(hwnd, text.data(), n + 1);
    text.resize(static_cast<size_t>(n));
    HGDIOBJ old = SelectObject(hdc, ControlFont(st.hFont));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    DrawTextW(hdc, text.c_str(), n, &rc, TextFormat(dwStyle));
    SelectObject(hdc, old);
  }
  EndPaint(hwnd, &ps);
}

LRESULT Handle(HWND hwnd, StaticState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCALCSIZE: return 0;  // the whole window is the client area
    case WM_NCHITTEST: return (StyleOf(hwnd) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd, st); return 0;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProcW(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_SETFONT:
      st.hFont = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(st.hFont);
    case STM_SETICON: {
      HICON old = st.hIcon;
      st.hIcon = reinterpret_cast<HICON>(wParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON: return reinterpret_cast<LRESULT>(st.hIcon);
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CommonControlProc<StaticState>(hwnd, msg, wParam, lParam, Handle);
}

}  // namespace

bool RegisterStaticClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
  wc.lpfnWndProc = StaticProc;
  wc.lpszClassName = WC_STATICW;
  if (RegisterClassExW(&wc)) return true;
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace kiv::platform::controls
