#pragma once
// Comparing a screen capture with what windows painted.

#include <functional>

#include "platform/Base.h"
#include "tests/e2e_support/XwdImage.h"

namespace kiv::test {

// 0x00RRGGBB as a capture holds it.
inline uint32_t Xrgb(COLORREF c) { return uint32_t{GetRValue(c)} << 16 | uint32_t{GetGValue(c)} << 8 | GetBValue(c); }

// The pixels of rcScreen that differ from expected(x, y), x and y relative
// to rcScreen's corner; pixels off the screen count as differing.
inline int Mismatches(const e2e::XwdImage& img, const RECT& rcScreen,
                      const std::function<uint32_t(int, int)>& expected) {
  int bad = 0;
  for (int y = rcScreen.top; y < rcScreen.bottom; ++y)
    for (int x = rcScreen.left; x < rcScreen.right; ++x) {
      bool on = x >= 0 && y >= 0 && x < img.nWidth && y < img.nHeight;
      if (!on || img.At(x, y) != expected(x - rcScreen.left, y - rcScreen.top)) ++bad;
    }
  return bad;
}

inline int Mismatches(const e2e::XwdImage& img, const RECT& rcScreen, uint32_t xrgb) {
  return Mismatches(img, rcScreen, [xrgb](int, int) { return xrgb; });
}

}  // namespace kiv::test
