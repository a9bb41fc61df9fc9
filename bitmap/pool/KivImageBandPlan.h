#pragma once
// How a destination rectangle is cut into bands of rows for the worker pool.
//
// Handing out a band costs the calling thread time, so a band must carry
// enough pixels to be worth it: the
// rectangle gets min(processors, 8, pixels / minimum band pixels) bands, and
// is split only when that is at least two, the machine has fewer processors
// than the rectangle has rows, and the area exceeds 2,500 pixels. Bands of
// rows / bands rows are cut from the top until one reaches the bottom; the
// band that reaches it, and in any case the eighth, takes every remaining row.
// A copy's bands carry kCopyBandFactor times the minimum.

#include "bitmap/KivBlendInfo.h"
#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Bitmap {

inline constexpr int kMaxImageBands = 8;
inline constexpr LONGLONG kMaxUnsplitPixels = 2500;
// A hand-out to an awake worker costs 2 to 7 us, but awake workers that
// spin between bands slow the calling thread's own work: on eight
// processors a minimum of 16,384 made a repaint's many mid-sized splits
// 1.2 to 2.3 times as slow as one thread. Bands of this size pay.
inline constexpr LONGLONG kMinBandPixels = 262144;
// A copy costs about a quarter of a blend per pixel and runs at the pace of
// the memory, which more processors do not speed up: a band of copying must
// carry this many times the pixels (measured: a 1920 x 1080 copy in seven
// bands was 1.4 to 1.9 times as slow as one call).
inline constexpr LONGLONG kCopyBandFactor = 4;

struct SImageBand {
  LONG m_nOffset;  // rows from the rectangle's top
  LONG m_nRows;
};

struct SImageBandPlan {
  LONG m_nBandRows;  // height of every band but the last
  int m_nCount;      // 0: the rectangle is not split
  SImageBand m_Bands[kMaxImageBands];
};

bool IsImageBandSplit(DWORD nProcessorCount, const RECT& rc, LONGLONG nMinBandPixels = kMinBandPixels);

SImageBandPlan PlanImageBands(DWORD nProcessorCount, const RECT& rc, LONGLONG nMinBandPixels = kMinBandPixels);

// The minimum band pixels of one operation: nMinBandPixels, times
// kCopyBandFactor for a copy (BLENDOP_COPY).
LONGLONG MinBandPixelsOf(LONGLONG nMinBandPixels, int32_t nBlendOperation);

// The minimum band pixels a device made from now on uses: kMinBandPixels
// unless a test set another (n > 0; 0 restores the default).
LONGLONG GetMinBandPixels();
void SetMinBandPixelsOverride(LONGLONG n);

}  // namespace Kiv::UX::UI::Bitmap
