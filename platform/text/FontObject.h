#pragma once
// The object behind an HFONT: the logical font as created, the face that
// renders it and, for characters that face lacks, the faces fontconfig
// ranks next (so Japanese text drawn with a Latin face still shows glyphs).
// A font made by CreateUnmatched picks its face at its first use, as the
// platform's font mapper does when a font is first selected: creating fonts
// then never waits for the font configuration to be read.

#include <atomic>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gdi/Font.h"
#include "platform/text/FaceInstance.h"
#include "platform/text/LogFont.h"

namespace kiv::platform::text {

class FontObject : public CGdiFont {
 public:
  // Matched at once; null when no installed face matches at all.
  static std::shared_ptr<FontObject> Create(const LOGFONTW& lf);
  // Matched at its first use (Match); never null.
  static std::shared_ptr<FontObject> CreateUnmatched(const LOGFONTW& lf);

  const LOGFONTW& LogFont() const { return m_lf; }
  // GetObjectW: the LOGFONTW as created, or as much of it as cb holds.
  int Describe(int cb, void* pv) const override;
  // Picks the face unless picked already; false when no installed face
  // renders the description. Takes TextLock.
  bool Match() const;

  // The members below need a font that is matched or matches (Match true).
  // The rendering face's file and synthesis, for diagnostics and tests.
  const FaceRequest& Face() const { return Primary().Request(); }
  bool IsMono() const { return Primary().IsMono(); }
  int PixelEm() const { return Primary().PixelEm(); }

  // The following need TextLock held.
  const FontMetrics& Metrics() const { return Primary().Metrics(); }
  const GlyphBitmap& Glyph(char32_t cp);
  int Advance(char32_t cp) { return Glyph(cp).nAdvance; }

 private:
  explicit FontObject(const LOGFONTW& lf);
  FaceInstance& Primary() const;
  FaceInstance* FaceFor(char32_t cp);

  LOGFONTW m_lf;
  // Written once, by the first Match under TextLock: the face, then the flag.
  mutable std::atomic<bool> m_bMatched{false};
  mutable std::shared_ptr<FaceInstance> m_pPrimary;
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
