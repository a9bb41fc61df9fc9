// Rectangles and coordinate conversion of windows.

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/win/UiState.h"
#include "platform/win/WinInternal.h"

using kiv::platform::win::AddUpdate;
using kiv::platform::win::ClientOriginOnScreen;
using kiv::platform::win::FrameInsets;
using kiv::platform::win::IsDescendant;
using kiv::platform::win::IsDesktop;
using kiv::platform::win::IsReallyVisible;
using kiv::platform::win::LookupWindow;
using kiv::platform::win::PeekWindow;
using kiv::platform::win::RootOf;
using kiv::platform::win::Send;

BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
  auto w = LookupWindow(hWnd);
  if (!w) return FALSE;
  if (!lpRect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lpRect = RECT{0, 0, w->rcClient.right - w->rcClient.left, w->rcClient.bottom - w->rcClient.top};
  return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
  auto w = LookupWindow(hWnd);
  if (!w) return FALSE;
  if (!lpRect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  POINT org = ClientOriginOnScreen(w);
  RECT rc{0, 0, w->Width(), w->Height()};
  OffsetRect(&rc, org.x - w->rcClient.left, org.y - w->rcClient.top);
  *lpRect = rc;
  return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
  auto w = LookupWindow(hWnd);
  if (!w || !lpPoint) return FALSE;
  POINT org = ClientOriginOnScreen(w);
  lpPoint->x += org.x;
  lpPoint->y += org.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
  auto w = LookupWindow(hWnd);
  if (!w || !lpPoint) return FALSE;
  POINT org = ClientOriginOnScreen(w);
  lpPoint->x -= org.x;
  lpPoint->y -= org.y;
  return TRUE;
}

int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints) {
  POINT from{0, 0}, to{0, 0};
  if (hWndFrom) {
    auto w = LookupWindow(hWndFrom);
    if (!w) return 0;
    from = ClientOriginOnScreen(w);
  }
  if (hWndTo) {
    auto w = LookupWindow(hWndTo);
    if (!w) return 0;
    to = ClientOriginOnScreen(w);
  }
  int dx = from.x - to.x, dy = from.y - to.y;
  for (UINT i = 0; lpPoints && i < cPoints; ++i) {
    lpPoints[i].x += dx;
    lpPoints[i].y += dy;
  }
  SetLastError(ERROR_SUCCESS);
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle) {
  if (!lpRect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  RECT in = FrameInsets(dwStyle, dwExStyle, bMenu != FALSE);
  lpRect->left -= in.left;
  lpRect->top -= in.top;
  lpRect->right += in.right;
  lpRect->bottom += in.bottom;
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu) {
  return AdjustWindowRectEx(lpRect, dwStyle, bMenu, 0);
}

BOOL IsWindowVisible(HWND hWnd) {
  auto w = PeekWindow(hWnd);
  return w && IsReallyVisible(w);
}

BOOL IsIconic(HWND hWnd) {
  auto w = PeekWindow(hWnd);
  return w && (w->dwStyle & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hWnd) {
  auto w = PeekWindow(hWnd);
  return w && (w->dwStyle & WS_MAXIMIZE);
}

HWND GetParent(HWND hWnd) {
  auto w = LookupWindow(hWnd);
  if (!w) return nullptr;
  if (w->IsChild()) return w->hwndParent;
  return (w->dwStyle & WS_POPUP) ? w->hwndOwner : nullptr;
}

HWND GetAncestor(HWND hwnd, UINT gaFlags) {
  auto w = LookupWindow(hwnd);
  if (!w) return nullptr;
  switch (gaFlags) {
    case GA_PARENT: return w->IsChild() ? w->hwndParent : IsDesktop(w) ? nullptr : GetDesktopWindow();
    case GA_ROOT: return RootOf(w)->hwnd;
    case GA_ROOTOWNER: {
      auto cur = RootOf(w);
      while (auto owner = PeekWindow(cur->hwndOwner)) cur = RootOf(owner);
      return cur->hwnd;
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

BOOL IsChild(HWND hWndParent, HWND hWnd) { return hWndParent != hWnd && IsDescendant(hWndParent, hWnd); }

HWND GetWindow(HWND hWnd, UINT uCmd) {
  auto w = LookupWindow(hWnd);
  if (!w) return nullptr;
  if (uCmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (uCmd == GW_OWNER) return w->IsChild() ? nullptr : w->hwndOwner;
  const std::vector<HWND>* siblings = nullptr;
  if (w->IsChild()) {
    auto parent = PeekWindow(w->hwndParent);
    if (!parent) return nullptr;
    siblings = &parent->children;
  } else {
    siblings = &kiv::platform::win::Ui().topLevels;
  }
  auto it = std::find(siblings->begin(), siblings->end(), hWnd);
  switch (uCmd) {
    case GW_HWNDFIRST: return siblings->front();
    case GW_HWNDLAST: return siblings->back();
    case GW_HWNDNEXT: return (it == siblings->end() || it + 1 == siblings->end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == siblings->begin() || it == siblings->end()) ? nullptr : *(it - 1);
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
  auto w = LookupWindow(hDlg);
  if (!w) return nullptr;
  for (HWND h : w->children)
    if (auto c = PeekWindow(h); c && c->nId == static_cast<UINT_PTR>(nIDDlgItem)) return h;
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
  auto w = LookupWindow(hWnd);
  return w && w->IsChild() ? static_cast<int>(w->nId) : 0;
}

HWND SetParent(HWND hWndChild, HWND hWndNewParent) {
  auto w = LookupWindow(hWndChild);
  if (!w) return nullptr;
  auto np = LookupWindow(hWndNewParent);
  if (!w->IsChild() || !np || IsDescendant(hWndChild, hWndNewParent)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HWND old = w->hwndParent;
  if (auto op = PeekWindow(old)) {
    std::erase(op->children, hWndChild);
    RECT rc = w->rcWindow;
    AddUpdate(op, &rc, true, false);
  }
  np->children.insert(np->children.begin(), hWndChild);
  w->hwndParent = hWndNewParent;
  AddUpdate(w, nullptr, true, true);
  return old;
}

BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString) {
  auto w = LookupWindow(hWnd);
  if (!w) return FALSE;
  return static_cast<BOOL>(Send(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount) {
  auto w = LookupWindow(hWnd);
  if (!w || !lpString || nMaxCount <= 0) return 0;
  return static_cast<int>(Send(w, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowTextLengthW(HWND hWnd) {
  auto w = LookupWindow(hWnd);
  return w ? static_cast<int>(Send(w, WM_GETTEXTLENGTH, 0, 0)) : 0;
}
