#pragma once
// A 32-bit pixel surface that a device context can draw on: a window's
// backing store in the windowing module, or the desktop. DIB sections have
// their own storage; this is the seam between gdi and win.

#include <memory>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace kiv::platform {

struct Surface {
  int nWidth = 0;
  int nHeight = 0;
  std::vector<uint32_t> pixels;  // top-down, BGRA words, stride nWidth * 4
  void Resize(int width, int height);  // keeps nothing; fills with 0
};

}  // namespace kiv::platform

// A device context over a window's surface. The windowing module calls this
// for GetDC, GetWindowDC and BeginPaint: drawing lands at surface position
// (ptOrigin + logical point), clipped to rcClip (surface coordinates).
// Implemented by the gdi module; release with ReleaseDC/EndPaint's path
// through DeleteSurfaceDC.
HDC KivCreateSurfaceDC(std::shared_ptr<kiv::platform::Surface> pSurface, POINT ptOrigin, RECT rcClip);
BOOL KivDeleteSurfaceDC(HDC hdc);
