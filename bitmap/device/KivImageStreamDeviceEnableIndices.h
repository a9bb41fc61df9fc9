#pragma once
// Which destination enable rectangles a device operation visits: when the
// stream can tell which ones lie near the destination rectangles, only
// those (the others meet nothing the operation draws), else every index.
// A long list of scattered pending rectangles then costs each operation
// what lies near it, not the length of the list.

#include <vector>

#include "bitmap/IKivImageStream.h"
#include "bitmap/device/KivImageStreamDeviceClip.h"

namespace Kiv::UX::UI::Bitmap {

// The enable rectangles (logical coordinates, as GetEnableRectByIndex gives
// them) a device operation visits: when the stream can tell which ones lie
// near the destination rectangles pRects (logical coordinates), only those,
// asked for in one call; else every one of its nCount. Failures are
// reported in the name of pszOperation and thrown.
std::vector<RECT> EnableRectsToVisit(const WCHAR* pszOperation, IKivImageStream* pDesImageStream, int nCount,
                                     const SDeviceRect* pRects, int nRects);

}  // namespace Kiv::UX::UI::Bitmap
