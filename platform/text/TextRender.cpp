#include "platform/text/TextRender.h"

#include <algorithm>

#include "platform/text/DrawTextFlags.h"

namespace kiv::platform::text {
namespace {

RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

void DrawLine(const RenderTarget& t, FontObject& font, const LayoutLine& line, POINT origin, const RECT& clip,
              UINT format) {
  const FontMetrics& m = font.Metrics();
  const int baseline = origin.y + m.nAscent;
  const LOGFONTW& lf = font.LogFont();
  if (!(format & DT_PREFIXONLY)) {
    if (t.nBkMode == OPAQUE)
      FillDeviceRect(t, RECT{origin.x, origin.y, origin.x + line.nWidth, origin.y + m.nHeight}, clip, t.crBk);
    for (const auto& g : line.glyphs) {
      const GlyphBitmap& bm = font.Glyph(g.cp);
      if (bm.coverage.empty()) continue;
      BlendCoverage(t, origin.x + g.x + bm.nLeft, baseline - bm.nTop, bm.coverage.data(), bm.nWidth, bm.nHeight, clip,
                    t.crText);
    }
    if (lf.lfUnderline) {
      const int top = baseline + m.nUnderlinePos;
      FillDeviceRect(t, RECT{origin.x, top, origin.x + line.nWidth, top + m.nUnderlineThickness}, clip, t.crText);
    }
    if (lf.lfStrikeOut) {
      const int top = baseline - m.nStrikeoutPos;
      FillDeviceRect(t, RECT{origin.x, top, origin.x + line.nWidth, top + m.nStrikeoutThickness}, clip, t.crText);
    }
  }
  if (format & DT_HIDEPREFIX) return;
  const int top = baseline + m.nUnderlinePos;
  for (const auto& g : line.glyphs) {
    if (!g.bPrefixed) continue;
    FillDeviceRect(t, RECT{origin.x + g.x, top, origin.x + g.x + g.nAdvance, top + m.nUnderlineThickness}, clip,
                   t.crText);
  }
}

}  // namespace

void RenderText(const RenderTarget& target, FontObject& font, const TextLayout& layout, const TextPlacement& placement,
                UINT format) {
  if (!CanDraw(target)) return;
  RECT clip = target.raster.rcClip;
  if (!(format & DT_NOCLIP)) clip = Intersect(clip, ToDevice(target, placement.rcBox));
  if (clip.left >= clip.right || clip.top >= clip.bottom) return;
  for (size_t i = 0; i < placement.origins.size(); ++i) {
    POINT origin{ToDevice(placement.origins[i].x, target.ptOrigin.x),
                 ToDevice(placement.origins[i].y, target.ptOrigin.y)};
    DrawLine(target, font, layout.lines[placement.lines[i]], origin, clip, format);
  }
}

}  // namespace kiv::platform::text
