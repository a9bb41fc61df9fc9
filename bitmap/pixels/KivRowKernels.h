#pragma once
// Row kernels: one operation applied to a run of pixels. The rectangle, fill
// and merge routines walk their rows and hand each run to a kernel chosen once
// per call. Kernels for the predefined 24- and 32-bit formats come in scalar,
// SSE2 and AVX2 versions that give identical bytes; which set runs is chosen
// from the processor at run time and can be lowered (tests, benchmarks).

#include "bitmap/KivBlendInfo.h"
#include "bitmap/KivImageStreamInfo.h"
#include "bitmap/pixels/KivPixelAccess.h"
#include "bitmap/pixels/KivPixelRoutines.h"

namespace Kiv::UX::UI::Bitmap {

struct SRowBlendParams {
  BlendInfo m_BlendInfo;
  const SPixelFormat* m_pDesFormat;  // read by the generic kernel only
  const SPixelFormat* m_pSrcFormat;
  PixelRoutine m_pfnPixel;  // the generic kernel's formula
};

// pDes and pSrc point at the first pixel of a run of nCount pixels; the two
// runs do not overlap.
using BlendRowKernel = void (*)(BYTE* pDes, const BYTE* pSrc, int nCount, const SRowBlendParams& params);

struct SMergeRowParams {
  BYTE m_nWeight1;                   // 255 - f: weight of the first image
  BYTE m_nWeight2;                   // f: weight of the second image
  const SPixelFormat* m_pDesFormat;  // read by the generic kernels only
  const SPixelFormat* m_pFormat1;
  const SPixelFormat* m_pFormat2;
};

using MergeRowKernel = void (*)(BYTE* pDes, const BYTE* p1, const BYTE* p2, int nCount, const SMergeRowParams& params);

// Nearest-pixel sampling of one row of 32-bit pixels: pixel k of pOut is
// pixel (nFx + k * nStepX) >> 8 of pSrcRow (8.8 fixed point).
using GatherRowKernel = void (*)(BYTE* pOut, const BYTE* pSrcRow, LONG nFx, LONG nStepX, int nCount);

struct SRowKernelTable {
  BlendRowKernel m_pfnBlend[kBlendOperationCount][2][2];  // [operation][destination kind][source kind], kinds 24 and 32
  MergeRowKernel m_pfnMergeNormal32;
  MergeRowKernel m_pfnMergeLayer32;
  GatherRowKernel m_pfnGather32;
};

enum class PixelSimdLevel : int { Scalar = 0, Sse2 = 1, Avx2 = 2 };

// The best level this processor runs.
PixelSimdLevel GetSupportedPixelSimdLevel();
// The level the routines use now; the supported one unless lowered.
PixelSimdLevel GetPixelSimdLevel();
// Chooses the kernels of a level, at most the supported one; returns the level
// now in use. Meant for tests and benchmarks, between operations.
PixelSimdLevel SetPixelSimdLevel(PixelSimdLevel eLevel);

const SRowKernelTable& GetRowKernels();

// Per-pixel kernels through the generic pixel routines, for every other format.
void BlendRowGeneric(BYTE* pDes, const BYTE* pSrc, int nCount, const SRowBlendParams& params);
void MergeNormalRowGeneric(BYTE* pDes, const BYTE* p1, const BYTE* p2, int nCount, const SMergeRowParams& params);
void MergeLayerRowGeneric(BYTE* pDes, const BYTE* p1, const BYTE* p2, int nCount, const SMergeRowParams& params);
// Sampling of a row of pixels nBytes wide (1 to 4).
void GatherRowGeneric(BYTE* pOut, const BYTE* pSrcRow, int nBytes, LONG nFx, LONG nStepX, int nCount);

// Kernel sets, filled by the files that implement them.
void InstallScalarRowKernels(SRowKernelTable& table);
void InstallSse2RowKernels(SRowKernelTable& table);
void InstallAvx2RowKernels(SRowKernelTable& table);

}  // namespace Kiv::UX::UI::Bitmap
