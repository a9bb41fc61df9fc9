#pragma once
// The main and cross axes of a splitter or a stack: which component of a
// rectangle or size is the length, and where the slot at a position lies.
// An axis of an unknown type reads every length as 0.

#include <algorithm>
#include <cstdint>

#include "layout/item/KivLayoutMath.h"
#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Layout {

struct SLayoutLineAxis {
  bool bValid = false;
  bool bHorizontal = false;  // lengths are widths
  bool bReverse = false;     // the first child at the right or bottom edge

  int64_t MainOf(const RECT& rc) const {
    if (!bValid) return 0;
    return bHorizontal ? WidthOf(rc) : HeightOf(rc);
  }
  int64_t MainOf(const SIZE& sz) const { return bValid ? (bHorizontal ? sz.cx : sz.cy) : 0; }
  int64_t CrossOf(const SIZE& sz) const { return bValid ? (bHorizontal ? sz.cy : sz.cx) : 0; }
  int64_t MainOf(const POINT& pt) const { return bValid ? (bHorizontal ? pt.x : pt.y) : 0; }
  // The margins that add to the main-axis length.
  int64_t MainMargins(const RECT& rcMargin) const {
    if (!bValid) return 0;
    return bHorizontal ? int64_t{rcMargin.left} + rcMargin.right : int64_t{rcMargin.top} + rcMargin.bottom;
  }
  int64_t CrossMargins(const RECT& rcMargin) const {
    if (!bValid) return 0;
    return bHorizontal ? int64_t{rcMargin.top} + rcMargin.bottom : int64_t{rcMargin.left} + rcMargin.right;
  }
  SIZE MakeSize(int64_t nMain, int64_t nCross) const {
    if (!bValid) return {0, 0};
    return bHorizontal ? SIZE{SaturateLong(nMain), SaturateLong(nCross)}
                       : SIZE{SaturateLong(nCross), SaturateLong(nMain)};
  }
  // The slot of length nLength at nPosition from the first edge of rcOwn,
  // moved inwards by the margin.
  RECT SlotRect(const RECT& rcOwn, int64_t nPosition, int64_t nLength, const RECT& rcMargin) const {
    RECT rc = rcOwn;
    if (bValid && bHorizontal && !bReverse) {
      rc.left = SaturateLong(rcOwn.left + nPosition);
      rc.right = SaturateLong(rc.left + nLength);
    } else if (bValid && bHorizontal) {
      rc.right = SaturateLong(rcOwn.right - nPosition);
      rc.left = SaturateLong(rc.right - nLength);
    } else if (bValid && !bReverse) {
      rc.top = SaturateLong(rcOwn.top + nPosition);
      rc.bottom = SaturateLong(rc.top + nLength);
    } else if (bValid) {
      rc.bottom = SaturateLong(rcOwn.bottom - nPosition);
      rc.top = SaturateLong(rc.bottom - nLength);
    }
    return DeflateByMargin(rc, rcMargin);
  }
};

}  // namespace Kiv::UX::UI::Layout
