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

#include <algorithm>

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

// Inline: every enable rectangle of every operation goes through these.
inline SDeviceRect ToDeviceRect(const RECT& rc, const POINT& ptOffset = POINT{0, 0}) {
  return SDeviceRect{static_cast<LONGLONG>(rc.left) + ptOffset.x, static_cast<LONGLONG>(rc.top) + ptOffset.y,
                     static_cast<LONGLONG>(rc.right) + ptOffset.x, static_cast<LONGLONG>(rc.bottom) + ptOffset.y};
}
inline SDeviceRect OffsetDeviceRect(const SDeviceRect& rc, const POINT& ptOffset) {
  return SDeviceRect{rc.left + ptOffset.x, rc.top + ptOffset.y, rc.right + ptOffset.x, rc.bottom + ptOffset.y};
}
inline SDeviceRect IntersectDeviceRect(const SDeviceRect& a, const SDeviceRect& b) {
  return SDeviceRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                     std::min(a.bottom, b.bottom)};
}
constexpr bool IsEmptyDeviceRect(const SDeviceRect& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }
// (0, 0, width, height).
inline SDeviceRect ImageDeviceRect(LONG nWidth, LONG nHeight) { return SDeviceRect{0, 0, nWidth, nHeight}; }
// A rectangle known to lie inside an image, as a RECT.
inline RECT ToRect(const SDeviceRect& rc) {
  return RECT{static_cast<LONG>(rc.left), static_cast<LONG>(rc.top), static_cast<LONG>(rc.right),
              static_cast<LONG>(rc.bottom)};
}

// Clips the part against the destination and source enable areas; false
// when nothing is left to draw (also for a part that starts empty).
bool ClipBlendPart(SDevicePart* pPart, const SDeviceRect& rcDesEnable, const SDeviceRect& rcSrcEnable);

}  // namespace Kiv::UX::UI::Bitmap
