/*
 * Chooses the routine for a pair of pixel formats and an operation, and runs it over the rows of a
 * rectangle, with or without stretching. MakeBlendPlan makes the choice once, and RunBlendRows
 * then steps through the source in fixed point with 8 fraction bits. Rows are read directly at a
 * step of one pixel and otherwise sampled into a stack buffer first.
 */
#include "bitmap/pixels/KivBlendRows.h"

#include <algorithm>
#include <cstring>

namespace Kiv::UX::UI::Bitmap {

namespace {

// Writes nCount pixels in the source's own format; conversion is left to the row routine that
// follows.
void SampleRow(const SBlendPlan& plan, BYTE* pOut, const BYTE* pSrcRow, LONG nFx, LONG nStepX, int nCount) {
  if (plan.m_nSrcBytes == 4) {
    plan.m_pfnGather32(pOut, pSrcRow, nFx, nStepX, nCount);
  } else {
    GatherRowGeneric(pOut, pSrcRow, plan.m_nSrcBytes, nFx, nStepX, nCount);
  }
}

void BlendSampledRow(const SBlendPlan& plan, BYTE* pDesRow, const BYTE* pSrcRow, const SStretchSampling& sampling,
                     int nWidth) {
  const LONG nStepX = static_cast<LONG>(sampling.m_nStepX);
  LONG nFx = static_cast<LONG>(sampling.m_nStartX);
  // At a step of one pixel the source row already has the needed sequence, so it is blended
  // without a buffer.
  if (nStepX == kUnitStep) {
    plan.m_pfnRow(pDesRow, pSrcRow + static_cast<ptrdiff_t>(nFx >> 8) * plan.m_nSrcBytes, nWidth, plan.m_Params);
    return;
  }
  alignas(32) BYTE sampled[kSampleRunPixels * 4];
  // Sampling in short runs lets a row of any width use a fixed buffer. With a step of 128 from 0,
  // the positions 0, 128, 256, 384 pick columns 0, 0, 1, 1.
  for (int x = 0; x < nWidth; x += kSampleRunPixels) {
    const int nCount = std::min(kSampleRunPixels, nWidth - x);
    SampleRow(plan, sampled, pSrcRow, nFx, nStepX, nCount);
    plan.m_pfnRow(pDesRow + static_cast<ptrdiff_t>(x) * plan.m_nDesBytes, sampled, nCount, plan.m_Params);
    // Advancing by the pixels just taken starts the next run exactly where one long run would have
    // continued.
    nFx += nStepX * nCount;
  }
}

// Whole rows of images whose rows follow each other without padding: one block.
bool CopyAsOneBlock(const SBlendPlan& plan, const SImageStreamInfo& desInfo, BYTE* pDesPixel, const RECT& rcDes,
                    const SImageStreamInfo& srcInfo, const BYTE* pSrcPixel, const SStretchSampling& sampling) {
  const LONGLONG nRowBytes = static_cast<LONGLONG>(rcDes.right - rcDes.left) * plan.m_nDesBytes;
  // Both strides must equal the row length. A row of 101 pixels at 3 bytes is 303 bytes, so a
  // stride of 304 goes row by row and its padding stays untouched; a negative stride never matches
  // either.
  if (!plan.m_bPlainCopy || sampling.m_nStepX != kUnitStep || sampling.m_nStepY != kUnitStep ||
      desInfo.m_nStride != nRowBytes || srcInfo.m_nStride != nRowBytes) {
    return false;
  }
  std::memcpy(PixelAddress(pDesPixel, desInfo, plan.m_nDesBytes, rcDes.left, rcDes.top),
              PixelAddress(pSrcPixel, srcInfo, plan.m_nSrcBytes, static_cast<LONG>(sampling.m_nStartX >> 8),
                           static_cast<LONG>(sampling.m_nStartY >> 8)),
              static_cast<size_t>(nRowBytes) * (rcDes.bottom - rcDes.top));
  return true;
}

}  // namespace

// The plan keeps pointers to both formats, so these must outlive it.
SBlendPlan MakeBlendPlan(const SPixelFormat& desFormat, const SPixelFormat& srcFormat, const BlendInfo& blendInfo) {
  SBlendPlan plan{};
  plan.m_Params = SRowBlendParams{blendInfo, &desFormat, &srcFormat, nullptr};
  plan.m_nDesBytes = GetPixelBytes(desFormat);
  plan.m_nSrcBytes = GetPixelBytes(srcFormat);
  const int32_t nOperation = blendInfo.m_eBlendOperation;
  // Returns with no row routine, which RunBlendRows takes as nothing to draw. The test also keeps
  // an unknown operation from indexing the kernel table.
  if (!IsKnownBlendOperation(nOperation) || plan.m_nDesBytes == 0) return plan;
  const SRowKernelTable& kernels = GetRowKernels();
  plan.m_pfnGather32 = kernels.m_pfnGather32;
  plan.m_bSourceOnly = nOperation == BLENDOP_COPY;
  const PixelFormatKind eDes = ClassifyPixelFormat(desFormat);
  const PixelFormatKind eSrc = ClassifyPixelFormat(srcFormat);
  if (eDes != PIXEL_KIND_OTHER && eSrc != PIXEL_KIND_OTHER) {
    plan.m_pfnRow = kernels.m_pfnBlend[nOperation][eDes][eSrc];
    // Bytes can be copied unchanged only when both formats are of the same kind; otherwise the
    // copy has to convert.
    plan.m_bPlainCopy = nOperation == BLENDOP_COPY && eDes == eSrc;
  } else {
    plan.m_pfnRow = BlendRowGeneric;
    plan.m_Params.m_pfnPixel = ChooseGenericPixelRoutine(nOperation);
  }
  return plan;
}

void RunBlendRows(const SBlendPlan& plan, const SImageStreamInfo& desInfo, BYTE* pDesPixel, const RECT& rcDes,
                  const SImageStreamInfo& srcInfo, const BYTE* pSrcPixel, const SStretchSampling& sampling) {
  if (plan.m_pfnRow == nullptr) return;
  if (CopyAsOneBlock(plan, desInfo, pDesPixel, rcDes, srcInfo, pSrcPixel, sampling)) return;
  const int nWidth = rcDes.right - rcDes.left;
  const size_t nRowBytes = static_cast<size_t>(nWidth) * plan.m_nDesBytes;
  // A sampled row that fits is kept, so that rows sampling the same source row reuse it.
  const bool bKeepSampledRow = sampling.m_nStepX != kUnitStep && nWidth <= kKeptRowPixels;
  alignas(32) BYTE sampledRow[kKeptRowPixels * 4];
  BYTE* pDesRow = PixelAddress(pDesPixel, desInfo, plan.m_nDesBytes, rcDes.left, rcDes.top);
  LONGLONG nFy = sampling.m_nStartY;
  // No source row has this number, so the first row is always drawn in full and never copied from
  // above the rectangle.
  LONG nPrevSy = -1;
  for (LONG y = rcDes.top; y < rcDes.bottom; ++y, pDesRow += desInfo.m_nStride, nFy += sampling.m_nStepY) {
    const LONG nSy = static_cast<LONG>(nFy >> 8);
    // Column 0 is used because the horizontal start is applied later, from m_nStartX.
    const BYTE* pSrcRow = PixelAddress(pSrcPixel, srcInfo, plan.m_nSrcBytes, 0, nSy);
    // With a vertical step of 128 from 0 the source rows are 0, 0, 1, 1, so the second and fourth
    // are repeats. Other operations also read the destination, which differs from row to row, and
    // cannot repeat.
    if (plan.m_bSourceOnly && nSy == nPrevSy) {
      // Same source row, and the result depends on it alone: repeat the row above.
      std::memcpy(pDesRow, pDesRow - desInfo.m_nStride, nRowBytes);
    } else if (bKeepSampledRow) {
      if (nSy != nPrevSy) {
        SampleRow(plan, sampledRow, pSrcRow, static_cast<LONG>(sampling.m_nStartX),
                  static_cast<LONG>(sampling.m_nStepX), nWidth);
      }
      // Runs for every row, even when the sample is reused, since the destination pixels it blends
      // with are new.
      plan.m_pfnRow(pDesRow, sampledRow, nWidth, plan.m_Params);
    } else {
      BlendSampledRow(plan, pDesRow, pSrcRow, sampling, nWidth);
    }
    nPrevSy = nSy;
  }
}

}  // namespace Kiv::UX::UI::Bitmap
