#include "bitmap/pool/KivImageBandOperations.h"
#include "bitmap/pool/KivImageStreamDeviceAsyncExecuter.h"

namespace Kiv::UX::UI::Bitmap {

namespace {

SImageBandContext ProcessBandContext(DWORD nProcessorCount, LONGLONG nMinBandPixels) {
  return SImageBandContext{&CKivImageStreamDevice::CAsyncExecuter::CExecuter::GetProcessExecuter(), nProcessorCount,
                           nMinBandPixels};
}

}  // namespace

HRESULT CKivImageStreamDevice::Blend(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pDesRect,
                                     const SImageStreamInfo* pSrcInfo, const BYTE* pSrcPixel, const RECT* pSrcRect,
                                     const BlendInfo* pBlendInfo) {
  return BlendImageBands(ProcessBandContext(m_nProcessorCount, m_nMinBandPixels), *pDesInfo, pDesPixel, *pDesRect,
                         *pSrcInfo, pSrcPixel, *pSrcRect, *pBlendInfo);
}

HRESULT CKivImageStreamDevice::StretchBlend(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pDesRect,
                                            const SImageStreamInfo* pSrcInfo, const BYTE* pSrcPixel,
                                            const RECT* pSrcRect, const BlendInfo* pBlendInfo) {
  return StretchBlendImageBands(ProcessBandContext(m_nProcessorCount, m_nMinBandPixels), *pDesInfo, pDesPixel,
                                *pDesRect, *pSrcInfo, pSrcPixel, *pSrcRect, *pBlendInfo);
}

HRESULT CKivImageStreamDevice::RegionFill(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pRect,
                                          const DWORD* pColor, const BlendInfo* pBlendInfo) {
  return FillImageBands(ProcessBandContext(m_nProcessorCount, m_nMinBandPixels), *pDesInfo, pDesPixel, *pRect, *pColor,
                        *pBlendInfo);
}

HRESULT CKivImageStreamDevice::MergeBlend(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pDesRect,
                                          const SImageStreamInfo* pInfo1, const BYTE* pPixel1, const RECT* pRect1,
                                          const SImageStreamInfo* pInfo2, const BYTE* pPixel2, const RECT* pRect2,
                                          int nMergeOperation, double dPercent) {
  return MergeImageBands(ProcessBandContext(m_nProcessorCount, m_nMinBandPixels), *pDesInfo, pDesPixel, *pDesRect,
                         *pInfo1, pPixel1, *pRect1, *pInfo2, pPixel2, *pRect2, nMergeOperation, dPercent);
}

}  // namespace Kiv::UX::UI::Bitmap
