/*
 * Draws the sunken edge and the focus frame from one-pixel strips and single pixels, and reads a
 * control's client bounds.
 */
#include "platform/controls/ControlDraw.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Objects.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {

// Draws two rings and leaves rc inside them, so 0,0,100,20 comes back as 2,2,98,18 and the caller
// can go on with the content. In each ring the light strips are filled last and take the shared
// corners.
void SunkenEdge(HDC hdc, RECT& rc) {
  FillSys(hdc, RECT{rc.left, rc.top, rc.right, rc.top + 1}, COLOR_BTNSHADOW);
  FillSys(hdc, RECT{rc.left, rc.top, rc.left + 1, rc.bottom}, COLOR_BTNSHADOW);
  FillSys(hdc, RECT{rc.left, rc.bottom - 1, rc.right, rc.bottom}, COLOR_BTNHIGHLIGHT);
  FillSys(hdc, RECT{rc.right - 1, rc.top, rc.right, rc.bottom}, COLOR_BTNHIGHLIGHT);
  InflateRect(&rc, -1, -1);
  FillSys(hdc, RECT{rc.left, rc.top, rc.right, rc.top + 1}, COLOR_3DDKSHADOW);
  FillSys(hdc, RECT{rc.left, rc.top, rc.left + 1, rc.bottom}, COLOR_3DDKSHADOW);
  FillSys(hdc, RECT{rc.left, rc.bottom - 1, rc.right, rc.bottom}, COLOR_3DLIGHT);
  FillSys(hdc, RECT{rc.right - 1, rc.top, rc.right, rc.bottom}, COLOR_3DLIGHT);
  InflateRect(&rc, -1, -1);
}

void FocusFrame(HDC hdc, const RECT& rc) {
  COLORREF cr = GetSysColor(COLOR_WINDOWTEXT);
  for (LONG x = rc.left; x < rc.right; x += 2) {
    SetPixel(hdc, x, rc.top, cr);
    SetPixel(hdc, x, rc.bottom - 1, cr);
  }
  for (LONG y = rc.top; y < rc.bottom; y += 2) {
    SetPixel(hdc, rc.left, y, cr);
    SetPixel(hdc, rc.right - 1, y, cr);
  }
}

RECT ClientBounds(HWND hwnd) {
  // Starts empty, so a failed GetClientRect yields an empty area and not stray values.
  RECT rc{0, 0, 0, 0};
  GetClientRect(hwnd, &rc);
  return rc;
}

}  // namespace kiv::platform::controls
