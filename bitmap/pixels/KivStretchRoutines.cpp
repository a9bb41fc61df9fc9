/*
 * Checks a stretched blend and hands it to RunBlendRows. StretchBlendImageRect derives the
 * sampling from the two rectangles and forwards to StretchBlendImageSampled, which takes it from
 * the caller and does the complete validation. Nothing is drawn until every test has passed.
 */
#include "bitmap/pixels/KivStretchRoutines.h"

#include "bitmap/pixels/KivBlendRows.h"
#include "bitmap/pixels/KivImageRect.h"

namespace Kiv::UX::UI::Bitmap {

HRESULT StretchBlendImageRect(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pDesRect,
                              const SImageStreamInfo* pSrcInfo, const BYTE* pSrcPixel, const RECT* pSrcRect,
                              const BlendInfo* pBlendInfo) {
  // The pixel and blend pointers are left to StretchBlendImageSampled, so an empty rectangle
  // returns S_OK before they are looked at.
  if (!pDesInfo || !pDesRect || !pSrcInfo || !pSrcRect) return E_POINTER;
  if (!RectHasArea(*pDesRect) || !RectHasArea(*pSrcRect)) return S_OK;
  // Sizes are taken only from rectangles known to lie inside their images.
  if (!IsRectInsideImage(*pDesRect, *pDesInfo) || !IsRectInsideImage(*pSrcRect, *pSrcInfo)) return E_INVALIDARG;
  const SStretchSampling sampling = CalcStretchSampling(*pDesRect, *pSrcRect);
  return StretchBlendImageSampled(pDesInfo, pDesPixel, pDesRect, pSrcInfo, pSrcPixel, pSrcRect, &sampling, pBlendInfo);
}

HRESULT StretchBlendImageSampled(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pDesRect,
                                 const SImageStreamInfo* pSrcInfo, const BYTE* pSrcPixel, const RECT* pSrcRect,
                                 const SStretchSampling* pSampling, const BlendInfo* pBlendInfo) {
  if (!pDesInfo || !pDesPixel || !pDesRect || !pSrcInfo || !pSrcPixel || !pSrcRect || !pSampling || !pBlendInfo) {
    return E_POINTER;
  }
  if (!RectHasArea(*pDesRect) || !RectHasArea(*pSrcRect)) return S_OK;
  // The plan comes before the layout tests because they need its bytes per pixel.
  const SBlendPlan plan = MakeBlendPlan(pDesInfo->m_PixelFormat, pSrcInfo->m_PixelFormat, *pBlendInfo);
  // The sampling is tested against the destination's width and height, since the last column and
  // row reach furthest into the source.
  if (!IsImageLayoutValid(*pDesInfo, plan.m_nDesBytes, *pDesRect) ||
      !IsImageLayoutValid(*pSrcInfo, plan.m_nSrcBytes, *pSrcRect) || !IsRectInsideImage(*pDesRect, *pDesInfo) ||
      !IsRectInsideImage(*pSrcRect, *pSrcInfo) ||
      !IsSamplingInside(*pSampling, pDesRect->right - pDesRect->left, pDesRect->bottom - pDesRect->top, *pSrcRect)) {
    return E_INVALIDARG;
  }
  RunBlendRows(plan, *pDesInfo, pDesPixel, *pDesRect, *pSrcInfo, pSrcPixel, *pSampling);
  return S_OK;
}

}  // namespace Kiv::UX::UI::Bitmap
