#pragma once
// Filling a rectangle with a colour through a blend operation: the colour
// acts as one 32-bit source pixel laid on every destination pixel.

#include "bitmap/KivBlendInfo.h"
#include "bitmap/KivImageStreamInfo.h"
#include "platform/base/Errors.h"
#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Bitmap {

// *pColor: bytes blue, green, red, alpha in memory. The layer operation uses
// its generic formula here; every other operation the one the 32-bit source
// format selects. An empty rectangle draws nothing (S_OK); E_POINTER for a
// missing argument; E_INVALIDARG, with nothing drawn, when the rectangle
// leaves the image.
HRESULT FillImageRect(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const RECT* pRect, const DWORD* pColor,
                      const BlendInfo* pBlendInfo);

// Sets to 0 every byte of the buffer, row padding included, that lies
// outside rcKept (buffer coordinates, cut to the image): what a new image
// that is about to be drawn inside rcKept must hold elsewhere.
void ZeroImageOutsideRect(const SImageStreamInfo& info, BYTE* pPixel, const RECT& rcKept);

}  // namespace Kiv::UX::UI::Bitmap
