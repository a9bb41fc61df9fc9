/*
 * Scans rectangle lists linearly to merge or unite them; after each union the scan restarts, since
 * the grown rectangle may reach entries already passed.
 */
#include "bitmap/stream/KivEnableRects.h"

#include <algorithm>
#include <limits>

namespace Kiv::UX::UI::Bitmap {

void MergeEnableRect(std::vector<RECT>& vecRect, RECT rc) {
  for (;;) {
    const auto overlaps = [&rc](const RECT& entry) { return RectsOverlap(entry, rc); };
    const auto it = std::find_if(vecRect.begin(), vecRect.end(), overlaps);
    if (it == vecRect.end()) break;
    // Copied first, because erase invalidates the iterator.
    const RECT rcEntry = *it;
    vecRect.erase(it);
    RECT rcUnion;
    UnionRect(&rcUnion, &rcEntry, &rc);
    rc = rcUnion;
  }
  vecRect.push_back(rc);
}

RECT UnionOfEnableRects(const std::vector<RECT>& vecRect) {
  // UnionRect ignores empty rectangles, so this start adds nothing.
  RECT rcUnion{0, 0, 0, 0};
  for (const RECT& rc : vecRect) {
    const RECT rcSoFar = rcUnion;
    UnionRect(&rcUnion, &rcSoFar, &rc);
  }
  return rcUnion;
}

}  // namespace Kiv::UX::UI::Bitmap
