#include "bitmap/pixels/KivBlendRoutines.h"

#include "bitmap/pixels/KivBlendRows.h"
#include "bitmap/pixels/KivImageRect.h"

namespace Kiv::UX::UI::Bitmap {

HRESULT BlendImageRect(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pDesRect,
                       const SImageStreamInfo* pSrcInfo, const BYTE* pSrcPixel, const RECT* pSrcRect,
                       const BlendInfo* pBlendInfo) {
  if (!pDesInfo || !pDesPixel || !pDesRect || !pSrcInfo || !pSrcPixel || !pSrcRect || !pBlendInfo) return E_POINTER;
  if (IsEmptyImageRect(*pDesRect) || IsEmptyImageRect(*pSrcRect)) return S_OK;
  const SBlendPlan plan = MakeBlendPlan(pDesInfo->m_PixelFormat, pSrcInfo->m_PixelFormat, *pBlendInfo);
  if (!IsImageLayoutValid(*pDesInfo, plan.m_nDesBytes, *pDesRect) ||
      !IsImageLayoutValid(*pSrcInfo, plan.m_nSrcBytes, *pSrcRect) || !IsRectInsideImage(*pDesRect, *pDesInfo) ||
      !IsRectInsideImage(*pSrcRect, *pSrcInfo)) {
    return E_INVALIDARG;
  }
  if (pDesRect->right - pDesRect->left != pSrcRect->right - pSrcRect->left ||
      pDesRect->bottom - pDesRect->top != pSrcRect->bottom - pSrcRect->top) {
    return E_INVALIDARG;
  }
  const SStretchSampling oneToOne{pSrcRect->left * kUnitStep, pSrcRect->top * kUnitStep, kUnitStep, kUnitStep};
  RunBlendRows(plan, *pDesInfo, pDesPixel, *pDesRect, *pSrcInfo, pSrcPixel, oneToOne);
  return S_OK;
}

}  // namespace Kiv::UX::UI::Bitmap
