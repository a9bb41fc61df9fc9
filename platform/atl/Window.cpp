#include "platform/atl/Window.h"

#include "platform/atl/AtlModule.h"

namespace ATL {

RECT CWindow::rcDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

HWND CWindow::Create(LPCWSTR lpstrWndClass, HWND hWndParent, _U_RECT rect, LPCWSTR szWindowName, DWORD dwStyle,
                     DWORD dwExStyle, _U_MENUorID MenuOrID, LPVOID lpCreateParam) {
  RECT* rc = rect.m_lpRect ? rect.m_lpRect : &rcDefault;
  m_hWnd = ::CreateWindowExW(dwExStyle, lpstrWndClass, szWindowName, dwStyle, rc->left, rc->top,
                             CreateExtent(rc->left, rc->right), CreateExtent(rc->top, rc->bottom), hWndParent,
                             MenuOrID.m_hMenu, _AtlBaseModule.GetModuleInstance(), lpCreateParam);
  return m_hWnd;
}

BOOL CWindow::Modify(int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  DWORD old = static_cast<DWORD>(::GetWindowLongW(m_hWnd, nIndex));
  DWORD now = (old & ~dwRemove) | dwAdd;
  if (old == now) return FALSE;
  ::SetWindowLongW(m_hWnd, nIndex, static_cast<LONG>(now));
  if (nFlags)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}

BOOL CWindow::CenterWindow(HWND hWndCenter) {
  RECT rc;
  if (!::GetWindowRect(m_hWnd, &rc)) return FALSE;
  RECT area;
  if (hWndCenter) {
    if (!::GetWindowRect(hWndCenter, &area)) return FALSE;
  } else {
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  }
  int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
  int x = area.left + ((area.right - area.left) - cx) / 2, y = area.top + ((area.bottom - area.top) - cy) / 2;
  if (::GetWindowLongW(m_hWnd, GWL_STYLE) & WS_CHILD) {
    POINT pt{x, y};
    ::ScreenToClient(::GetParent(m_hWnd), &pt);
    x = pt.x;
    y = pt.y;
  }
  return ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace ATL
