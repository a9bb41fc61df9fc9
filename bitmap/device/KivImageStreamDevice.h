#pragma once
// The image stream device: checks its arguments, locks the streams, clips the
// rectangles against both images' enable rectangles and viewport origins and
// hands the pixel work to its band operations, which split large areas into
// bands of rows for the process-wide worker pool.
//
// A device holds nothing but the processor count read when it was made, so
// any number of devices may be used from any thread.

#include <memory>
#include <utility>
#include <vector>

#include "bitmap/IKivImageStreamDevice.h"
#include "bitmap/KivImageStreamInfo.h"

namespace Kiv::UX::UI::Bitmap {

struct SDevicePart;
struct SImageBandContext;

class CKivImageStreamDevice final : public IKivImageStreamDevice,
                                    public std::enable_shared_from_this<IKivImageStreamDevice> {
 public:
  // The scoped batch of one split operation; its nested CExecuter is the
  // process-wide pool of eight worker threads.
  class CAsyncExecuter;

  CKivImageStreamDevice();
  ~CKivImageStreamDevice() = default;
  CKivImageStreamDevice(const CKivImageStreamDevice&) = delete;
  CKivImageStreamDevice& operator=(const CKivImageStreamDevice&) = delete;

  HRESULT ImageStreamBlend(IKivImageStream* pDesImageStream, const RECT* pDesRect, IKivImageStream* pSrcImageStream,
                           const RECT* pImageRect, const RECT* pClientRect, const BlendInfo* pBlendInfo) override;
  HRESULT ImageStreamBlend(IKivImageStream* pDesImageStream, const RECT* pDesRect, IKivImageStream* pSrcImageStream,
                           const RECT* pSrcRect, const BlendInfo* pBlendInfo) override;
  HRESULT ImageStreamFrameBlend(IKivImageStream* pDesImageStream, const RECT* pDesRect,
                                IKivImageStream* pSrcImageStream, const RECT* pImageRect, const RECT* pClientRect,
                                const BlendInfo* pBlendInfo) override;
  HRESULT ImageStreamRegionFill(IKivImageStream* pDesImageStream, const RECT* pRect, const DWORD* pColor,
                                const BlendInfo* pBlendInfo) override;
  HRESULT ImageStreamRegionInvertAlpha(IKivImageStream* pDesImageStream, const RECT* pRect) override;
  HRESULT ImageStreamDrawLine(IKivImageStream* pDesImageStream, const POINT* pStart, const POINT* pEnd,
                              const DWORD* pColor) override;
  HRESULT ConvertToLayeredWindowImage(IKivImageStream* pImageStream) override;
  HRESULT MergeImageStream(IKivImageStream* pDesImageStream, IKivImageStream* pImageStream1,
                           IKivImageStream* pImageStream2, int nMergeOperation, double dPercent) override;

  // The processor count that decides this device's band splits.
  DWORD GetProcessorCount() const { return m_nProcessorCount; }

 private:
  // The frame shared by the plain, nine-part and frame blends: locks, image
  // information and, per destination enable rectangle, each part (logical
  // coordinates) clipped and blended. Reports as pszOperation.
  HRESULT BlendParts(const WCHAR* pszOperation, IKivImageStream* pDesImageStream, IKivImageStream* pSrcImageStream,
                     const SDevicePart* pParts, int nParts, const BlendInfo& blendInfo);
  // The clipped (destination, source) pairs of BlendParts, in pixel-buffer
  // coordinates, blended in order.
  HRESULT BlendCuts(const WCHAR* pszOperation, const SImageStreamInfo& desInfo, BYTE* pDesPixel,
                    const SImageStreamInfo& srcInfo, const BYTE* pSrcPixel,
                    const std::vector<std::pair<RECT, RECT>>& cuts, const BlendInfo& blendInfo);

  // Band operations: rectangles in pixel-buffer coordinates, clipped to both
  // images, each defined beside the operation that calls it.
  HRESULT Blend(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pDesRect,
                const SImageStreamInfo* pSrcInfo, const BYTE* pSrcPixel, const RECT* pSrcRect,
                const BlendInfo* pBlendInfo);
  HRESULT StretchBlend(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pDesRect,
                       const SImageStreamInfo* pSrcInfo, const BYTE* pSrcPixel, const RECT* pSrcRect,
                       const BlendInfo* pBlendInfo);
  HRESULT RegionFill(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pRect, const DWORD* pColor,
                     const BlendInfo* pBlendInfo);
  HRESULT MergeBlend(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pDesRect,
                     const SImageStreamInfo* pInfo1, const BYTE* pPixel1, const RECT* pRect1,
                     const SImageStreamInfo* pInfo2, const BYTE* pPixel2, const RECT* pRect2, int nMergeOperation,
                     double dPercent);
  // What the band operations split with: the process's pool, this device's
  // processor count and the smallest band.
  SImageBandContext BandContext() const;
  // A rectangle this small is never cut into bands, so it is drawn at once,
  // as its one band would be, without making a band job: scattered pending
  // rectangles are mostly such, and the job cost more than their pixels.
  static bool IsNeverSplit(const RECT& rc);

  const DWORD m_nProcessorCount;
  const LONGLONG m_nMinBandPixels;
};

}  // namespace Kiv::UX::UI::Bitmap
