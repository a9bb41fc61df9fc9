#pragma once
// The rectangle arithmetic of the image stream device, in 64 bits so that
// adding a viewport origin can never overflow.
//
// A blend part pairs a destination rectangle with a source rectangle in
// pixel-buffer coordinates. Clipping trims the pair edge by edge (left, top,
// right, bottom; for each edge first the destination against its enable
// area, then the source against its own), moving the other rectangle's same
// edge by the trimmed amount scaled by the ratio of the two sizes before
// clipping, truncated toward zero.

#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Bitmap {

struct SDeviceRect {
  LONGLONG left;
  LONGLONG top;
  LONGLONG right;
  LONGLONG bottom;
};

struct SDevicePart {
  SDeviceRect m_rcDes;
  SDeviceRect m_rcSrc;
};

SDeviceRect ToDeviceRect(const RECT& rc, const POINT& ptOffset = POINT{0, 0});
SDeviceRect OffsetDeviceRect(const SDeviceRect& rc, const POINT& ptOffset);
SDeviceRect IntersectDeviceRect(const SDeviceRect& a, const SDeviceRect& b);
constexpr bool IsEmptyDeviceRect(const SDeviceRect& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }
// (0, 0, width, height).
SDeviceRect ImageDeviceRect(LONG nWidth, LONG nHeight);
// A rectangle known to lie inside an image, as a RECT.
RECT ToRect(const SDeviceRect& rc);

// Clips the part against the destination and source enable areas; false
// when nothing is left to draw (also for a part that starts empty).
bool ClipBlendPart(SDevicePart* pPart, const SDeviceRect& rcDesEnable, const SDeviceRect& rcSrcEnable);

}  // namespace Kiv::UX::UI::Bitmap
