#pragma once
// One rendered glyph: coverage bytes (0 to 255) placed relative to the pen.

#include <cstdint>
#include <vector>

namespace kiv::platform::text {

struct GlyphBitmap {
  int nLeft = 0;  // bitmap's left edge minus the pen's x
  int nTop = 0;   // pixels from the bitmap's top row up to the baseline
  int nWidth = 0;
  int nHeight = 0;
  int nAdvance = 0;               // whole pixels the pen moves
  std::vector<uint8_t> coverage;  // nWidth * nHeight, top row first
};

}  // namespace kiv::platform::text
