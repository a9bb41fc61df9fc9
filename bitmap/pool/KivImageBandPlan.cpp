/*
 * Works out how many bands a rectangle deserves and where each one starts. The split test and the
 * plan share one count, so they agree for equal arguments. The minimum band size is a parameter,
 * whose default a process-wide override can replace.
 */
#include "bitmap/pool/KivImageBandPlan.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace Kiv::UX::UI::Bitmap {

namespace {

std::atomic<LONGLONG> g_nMinBandPixelsOverride{0};

// 0 or 1 when the rectangle is not worth more than one band.
LONGLONG CountImageBands(DWORD nProcessorCount, const RECT& rc, LONGLONG nMinBandPixels) {
  // Widened before subtracting, so extreme coordinates cannot overflow.
  const LONGLONG nRows = static_cast<LONGLONG>(rc.bottom) - rc.top;
  const LONGLONG nWidth = static_cast<LONGLONG>(rc.right) - rc.left;
  if (nRows <= 0 || nWidth <= 0 || nProcessorCount <= 1 || nProcessorCount >= nRows) return 0;
  const LONGLONG nPixels = nRows * nWidth;
  if (nPixels <= kMaxUnsplitPixels) return 0;
  const LONGLONG nWorth = nPixels / std::max<LONGLONG>(nMinBandPixels, 1);
  return std::min<LONGLONG>({static_cast<LONGLONG>(nProcessorCount), kMaxImageBands, nWorth});
}

}  // namespace

bool IsImageBandSplit(DWORD nProcessorCount, const RECT& rc, LONGLONG nMinBandPixels) {
  return CountImageBands(nProcessorCount, rc, nMinBandPixels) >= 2;
}

SImageBandPlan PlanImageBands(DWORD nProcessorCount, const RECT& rc, LONGLONG nMinBandPixels) {
  SImageBandPlan plan{};
  const LONGLONG nBands = CountImageBands(nProcessorCount, rc, nMinBandPixels);
  if (nBands < 2) return plan;
  const LONG nRows = rc.bottom - rc.top;
  // For 1920 x 1080, eight processors and the default minimum, nBands is 7 and a band has 154
  // rows; seven cover 1,078, so an eighth takes the last 2.
  plan.m_nBandRows = nRows / static_cast<LONG>(nBands);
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

LONGLONG MinBandPixelsOf(LONGLONG nMinBandPixels, int32_t nBlendOperation) {
  if (nBlendOperation != BLENDOP_COPY) return nMinBandPixels;
  // Capping first keeps the multiplication from overflowing.
  const LONGLONG nMax = std::numeric_limits<LONGLONG>::max() / kCopyBandFactor;
  return std::min(nMinBandPixels, nMax) * kCopyBandFactor;
}

LONGLONG GetMinBandPixels() {
  // Loaded once, so the value tested is the value returned even if another thread stores a new
  // one.
  const LONGLONG n = g_nMinBandPixelsOverride.load();
  return n > 0 ? n : kMinBandPixels;
}

void SetMinBandPixelsOverride(LONGLONG n) { g_nMinBandPixelsOverride.store(n); }

}  // namespace Kiv::UX::UI::Bitmap
