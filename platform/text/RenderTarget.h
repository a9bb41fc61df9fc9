#pragma once
// What text and frame-control drawing need from a device context: its
// pixels and clip (the gdi module's raster), the viewport origin and the
// text attributes.

#include <cstddef>
#include <cstdint>

#include "platform/base/Macros.h"
#include "platform/base/Rect.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Raster.h"

namespace kiv::platform {
class CDeviceContext;
}

namespace kiv::platform::text {

struct RenderTarget {
  Raster raster;     // device pixels; no pixels: measuring only
  POINT ptOrigin{};  // device = logical + ptOrigin
  COLORREF crText = 0;
  COLORREF crBk = 0xFFFFFF;
  int nBkMode = OPAQUE;
};

// The target of a device context's current state.
RenderTarget TargetOf(const CDeviceContext& dc);

// Whether the target has pixels of a depth that is drawn on (16, 24, 32).
bool CanDraw(const RenderTarget& target);

// A logical coordinate or rectangle in device pixels, saturated far outside
// any bitmap.
LONG ToDevice(LONG v, LONG origin);
RECT ToDevice(const RenderTarget& target, const RECT& rcLogical);

// Writes the colour over rcDevice inside rcClip and the raster's clip.
void FillDeviceRect(const RenderTarget& target, const RECT& rcDevice, const RECT& rcClip, COLORREF color);

// Blends color into the pixels under a coverage map whose top-left lies at
// device (x, y): each channel moves from its value towards the colour by
// coverage / 255. Pixels of coverage 0 are left alone.
void BlendCoverage(const RenderTarget& target, int x, int y, const uint8_t* pCoverage, int nWidth, int nHeight,
                   const RECT& rcClip, COLORREF color);

}  // namespace kiv::platform::text
