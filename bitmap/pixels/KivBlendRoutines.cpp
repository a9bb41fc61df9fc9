/*
 * Blends two rectangles of equal size pixel for pixel. BlendImageRect checks the arguments, makes
 * a plan for the two formats and the operation, and then takes either the inline copy for narrow
 * rows or the general RunBlendRows with a step of one pixel.
 */
#include "bitmap/pixels/KivBlendRoutines.h"

#include "bitmap/pixels/KivBlendRows.h"
#include "bitmap/pixels/KivImageRect.h"
#include "platform/base/SmallCopy.h"

namespace Kiv::UX::UI::Bitmap {

namespace {

// Copies narrow rows between two images inline; false if they are not a
// plain copy that narrow, or share their pixels (a row may then overlap).
bool CopyNarrowRows(const SBlendPlan& plan, const SImageStreamInfo& desInfo, BYTE* pDesPixel, const RECT& rcDes,
                    const SImageStreamInfo& srcInfo, const BYTE* pSrcPixel, const RECT& rcSrc) {
  const auto nRowBytes = static_cast<size_t>(rcDes.right - rcDes.left) * static_cast<size_t>(plan.m_nDesBytes);
  // A plan without a row routine is also turned away here; RunBlendRows then draws nothing and the
  // call still returns S_OK.
  if (!plan.m_bPlainCopy || plan.m_pfnRow == nullptr || nRowBytes > kiv::platform::kSmallCopyBytes ||
      pDesPixel == pSrcPixel)
    return false;
  BYTE* pDes = PixelAddress(pDesPixel, desInfo, plan.m_nDesBytes, rcDes.left, rcDes.top);
  const BYTE* pSrc = PixelAddress(pSrcPixel, srcInfo, plan.m_nSrcBytes, rcSrc.left, rcSrc.top);
  for (LONG y = rcDes.top; y < rcDes.bottom; ++y, pDes += desInfo.m_nStride, pSrc += srcInfo.m_nStride)
    kiv::platform::CopySmallBytes(pDes, pSrc, nRowBytes);
  return true;
}

}  // namespace

HRESULT BlendImageRect(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pDesRect,
                       const SImageStreamInfo* pSrcInfo, const BYTE* pSrcPixel, const RECT* pSrcRect,
                       const BlendInfo* pBlendInfo) {
  if (!pDesInfo || !pDesPixel || !pDesRect || !pSrcInfo || !pSrcPixel || !pSrcRect || !pBlendInfo) return E_POINTER;
  // Emptiness is tested before the sizes are compared, so an empty rectangle paired with a larger
  // one succeeds instead of failing.
  if (!RectHasArea(*pDesRect) || !RectHasArea(*pSrcRect)) return S_OK;
  // The plan comes before the layout checks because it supplies the bytes per pixel that they
  // need.
  const SBlendPlan plan = MakeBlendPlan(pDesInfo->m_PixelFormat, pSrcInfo->m_PixelFormat, *pBlendInfo);
  if (!IsImageLayoutValid(*pDesInfo, plan.m_nDesBytes, *pDesRect) ||
      !IsImageLayoutValid(*pSrcInfo, plan.m_nSrcBytes, *pSrcRect) || !IsRectInsideImage(*pDesRect, *pDesInfo) ||
      !IsRectInsideImage(*pSrcRect, *pSrcInfo)) {
    return E_INVALIDARG;
  }
  if (!RectsSameSize(*pDesRect, *pSrcRect)) return E_INVALIDARG;
  if (CopyNarrowRows(plan, *pDesInfo, pDesPixel, *pDesRect, *pSrcInfo, pSrcPixel, *pSrcRect)) return S_OK;
  // Sampling positions carry 8 fraction bits: a source left of 3 starts at 768, and shifting right
  // by 8 gives column 3 again.
  const SStretchSampling oneToOne{pSrcRect->left * kUnitStep, pSrcRect->top * kUnitStep, kUnitStep, kUnitStep};
  RunBlendRows(plan, *pDesInfo, pDesPixel, *pDesRect, *pSrcInfo, pSrcPixel, oneToOne);
  return S_OK;
}

}  // namespace Kiv::UX::UI::Bitmap
