#pragma once
// Rectangle arithmetic that cannot overflow: differences and sums are taken
// in 64 bits and clamped to the range of a LONG.

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Panel {

constexpr LONG ClampToLong(int64_t n) { return static_cast<LONG>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX)); }

constexpr LONG RectWidth(const RECT& rc) { return ClampToLong(int64_t{rc.right} - rc.left); }
constexpr LONG RectHeight(const RECT& rc) { return ClampToLong(int64_t{rc.bottom} - rc.top); }

// {0, 0, width, height}.
constexpr RECT ClientRectOf(const RECT& rc) { return RECT{0, 0, RectWidth(rc), RectHeight(rc)}; }

// {left, top, left + width, top + height}.
constexpr RECT MakeRect(LONG nLeft, LONG nTop, LONG nWidth, LONG nHeight) {
  return RECT{nLeft, nTop, ClampToLong(int64_t{nLeft} + nWidth), ClampToLong(int64_t{nTop} + nHeight)};
}

// Offsets are 64-bit so that a negated LONG_MIN is a valid argument.
constexpr RECT OffsetRectClamped(const RECT& rc, int64_t dx, int64_t dy) {
  return RECT{ClampToLong(rc.left + dx), ClampToLong(rc.top + dy), ClampToLong(rc.right + dx),
              ClampToLong(rc.bottom + dy)};
}

constexpr POINT OffsetPointClamped(const POINT& pt, int64_t dx, int64_t dy) {
  return POINT{ClampToLong(pt.x + dx), ClampToLong(pt.y + dy)};
}

}  // namespace Kiv::UX::UI::Panel
