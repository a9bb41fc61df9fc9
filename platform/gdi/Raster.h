#pragma once
// The pixels a device context draws on, seen in device coordinates: what
// the drawing routines here and in the text module write through.

#include <cstddef>

#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace kiv::platform {

struct Raster {
  BYTE* pTop = nullptr;       // the buffer's top row; null when the DC has no pixels (the screen)
  ptrdiff_t nRowStep = 0;     // bytes from one row to the one below it (negative for bottom-up DIBs)
  int nBpp = 0;               // bits per pixel of the buffer
  POINT ptBufferOrg{0, 0};    // buffer position of device point (0, 0)
  RECT rcBounds{0, 0, 0, 0};  // device rectangle that the buffer covers
  RECT rcClip{0, 0, 0, 0};    // device rectangle where drawing may land: bounds and the DC's clip

  bool HasPixels() const { return pTop != nullptr; }
  // 16 (5-6-5), 24 and 32 bits; other depths are not drawn on.
  bool Drawable() const { return pTop && (nBpp == 16 || nBpp == 24 || nBpp == 32); }
  // The first byte of device pixel (x, y), which must lie inside rcBounds.
  BYTE* PixelAt(LONG x, LONG y) const {
    return pTop + static_cast<ptrdiff_t>(y + ptBufferOrg.y) * nRowStep +
           static_cast<ptrdiff_t>(x + ptBufferOrg.x) * (nBpp / 8);
  }
};

}  // namespace kiv::platform
