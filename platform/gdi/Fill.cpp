// Fills and single pixels.

#include "platform/base/Errors.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/RasterOps.h"
#include "platform/gdi/SysColors.h"

namespace kiv::platform {
namespace {

// The brush's colour; false for a null brush. Fails on a bad handle.
bool BrushColor(HBRUSH hbr, COLORREF* pColor, bool* pValid) {
  *pValid = true;
  if (SysColorOfBrushValue(hbr, pColor)) return true;
  auto pBrush = FindGdiObjectAs<CGdiBrush>(hbr);
  if (!pBrush) {
    SetLastError(ERROR_INVALID_HANDLE);
    *pValid = false;
    return false;
  }
  *pColor = pBrush->Color();
  return !pBrush->IsNull();
}

// The DC's raster when it can be drawn on (or has no pixels at all).
bool UsableRaster(const CDeviceContext& dc, Raster* pRaster) {
  *pRaster = dc.GetRaster();
  if (pRaster->HasPixels() && !pRaster->Drawable()) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return false;
  }
  return true;
}

}  // namespace
}  // namespace kiv::platform

int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  using namespace kiv::platform;
  auto pDC = FindDC(hDC);
  if (!pDC) return 0;
  if (!lprc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  COLORREF color = 0;
  bool bValid = false;
  const bool bPaint = BrushColor(hbr, &color, &bValid);
  Raster raster;
  if (!bValid || !UsableRaster(*pDC, &raster)) return 0;
  if (bPaint) {
    const POINT org = pDC->State().ptViewportOrg;
    FillRasterRect(raster, Offset(ToRect64(*lprc), org.x, org.y), color);
  }
  return 1;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  using namespace kiv::platform;
  auto pDC = FindDC(hdc);
  Raster raster;
  if (!pDC || !UsableRaster(*pDC, &raster)) return static_cast<COLORREF>(-1);
  const POINT org = pDC->State().ptViewportOrg;
  COLORREF stored = 0;
  if (!WriteRasterPixel(raster, static_cast<int64_t>(x) + org.x, static_cast<int64_t>(y) + org.y, color, &stored))
    return static_cast<COLORREF>(-1);
  return stored;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  using namespace kiv::platform;
  auto pDC = FindDC(hdc);
  if (!pDC) return CLR_INVALID;
  const POINT org = pDC->State().ptViewportOrg;
  COLORREF color = 0;
  const Raster raster = pDC->GetRaster();
  if (!ReadRasterPixel(raster, static_cast<int64_t>(x) + org.x, static_cast<int64_t>(y) + org.y, &color))
    return CLR_INVALID;
  return color;
}

BOOL GdiFlush() { return TRUE; }
