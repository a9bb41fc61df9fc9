#pragma once
// Nearest-pixel sampling in 8.8 fixed point: destination pixel (x, y) of a
// rectangle takes source pixel ((startX + x * stepX) >> 8, (startY + y * stepY) >> 8),
// x and y counted from the rectangle's left and top.

#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Bitmap {

// One source pixel in that fixed point: the step of an axis that is not scaled.
inline constexpr LONGLONG kUnitStep = 256;

struct SStretchSampling {
  LONGLONG m_nStartX;
  LONGLONG m_nStartY;
  LONGLONG m_nStepX;
  LONGLONG m_nStepY;
};

// Steps trunc(source size / destination size * 256), the ratio in double
// precision; starts at the source's left and top. Both rectangles non-empty.
SStretchSampling CalcStretchSampling(const RECT& rcDes, const RECT& rcSrc);

// The same sampling seen from nRows destination rows further down: a band of
// rows continues the whole rectangle's steps, so bands draw what the whole
// rectangle would.
SStretchSampling SkipStretchRows(const SStretchSampling& sampling, LONG nRows);

}  // namespace Kiv::UX::UI::Bitmap
