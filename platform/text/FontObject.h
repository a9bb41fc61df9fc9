#pragma once
// The object behind an HFONT: the logical font as created, the face that
// renders it and, for characters that face lacks, the faces fontconfig
// ranks next (so Japanese text drawn with a Latin face still shows glyphs).

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gdi/Font.h"
#include "platform/text/FaceInstance.h"
#include "platform/text/LogFont.h"

namespace kiv::platform::text {

class FontObject : public CGdiFont {
 public:
  // Null when no installed face matches at all.
  static std::shared_ptr<FontObject> Create(const LOGFONTW& lf);

  const LOGFONTW& LogFont() const { return m_lf; }
  // GetObjectW: the LOGFONTW as created, or as much of it as cb holds.
  int Describe(int cb, void* pv) const override;
  // The rendering face's file and synthesis, for diagnostics and tests.
  const FaceRequest& Face() const { return m_pPrimary->Request(); }
  bool IsMono() const { return m_pPrimary->IsMono(); }
  int PixelEm() const { return m_pPrimary->PixelEm(); }

  // The following need TextLock held.
  const FontMetrics& Metrics() const { return m_pPrimary->Metrics(); }
  const GlyphBitmap& Glyph(char32_t cp);
  int Advance(char32_t cp) { return Glyph(cp).nAdvance; }

 private:
  FontObject(const LOGFONTW& lf, std::shared_ptr<FaceInstance> pPrimary);
  FaceInstance* FaceFor(char32_t cp);

  LOGFONTW m_lf;
  std::shared_ptr<FaceInstance> m_pPrimary;
  bool m_bFallbacksListed = false;
  std::vector<FaceRequest> m_fallbackRequests;
  std::vector<std::shared_ptr<FaceInstance>> m_fallbacks;  // opened on first need
  std::unordered_map<char32_t, const GlyphBitmap*> m_glyphs;
};

// The em size in pixels for the logical height of lf with the given face:
// negative heights are the em size, positive ones the cell height, 0 the
// default size.
int PixelEmFor(const LOGFONTW& lf, const FaceRequest& face);

}  // namespace kiv::platform::text
