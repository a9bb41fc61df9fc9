#include "bitmap/pixels/KivImageRect.h"

#include <cstdint>

namespace Kiv::UX::UI::Bitmap {

namespace {

// Positions start, start + step, ... over nCount samples land in [lo, hi) and
// the position after the last still fits a 32-bit signed value.
bool IsAxisInside(LONGLONG nStart, LONGLONG nStep, LONG nCount, LONG nLow, LONG nHigh) {
  if (nStart < 0 || nStart > INT32_MAX || nStep < 0 || nStep > INT32_MAX || nCount <= 0) return false;
  const LONGLONG nLast = nStart + (static_cast<LONGLONG>(nCount) - 1) * nStep;
  if (nLast + nStep > INT32_MAX) return false;
  return (nStart >> 8) >= nLow && (nLast >> 8) < nHigh;
}

}  // namespace

bool IsImageLayoutValid(const SImageStreamInfo& info, int nBytes, const RECT& rc) {
  if (info.m_nWidth <= 0 || info.m_nHeight <= 0 || info.m_nStride < 0) return false;
  return (static_cast<LONGLONG>(rc.right) - rc.left) * nBytes <= info.m_nStride;
}

bool IsRectInsideImage(const RECT& rc, const SImageStreamInfo& info) {
  return 0 <= rc.left && rc.left < rc.right && rc.right <= info.m_nWidth && 0 <= rc.top && rc.top < rc.bottom &&
         rc.bottom <= info.m_nHeight;
}

bool IsSamplingInside(const SStretchSampling& sampling, LONG nWidth, LONG nHeight, const RECT& rcBounds) {
  return IsAxisInside(sampling.m_nStartX, sampling.m_nStepX, nWidth, rcBounds.left, rcBounds.right) &&
         IsAxisInside(sampling.m_nStartY, sampling.m_nStepY, nHeight, rcBounds.top, rcBounds.bottom);
}

}  // namespace Kiv::UX::UI::Bitmap
