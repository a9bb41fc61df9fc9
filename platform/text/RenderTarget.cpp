#include "platform/text/RenderTarget.h"

#include <algorithm>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/PixelFormat.h"

// Every pixel written into a 32-bit bitmap gets alpha 0, as with every GDI write.

namespace kiv::platform::text {
namespace {

inline uint32_t Mix(uint32_t dst, uint32_t src, uint32_t a) { return (dst * (255u - a) + src * a + 127u) / 255u; }

inline uint32_t MixXrgb(uint32_t dst, uint32_t src, uint32_t a) {
  return (Mix((dst >> 16) & 0xFF, (src >> 16) & 0xFF, a) << 16) | (Mix((dst >> 8) & 0xFF, (src >> 8) & 0xFF, a) << 8) |
         Mix(dst & 0xFF, src & 0xFF, a);
}

// rcDevice ∩ rcClip ∩ the raster's clip.
RECT Visible(const Raster& r, const RECT& rcDevice, const RECT& rcClip) {
  return RECT{std::max({rcDevice.left, rcClip.left, r.rcClip.left}), std::max({rcDevice.top, rcClip.top, r.rcClip.top}),
              std::min({rcDevice.right, rcClip.right, r.rcClip.right}),
              std::min({rcDevice.bottom, rcClip.bottom, r.rcClip.bottom})};
}

}  // namespace

RenderTarget TargetOf(const CDeviceContext& dc) {
  RenderTarget t;
  t.raster = dc.GetRaster();
  const DCState& s = dc.State();
  t.ptOrigin = s.ptViewportOrg;
  t.crText = s.crText;
  t.crBk = s.crBk;
  t.nBkMode = s.nBkMode;
  return t;
}

bool CanDraw(const RenderTarget& target) { return target.raster.Drawable(); }

LONG ToDevice(LONG v, LONG origin) {
  // Far outside every bitmap either way; kept small enough to add text widths to.
  return static_cast<LONG>(std::clamp<int64_t>(int64_t{v} + origin, -(int64_t{1} << 29), int64_t{1} << 29));
}

RECT ToDevice(const RenderTarget& target, const RECT& rc) {
  return RECT{ToDevice(rc.left, target.ptOrigin.x), ToDevice(rc.top, target.ptOrigin.y),
              ToDevice(rc.right, target.ptOrigin.x), ToDevice(rc.bottom, target.ptOrigin.y)};
}

void FillDeviceRect(const RenderTarget& t, const RECT& rcDevice, const RECT& rcClip, COLORREF color) {
  if (!CanDraw(t)) return;
  const Raster& r = t.raster;
  const uint32_t value = PackXrgb(ColorToXrgb(color), r.nBpp);
  ForEachClipPart(r, ToRect64(Visible(r, rcDevice, rcClip)), [&](const Rect64& v) {
    for (int64_t y = v.top; y < v.bottom; ++y)
      for (int64_t x = v.left; x < v.right; ++x)
        StorePixel(r.PixelAt(static_cast<LONG>(x), static_cast<LONG>(y)), r.nBpp, value);
  });
}

void BlendCoverage(const RenderTarget& t, int x, int y, const uint8_t* pCoverage, int nWidth, int nHeight,
                   const RECT& rcClip, COLORREF color) {
  if (!CanDraw(t)) return;
  const Raster& r = t.raster;
  const uint32_t src = ColorToXrgb(color);
  const int bytes = r.nBpp / 8;
  ForEachClipPart(r, ToRect64(Visible(r, RECT{x, y, x + nWidth, y + nHeight}, rcClip)), [&](const Rect64& v) {
    for (int64_t py = v.top; py < v.bottom; ++py) {
      const uint8_t* cov = pCoverage + static_cast<ptrdiff_t>(py - y) * nWidth + (v.left - x);
      BYTE* p = r.PixelAt(static_cast<LONG>(v.left), static_cast<LONG>(py));
      for (int64_t px = v.left; px < v.right; ++px, p += bytes, ++cov) {
        const uint32_t a = *cov;
        if (a == 0) continue;
        const uint32_t dst = PixelToXrgb(LoadPixel(p, r.nBpp), r.nBpp);
        StorePixel(p, r.nBpp, PackXrgb(a == 255 ? src : MixXrgb(dst, src, a), r.nBpp));
      }
    }
  });
}

}  // namespace kiv::platform::text
