// Row kernels for formats without dedicated ones: one pixel at a time through
// unpack and pack.

#include <cstring>

#include "bitmap/pixels/KivPixelFormulas.h"
#include "bitmap/pixels/KivRowKernels.h"

namespace Kiv::UX::UI::Bitmap {

// A null pixel formula leaves the whole row untouched. Pixel sizes are read from the two formats
// once per row, and each pointer advances by its own size, so source and destination may differ in
// depth.
void BlendRowGeneric(BYTE* pDes, const BYTE* pSrc, int nCount, const SRowBlendParams& params) {
  const PixelRoutine pfnPixel = params.m_pfnPixel;
  if (pfnPixel == nullptr) return;
  const int nDesBytes = GetPixelBytes(*params.m_pDesFormat);
  const int nSrcBytes = GetPixelBytes(*params.m_pSrcFormat);
  for (int i = 0; i < nCount; ++i, pDes += nDesBytes, pSrc += nSrcBytes) {
    pfnPixel(params.m_pDesFormat, pDes, params.m_pSrcFormat, pSrc, &params.m_BlendInfo);
  }
}

// Both pixels are unpacked into the same channel order before mixing, so three different formats
// can meet here. Alpha is mixed like a colour, with the same two weights: g belongs to the first
// image, f to the second.
void MergeNormalRowGeneric(BYTE* pDes, const BYTE* p1, const BYTE* p2, int nCount, const SMergeRowParams& params) {
  const int nDesBytes = GetPixelBytes(*params.m_pDesFormat);
  const int nBytes1 = GetPixelBytes(*params.m_pFormat1);
  const int nBytes2 = GetPixelBytes(*params.m_pFormat2);
  const int g = params.m_nWeight1, f = params.m_nWeight2;
  for (int i = 0; i < nCount; ++i, pDes += nDesBytes, p1 += nBytes1, p2 += nBytes2) {
    const PixelChannels c1 = UnpackPixelChannels(*params.m_pFormat1, p1);
    const PixelChannels c2 = UnpackPixelChannels(*params.m_pFormat2, p2);
    PixelChannels d;
    for (int c = 0; c < 4; ++c) d[c] = MergeNormalChannel(c1[c], c2[c], f, g);
    PackPixelChannels(*params.m_pDesFormat, d, pDes);
  }
}

// Scales each image's alpha by its share, then lays the second image over the first. The colours
// are not scaled themselves: the shares reach them only through the weight m, computed from the
// two scaled alphas.
void MergeLayerRowGeneric(BYTE* pDes, const BYTE* p1, const BYTE* p2, int nCount, const SMergeRowParams& params) {
  const int nDesBytes = GetPixelBytes(*params.m_pDesFormat);
  const int nBytes1 = GetPixelBytes(*params.m_pFormat1);
  const int nBytes2 = GetPixelBytes(*params.m_pFormat2);
  const int g = params.m_nWeight1, f = params.m_nWeight2;
  for (int i = 0; i < nCount; ++i, pDes += nDesBytes, p1 += nBytes1, p2 += nBytes2) {
    const PixelChannels c1 = UnpackPixelChannels(*params.m_pFormat1, p1);
    const PixelChannels c2 = UnpackPixelChannels(*params.m_pFormat2, p2);
    // The shift divides by 256, not 255, so an opaque pixel at weight 255 gives (255 * 255) >> 8 =
    // 254.
    const int a1 = (c1[PIXEL_CHANNEL_ALPHA] * g) >> 8;
    const int a2 = CalcNormalWeight(f, c2[PIXEL_CHANNEL_ALPHA]);
    const int m = LayerWeight(a2, a1);
    PixelChannels d;
    for (int c = PIXEL_CHANNEL_BLUE; c <= PIXEL_CHANNEL_RED; ++c) d[c] = BlendChannel(c2[c], c1[c], m);
    d[PIXEL_CHANNEL_ALPHA] = LayerResultAlpha(a1, a2);
    PackPixelChannels(*params.m_pDesFormat, d, pDes);
  }
}

namespace {

// nFx is an 8.8 position counted from pSrcRow, and its upper bits pick the pixel: from 0 with a
// step of 128 the samples are pixels 0, 0, 1, 1. The position is advanced once more after the last
// sample, so that value must fit a LONG too.
template <int N>
void GatherFixed(BYTE* pOut, const BYTE* pSrcRow, LONG nFx, LONG nStepX, int nCount) {
  for (int i = 0; i < nCount; ++i, pOut += N, nFx += nStepX) {
    std::memcpy(pOut, pSrcRow + static_cast<ptrdiff_t>(nFx >> 8) * N, N);
  }
}

}  // namespace

// Writes the samples packed, so pOut needs room for nCount * nBytes bytes. The switch turns the
// run-time size into a template argument, which gives each copy a constant length.
void GatherRowGeneric(BYTE* pOut, const BYTE* pSrcRow, int nBytes, LONG nFx, LONG nStepX, int nCount) {
  switch (nBytes) {
    case 1: GatherFixed<1>(pOut, pSrcRow, nFx, nStepX, nCount); break;
    case 2: GatherFixed<2>(pOut, pSrcRow, nFx, nStepX, nCount); break;
    case 3: GatherFixed<3>(pOut, pSrcRow, nFx, nStepX, nCount); break;
    case 4: GatherFixed<4>(pOut, pSrcRow, nFx, nStepX, nCount); break;
    default: break;  // a format without pixels has nothing to sample
  }
}

}  // namespace Kiv::UX::UI::Bitmap
