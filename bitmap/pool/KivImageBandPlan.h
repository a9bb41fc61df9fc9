#pragma once
// How a destination rectangle is cut into bands of rows for the worker pool.
//
// The work is split only when the machine has more than one processor, fewer
// processors than the rectangle has rows, and the area exceeds 2,500 pixels.
// Bands of rows / min(processors, 8) rows are cut from the top until one
// reaches the bottom; the band that reaches it, and in any case the eighth,
// takes every remaining row.

#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Bitmap {

inline constexpr int kMaxImageBands = 8;
inline constexpr LONGLONG kMaxUnsplitPixels = 2500;

struct SImageBand {
  LONG m_nOffset;  // rows from the rectangle's top
  LONG m_nRows;
};

struct SImageBandPlan {
  LONG m_nBandRows;  // height of every band but the last
  int m_nCount;      // 0: the rectangle is not split
  SImageBand m_Bands[kMaxImageBands];
};

bool IsImageBandSplit(DWORD nProcessorCount, const RECT& rc);

SImageBandPlan PlanImageBands(DWORD nProcessorCount, const RECT& rc);

}  // namespace Kiv::UX::UI::Bitmap
