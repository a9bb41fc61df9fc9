#pragma once
// Cross-fading two images into a destination by a percentage. Equal sizes
// combine pixel (x, y) of each; otherwise each image is sampled onto the
// destination with its own 8.8 steps.

#include "bitmap/KivBlendInfo.h"
#include "bitmap/KivImageStreamInfo.h"
#include "bitmap/pixels/KivStretchSampling.h"
#include "platform/base/Errors.h"
#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Bitmap {

// Preconditions, checked before anything is drawn: nOperation is
// MERGEOP_NORMAL or MERGEOP_LAYER_BLEND and IsValidMergePercent(dPercent);
// otherwise E_INVALIDARG. E_POINTER for a missing argument. Empty rectangles
// draw nothing (S_OK); one leaving its image gives E_INVALIDARG.
HRESULT MergeImageRect(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pDesRect,
                       const SImageStreamInfo* pInfo1, const BYTE* pPixel1, const RECT* pRect1,
                       const SImageStreamInfo* pInfo2, const BYTE* pPixel2, const RECT* pRect2, int32_t nOperation,
                       double dPercent);

// The same with each image's sampling given, as a band of a larger merge
// passes it (SkipStretchRows); each sampling must stay inside its image's rectangle.
HRESULT MergeImageSampled(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pDesRect,
                          const SImageStreamInfo* pInfo1, const BYTE* pPixel1, const RECT* pRect1,
                          const SStretchSampling* pSampling1, const SImageStreamInfo* pInfo2, const BYTE* pPixel2,
                          const RECT* pRect2, const SStretchSampling* pSampling2, int32_t nOperation, double dPercent);

}  // namespace Kiv::UX::UI::Bitmap
