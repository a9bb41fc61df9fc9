#pragma once
// Early requests for the rows of small rectangles. The boxes of a scattered
// update area lie on cache lines that no cache holds, one box after the
// other at no stride the processor's own prefetcher follows, so that a blend
// of tiny boxes mostly waits for memory; asking for the next box's rows
// while the current one is drawn overlaps those waits.

#include "bitmap/KivImageStreamInfo.h"
#include "bitmap/pixels/KivBlendRows.h"

namespace Kiv::UX::UI::Bitmap {

// Larger rectangles run long enough rows for the processor to prefetch.
inline constexpr LONG kMaxPrefetchRows = 32;
inline constexpr LONG kMaxPrefetchRowBytes = 256;

// rc lies inside the image; the first and last byte of each row are asked
// for, which covers a row of up to two cache lines.
inline void PrefetchRect(const SImageStreamInfo& info, const BYTE* pPixel, const RECT& rc) {
  const int nBytes = GetPixelBytes(info.m_PixelFormat);
  const LONG nRowBytes = (rc.right - rc.left) * nBytes;
  if (nBytes == 0 || nRowBytes <= 0 || nRowBytes > kMaxPrefetchRowBytes || rc.bottom - rc.top > kMaxPrefetchRows)
    return;
  for (LONG y = rc.top; y < rc.bottom; ++y) {
    const BYTE* pRow = PixelAddress(pPixel, info, nBytes, rc.left, y);
    __builtin_prefetch(pRow);
    __builtin_prefetch(pRow + nRowBytes - 1);
  }
}

}  // namespace Kiv::UX::UI::Bitmap
