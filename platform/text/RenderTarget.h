#pragma once
// What text and frame-control drawing need from a device context: the
// selected bitmap's pixels, the clip, the viewport origin and the colours.

#include <cstddef>
#include <cstdint>

#include "platform/base/Macros.h"
#include "platform/base/Rect.h"
#include "platform/base/Types.h"

#ifndef TRANSPARENT
#define TRANSPARENT 1
#define OPAQUE 2
#endif

namespace kiv::platform::text {

struct RenderTarget {
  uint8_t* pBits = nullptr;  // top row; null: nothing to draw on (measuring only)
  ptrdiff_t nStride = 0;     // bytes from a row to the one below it
  int nWidth = 0;
  int nHeight = 0;
  int nBitsPerPixel = 32;    // 24 (B, G, R) or 32 (B, G, R, A)
  RECT rcClip{};             // device pixels, inside the bitmap
  POINT ptOrigin{};          // device = logical + ptOrigin
  COLORREF crText = 0;
  COLORREF crBk = 0xFFFFFF;
  int nBkMode = OPAQUE;
};

// Whether the target has pixels of a depth this module draws.
bool CanDraw(const RenderTarget& target);

// A logical coordinate or rectangle in device pixels, saturated far outside
// any bitmap.
LONG ToDevice(LONG v, LONG origin);
RECT ToDevice(const RenderTarget& target, const RECT& rcLogical);

// Writes the colour over rcDevice inside rcClip; alpha bytes become 0.
void FillDeviceRect(const RenderTarget& target, const RECT& rcDevice, const RECT& rcClip, COLORREF color);

// Blends color into the pixels under a coverage map whose top-left lies at
// device (x, y): each channel moves from its value towards the colour by
// coverage / 255. Pixels of coverage 0 are left alone; written ones get alpha 0.
void BlendCoverage(const RenderTarget& target, int x, int y, const uint8_t* pCoverage, int nWidth, int nHeight,
                   const RECT& rcClip, COLORREF color);

}  // namespace kiv::platform::text
