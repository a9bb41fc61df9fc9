/*
 * Mixes two images into a destination rectangle by a percentage, stretching each one separately if
 * needed. MergeImageRect derives a sampling for each image from the rectangles and passes on to
 * MergeImageSampled, which can also be called directly. That function builds an SMergePlan and
 * checks every rectangle and sampling before the first pixel is written. RunMergeRows then walks
 * the destination in short runs: SampleRun supplies the matching pixels of both images and the
 * plan's kernel combines them.
 */
#include "bitmap/pixels/KivMergeRoutines.h"

#include <algorithm>

#include "bitmap/pixels/KivBlendRows.h"
#include "bitmap/pixels/KivImageRect.h"
#include "bitmap/pixels/KivPixelFormulas.h"

namespace Kiv::UX::UI::Bitmap {

namespace {

struct SMergeImage {
  const SImageStreamInfo* m_pInfo;
  const BYTE* m_pPixel;
  const SStretchSampling* m_pSampling;
  int m_nBytes;
};

// Chosen once per call. m_Params points at the pixel formats inside the caller's image infos, so a
// plan must not outlive them.
struct SMergePlan {
  MergeRowKernel m_pfnRow;
  SMergeRowParams m_Params;
  GatherRowKernel m_pfnGather32;
  int m_nDesBytes;
  int m_nBytes1;
  int m_nBytes2;
};

// The dedicated kernels are chosen by depth alone: three 32-bit images.
SMergePlan MakeMergePlan(const SImageStreamInfo& desInfo, const SImageStreamInfo& info1, const SImageStreamInfo& info2,
                         int32_t nOperation, double dPercent) {
  // f is the second image's weight and the first gets the rest, so the two add up to 255: f = 64
  // leaves 191.
  const BYTE f = CalcMergeWeight(dPercent);
  SMergePlan plan{};
  plan.m_Params = SMergeRowParams{static_cast<BYTE>(255 - f), f, &desInfo.m_PixelFormat, &info1.m_PixelFormat,
                                  &info2.m_PixelFormat};
  const SRowKernelTable& kernels = GetRowKernels();
  plan.m_pfnGather32 = kernels.m_pfnGather32;
  const bool bAll32 =
      desInfo.m_PixelFormat.m_nBpp == 32 && info1.m_PixelFormat.m_nBpp == 32 && info2.m_PixelFormat.m_nBpp == 32;
  const bool bLayer = nOperation == MERGEOP_LAYER_BLEND;
  // A single image of another depth sends all three through the generic kernel, which unpacks each
  // by its own format.
  if (bAll32) {
    plan.m_pfnRow = bLayer ? kernels.m_pfnMergeLayer32 : kernels.m_pfnMergeNormal32;
  } else {
    plan.m_pfnRow = bLayer ? MergeLayerRowGeneric : MergeNormalRowGeneric;
  }
  plan.m_nDesBytes = GetPixelBytes(desInfo.m_PixelFormat);
  plan.m_nBytes1 = GetPixelBytes(info1.m_PixelFormat);
  plan.m_nBytes2 = GetPixelBytes(info2.m_PixelFormat);
  return plan;
}

// The run of nCount pixels of one image that destination columns x.. sample:
// in place when the image is not scaled across, else gathered into pBuffer.
const BYTE* SampleRun(const SMergePlan& plan, const SMergeImage& image, const BYTE* pRow, int x, int nCount,
                      BYTE* pBuffer) {
  // The position is computed from x for each run, so a run starts exactly where the previous one
  // stopped: with start 0 and step 384, column 256 lies at 98304, which is source pixel 384.
  const LONGLONG nFx = image.m_pSampling->m_nStartX + image.m_pSampling->m_nStepX * x;
  const LONG nStepX = static_cast<LONG>(image.m_pSampling->m_nStepX);
  // At this step the samples are neighbouring pixels, so the result points into the image itself
  // and pBuffer stays unused.
  if (nStepX == kUnitStep) return pRow + static_cast<ptrdiff_t>(nFx >> 8) * image.m_nBytes;
  if (image.m_nBytes == 4) {
    plan.m_pfnGather32(pBuffer, pRow, static_cast<LONG>(nFx), nStepX, nCount);
  } else {
    GatherRowGeneric(pBuffer, pRow, image.m_nBytes, static_cast<LONG>(nFx), nStepX, nCount);
  }
  return pBuffer;
}

// y counts from the top of the destination rectangle; the sampling's start already holds the
// offset within the image. Column 0 is passed because SampleRun adds the horizontal position,
// which is likewise measured from the image's left edge.
const BYTE* ImageRow(const SMergeImage& image, LONG y) {
  const LONGLONG nFy = image.m_pSampling->m_nStartY + image.m_pSampling->m_nStepY * y;
  return PixelAddress(image.m_pPixel, *image.m_pInfo, image.m_nBytes, 0, static_cast<LONG>(nFy >> 8));
}

void RunMergeRows(const SMergePlan& plan, const SImageStreamInfo& desInfo, BYTE* pDesPixel, const RECT& rcDes,
                  const SMergeImage& image1, const SMergeImage& image2) {
  const int nWidth = rcDes.right - rcDes.left;
  // Each image needs its own buffer, since both may be gathered for the same run. Four bytes per
  // pixel is the largest size GatherRowGeneric writes.
  alignas(32) BYTE run1[kSampleRunPixels * 4];
  alignas(32) BYTE run2[kSampleRunPixels * 4];
  for (LONG y = 0; y < rcDes.bottom - rcDes.top; ++y) {
    BYTE* pDesRow = PixelAddress(pDesPixel, desInfo, plan.m_nDesBytes, rcDes.left, rcDes.top + y);
    const BYTE* pRow1 = ImageRow(image1, y);
    const BYTE* pRow2 = ImageRow(image2, y);
    // A row 600 pixels wide is handled as runs of 256, 256 and 88.
    for (int x = 0; x < nWidth; x += kSampleRunPixels) {
      const int nCount = std::min(kSampleRunPixels, nWidth - x);
      const BYTE* p1 = SampleRun(plan, image1, pRow1, x, nCount, run1);
      const BYTE* p2 = SampleRun(plan, image2, pRow2, x, nCount, run2);
      plan.m_pfnRow(pDesRow + static_cast<ptrdiff_t>(x) * plan.m_nDesBytes, p1, p2, nCount, plan.m_Params);
    }
  }
}

// The samples must stay inside rc, not just inside the image, and rc must lie in the image. The
// sampling check also keeps positions within 32 bits, so the casts to LONG in SampleRun and
// ImageRow lose nothing.
bool IsMergeImageValid(const SImageStreamInfo& info, int nBytes, const RECT& rc, const SStretchSampling& sampling,
                       const RECT& rcDes) {
  return IsImageLayoutValid(info, nBytes, rc) && IsRectInsideImage(rc, info) &&
         IsSamplingInside(sampling, rcDes.right - rcDes.left, rcDes.bottom - rcDes.top, rc);
}

}  // namespace

HRESULT MergeImageRect(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pDesRect,
                       const SImageStreamInfo* pInfo1, const BYTE* pPixel1, const RECT* pRect1,
                       const SImageStreamInfo* pInfo2, const BYTE* pPixel2, const RECT* pRect2, int32_t nOperation,
                       double dPercent) {
  if (!pDesInfo || !pDesRect || !pInfo1 || !pRect1 || !pInfo2 || !pRect2) return E_POINTER;
  if (!IsKnownMergeOperation(nOperation) || !IsValidMergePercent(dPercent)) return E_INVALIDARG;
  if (!RectHasArea(*pDesRect) || !RectHasArea(*pRect1) || !RectHasArea(*pRect2)) return S_OK;
  // The rectangles are checked before CalcStretchSampling derives steps from them.
  if (!IsRectInsideImage(*pDesRect, *pDesInfo) || !IsRectInsideImage(*pRect1, *pInfo1) ||
      !IsRectInsideImage(*pRect2, *pInfo2)) {
    return E_INVALIDARG;
  }
  const SStretchSampling sampling1 = CalcStretchSampling(*pDesRect, *pRect1);
  const SStretchSampling sampling2 = CalcStretchSampling(*pDesRect, *pRect2);
  return MergeImageSampled(pDesInfo, pDesPixel, pDesRect, pInfo1, pPixel1, pRect1, &sampling1, pInfo2, pPixel2, pRect2,
                           &sampling2, nOperation, dPercent);
}

HRESULT MergeImageSampled(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pDesRect,
                          const SImageStreamInfo* pInfo1, const BYTE* pPixel1, const RECT* pRect1,
                          const SStretchSampling* pSampling1, const SImageStreamInfo* pInfo2, const BYTE* pPixel2,
                          const RECT* pRect2, const SStretchSampling* pSampling2, int32_t nOperation, double dPercent) {
  if (!pDesInfo || !pDesPixel || !pDesRect || !pInfo1 || !pPixel1 || !pRect1 || !pSampling1 || !pInfo2 || !pPixel2 ||
      !pRect2 || !pSampling2) {
    return E_POINTER;
  }
  if (!IsKnownMergeOperation(nOperation) || !IsValidMergePercent(dPercent)) return E_INVALIDARG;
  // Must come before the rectangle checks below: IsRectInsideImage rejects an empty rectangle,
  // which would turn this S_OK into E_INVALIDARG.
  if (!RectHasArea(*pDesRect) || !RectHasArea(*pRect1) || !RectHasArea(*pRect2)) return S_OK;
  const SMergePlan plan = MakeMergePlan(*pDesInfo, *pInfo1, *pInfo2, nOperation, dPercent);
  const SMergeImage image1{pInfo1, pPixel1, pSampling1, plan.m_nBytes1};
  const SMergeImage image2{pInfo2, pPixel2, pSampling2, plan.m_nBytes2};
  if (!IsImageLayoutValid(*pDesInfo, plan.m_nDesBytes, *pDesRect) || !IsRectInsideImage(*pDesRect, *pDesInfo) ||
      !IsMergeImageValid(*pInfo1, image1.m_nBytes, *pRect1, *pSampling1, *pDesRect) ||
      !IsMergeImageValid(*pInfo2, image2.m_nBytes, *pRect2, *pSampling2, *pDesRect)) {
    return E_INVALIDARG;
  }
  if (plan.m_nDesBytes == 0) return S_OK;
  RunMergeRows(plan, *pDesInfo, pDesPixel, *pDesRect, image1, image2);
  return S_OK;
}

}  // namespace Kiv::UX::UI::Bitmap
