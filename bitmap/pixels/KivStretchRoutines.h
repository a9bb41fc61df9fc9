#pragma once
// Blending a source rectangle onto a destination rectangle of another size,
// nearest pixel in 8.8 fixed point, with the same per-pixel formula as the
// equal-size blend of the same formats.

#include "bitmap/KivBlendInfo.h"
#include "bitmap/KivImageStreamInfo.h"
#include "bitmap/pixels/KivStretchSampling.h"
#include "platform/base/Errors.h"
#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Bitmap {

// Any two rectangles; empty ones draw nothing and return S_OK. E_POINTER for
// a missing argument; E_INVALIDARG, with nothing drawn, when a rectangle
// leaves its image.
HRESULT StretchBlendImageRect(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pDesRect,
                              const SImageStreamInfo* pSrcInfo, const BYTE* pSrcPixel, const RECT* pSrcRect,
                              const BlendInfo* pBlendInfo);

// The same with the sampling given: a band of a larger stretched rectangle
// passes that rectangle's sampling moved down by the band's offset
// (SkipStretchRows). pSrcRect bounds every pixel the sampling may reach;
// E_INVALIDARG, with nothing drawn, when the sampling leaves it.
HRESULT StretchBlendImageSampled(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pDesRect,
                                 const SImageStreamInfo* pSrcInfo, const BYTE* pSrcPixel, const RECT* pSrcRect,
                                 const SStretchSampling* pSampling, const BlendInfo* pBlendInfo);

}  // namespace Kiv::UX::UI::Bitmap
