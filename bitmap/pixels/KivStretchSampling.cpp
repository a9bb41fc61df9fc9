/*
 * Computes the start and step of each axis, and moves the vertical start for a band while keeping
 * the step.
 */
#include "bitmap/pixels/KivStretchSampling.h"

namespace Kiv::UX::UI::Bitmap {

namespace {

LONGLONG CalcStep(LONG nSrcSize, LONG nDesSize) {
  const double dRatio = static_cast<double>(nSrcSize) / static_cast<double>(nDesSize);
  // Truncating keeps the last pixel inside the source: 10 pixels onto 3 give step 853, and pixel 2
  // reads 1706 >> 8 = 6.
  return static_cast<LONGLONG>(dRatio * kUnitStep);
}

}  // namespace

SStretchSampling CalcStretchSampling(const RECT& rcDes, const RECT& rcSrc) {
  const LONG nDesWidth = rcDes.right - rcDes.left, nDesHeight = rcDes.bottom - rcDes.top;
  const LONG nSrcWidth = rcSrc.right - rcSrc.left, nSrcHeight = rcSrc.bottom - rcSrc.top;
  return SStretchSampling{rcSrc.left * kUnitStep, rcSrc.top * kUnitStep, CalcStep(nSrcWidth, nDesWidth),
                          CalcStep(nSrcHeight, nDesHeight)};
}

SStretchSampling SkipStretchRows(const SStretchSampling& sampling, LONG nRows) {
  SStretchSampling skipped = sampling;
  skipped.m_nStartY += static_cast<LONGLONG>(nRows) * sampling.m_nStepY;
  return skipped;
}

}  // namespace Kiv::UX::UI::Bitmap
