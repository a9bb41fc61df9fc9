#pragma once
// Where DrawTextW puts a laid-out text inside its rectangle: alignment,
// vertical centring of a single line, and rectangles given inverted (left
// right of right, or top below bottom), whose text is laid out from the
// given edge inside the normalised rectangle.

#include <vector>

#include "platform/base/Rect.h"
#include "platform/text/TextLayout.h"

namespace kiv::platform::text {

struct TextPlacement {
  RECT rcBox{};                // the normalised rectangle
  std::vector<POINT> origins;  // top-left of each line that shows, logical
  std::vector<size_t> lines;   // which layout line each origin belongs to
  int nResult = 0;             // DrawTextW's return value
};

TextPlacement PlaceText(const TextLayout& layout, const RECT& rc, UINT nFormat, int nLineHeight);

}  // namespace kiv::platform::text
