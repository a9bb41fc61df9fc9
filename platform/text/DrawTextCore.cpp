#include "platform/text/DrawTextCore.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/text/DrawTextFlags.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextPlacement.h"
#include "platform/text/TextRender.h"

namespace kiv::platform::text {
namespace {

class FontMeasure : public IGlyphMeasure {
 public:
  explicit FontMeasure(FontObject& font) : m_font(font) {}
  int Advance(char32_t cp) override { return m_font.Advance(cp); }

 private:
  FontObject& m_font;
};

// Coordinates far outside any bitmap are pulled in so that no sum of a
// coordinate, a text width and an origin can overflow.
constexpr LONG kCoordLimit = 1 << 28;

LONG Tame(LONG v) { return std::clamp(v, -kCoordLimit, kCoordLimit); }

LONG SaturatedSum(LONG a, int64_t b) { return static_cast<LONG>(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX)); }

}  // namespace

int DrawTextOnTarget(const RenderTarget* pTarget, FontObject& font, std::u16string_view text, RECT* prc, UINT format) {
  std::lock_guard<std::recursive_mutex> guard(TextLock());
  const FontMetrics& metrics = font.Metrics();
  FontMeasure measure(font);
  const RECT rc{Tame(prc->left), Tame(prc->top), Tame(prc->right), Tame(prc->bottom)};
  LayoutParams params;
  params.nFormat = format;
  params.nWidth = std::abs(rc.right - rc.left);
  params.nAveCharWidth = metrics.nAveCharWidth;
  const TextLayout layout = LayOutText(text, params, measure);
  const int height =
      static_cast<int>(std::min<int64_t>(static_cast<int64_t>(layout.lines.size()) * metrics.nHeight, kCoordLimit));
  if (format & DT_CALCRECT) {
    prc->right = SaturatedSum(prc->left, layout.nWidth);
    prc->bottom = SaturatedSum(prc->top, height);
    return height;
  }
  const TextPlacement placement = PlaceText(layout, rc, format, metrics.nHeight);
  if (pTarget) RenderText(*pTarget, font, layout, placement, format);
  return placement.nResult;
}

}  // namespace kiv::platform::text
