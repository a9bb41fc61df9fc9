// Viewport origin, colours, background mode and device capabilities.

#include "platform/base/Errors.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Rect64.h"
#include "platform/gdi/Screen.h"

using kiv::platform::FindDC;

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  auto pDC = FindDC(hdc);
  if (!pDC) return FALSE;
  POINT& org = pDC->State().ptViewportOrg;
  if (lppt) *lppt = org;
  org = POINT{x, y};
  return TRUE;
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT lppt) {
  auto pDC = FindDC(hdc);
  if (!pDC) return FALSE;
  if (!lppt) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lppt = pDC->State().ptViewportOrg;
  return TRUE;
}

BOOL OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  using kiv::platform::Saturate;
  auto pDC = FindDC(hdc);
  if (!pDC) return FALSE;
  POINT& org = pDC->State().ptViewportOrg;
  if (lppt) *lppt = org;
  org = POINT{Saturate(static_cast<int64_t>(org.x) + x), Saturate(static_cast<int64_t>(org.y) + y)};
  return TRUE;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  auto pDC = FindDC(hdc);
  if (!pDC) return CLR_INVALID;
  const COLORREF previous = pDC->State().crText;
  pDC->State().crText = color;
  return previous;
}

COLORREF GetTextColor(HDC hdc) {
  auto pDC = FindDC(hdc);
  return pDC ? pDC->State().crText : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  auto pDC = FindDC(hdc);
  if (!pDC) return CLR_INVALID;
  const COLORREF previous = pDC->State().crBk;
  pDC->State().crBk = color;
  return previous;
}

COLORREF GetBkColor(HDC hdc) {
  auto pDC = FindDC(hdc);
  return pDC ? pDC->State().crBk : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
  auto pDC = FindDC(hdc);
  if (!pDC) return 0;
  if (mode != TRANSPARENT && mode != OPAQUE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int previous = pDC->State().nBkMode;
  pDC->State().nBkMode = mode;
  return previous;
}

int GetBkMode(HDC hdc) {
  auto pDC = FindDC(hdc);
  return pDC ? pDC->State().nBkMode : 0;
}

int GetDeviceCaps(HDC hdc, int index) {
  if (!FindDC(hdc)) return 0;
  const kiv::platform::ScreenMetrics screen = kiv::platform::CurrentScreenMetrics();
  switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES: return screen.nWidth;
    case VERTRES: return screen.nHeight;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case LOGPIXELSX:
    case LOGPIXELSY: return screen.nDpi;
    default: return 0;
  }
}
