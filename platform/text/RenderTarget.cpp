#include "platform/text/RenderTarget.h"

#include <algorithm>
#include <cstdint>

#include "platform/base/Macros.h"

namespace kiv::platform::text {
namespace {

inline uint8_t Mix(uint8_t dst, uint8_t src, unsigned a) {
  return static_cast<uint8_t>((dst * (255u - a) + src * a + 127u) / 255u);
}

// rcDevice ∩ rcClip ∩ the bitmap.
RECT Visible(const RenderTarget& t, const RECT& rcDevice, const RECT& rcClip) {
  RECT r{std::max({rcDevice.left, rcClip.left, LONG{0}}), std::max({rcDevice.top, rcClip.top, LONG{0}}),
         std::min({rcDevice.right, rcClip.right, static_cast<LONG>(t.nWidth)}),
         std::min({rcDevice.bottom, rcClip.bottom, static_cast<LONG>(t.nHeight)})};
  return r;
}

inline uint8_t* PixelAt(const RenderTarget& t, int x, int y) {
  return t.pBits + y * t.nStride + x * (t.nBitsPerPixel / 8);
}

}  // namespace

bool CanDraw(const RenderTarget& target) {
  return target.pBits && (target.nBitsPerPixel == 24 || target.nBitsPerPixel == 32);
}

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
  const RECT r = Visible(t, rcDevice, rcClip);
  const uint8_t b = GetBValue(color), g = GetGValue(color), rr = GetRValue(color);
  const int bytes = t.nBitsPerPixel / 8;
  for (LONG y = r.top; y < r.bottom; ++y) {
    uint8_t* p = PixelAt(t, r.left, y);
    for (LONG x = r.left; x < r.right; ++x, p += bytes) {
      p[0] = b;
      p[1] = g;
      p[2] = rr;
      if (bytes == 4) p[3] = 0;
    }
  }
}

void BlendCoverage(const RenderTarget& t, int x, int y, const uint8_t* pCoverage, int nWidth, int nHeight,
                   const RECT& rcClip, COLORREF color) {
  if (!CanDraw(t)) return;
  const RECT r = Visible(t, RECT{x, y, x + nWidth, y + nHeight}, rcClip);
  const uint8_t b = GetBValue(color), g = GetGValue(color), rr = GetRValue(color);
  const int bytes = t.nBitsPerPixel / 8;
  for (LONG py = r.top; py < r.bottom; ++py) {
    const uint8_t* cov = pCoverage + static_cast<ptrdiff_t>(py - y) * nWidth + (r.left - x);
    uint8_t* p = PixelAt(t, r.left, py);
    for (LONG px = r.left; px < r.right; ++px, p += bytes, ++cov) {
      const unsigned a = *cov;
      if (a == 0) continue;
      p[0] = Mix(p[0], b, a);
      p[1] = Mix(p[1], g, a);
      p[2] = Mix(p[2], rr, a);
      if (bytes == 4) p[3] = 0;
    }
  }
}

}  // namespace kiv::platform::text
