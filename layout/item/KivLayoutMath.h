#pragma once
// Lengths and sums of the layout computed in 64 bits, so that no large
// weight, border or rectangle wraps around, and narrowed back to the 32-bit
// coordinates of a RECT at the end.

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Layout {

inline LONG SaturateLong(int64_t n) { return static_cast<LONG>(std::clamp<int64_t>(n, INT_MIN, INT_MAX)); }
inline int64_t WidthOf(const RECT& rc) { return int64_t{rc.right} - rc.left; }
inline int64_t HeightOf(const RECT& rc) { return int64_t{rc.bottom} - rc.top; }

// Left and top kept; right and bottom follow the extents.
inline RECT RectAt(LONG left, LONG top, int64_t nWidth, int64_t nHeight) {
  return {left, top, SaturateLong(left + nWidth), SaturateLong(top + nHeight)};
}

// The edges moved inwards by a margin.
inline RECT DeflateByMargin(const RECT& rc, const RECT& rcMargin) {
  return {SaturateLong(int64_t{rc.left} + rcMargin.left), SaturateLong(int64_t{rc.top} + rcMargin.top),
          SaturateLong(int64_t{rc.right} - rcMargin.right), SaturateLong(int64_t{rc.bottom} - rcMargin.bottom)};
}

}  // namespace Kiv::UX::UI::Layout
