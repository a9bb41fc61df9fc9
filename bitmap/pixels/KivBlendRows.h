#pragma once
// The row walk shared by the blend, stretch and fill routines: a plan chosen
// once per call (kernel, parameters, pixel sizes) and the loop that applies it
// to every destination row, sampling the source as it goes.

#include "bitmap/pixels/KivRowKernels.h"
#include "bitmap/pixels/KivStretchSampling.h"

namespace Kiv::UX::UI::Bitmap {

struct SBlendPlan {
  BlendRowKernel m_pfnRow;  // null: the call changes nothing
  SRowBlendParams m_Params;
  GatherRowKernel m_pfnGather32;
  int m_nDesBytes;
  int m_nSrcBytes;
  bool m_bSourceOnly;  // the result depends on the source alone
  bool m_bPlainCopy;   // the result is the source's bytes
};

// The dedicated kernel when both formats are the predefined 24- or 32-bit
// ones, else the generic kernel with the operation's formula. The formats
// must outlive the plan.
SBlendPlan MakeBlendPlan(const SPixelFormat& desFormat, const SPixelFormat& srcFormat, const BlendInfo& blendInfo);

// Rows of rcDes (inside the destination image); source pixels as sampling
// gives them, already checked to lie inside the source image.
void RunBlendRows(const SBlendPlan& plan, const SImageStreamInfo& desInfo, BYTE* pDesPixel, const RECT& rcDes,
                  const SImageStreamInfo& srcInfo, const BYTE* pSrcPixel, const SStretchSampling& sampling);

// Pointer to pixel (x, y) of an image with pixels nBytes wide.
inline BYTE* PixelAddress(BYTE* pPixel, const SImageStreamInfo& info, int nBytes, LONG x, LONG y) {
  return pPixel + static_cast<ptrdiff_t>(y) * info.m_nStride + static_cast<ptrdiff_t>(x) * nBytes;
}
inline const BYTE* PixelAddress(const BYTE* pPixel, const SImageStreamInfo& info, int nBytes, LONG x, LONG y) {
  return pPixel + static_cast<ptrdiff_t>(y) * info.m_nStride + static_cast<ptrdiff_t>(x) * nBytes;
}

// Pixels per run when a row is sampled into a buffer first.
inline constexpr int kSampleRunPixels = 256;
// Rows up to this width are sampled whole, once per source row.
inline constexpr int kKeptRowPixels = 2048;

}  // namespace Kiv::UX::UI::Bitmap
