#include "platform/text/TextUnits.h"

#include <algorithm>

namespace kiv::platform::text {
namespace {

// Positions stop growing here, far beyond any bitmap, so that no sum overflows.
constexpr int kMaxLineWidth = 1 << 28;

}  // namespace

std::vector<std::u16string_view> SplitHardLines(std::u16string_view text, bool bSingleLine) {
  std::vector<std::u16string_view> lines;
  if (text.empty()) return lines;
  if (bSingleLine) {
    lines.push_back(text);
    return lines;
  }
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != u'\r' && text[i] != u'\n') {
      ++i;
      continue;
    }
    lines.push_back(text.substr(start, i - start));
    i += (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
    start = i;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

TextUnits ParseUnits(std::u16string_view line, bool bPrefixes) {
  TextUnits units;
  units.reserve(line.size());
  bool prefixNext = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char32_t cp = line[i];
    if (bPrefixes && cp == u'&' && !prefixNext) {
      if (i + 1 < line.size() && line[i + 1] == u'&') {
        units.push_back({U'&', false});
        ++i;
      } else {
        prefixNext = true;
      }
      continue;
    }
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < line.size() && line[i + 1] >= 0xDC00 && line[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (line[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    units.push_back({cp, prefixNext});
    prefixNext = false;
  }
  return units;
}

bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

bool IsWideBreakChar(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) ||  // CJK radicals, kana, ideographs
         (cp >= 0xAC00 && cp <= 0xD7AF) ||  // Hangul syllables
         (cp >= 0xF900 && cp <= 0xFAFF) ||  // compatibility ideographs
         (cp >= 0xFF00 && cp <= 0xFFEF) ||  // full-width forms
         (cp >= 0x20000 && cp <= 0x3FFFF);  // supplementary ideographs
}

int LinePlacer::AdvanceAt(char32_t cp, int x) {
  if (cp == U'\t' && m_nTabWidth > 0) return (x / m_nTabWidth + 1) * m_nTabWidth - x;
  return m_measure.Advance(cp);
}

LayoutLine LinePlacer::Place(const TextUnit* p, size_t n) {
  LayoutLine line;
  line.glyphs.reserve(n);
  int x = 0;
  for (size_t i = 0; i < n; ++i) {
    const int advance = AdvanceAt(p[i].cp, x);
    line.glyphs.push_back({p[i].cp, x, advance, p[i].bPrefixed});
    x = std::min(x + advance, kMaxLineWidth);
  }
  line.nWidth = x;
  return line;
}

}  // namespace kiv::platform::text
