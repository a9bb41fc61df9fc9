#include "bitmap/stream/KivEnableRects.h"

#include <algorithm>
#include <limits>

namespace Kiv::UX::UI::Bitmap {

LONG SaturateToLong(int64_t nValue) {
  return static_cast<LONG>(
      std::clamp<int64_t>(nValue, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

RECT OffsetRectSaturated(const RECT& rc, int64_t dx, int64_t dy) {
  return RECT{SaturateToLong(rc.left + dx), SaturateToLong(rc.top + dy), SaturateToLong(rc.right + dx),
              SaturateToLong(rc.bottom + dy)};
}

RECT MoveAndClampEnableRect(const RECT& rc, int64_t dx, int64_t dy, LONG nWidth, LONG nHeight) {
  return RECT{SaturateToLong(std::max<int64_t>(rc.left + dx, 0)), SaturateToLong(std::max<int64_t>(rc.top + dy, 0)),
              SaturateToLong(std::min<int64_t>(rc.right + dx, nWidth)),
              SaturateToLong(std::min<int64_t>(rc.bottom + dy, nHeight))};
}

bool EnableRectsOverlap(const RECT& a, const RECT& b) {
  return a.left < b.right && a.top < b.bottom && b.left < a.right && b.top < a.bottom;
}

void MergeEnableRect(std::vector<RECT>& vecRect, RECT rc) {
  for (;;) {
    const auto overlaps = [&rc](const RECT& entry) { return EnableRectsOverlap(entry, rc); };
    const auto it = std::find_if(vecRect.begin(), vecRect.end(), overlaps);
    if (it == vecRect.end()) break;
    const RECT rcEntry = *it;
    vecRect.erase(it);
    RECT rcUnion;
    UnionRect(&rcUnion, &rcEntry, &rc);
    rc = rcUnion;
  }
  vecRect.push_back(rc);
}

RECT UnionOfEnableRects(const std::vector<RECT>& vecRect) {
  RECT rcUnion{0, 0, 0, 0};
  for (const RECT& rc : vecRect) {
    const RECT rcSoFar = rcUnion;
    UnionRect(&rcUnion, &rcSoFar, &rc);
  }
  return rcUnion;
}

}  // namespace Kiv::UX::UI::Bitmap
