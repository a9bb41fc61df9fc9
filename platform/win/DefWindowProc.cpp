// The default processing of the messages the layer's windows rely on.

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/base/Macros.h"
#include "platform/gdi/Draw.h"
#include "platform/win/UiState.h"
#include "platform/win/WinInternal.h"
#include "platform/win/WindowClass.h"
#include "platform/win/WindowMenuBar.h"

using kiv::platform::win::BeginMoveSize;
using kiv::platform::win::ClientOriginOnScreen;
using kiv::platform::win::DefaultMinMaxInfo;
using kiv::platform::win::FrameInsets;
using kiv::platform::win::LookupWindow;
using kiv::platform::win::PeekWindow;
using kiv::platform::win::RootOf;
using kiv::platform::win::Send;
using kiv::platform::win::UsesTrackSize;
using kiv::platform::win::View;
using kiv::platform::win::WindowPtr;

namespace {

LRESULT NcHitTest(const WindowPtr& w, POINT pt) {
  POINT org = ClientOriginOnScreen(w);
  RECT rcWin = w->rcWindow;  // to screen coordinates
  OffsetRect(&rcWin, org.x - w->rcClient.left - w->rcWindow.left, org.y - w->rcClient.top - w->rcWindow.top);
  if (!PtInRect(&rcWin, pt)) return HTNOWHERE;
  RECT rcCli{org.x, org.y, org.x + w->rcClient.right - w->rcClient.left, org.y + w->rcClient.bottom - w->rcClient.top};
  if (PtInRect(&rcCli, pt)) return HTCLIENT;
  if (w->IsChild()) return HTBORDER;
  if (w->dwStyle & WS_THICKFRAME) {
    int b = GetSystemMetrics(SM_CXFRAME);
    bool left = pt.x < rcWin.left + b, right = pt.x >= rcWin.right - b;
    bool top = pt.y < rcWin.top + b, bottom = pt.y >= rcWin.bottom - b;
    if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
  }
  RECT in = FrameInsets(w->dwStyle, w->dwExStyle, false);
  if ((w->dwStyle & WS_CAPTION) == WS_CAPTION && pt.y < rcWin.top + in.top) return HTCAPTION;
  if (w->hMenu && pt.y < rcCli.top && pt.y >= rcWin.top + in.top) return HTMENU;
  return HTBORDER;
}

LPCWSTR CursorForHit(int hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT: return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM: return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return IDC_SIZENESW;
    default: return IDC_ARROW;
  }
}

