#pragma once
// The pieces DrawTextW's layout works on: characters decoded from UTF-16
// with their prefix marks, and the placing of a run of them on a line.

#include <string_view>
#include <vector>

#include "platform/text/TextLayout.h"

namespace kiv::platform::text {

struct TextUnit {
  char32_t cp = 0;
  bool bPrefixed = false;
};
using TextUnits = std::vector<TextUnit>;

// The text between CR, LF and CR LF breaks; one piece for a single line. A
// break at the very end starts no further line; empty text has no lines.
std::vector<std::u16string_view> SplitHardLines(std::u16string_view text, bool bSingleLine);

// Decodes surrogate pairs (a lone surrogate becomes U+FFFD). With prefixes,
// "&&" is one '&', '&' marks the next character and a final '&' vanishes.
TextUnits ParseUnits(std::u16string_view line, bool bPrefixes);

bool IsSpace(char32_t cp);
// Ideographs, kana and full-width forms: a line may break before or after.
bool IsWideBreakChar(char32_t cp);

class LinePlacer {
 public:
  // nTabWidth 0 leaves tabs without room.
  LinePlacer(IGlyphMeasure& measure, int nTabWidth) : m_measure(measure), m_nTabWidth(nTabWidth) {}
  int AdvanceAt(char32_t cp, int x);
  LayoutLine Place(const TextUnit* p, size_t n);
  int Width(const TextUnit* p, size_t n) { return Place(p, n).nWidth; }
  int Width(const TextUnits& units) { return Width(units.data(), units.size()); }

 private:
  IGlyphMeasure& m_measure;
  int m_nTabWidth;
};

}  // namespace kiv::platform::text
