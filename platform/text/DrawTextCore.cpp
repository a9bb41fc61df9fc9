#include "platform/text/DrawTextCore.h"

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

}  // namespace

int DrawTextOnTarget(const RenderTarget* pTarget, FontObject& font, std::u16string_view text, RECT* prc,
                     UINT format) {
  std::lock_guard<std::recursive_mutex> guard(TextLock());
  const FontMetrics& metrics = font.Metrics();
  FontMeasure measure(font);
  LayoutParams params;
  params.nFormat = format;
  params.nWidth = std::abs(prc->right - prc->left);
  params.nAveCharWidth = metrics.nAveCharWidth;
  const TextLayout layout = LayOutText(text, params, measure);
  const int height = static_cast<int>(layout.lines.size()) * metrics.nHeight;
  if (format & DT_CALCRECT) {
    prc->right = prc->left + layout.nWidth;
    prc->bottom = prc->top + height;
    return height;
  }
  const TextPlacement placement = PlaceText(layout, *prc, format, metrics.nHeight);
  if (pTarget) RenderText(*pTarget, font, layout, placement, format);
  return placement.nResult;
}

}  // namespace kiv::platform::text
