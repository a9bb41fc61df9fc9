#pragma once
// The pixels a device context draws on, seen in device coordinates: what
// the drawing routines here and in the text module write through. A paint
// DC's raster also carries the pieces of the window's update region, and
// drawing lands only inside them; ForEachClipPart hands out the parts of a
// rectangle that may be drawn.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/Types.h"
#include "platform/gdi/Rect64.h"

namespace kiv::platform {

struct Raster {
  BYTE* pTop = nullptr;       // the buffer's top row; null when the DC has no pixels (the screen)
  ptrdiff_t nRowStep = 0;     // bytes from one row to the one below it (negative for bottom-up DIBs)
  int nBpp = 0;               // bits per pixel of the buffer
  POINT ptBufferOrg{0, 0};    // buffer position of device point (0, 0)
  RECT rcBounds{0, 0, 0, 0};  // device rectangle that the buffer covers
  RECT rcClip{0, 0, 0, 0};    // device rectangle where drawing may land: bounds and the DC's clip
  // Disjoint device rectangles that narrow rcClip further; null for none.
  std::shared_ptr<const std::vector<RECT>> pPieces;
  // A DC whose drawing shows at once: what it drew is presented when the
  // last raster of the call goes. Null for every other DC.
  std::shared_ptr<void> pShowGuard;

  bool HasPixels() const { return pTop != nullptr; }
  // 16 (5-6-5), 24 and 32 bits; other depths are not drawn on.
  bool Drawable() const { return pTop && (nBpp == 16 || nBpp == 24 || nBpp == 32); }
  // The first byte of device pixel (x, y), which must lie inside rcBounds.
  BYTE* PixelAt(LONG x, LONG y) const {
    return pTop + static_cast<ptrdiff_t>(y + ptBufferOrg.y) * nRowStep +
           static_cast<ptrdiff_t>(x + ptBufferOrg.x) * (nBpp / 8);
  }
};

// Calls fn(part) for each nonempty part of rc that drawing may reach, the
// parts disjoint.
template <class Fn>
void ForEachClipPart(const Raster& r, const Rect64& rc, Fn fn) {
  const Rect64 area = Intersect(rc, ToRect64(r.rcClip));
  if (area.Empty()) return;
  if (!r.pPieces) {
    fn(area);
    return;
  }
  for (const RECT& piece : *r.pPieces) {
    const Rect64 part = Intersect(area, ToRect64(piece));
    if (!part.Empty()) fn(part);
  }
}

// Whether drawing may reach device pixel (x, y).
bool ClipContains(const Raster& r, int64_t x, int64_t y);
// The bounding box of what drawing may reach and its complexity
// (NULLREGION, SIMPLEREGION or COMPLEXREGION).
int ClipBoxOf(const Raster& r, Rect64* pBox);

}  // namespace kiv::platform
