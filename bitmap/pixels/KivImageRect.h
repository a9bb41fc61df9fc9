#pragma once
// Checks that a routine's rectangles and sampling stay inside its images, so
// that a wrong argument is refused instead of touching memory out of bounds.

#include "bitmap/KivImageStreamInfo.h"
#include "bitmap/pixels/KivStretchSampling.h"
#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Bitmap {

// Positive size and rows wide enough for rc at nBytes per pixel. Only the
// rectangle drawn must fit a row: a clipped view that starts left of its
// parent is wider than the parent's rows, but what is drawn into it lies
// within the parent's enable area.
bool IsImageLayoutValid(const SImageStreamInfo& info, int nBytes, const RECT& rc);

// A non-empty rectangle lying wholly inside the image.
bool IsRectInsideImage(const RECT& rc, const SImageStreamInfo& info);

// Every pixel that a nWidth x nHeight destination samples lies inside
// rcBounds, and the 8.8 positions stay within 32 bits.
bool IsSamplingInside(const SStretchSampling& sampling, LONG nWidth, LONG nHeight, const RECT& rcBounds);

}  // namespace Kiv::UX::UI::Bitmap
