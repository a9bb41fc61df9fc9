#pragma once
// The band operations of the image stream device: each picks its routine and
// either runs it once on the calling thread or, for an area worth several
// bands on a machine with several processors, hands one band of rows per job
// to the executer, runs the last band itself and leaves the batch, which
// ends when every band is drawn.
// Rectangles are in pixel-buffer coordinates and
// already clipped to both images; empty ones draw nothing.
//
// Each returns S_OK or the first failed band's result in band order, and
// throws a CKivException (after an "Assert" record) when a band cannot be
// handed out; the bands already handed out have drawn their rows by then.

#include "bitmap/IKivImageBandExecuter.h"
#include "bitmap/KivBlendInfo.h"
#include "bitmap/KivImageStreamInfo.h"
#include "bitmap/pool/KivImageBandPlan.h"
#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Bitmap {

struct SImageBandContext {
  IKivImageBandExecuter* m_pExecuter;
  DWORD m_nProcessorCount;
  LONGLONG m_nMinBandPixels = kMinBandPixels;
};

HRESULT BlendImageBands(const SImageBandContext& context, const SImageStreamInfo& desInfo, BYTE* pDesPixel,
                        const RECT& rcDes, const SImageStreamInfo& srcInfo, const BYTE* pSrcPixel, const RECT& rcSrc,
                        const BlendInfo& blendInfo);

HRESULT StretchBlendImageBands(const SImageBandContext& context, const SImageStreamInfo& desInfo, BYTE* pDesPixel,
                               const RECT& rcDes, const SImageStreamInfo& srcInfo, const BYTE* pSrcPixel,
                               const RECT& rcSrc, const BlendInfo& blendInfo);

HRESULT FillImageBands(const SImageBandContext& context, const SImageStreamInfo& desInfo, BYTE* pDesPixel,
                       const RECT& rc, DWORD color, const BlendInfo& blendInfo);

// nOperation and dPercent as MergeImageRect takes them.
HRESULT MergeImageBands(const SImageBandContext& context, const SImageStreamInfo& desInfo, BYTE* pDesPixel,
                        const RECT& rcDes, const SImageStreamInfo& info1, const BYTE* pPixel1, const RECT& rc1,
                        const SImageStreamInfo& info2, const BYTE* pPixel2, const RECT& rc2, int32_t nOperation,
                        double dPercent);

}  // namespace Kiv::UX::UI::Bitmap
