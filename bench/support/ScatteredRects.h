#pragma once
// The scattered-invalidation workload shared by the frame and window-paint
// benches: 1000 rectangles of 8x8 spread over a cx x cy area, the same in
// every run for a seed.

#include <vector>

#include "platform/base/Rect.h"

namespace kiv::bench {

inline std::vector<RECT> ScatteredRects(int cx, int cy, unsigned nSeed = 12345) {
  std::vector<RECT> rects;
  for (int i = 0; i < 1000; ++i) {
    nSeed = nSeed * 1103515245u + 12345u;
    const int x = static_cast<int>((nSeed >> 8) % static_cast<unsigned>(cx - 8));
    nSeed = nSeed * 1103515245u + 12345u;
    const int y = static_cast<int>((nSeed >> 8) % static_cast<unsigned>(cy - 8));
    rects.push_back({x, y, x + 8, y + 8});
  }
  return rects;
}

}  // namespace kiv::bench
