#include "bitmap/pixels/KivBlendRoutines.h"

#include <cstring>

#include "bitmap/pixels/KivBlendRows.h"
#include "bitmap/pixels/KivImageRect.h"

namespace Kiv::UX::UI::Bitmap {

namespace {

// Plain copies of rows this narrow, as scattered small boxes make, are done
// inline: a library call per row of a few words costs more than the copy.
constexpr size_t kInlineCopyBytes = 64;

// Copies one row of up to kInlineCopyBytes, in words and then bytes.
inline void CopySmallRow(BYTE* d, const BYTE* s, size_t nBytes) {
  size_t i = 0;
  for (; i + 8 <= nBytes; i += 8) std::memcpy(d + i, s + i, 8);
  for (; i < nBytes; ++i) d[i] = s[i];
}

// Copies narrow rows between two images inline; false if they are not a
// plain copy that narrow, or share their pixels (a row may then overlap).
bool CopyNarrowRows(const SBlendPlan& plan, const SImageStreamInfo& desInfo, BYTE* pDesPixel, const RECT& rcDes,
                    const SImageStreamInfo& srcInfo, const BYTE* pSrcPixel, const RECT& rcSrc) {
  const auto nRowBytes = static_cast<size_t>(rcDes.right - rcDes.left) * static_cast<size_t>(plan.m_nDesBytes);
  if (!plan.m_bPlainCopy || plan.m_pfnRow == nullptr || nRowBytes > kInlineCopyBytes || pDesPixel == pSrcPixel)
    return false;
  BYTE* pDes = PixelAddress(pDesPixel, desInfo, plan.m_nDesBytes, rcDes.left, rcDes.top);
  const BYTE* pSrc = PixelAddress(pSrcPixel, srcInfo, plan.m_nSrcBytes, rcSrc.left, rcSrc.top);
  for (LONG y = rcDes.top; y < rcDes.bottom; ++y, pDes += desInfo.m_nStride, pSrc += srcInfo.m_nStride)
    CopySmallRow(pDes, pSrc, nRowBytes);
  return true;
}

}  // namespace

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
  if (CopyNarrowRows(plan, *pDesInfo, pDesPixel, *pDesRect, *pSrcInfo, pSrcPixel, *pSrcRect)) return S_OK;
  const SStretchSampling oneToOne{pSrcRect->left * kUnitStep, pSrcRect->top * kUnitStep, kUnitStep, kUnitStep};
  RunBlendRows(plan, *pDesInfo, pDesPixel, *pDesRect, *pSrcInfo, pSrcPixel, oneToOne);
  return S_OK;
}

}  // namespace Kiv::UX::UI::Bitmap
