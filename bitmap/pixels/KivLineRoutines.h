#pragma once
// Plotting the pixels of a one-pixel line, blended by the colour's own alpha.

#include "bitmap/KivImageStreamInfo.h"
#include "platform/base/Errors.h"
#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Bitmap {

// Colours are bytes blue, green, red, alpha in memory.
using LinePixelRoutine = void (*)(const SPixelFormat* pFormat, BYTE* pPixel, const DWORD* pColor);

// The routine of the predefined 24- or 32-bit format, else the generic one.
LinePixelRoutine ChooseLinePixelRoutine(const SPixelFormat& format);

// Draws from *pStart to *pEnd, both inclusive, in pixel-buffer coordinates,
// plotting only inside *pClip and the image. Each row is covered from where
// the line enters it to where it leaves it, never beyond either end point.
// S_OK, also when nothing lies inside; E_POINTER for a missing argument.
HRESULT DrawImageLine(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const POINT* pStart, const POINT* pEnd,
                      const RECT* pClip, const DWORD* pColor);

}  // namespace Kiv::UX::UI::Bitmap
