#pragma once
// The record of one band of a pixel operation: the routine, the destination
// band and, per source, the whole source rectangle with the sampling that the
// band continues. A band's sampling is the whole rectangle's moved down by
// the band's offset times the step, so the bands together draw exactly what
// the whole rectangle would, and none reads outside its source.

#include "bitmap/KivBlendInfo.h"
#include "bitmap/KivImageStreamInfo.h"
#include "bitmap/pixels/KivStretchSampling.h"
#include "bitmap/pool/KivImageBandPlan.h"
#include "platform/base/Errors.h"

namespace Kiv::UX::UI::Bitmap {

struct SImageBandSource {
  SImageStreamInfo m_Info;
  const BYTE* m_pPixel;
  RECT m_rcSource;  // the whole source rectangle: every pixel the band may sample
  SStretchSampling m_Sampling;
};

struct SImageBandJob {
  HRESULT (*m_pfnRoutine)(const SImageBandJob& job);
  SImageStreamInfo m_DesInfo;
  BYTE* m_pDesPixel;
  RECT m_rcDes;
  SImageBandSource m_Source[2];  // one for blends, two for merges, none for fills
  BlendInfo m_BlendInfo;
  DWORD m_Color;
  int32_t m_nMergeOperation;
  double m_dPercent;
  HRESULT m_hr;  // E_FAIL until the routine has run
};

// Records of the whole rectangle. The rectangles are non-empty.
SImageBandJob MakeBlendJob(const SImageStreamInfo& desInfo, BYTE* pDesPixel, const RECT& rcDes,
                           const SImageStreamInfo& srcInfo, const BYTE* pSrcPixel, const RECT& rcSrc,
                           const BlendInfo& blendInfo);
SImageBandJob MakeStretchBlendJob(const SImageStreamInfo& desInfo, BYTE* pDesPixel, const RECT& rcDes,
                                  const SImageStreamInfo& srcInfo, const BYTE* pSrcPixel, const RECT& rcSrc,
                                  const BlendInfo& blendInfo);
SImageBandJob MakeFillJob(const SImageStreamInfo& desInfo, BYTE* pDesPixel, const RECT& rc, DWORD color,
                          const BlendInfo& blendInfo);
SImageBandJob MakeMergeJob(const SImageStreamInfo& desInfo, BYTE* pDesPixel, const RECT& rcDes,
                           const SImageStreamInfo& info1, const BYTE* pPixel1, const RECT& rc1,
                           const SImageStreamInfo& info2, const BYTE* pPixel2, const RECT& rc2, int32_t nOperation,
                           double dPercent);

// The record of one band of the whole record.
SImageBandJob CutImageBand(const SImageBandJob& whole, const SImageBand& band);

// The job function a worker calls: runs the routine and keeps its result.
void RunImageBandJob(void* pJob);

}  // namespace Kiv::UX::UI::Bitmap
