// A top-level window's menu: changing it changes the window's frame, so the
// client area shrinks or grows and the window gets WM_SIZE.

#include "platform/base/Errors.h"
#include "platform/menu/MenuApi.h"
#include "platform/menu/MenuObject.h"
#include "platform/win/WinInternal.h"

using kiv::platform::menu::IsMenuHandle;
using kiv::platform::menu::RedrawMenuBar;
using kiv::platform::win::IsReallyVisible;
using kiv::platform::win::LookupWindow;

HMENU GetMenu(HWND hWnd) {
  auto w = LookupWindow(hWnd);
  if (!w || w->IsChild()) return nullptr;
  return IsMenuHandle(w->hMenu) ? w->hMenu : nullptr;
}

BOOL SetMenu(HWND hWnd, HMENU hMenu) {
  auto w = LookupWindow(hWnd);
  if (!w) return FALSE;
  if (w->IsChild()) {
    SetLastError(ERROR_CHILD_WINDOW_MENU);
    return FALSE;
  }
  if (hMenu && !IsMenuHandle(hMenu)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  w->hMenu = hMenu;
  return SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                      SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL DrawMenuBar(HWND hWnd) {
  auto w = LookupWindow(hWnd);
  if (!w || w->IsChild()) return FALSE;
  if (IsReallyVisible(w)) RedrawMenuBar(hWnd);
  return TRUE;
}
