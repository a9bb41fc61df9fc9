#include "platform/text/SysDraw.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Objects.h"
#include "platform/text/DrawText.h"
#include "platform/text/DrawTextFlags.h"

namespace kiv::platform::text {

HFONT ControlFont(HFONT hFont) { return hFont ? hFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

void FillSys(HDC hdc, const RECT& rc, int nColor) {
  FillRect(hdc, &rc, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(nColor + 1)));
}

void FrameSys(HDC hdc, const RECT& rc, int nColor) {
  FillSys(hdc, RECT{rc.left, rc.top, rc.right, rc.top + 1}, nColor);
  FillSys(hdc, RECT{rc.left, rc.bottom - 1, rc.right, rc.bottom}, nColor);
  FillSys(hdc, RECT{rc.left, rc.top, rc.left + 1, rc.bottom}, nColor);
  FillSys(hdc, RECT{rc.right - 1, rc.top, rc.right, rc.bottom}, nColor);
}

SIZE MeasureLine(HFONT hFont, std::u16string_view sText) {
  RECT rc{0, 0, 0, 0};
  HDC hdc = CreateCompatibleDC(nullptr);
  if (!hdc) return SIZE{0, 0};
  HGDIOBJ old = SelectObject(hdc, ControlFont(hFont));
  // An empty line still has the font's height.
  std::u16string_view text = sText.empty() ? std::u16string_view(u" ") : sText;
  DrawTextW(hdc, text.data(), static_cast<int>(text.size()), &rc, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  SelectObject(hdc, old);
  DeleteDC(hdc);
  return SIZE{sText.empty() ? 0 : rc.right - rc.left, rc.bottom - rc.top};
}

void DrawLine(HDC hdc, HFONT hFont, std::u16string_view sText, RECT rc, COLORREF cr, UINT nFormat) {
  HGDIOBJ old = SelectObject(hdc, ControlFont(hFont));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, cr);
  DrawTextW(hdc, sText.data(), static_cast<int>(sText.size()), &rc, nFormat | DT_SINGLELINE);
  SelectObject(hdc, old);
}

}  // namespace kiv::platform::text
