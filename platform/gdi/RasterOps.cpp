#include "platform/gdi/RasterOps.h"

#include <algorithm>

#include "platform/gdi/PixelFormat.h"

namespace kiv::platform {
namespace {

void FillSpan(BYTE* p, int nBpp, int64_t n, uint32_t v) {
  switch (nBpp) {
    case 16: std::fill_n(reinterpret_cast<uint16_t*>(p), n, static_cast<uint16_t>(v)); break;
    case 24:
      for (int64_t i = 0; i < n; ++i, p += 3) StorePixel(p, 24, v);
      break;
    default: std::fill_n(reinterpret_cast<uint32_t*>(p), n, v); break;
  }
}

}  // namespace

void FillRasterRect(const Raster& raster, const Rect64& rc, COLORREF color) {
  if (!raster.Drawable()) return;
  const uint32_t v = PackXrgb(ColorToXrgb(color), raster.nBpp);
  ForEachClipPart(raster, rc, [&](const Rect64& area) {
    for (int64_t y = area.top; y < area.bottom; ++y) {
      FillSpan(raster.PixelAt(static_cast<LONG>(area.left), static_cast<LONG>(y)), raster.nBpp, area.right - area.left,
               v);
    }
  });
}

bool WriteRasterPixel(const Raster& raster, int64_t x, int64_t y, COLORREF color, COLORREF* pStored) {
  if (!ClipContains(raster, x, y)) return false;
  const uint32_t v = PackXrgb(ColorToXrgb(color), raster.nBpp);
  if (raster.Drawable()) StorePixel(raster.PixelAt(static_cast<LONG>(x), static_cast<LONG>(y)), raster.nBpp, v);
  *pStored = XrgbToColor(PixelToXrgb(v, raster.nBpp));
  return true;
}

bool ReadRasterPixel(const Raster& raster, int64_t x, int64_t y, COLORREF* pColor) {
  if (!raster.Drawable() || !ClipContains(raster, x, y)) return false;
  const int nBpp = raster.nBpp;
  *pColor = XrgbToColor(PixelToXrgb(LoadPixel(raster.PixelAt(static_cast<LONG>(x), static_cast<LONG>(y)), nBpp), nBpp));
  return true;
}

}  // namespace kiv::platform
