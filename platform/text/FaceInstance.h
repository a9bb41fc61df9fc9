#pragma once
// A font file rendered at one pixel size in one mode (greyscale or 1-bit),
// with its glyph cache. Font objects with the same file, size and mode share
// an instance, so a font created twice renders each glyph once.
// Every member must be called with TextLock held.

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/text/FontMetrics.h"
#include "platform/text/FreeType.h"
#include "platform/text/GlyphBitmap.h"

namespace kiv::platform::text {

// Where a font comes from and how the matcher asked to synthesise its style.
struct FaceRequest {
  std::string sPath;
  int nIndex = 0;
  bool bEmbolden = false;  // no bold file: thicken the outlines
  double fShear = 0.0;     // no italic file: slant x by this much of y

  auto Tie() const { return std::tie(sPath, nIndex, bEmbolden, fShear); }
  bool operator<(const FaceRequest& o) const { return Tie() < o.Tie(); }
};

class FaceInstance {
 public:
  // Null when the file cannot be opened or sized.
  static std::shared_ptr<FaceInstance> Get(const FaceRequest& request, int nPixelEm, bool bMono);
  // The em size in pixels whose cell (ascent + descent) is nCellHeight; 0
  // when the file cannot be opened.
  static int EmForCellHeight(const FaceRequest& request, int nCellHeight);

  ~FaceInstance();
  FaceInstance(const FaceInstance&) = delete;
  FaceInstance& operator=(const FaceInstance&) = delete;

  bool HasChar(char32_t cp) const;
  // Rendered on first use, then served from the cache. A character the file
  // lacks gives the file's missing-glyph box.
  const GlyphBitmap& Glyph(char32_t cp);
  const FontMetrics& Metrics() const { return m_metrics; }
  const FaceRequest& Request() const { return m_request; }
  int PixelEm() const { return m_nPixelEm; }
  bool IsMono() const { return m_bMono; }

 private:
  FaceInstance(FT_Face face, FT_Size size, const FaceRequest& request, int nPixelEm, bool bMono);
  void ComputeMetrics();
  GlyphBitmap Render(char32_t cp);

  FT_Face m_face;
  FT_Size m_size;
  FaceRequest m_request;
  int m_nPixelEm;
  bool m_bMono;
  FontMetrics m_metrics;
  std::unordered_map<char32_t, GlyphBitmap> m_glyphs;
};

}  // namespace kiv::platform::text
