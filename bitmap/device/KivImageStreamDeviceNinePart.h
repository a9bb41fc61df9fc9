#pragma once
// The nine-part cut: an image rectangle I with a client rectangle C inside it
// is laid into a destination rectangle D keeping the margins
// L = C.left - I.left, T = C.top - I.top, R = I.right - C.right and
// B = I.bottom - C.bottom. Corners keep their size, edges and the centre
// stretch. Parts come in the order top-left, top, top-right, left, centre,
// right, bottom-left, bottom, bottom-right; the frame leaves out the centre.

#include "bitmap/device/KivImageStreamDeviceClip.h"

namespace Kiv::UX::UI::Bitmap {

inline constexpr int kNineParts = 9;

// Fills pParts (logical coordinates) and returns their count: 9, or 8
// without the centre. Parts of zero or negative size are left for the clip to skip.
int CutNineParts(const RECT& rcDes, const RECT& rcImage, const RECT& rcClient, bool bCentre,
                 SDevicePart (&parts)[kNineParts]);

}  // namespace Kiv::UX::UI::Bitmap
