#pragma once
// The arithmetic of enable rectangles and of the coordinate moves between a
// stream's logical and buffer coordinates (and between a clipped stream and
// its parent). Moves are computed in 64 bits and saturate at the 32-bit
// limits, so that no origin or rectangle can overflow.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Bitmap {

// Inline: each enable rectangle of each operation moves through these.
inline LONG SaturateToLong(int64_t nValue) {
  return static_cast<LONG>(
      std::clamp<int64_t>(nValue, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

inline RECT OffsetRectSaturated(const RECT& rc, int64_t dx, int64_t dy) {
  return RECT{SaturateToLong(rc.left + dx), SaturateToLong(rc.top + dy), SaturateToLong(rc.right + dx),
              SaturateToLong(rc.bottom + dy)};
}

// Moved by (dx, dy), then left and top raised to at least 0 and right and
// bottom lowered to at most the size. An empty or inverted result is kept as it is.
inline RECT MoveAndClampEnableRect(const RECT& rc, int64_t dx, int64_t dy, LONG nWidth, LONG nHeight) {
  return RECT{SaturateToLong(std::max<int64_t>(rc.left + dx, 0)), SaturateToLong(std::max<int64_t>(rc.top + dy, 0)),
              SaturateToLong(std::min<int64_t>(rc.right + dx, nWidth)),
              SaturateToLong(std::min<int64_t>(rc.bottom + dy, nHeight))};
}

// Adds rc to a list of rectangles that do not overlap each other: while an
// entry overlaps it, that entry is removed and rc grows to their union
// (an empty rectangle adds nothing); then rc is appended.
void MergeEnableRect(std::vector<RECT>& vecRect, RECT rc);

// The union of the entries, (0, 0, 0, 0) when every entry is empty.
RECT UnionOfEnableRects(const std::vector<RECT>& vecRect);

}  // namespace Kiv::UX::UI::Bitmap
