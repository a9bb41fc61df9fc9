// One monitor, the backend's screen, with its work area; the system metrics
// the framework uses.

#include <cstring>

#include "platform/base/Errors.h"
#include "platform/win/WindowObject.h"
#include "platform/win/WindowingHost.h"

namespace kiv::platform::win {
namespace {

class MonitorObject : public HandleObject {
 public:
  MonitorObject() : HandleObject(HandleKind::Monitor) {}
};

HMONITOR ThePrimary() {
  static HMONITOR h = ToHandle<HMONITOR>(RegisterHandle(std::make_shared<MonitorObject>()));
  return h;
}

HMONITOR FromRect(const RECT& rc, DWORD dwFlags) {
  if (dwFlags == MONITOR_DEFAULTTONULL) {
    RECT screen = Backend().ScreenRect(), i;
    if (!IntersectRect(&i, &screen, &rc)) return nullptr;
  }
  return ThePrimary();
}

bool IsMonitor(HMONITOR hMonitor) { return HandleCast<MonitorObject>(hMonitor, HandleKind::Monitor) != nullptr; }

}  // namespace
}  // namespace kiv::platform::win

namespace win = kiv::platform::win;

HMONITOR MonitorFromWindow(HWND hwnd, DWORD dwFlags) {
  RECT rc{0, 0, 0, 0};
  if (!GetWindowRect(hwnd, &rc)) return dwFlags == MONITOR_DEFAULTTONULL ? nullptr : win::ThePrimary();
  if (IsRectEmpty(&rc)) rc = RECT{rc.left, rc.top, rc.left + 1, rc.top + 1};
  return win::FromRect(rc, dwFlags);
}

HMONITOR MonitorFromPoint(POINT pt, DWORD dwFlags) {
  return win::FromRect(RECT{pt.x, pt.y, pt.x + 1, pt.y + 1}, dwFlags);
}

HMONITOR MonitorFromRect(LPCRECT lprc, DWORD dwFlags) {
  if (!lprc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return win::FromRect(*lprc, dwFlags);
}

BOOL GetMonitorInfoW(HMONITOR hMonitor, LPMONITORINFO lpmi) {
  if (!lpmi || (lpmi->cbSize != sizeof(MONITORINFO) && lpmi->cbSize != sizeof(MONITORINFOEXW))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!win::IsMonitor(hMonitor)) return FALSE;
  auto& be = win::Backend();
  lpmi->rcMonitor = be.ScreenRect();
  lpmi->rcWork = be.WorkArea();
  lpmi->dwFlags = MONITORINFOF_PRIMARY;
  if (lpmi->cbSize == sizeof(MONITORINFOEXW)) {
    static const char16_t name[] = u"\\\\.\\DISPLAY1";
    std::memcpy(static_cast<MONITORINFOEXW*>(lpmi)->szDevice, name, sizeof(name));
  }
  return TRUE;
}

int GetSystemMetrics(int nIndex) {
  auto& be = win::Backend();
  RECT screen = be.ScreenRect(), work = be.WorkArea();
  int cxScreen = screen.right - screen.left, cyScreen = screen.bottom - screen.top;
  constexpr int kFrame = 4, kCaption = 23;
  switch (nIndex) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN: return cxScreen;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return cyScreen;
    case SM_XVIRTUALSCREEN: return screen.left;
    case SM_YVIRTUALSCREEN: return screen.top;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL: return 17;
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return kCaption;
    case SM_CYSMCAPTION: return 17;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return kFrame;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXPADDEDBORDER: return 0;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 20;
    case SM_CXSIZE: return 36;
    case SM_CYSIZE: return 22;
    case SM_CXMIN:
    case SM_CXMINTRACK: return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK: return kCaption + 2 * kFrame;
    case SM_CXMAXTRACK: return cxScreen + 2 * kFrame + 4;
    case SM_CYMAXTRACK: return cyScreen + 2 * kFrame + 4;
    case SM_CXMAXIMIZED: return work.right - work.left + 2 * kFrame;
    case SM_CYMAXIMIZED: return work.bottom - work.top + 2 * kFrame;
    case SM_CXFULLSCREEN: return work.right - work.left;
    case SM_CYFULLSCREEN: return work.bottom - work.top - kCaption;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_MOUSEWHEELPRESENT: return 1;
    case SM_CMONITORS: return 1;
    case SM_SWAPBUTTON: return 0;
    default: return 0;
  }
}

BOOL SystemParametersInfoW(UINT uiAction, UINT, PVOID pvParam, UINT) {
  if (!pvParam) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  switch (uiAction) {
    case SPI_GETWORKAREA: *static_cast<RECT*>(pvParam) = win::Backend().WorkArea(); return TRUE;
    case SPI_GETWHEELSCROLLLINES: *static_cast<UINT*>(pvParam) = 3; return TRUE;
    case SPI_GETMOUSEHOVERTIME: *static_cast<UINT*>(pvParam) = 400; return TRUE;
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
}

UINT GetDpiForWindow(HWND hwnd) {
  if (!win::LookupWindow(hwnd)) return 0;
  return win::Backend().Dpi();
}
