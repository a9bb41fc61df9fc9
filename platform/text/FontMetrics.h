#pragma once
// Pixel metrics of a font at its size, in the platform's TEXTMETRIC sense.

namespace kiv::platform::text {

struct FontMetrics {
  int nAscent = 0;           // cell above the baseline
  int nDescent = 0;          // cell below the baseline
  int nHeight = 0;           // nAscent + nDescent: the line height
  int nInternalLeading = 0;  // nHeight minus the em size
  int nAveCharWidth = 0;
  int nMaxCharWidth = 0;
  int nUnderlinePos = 0;  // top of the underline, pixels below the baseline
  int nUnderlineThickness = 1;
  int nStrikeoutPos = 0;  // top of the strike-out line, pixels above the baseline
  int nStrikeoutThickness = 1;
};

}  // namespace kiv::platform::text
