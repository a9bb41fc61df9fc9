#include "platform/text/FontObject.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/text/FontMatch.h"

namespace kiv::platform::text {
namespace {

constexpr int kDefaultPixelEm = 12;  // what a height of 0 gets: 9 points at 96 dpi
// Glyph bitmaps grow with the square of the size: a height from a broken
// definition file must not ask for gigabytes.
constexpr int kMaxPixelEm = 2048;

bool IsControl(char32_t cp) { return cp < 0x20 || cp == 0x7F; }

}  // namespace

int PixelEmFor(const LOGFONTW& lf, const FaceRequest& face) {
  if (lf.lfHeight < 0) return static_cast<int>(std::min<int64_t>(-static_cast<int64_t>(lf.lfHeight), kMaxPixelEm));
  if (lf.lfHeight == 0) return kDefaultPixelEm;
  return std::min(kMaxPixelEm, FaceInstance::EmForCellHeight(face, std::min<LONG>(lf.lfHeight, 2 * kMaxPixelEm)));
}

std::shared_ptr<FontObject> FontObject::Create(const LOGFONTW& lf) {
  auto font = CreateUnmatched(lf);
  return font->Match() ? font : nullptr;
}

std::shared_ptr<FontObject> FontObject::CreateUnmatched(const LOGFONTW& lf) {
  return std::shared_ptr<FontObject>(new FontObject(lf));
}

FontObject::FontObject(const LOGFONTW& lf) : m_lf(lf) {}

bool FontObject::Match() const {
  std::lock_guard<std::recursive_mutex> guard(TextLock());
  if (m_bMatched.load(std::memory_order_relaxed)) return m_pPrimary != nullptr;
  const auto request = MatchFace(m_lf);
  if (request)
    m_pPrimary = FaceInstance::Get(*request, PixelEmFor(m_lf, *request), m_lf.lfQuality == NONANTIALIASED_QUALITY);
  m_bMatched.store(true, std::memory_order_release);
  return m_pPrimary != nullptr;
}

FaceInstance& FontObject::Primary() const {
  if (!m_bMatched.load(std::memory_order_acquire)) Match();
  return *m_pPrimary;
}

int FontObject::Describe(int cb, void* pv) const {
  if (!pv) return static_cast<int>(sizeof(LOGFONTW));
  if (cb <= 0) return 0;
  const size_t n = std::min(static_cast<size_t>(cb), sizeof(LOGFONTW));
  std::memcpy(pv, &m_lf, n);
  return static_cast<int>(n);
}

FaceInstance* FontObject::FaceFor(char32_t cp) {
  if (Primary().HasChar(cp)) return m_pPrimary.get();
  if (!m_bFallbacksListed) {
    m_bFallbacksListed = true;
    m_fallbackRequests = FallbackFaces(m_lf);
    m_fallbacks.resize(m_fallbackRequests.size());
  }
  for (size_t i = 0; i < m_fallbackRequests.size(); ++i) {
    if (m_fallbackRequests[i].sPath == m_pPrimary->Request().sPath) continue;
    if (!m_fallbacks[i]) {
      m_fallbacks[i] = FaceInstance::Get(m_fallbackRequests[i], m_pPrimary->PixelEm(), m_pPrimary->IsMono());
      if (!m_fallbacks[i]) continue;
    }
    if (m_fallbacks[i]->HasChar(cp)) return m_fallbacks[i].get();
  }
  return m_pPrimary.get();  // nobody has it: the missing-glyph box
}

const GlyphBitmap& FontObject::Glyph(char32_t cp) {
  auto it = m_glyphs.find(cp);
  if (it != m_glyphs.end()) return *it->second;
  static const GlyphBitmap kInvisible;  // control characters take no room
  const GlyphBitmap* glyph = IsControl(cp) ? &kInvisible : &FaceFor(cp)->Glyph(cp);
  m_glyphs.emplace(cp, glyph);
  return *glyph;
}

}  // namespace kiv::platform::text
