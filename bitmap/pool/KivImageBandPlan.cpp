#include "bitmap/pool/KivImageBandPlan.h"

#include <algorithm>

namespace Kiv::UX::UI::Bitmap {

bool IsImageBandSplit(DWORD nProcessorCount, const RECT& rc) {
  const LONGLONG nRows = static_cast<LONGLONG>(rc.bottom) - rc.top;
  const LONGLONG nWidth = static_cast<LONGLONG>(rc.right) - rc.left;
  if (nRows <= 0 || nWidth <= 0) return false;
  return nProcessorCount > 1 && nProcessorCount < nRows && nRows * nWidth > kMaxUnsplitPixels;
}

SImageBandPlan PlanImageBands(DWORD nProcessorCount, const RECT& rc) {
  SImageBandPlan plan{};
  if (!IsImageBandSplit(nProcessorCount, rc)) return plan;
  const LONG nRows = rc.bottom - rc.top;
  const LONG nBands = static_cast<LONG>(std::min<DWORD>(nProcessorCount, kMaxImageBands));
  plan.m_nBandRows = nRows / nBands;
  if (plan.m_nBandRows < 1) return plan;
  for (int k = 0; k < kMaxImageBands; ++k) {
    const LONG nOffset = k * plan.m_nBandRows;
    const bool bLast = nOffset + plan.m_nBandRows >= nRows || k == kMaxImageBands - 1;
    plan.m_Bands[k] = SImageBand{nOffset, bLast ? nRows - nOffset : plan.m_nBandRows};
    plan.m_nCount = k + 1;
    if (bLast) break;
  }
  return plan;
}

}  // namespace Kiv::UX::UI::Bitmap
