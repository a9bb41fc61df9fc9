#pragma once
// Rectangles in 64 bits for the drawing code, so that coordinates moved by
// large origins or extents never overflow; results are cut back to 32 bits
// only after clipping against a real bound.

#include <algorithm>
#include <cstdint>

#include "platform/base/Rect.h"

namespace kiv::platform {

struct Rect64 {
  int64_t left, top, right, bottom;
  bool Empty() const { return right <= left || bottom <= top; }
};

inline Rect64 ToRect64(const RECT& rc) { return Rect64{rc.left, rc.top, rc.right, rc.bottom}; }

inline Rect64 Intersect(const Rect64& a, const Rect64& b) {
  return Rect64{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

inline Rect64 Offset(const Rect64& rc, int64_t dx, int64_t dy) {
  return Rect64{rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy};
}

inline LONG Saturate(int64_t v) { return static_cast<LONG>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// An empty rectangle becomes (0, 0, 0, 0).
inline RECT ToRect(const Rect64& rc) {
  if (rc.Empty()) return RECT{0, 0, 0, 0};
  return RECT{Saturate(rc.left), Saturate(rc.top), Saturate(rc.right), Saturate(rc.bottom)};
}

}  // namespace kiv::platform
