#pragma once
// DrawTextW's line layout, independent of pixels: hard line breaks, '&'
// prefixes, tab expansion, word wrapping and the three ellipsis styles.
// Positions are relative to each line's start.

#include <string_view>
#include <vector>

#include "platform/base/Types.h"

namespace kiv::platform::text {

class IGlyphMeasure {
 public:
  virtual ~IGlyphMeasure() = default;
  virtual int Advance(char32_t cp) = 0;
};

struct LayoutGlyph {
  char32_t cp = 0;
  int x = 0;
  int nAdvance = 0;
  bool bPrefixed = false;  // the character after an '&': underlined
};

struct LayoutLine {
  std::vector<LayoutGlyph> glyphs;
  int nWidth = 0;
};

struct TextLayout {
  std::vector<LayoutLine> lines;
  int nWidth = 0;  // the widest line
};

struct LayoutParams {
  UINT nFormat = 0;       // DT_ flags
  int nWidth = 0;         // room for a line, for wrapping and ellipses
  int nAveCharWidth = 1;  // tab stops lie every eight of these
};

TextLayout LayOutText(std::u16string_view text, const LayoutParams& params, IGlyphMeasure& measure);

}  // namespace kiv::platform::text
