/*
 * Does the device's pixel work on rectangles that are already clipped and in pixel-buffer
 * coordinates. A fill or same-size blend of at most kMaxUnsplitPixels pixels is drawn directly;
 * larger ones, and stretches and merges of whatever size, go to the band functions. Those receive
 * the process-wide pool together with the processor count and smallest band that the device stored
 * when it was made. No stream is locked here, so the caller keeps the pixel pointers valid until
 * the call returns.
 */
#include "bitmap/pixels/KivBlendRoutines.h"
#include "bitmap/pixels/KivFillRoutines.h"
#include "bitmap/pool/KivImageBandOperations.h"
#include "bitmap/pool/KivImageBandPlan.h"
#include "bitmap/pool/KivImageStreamDeviceAsyncExecuter.h"

namespace Kiv::UX::UI::Bitmap {

namespace {

SImageBandContext ProcessBandContext(DWORD nProcessorCount, LONGLONG nMinBandPixels) {
  return SImageBandContext{&CKivImageStreamDevice::CAsyncExecuter::CExecuter::GetProcessExecuter(), nProcessorCount,
                           nMinBandPixels};
}

// A rectangle this small is never cut into bands, so it is drawn at once,
// as its one band would be, without making a band job: scattered pending
// rectangles are mostly such, and the job cost more than their pixels.
bool IsNeverSplit(const RECT& rc) {
  // Widening before the subtraction keeps the product in 64 bits: 65536 by 65536 pixels make
  // 4294967296, more than a LONG holds.
  return (static_cast<LONGLONG>(rc.right) - rc.left) * (static_cast<LONGLONG>(rc.bottom) - rc.top) <= kMaxUnsplitPixels;
}

}  // namespace

HRESULT CKivImageStreamDevice::Blend(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pDesRect,
                                     const SImageStreamInfo* pSrcInfo, const BYTE* pSrcPixel, const RECT* pSrcRect,
                                     const BlendInfo* pBlendInfo) {
  // The area test looks at the destination alone, so the source size is compared too; an unequal
  // pair goes on to the band function however small it is.
  if (IsNeverSplit(*pDesRect) && RectsSameSize(*pDesRect, *pSrcRect))
    return BlendImageRect(pDesInfo, pDesPixel, pDesRect, pSrcInfo, pSrcPixel, pSrcRect, pBlendInfo);
  return BlendImageBands(ProcessBandContext(m_nProcessorCount, m_nMinBandPixels), *pDesInfo, pDesPixel, *pDesRect,
                         *pSrcInfo, pSrcPixel, *pSrcRect, *pBlendInfo);
}

HRESULT CKivImageStreamDevice::StretchBlend(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pDesRect,
                                            const SImageStreamInfo* pSrcInfo, const BYTE* pSrcPixel,
                                            const RECT* pSrcRect, const BlendInfo* pBlendInfo) {
  // There is no direct path for a stretch: even a 1 by 1 destination takes this call.
  return StretchBlendImageBands(ProcessBandContext(m_nProcessorCount, m_nMinBandPixels), *pDesInfo, pDesPixel,
                                *pDesRect, *pSrcInfo, pSrcPixel, *pSrcRect, *pBlendInfo);
}

HRESULT CKivImageStreamDevice::RegionFill(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pRect,
                                          const DWORD* pColor, const BlendInfo* pBlendInfo) {
  if (IsNeverSplit(*pRect)) return FillImageRect(pDesInfo, pDesPixel, pRect, pColor, pBlendInfo);
  return FillImageBands(ProcessBandContext(m_nProcessorCount, m_nMinBandPixels), *pDesInfo, pDesPixel, *pRect, *pColor,
                        *pBlendInfo);
}

HRESULT CKivImageStreamDevice::MergeBlend(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pDesRect,
                                          const SImageStreamInfo* pInfo1, const BYTE* pPixel1, const RECT* pRect1,
                                          const SImageStreamInfo* pInfo2, const BYTE* pPixel2, const RECT* pRect2,
                                          int nMergeOperation, double dPercent) {
  // The three rectangles are passed on as they come; whether their sizes agree is not checked
  // here.
  return MergeImageBands(ProcessBandContext(m_nProcessorCount, m_nMinBandPixels), *pDesInfo, pDesPixel, *pDesRect,
                         *pInfo1, pPixel1, *pRect1, *pInfo2, pPixel2, *pRect2, nMergeOperation, dPercent);
}

}  // namespace Kiv::UX::UI::Bitmap
