#pragma once
// The generic pixel routines: unpack both pixels through their formats, apply
// an operation's formula, pack the result through the destination format.
// Formats other than the predefined 24- and 32-bit ones always come here.

#include "bitmap/KivBlendInfo.h"
#include "bitmap/KivImageStreamInfo.h"

namespace Kiv::UX::UI::Bitmap {

using PixelRoutine = void (*)(const SPixelFormat* pDesFormat, BYTE* pDesPixel, const SPixelFormat* pSrcFormat,
                              const BYTE* pSrcPixel, const BlendInfo* pBlendInfo);

// Null for an operation code without a formula: such a code changes nothing.
PixelRoutine ChooseGenericPixelRoutine(int32_t nOperation);

}  // namespace Kiv::UX::UI::Bitmap
