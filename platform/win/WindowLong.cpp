// Window data: the procedure (subclassing), styles, id, user data, owner,
// extra bytes; and CallWindowProcW, which calls a procedure taken from a
// subclassing chain.

#include <cstring>

#include "platform/base/Errors.h"
#include "platform/win/WindowObject.h"

using kiv::platform::win::IsDesktop;
using kiv::platform::win::LookupWindow;
using kiv::platform::win::PeekWindow;
using kiv::platform::win::Send;
using kiv::platform::win::WindowPtr;

namespace {

bool ExtraSlot(const WindowPtr& w, int nIndex, size_t nBytes) {
  if (nIndex < 0 || static_cast<size_t>(nIndex) + nBytes > w->extra.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return false;
  }
  return true;
}

void ChangeStyle(const WindowPtr& w, int nIndex, DWORD dwNew) {
  DWORD& field = nIndex == GWL_STYLE ? w->dwStyle : w->dwExStyle;
  STYLESTRUCT ss{field, dwNew};
  Send(w, WM_STYLECHANGING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&ss));
  if (w->bDead) return;
  // Visibility and the child bit are changed through their own functions.
  DWORD keep = nIndex == GWL_STYLE ? (WS_VISIBLE | WS_CHILD) : 0;
  field = (ss.styleNew & ~keep) | (field & keep);
  Send(w, WM_STYLECHANGED, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&ss));
}

}  // namespace

LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex) {
  auto w = LookupWindow(hWnd);
  if (!w) return 0;
  switch (nIndex) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->pfnProc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->hInstance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->IsChild() ? w->hwndParent : w->hwndOwner);
    case GWLP_ID: return static_cast<LONG_PTR>(w->nId);
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->dwStyle));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->dwExStyle));
    case GWLP_USERDATA: return w->nUserData;
    default: {
      if (!ExtraSlot(w, nIndex, sizeof(LONG_PTR))) return 0;
      LONG_PTR v;
      std::memcpy(&v, w->extra.data() + nIndex, sizeof(v));
      return v;
    }
  }
}

LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  auto w = LookupWindow(hWnd);
  if (!w) return 0;
  if (IsDesktop(w)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  LONG_PTR old = 0;
  switch (nIndex) {
    case GWLP_WNDPROC:
      if (!dwNewLong) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      old = reinterpret_cast<LONG_PTR>(w->pfnProc);
      w->pfnProc = reinterpret_cast<WNDPROC>(dwNewLong);
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->hInstance);
      w->hInstance = reinterpret_cast<HINSTANCE>(dwNewLong);
      return old;
    case GWLP_HWNDPARENT:
      if (w->IsChild()) return reinterpret_cast<LONG_PTR>(SetParent(hWnd, reinterpret_cast<HWND>(dwNewLong)));
      old = reinterpret_cast<LONG_PTR>(w->hwndOwner);
      w->hwndOwner = reinterpret_cast<HWND>(dwNewLong);
      return old;
    case GWLP_ID:
      old = static_cast<LONG_PTR>(w->nId);
      w->nId = static_cast<UINT_PTR>(dwNewLong);
      return old;
    case GWL_STYLE:
    case GWL_EXSTYLE:
      old = static_cast<LONG>(nIndex == GWL_STYLE ? w->dwStyle : w->dwExStyle);
      ChangeStyle(w, nIndex, static_cast<DWORD>(dwNewLong));
      return old;
    case GWLP_USERDATA:
      old = w->nUserData;
      w->nUserData = dwNewLong;
      return old;
    default:
      if (!ExtraSlot(w, nIndex, sizeof(LONG_PTR))) return 0;
      std::memcpy(&old, w->extra.data() + nIndex, sizeof(old));
      std::memcpy(w->extra.data() + nIndex, &dwNewLong, sizeof(dwNewLong));
      return old;
  }
}

LONG GetWindowLongW(HWND hWnd, int nIndex) {
  if (nIndex >= 0) {
    auto w = LookupWindow(hWnd);
    if (!w || !ExtraSlot(w, nIndex, sizeof(LONG))) return 0;
    LONG v;
    std::memcpy(&v, w->extra.data() + nIndex, sizeof(v));
    return v;
  }
  return static_cast<LONG>(GetWindowLongPtrW(hWnd, nIndex));
}

LONG SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong) {
  if (nIndex == GWLP_WNDPROC || nIndex == GWLP_HINSTANCE || nIndex == GWLP_HWNDPARENT) {
    // Pointers do not fit into 32 bits here: the pointer-sized form is the only one.
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  if (nIndex >= 0) {
    auto w = LookupWindow(hWnd);
    if (!w || !ExtraSlot(w, nIndex, sizeof(LONG))) return 0;
    LONG old;
    std::memcpy(&old, w->extra.data() + nIndex, sizeof(old));
    std::memcpy(w->extra.data() + nIndex, &dwNewLong, sizeof(dwNewLong));
    return old;
  }
  if (nIndex == GWL_STYLE || nIndex == GWL_EXSTYLE)
    return static_cast<LONG>(SetWindowLongPtrW(hWnd, nIndex, static_cast<LONG_PTR>(static_cast<DWORD>(dwNewLong))));
  return static_cast<LONG>(SetWindowLongPtrW(hWnd, nIndex, dwNewLong));
}

LRESULT CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (!lpPrevWndFunc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto w = PeekWindow(hWnd);  // keeps the window's memory for the call
  return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
}
