// A window surface's pixels are 0 after every Resize, whatever it held and
// whether it grows or shrinks: its storage is zero only when newly made, so
// Resize must make it anew each time.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/Surface.h"

namespace {

using kiv::platform::Surface;

TEST(Surface, EveryResizeGivesZeroPixels) {
  const std::vector<std::vector<std::pair<int, int>>> sequences = {
      {{4, 4}, {8, 8}},               // grows
      {{8, 8}, {2, 2}, {8, 8}},       // shrinks, then grows back inside what was there
      {{300, 200}, {300, 200}},       // the same size again, large
      {{16, 16}, {-3, 5}, {16, 16}},  // through an empty surface
  };
  for (const auto& sizes : sequences) {
    Surface surface;
    std::string sTrace;
    for (const auto& [cx, cy] : sizes) {
      sTrace += std::to_string(cx) + "x" + std::to_string(cy) + " ";
      SCOPED_TRACE(sTrace);
      surface.Resize(cx, cy);
      ASSERT_EQ(surface.pixels.size(), static_cast<size_t>(std::max(cx, 0)) * static_cast<size_t>(std::max(cy, 0)));
      EXPECT_TRUE(std::all_of(surface.pixels.begin(), surface.pixels.end(), [](uint32_t px) { return px == 0; }));
      std::fill(surface.pixels.begin(), surface.pixels.end(), 0xFFFFFFFFu);  // what drawing leaves
    }
  }
}

}  // namespace
