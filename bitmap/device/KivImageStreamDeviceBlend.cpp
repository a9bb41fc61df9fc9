/*
 * Blends one or more source parts into a destination stream. BlendParts locks both streams, reads
 * their sizes, enable areas and origins, and clips each part against each destination enable
 * rectangle it visits. The surviving pairs are collected first and then drawn in order by
 * BlendCuts, which picks a plain or a stretched blend for each. A failure in these helpers is
 * thrown, and KIV_CATCH in the public method turns it into the returned HRESULT.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "bitmap/IKivImageStream.h"
#include "bitmap/device/KivImageStreamDevice.h"
#include "bitmap/device/KivImageStreamDeviceClip.h"
#include "bitmap/device/KivImageStreamDeviceEnableIndices.h"
#include "bitmap/device/KivImageStreamDevicePrefetch.h"
#include "bitmap/pixels/KivBlendRoutines.h"
#include "bitmap/pool/KivImageBandOperations.h"
#include "bitmap/stream/KivImageLockGuard.h"
#include "diagnostics/KivMethod.h"

KIV_LOG_FILE(Kiv::UX::UI::Bitmap, "KivImageStreamDevice");

namespace Kiv::UX::UI::Bitmap {

namespace {

using BlendCut = std::pair<RECT, RECT>;  // (destination, source) in pixel-buffer coordinates

}  // namespace

// The plain blend is a list of one part. The two rectangles may differ in size, in which case the
// part is stretched. Both are dereferenced before BlendParts checks the streams, so neither may be
// null.
HRESULT CKivImageStreamDevice::ImageStreamBlend(IKivImageStream* pDesImageStream, const RECT* pDesRect,
                                                IKivImageStream* pSrcImageStream, const RECT* pSrcRect,
                                                const BlendInfo* pBlendInfo) {
  KIV_METHOD(CKivImageStreamDevice, ImageStreamBlend);
  try {
    const SDevicePart part{ToDeviceRect(*pDesRect), ToDeviceRect(*pSrcRect)};
    hr = BlendParts(kivFunction_, pDesImageStream, pSrcImageStream, &part, 1, *pBlendInfo);
  }
  KIV_CATCH(hr)
  return hr;
}

// Besides its enable area, each stream bounds the rectangles by its own size:
// a clipped stream's enable rectangles are its parent's, which may reach
// beyond it.
HRESULT CKivImageStreamDevice::BlendParts(const WCHAR* pszOperation, IKivImageStream* pDesImageStream,
                                          IKivImageStream* pSrcImageStream, const SDevicePart* pParts, int nParts,
                                          const BlendInfo& blendInfo) {
  KIV_REPORTS_AS(pszOperation);
  KIV_ASSERT_POINTER(pDesImageStream);
  KIV_ASSERT_POINTER(pSrcImageStream);
  // Both guards are locals of this function, so they outlive the BlendCuts call at its end, which
  // draws through the two pixel pointers.
  CKivImageLockGuard desLock;
  CKivImageLockGuard srcLock;
  BYTE* pDesPixel = nullptr;
  BYTE* pSrcPixel = nullptr;
  KIV_ASSERT_HR(desLock.Lock(pDesImageStream, &pDesPixel), u"pDesImageStream->LockImage() failed.[0x%08X]");
  KIV_ASSERT_HR(srcLock.Lock(pSrcImageStream, &pSrcPixel), u"pSrcImageStream->LockImage() failed.[0x%08X]");
  SImageStreamInfo desInfo{}, srcInfo{};
  KIV_ASSERT_HR(pDesImageStream->GetImageInfo(&desInfo), u"pDesImageStream->GetImageInfo() failed.[0x%08X]");
  KIV_ASSERT_HR(pSrcImageStream->GetImageInfo(&srcInfo), u"pSrcImageStream->GetImageInfo() failed.[0x%08X]");
  int nCount = 0;
  KIV_ASSERT_HR(pDesImageStream->GetEnableRectCount(&nCount), u"pDesImageStream->GetEnableRectCount() failed.[0x%08X]");
  // The source's enable area and both origins stay as they are for the
  // whole operation, so they are read once rather than per enable rectangle.
  RECT rcSrcEnable{};
  POINT ptDesOrg{}, ptSrcOrg{};
  KIV_ASSERT_HR(pSrcImageStream->GetEnableRect(&rcSrcEnable), u"pSrcImageStream->GetEnableRect() failed.[0x%08X]");
  KIV_ASSERT_HR(pDesImageStream->GetViewportOrg(&ptDesOrg), u"pDesImageStream->GetViewportOrg() failed.[0x%08X]");
  KIV_ASSERT_HR(pSrcImageStream->GetViewportOrg(&ptSrcOrg), u"pSrcImageStream->GetViewportOrg() failed.[0x%08X]");
  // Adding the origin turns logical coordinates into pixel-buffer ones, and the intersection keeps
  // the area inside the image. With an enable rectangle of (0, 0, 100, 100), an origin of (-10,
  // -10) and a 50 by 50 image, (-10, -10, 90, 90) becomes (0, 0, 50, 50).
  const SDeviceRect rcSrcArea =
      IntersectDeviceRect(ToDeviceRect(rcSrcEnable, ptSrcOrg), ImageDeviceRect(srcInfo.m_nWidth, srcInfo.m_nHeight));
  // The lookup takes destination rectangles in logical coordinates, so they are copied out before
  // an origin is added. Without the max, a negative nParts would turn into a huge size.
  std::vector<SDeviceRect> desRects(static_cast<size_t>(std::max(nParts, 0)));
  for (int k = 0; k < nParts; ++k) desRects[static_cast<size_t>(k)] = pParts[k].m_rcDes;
  std::vector<BlendCut> cuts;
  for (const RECT& rcDesEnable : EnableRectsToVisit(pszOperation, pDesImageStream, nCount, desRects.data(), nParts)) {
    const SDeviceRect rcDesArea =
        IntersectDeviceRect(ToDeviceRect(rcDesEnable, ptDesOrg), ImageDeviceRect(desInfo.m_nWidth, desInfo.m_nHeight));
    for (int k = 0; k < nParts; ++k) {
      // ClipBlendPart changes the pair in place, so each enable rectangle starts from a fresh
      // copy. A destination of (0, 0, 100, 20) with an equal source rectangle, met by enable areas
      // (0, 0, 40, 20) and (60, 0, 100, 20), gives two cuts 40 pixels wide, the second reading the
      // source from x = 60.
      SDevicePart part{OffsetDeviceRect(pParts[k].m_rcDes, ptDesOrg), OffsetDeviceRect(pParts[k].m_rcSrc, ptSrcOrg)};
      if (ClipBlendPart(&part, rcDesArea, rcSrcArea)) cuts.emplace_back(ToRect(part.m_rcDes), ToRect(part.m_rcSrc));
    }
  }
  // With no cuts left this still returns S_OK: a blend that falls wholly outside the enable areas
  // is not an error.
  return BlendCuts(pszOperation, desInfo, pDesPixel, srcInfo, pSrcPixel, cuts, blendInfo);
}

// The rows of the next pair are asked for while this one is drawn.
HRESULT CKivImageStreamDevice::BlendCuts(const WCHAR* pszOperation, const SImageStreamInfo& desInfo, BYTE* pDesPixel,
                                         const SImageStreamInfo& srcInfo, const BYTE* pSrcPixel,
                                         const std::vector<BlendCut>& cuts, const BlendInfo& blendInfo) {
  KIV_REPORTS_AS(pszOperation);
  for (size_t i = 0; i < cuts.size(); ++i) {
    if (i + 1 < cuts.size()) {
      PrefetchRect(srcInfo, pSrcPixel, cuts[i + 1].second);
      PrefetchRect(desInfo, pDesPixel, cuts[i + 1].first);
    }
    const RECT &rcDes = cuts[i].first, &rcSrc = cuts[i].second;
    // The sizes compared are those after clipping, so a stretched part can end as a plain blend. A
    // source 10 wide drawn 20 wide and cut to its first column loses 19 destination pixels and
    // trunc(19 * 0.5) = 9 source pixels, leaving both 1 wide; with equal heights the pair goes to
    // Blend.
    if (RectsSameSize(rcDes, rcSrc)) {
      // A failure ends the loop here, and the pairs drawn before it stay in the destination.
      KIV_ASSERT_HR(Blend(&desInfo, pDesPixel, &rcDes, &srcInfo, pSrcPixel, &rcSrc, &blendInfo),
                    u"Blend() failed.[0x%08X]");
    } else {
      KIV_ASSERT_HR(StretchBlend(&desInfo, pDesPixel, &rcDes, &srcInfo, pSrcPixel, &rcSrc, &blendInfo),
                    u"StretchBlend() failed.[0x%08X]");
    }
  }
  return S_OK;
}

HRESULT CKivImageStreamDevice::Blend(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pDesRect,
                                     const SImageStreamInfo* pSrcInfo, const BYTE* pSrcPixel, const RECT* pSrcRect,
                                     const BlendInfo* pBlendInfo) {
  // BlendCuts comes here only with pairs of one size, so for them the area alone picks the path.
  if (IsNeverSplit(*pDesRect) && RectsSameSize(*pDesRect, *pSrcRect))
    return BlendImageRect(pDesInfo, pDesPixel, pDesRect, pSrcInfo, pSrcPixel, pSrcRect, pBlendInfo);
  return BlendImageBands(BandContext(), *pDesInfo, pDesPixel, *pDesRect, *pSrcInfo, pSrcPixel, *pSrcRect, *pBlendInfo);
}

HRESULT CKivImageStreamDevice::StretchBlend(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pDesRect,
                                            const SImageStreamInfo* pSrcInfo, const BYTE* pSrcPixel,
                                            const RECT* pSrcRect, const BlendInfo* pBlendInfo) {
  return StretchBlendImageBands(BandContext(), *pDesInfo, pDesPixel, *pDesRect, *pSrcInfo, pSrcPixel, *pSrcRect,
                                *pBlendInfo);
}

}  // namespace Kiv::UX::UI::Bitmap
