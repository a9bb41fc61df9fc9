#pragma once
// Blending a source rectangle onto a destination rectangle of the same size.
// Works on locked pixel memory in pixel-buffer coordinates (right and bottom
// exclusive) and takes no lock, allocates nothing and writes no log.

#include "bitmap/KivBlendInfo.h"
#include "bitmap/KivImageStreamInfo.h"
#include "platform/base/Errors.h"
#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Bitmap {

// S_OK, also when either rectangle is empty (nothing is drawn). E_POINTER for
// a missing argument; E_INVALIDARG, with nothing drawn, when the rectangles
// differ in size or leave their images.
HRESULT BlendImageRect(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pDesRect,
                       const SImageStreamInfo* pSrcInfo, const BYTE* pSrcPixel, const RECT* pSrcRect,
                       const BlendInfo* pBlendInfo);

}  // namespace Kiv::UX::UI::Bitmap