LRESULT SetCursorDefault(const WindowPtr& w, WPARAM wParam, LPARAM lParam) {
  if (w->IsChild())
    if (auto parent = PeekWindow(w->hwndParent))
      if (Send(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
  int hit = static_cast<SHORT>(LOWORD(lParam));
  if (hit == HTCLIENT) {
    if (w->pClass->hCursor) {
      SetCursor(w->pClass->hCursor);
      return TRUE;
    }
    return FALSE;
  }
  if (hit == HTERROR || hit == HTNOWHERE) return FALSE;
  SetCursor(LoadCursorW(nullptr, CursorForHit(hit)));
  return TRUE;
}

LRESULT ToParent(const WindowPtr& w, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!w->IsChild()) return 0;
  auto parent = PeekWindow(w->hwndParent);
  return parent ? Send(parent, msg, wParam, lParam) : 0;
}

void ClampToTrackSize(const WindowPtr& w, WINDOWPOS* wp) {
  if (!UsesTrackSize(w) || (wp->flags & SWP_NOSIZE)) return;
  MINMAXINFO mmi = DefaultMinMaxInfo(w);
  Send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  wp->cx = std::clamp<int>(wp->cx, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
  wp->cy = std::clamp<int>(wp->cy, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
}

LRESULT SysCommand(const WindowPtr& w, WPARAM wParam, LPARAM lParam) {
  UINT cmd = static_cast<UINT>(wParam & 0xFFF0);
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (cmd) {
    case SC_MOVE: BeginMoveSize(w->hwnd, HTCAPTION, pt); break;
    case SC_SIZE: BeginMoveSize(w->hwnd, static_cast<int>(wParam & 0x0F) - WMSZ_LEFT + HTLEFT, pt); break;
    case SC_CLOSE: Send(w, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(w->hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(w->hwnd, SW_MAXIMIZE); break;
    case SC_RESTORE: ShowWindow(w->hwnd, SW_RESTORE); break;
    case SC_MOUSEMENU: kiv::platform::menu::TrackMenuBar(w->hwnd, {true, pt, 0}); break;
    case SC_KEYMENU: kiv::platform::menu::TrackMenuBar(w->hwnd, {false, {0, 0}, static_cast<char16_t>(lParam)}); break;
    default: break;
  }
  return 0;
}

LRESULT NcButtonDown(const WindowPtr& w, WPARAM wParam, LPARAM lParam) {
  int hit = static_cast<int>(wParam);
  if (hit == HTCAPTION) return Send(w, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
  if (hit == HTMENU) return Send(w, WM_SYSCOMMAND, SC_MOUSEMENU, lParam);
  if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT)
    return Send(w, WM_SYSCOMMAND, SC_SIZE | static_cast<WPARAM>(hit - HTLEFT + WMSZ_LEFT), lParam);
  return 0;
}

// Alt or F10 pressed and released with no other key between opens the
// menu bar from the keyboard; Alt with a character opens by its mnemonic.
// Both go to the top-level window, whichever window had the key.
thread_local UINT g_nMenuKeyAlone = 0;

LRESULT SysKey(const WindowPtr& w, UINT msg, WPARAM wParam, LPARAM lParam) {
  const bool bRepeat = (HIWORD(lParam) & 0x4000) != 0;
  if (msg == WM_SYSKEYDOWN || msg == WM_KEYDOWN) {
    // Alt+F4 closes the top-level window, whichever of its windows has the key.
    if (msg == WM_SYSKEYDOWN && wParam == VK_F4 && (HIWORD(lParam) & 0x2000))
      if (auto root = RootOf(w)) Send(root, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (!bRepeat) g_nMenuKeyAlone = (wParam == VK_MENU || wParam == VK_F10) ? static_cast<UINT>(wParam) : 0;
    return 0;
  }
  auto root = RootOf(w);
  if (msg == WM_SYSKEYUP) {
    // Shift+F10 is the context menu's key, not the menu bar's.
    const bool bAlone =
        g_nMenuKeyAlone != 0 && g_nMenuKeyAlone == wParam && !(wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0);
    g_nMenuKeyAlone = 0;
    if (bAlone && root) Send(root, WM_SYSCOMMAND, SC_KEYMENU, 0);
    return 0;
  }
  // WM_SYSCHAR with Alt held
  g_nMenuKeyAlone = 0;
  if ((HIWORD(lParam) & 0x2000) && wParam >= 0x20 && root)
    Send(root, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
  return 0;
}

LRESULT GetText(const WindowPtr& w, WPARAM wParam, LPARAM lParam) {
  auto* buf = reinterpret_cast<WCHAR*>(lParam);
  if (!buf || wParam == 0) return 0;
  size_t n = std::min<size_t>(w->sText.size(), wParam - 1);
  std::copy_n(w->sText.data(), n, buf);
  buf[n] = 0;
  return static_cast<LRESULT>(n);
}

}  // namespace

LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  auto w = LookupWindow(hWnd);
  if (!w) return 0;
  switch (Msg) {
    case WM_NCCREATE: return TRUE;
    case WM_NCCALCSIZE: {
      RECT* rc = reinterpret_cast<RECT*>(lParam);
      if (wParam) rc = &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
      if (!rc) return 0;
      RECT in = FrameInsets(w->dwStyle, w->dwExStyle, w->hMenu != nullptr);
      rc->left += in.left;
      rc->top += in.top;
      rc->right -= in.right;
      rc->bottom -= in.bottom;
      return 0;
    }
    case WM_NCHITTEST: return NcHitTest(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCACTIVATE: return TRUE;
    case WM_SETCURSOR: return SetCursorDefault(w, wParam, lParam);
    case WM_MOUSEACTIVATE: {
      LRESULT r = ToParent(w, Msg, wParam, lParam);
      return r ? r : MA_ACTIVATE;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !(w->dwStyle & WS_MINIMIZE)) SetFocus(hWnd);
      return 0;
    case WM_SETTEXT:
      w->sText = lParam ? View(reinterpret_cast<LPCWSTR>(lParam)) : std::u16string_view();
      if (w->pBackend) w->pBackend->SetTitle(w->sText);
      return TRUE;
    case WM_GETTEXT: return GetText(w, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->sText.size());
    case WM_CLOSE: DestroyWindow(hWnd); return 0;
    case WM_CANCELMODE: kiv::platform::menu::CancelMenuOf(hWnd); return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      if (BeginPaint(hWnd, &ps)) EndPaint(hWnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      if (!w->pClass->hbrBackground) return 0;
      RECT rc{0, 0, w->rcClient.right - w->rcClient.left, w->rcClient.bottom - w->rcClient.top};
      FillRect(reinterpret_cast<HDC>(wParam), &rc, w->pClass->hbrBackground);
      return 1;
    }
    case WM_WINDOWPOSCHANGING: ClampToTrackSize(w, reinterpret_cast<WINDOWPOS*>(lParam)); return 0;
    case WM_WINDOWPOSCHANGED: {
      auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
      if (!(wp->flags & SWP_NOCLIENTMOVE)) {
        POINT org{w->rcWindow.left + w->rcClient.left, w->rcWindow.top + w->rcClient.top};
        Send(w, WM_MOVE, 0, MAKELPARAM(org.x, org.y));
      }
      if (!(wp->flags & SWP_NOCLIENTSIZE)) {
        WPARAM kind = (w->dwStyle & WS_MINIMIZE)   ? SIZE_MINIMIZED
                      : (w->dwStyle & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                   : SIZE_RESTORED;
        Send(w, WM_SIZE, kind, MAKELPARAM(w->rcClient.right - w->rcClient.left, w->rcClient.bottom - w->rcClient.top));
      }
      return 0;
    }
    case WM_NCLBUTTONDOWN: return NcButtonDown(w, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
      if (wParam == HTCAPTION && (w->dwStyle & WS_MAXIMIZEBOX))
        return Send(w, WM_SYSCOMMAND, (w->dwStyle & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, lParam);
      return 0;
    case WM_SYSCOMMAND: return SysCommand(w, wParam, lParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR: return SysKey(w, Msg, wParam, lParam);
    case WM_NCPAINT:
      if (!w->IsChild() && w->hMenu) kiv::platform::menu::RedrawMenuBar(hWnd);
      return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_CONTEXTMENU: return ToParent(w, Msg, wParam, lParam);
    default: return 0;
  }
}

namespace kiv::platform::win {
// Shared with the input code: the default hit test of a window at a screen point.
LRESULT DefaultHitTest(const WindowPtr& w, POINT pt) { return NcHitTest(w, pt); }
}  // namespace kiv::platform::win
