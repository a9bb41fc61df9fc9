#include "platform/text/FaceInstance.h"

#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

#include "platform/base/NeverDestroyed.h"
#include "platform/text/FaceFile.h"

namespace kiv::platform::text {
namespace {

using InstanceKey = std::tuple<FaceRequest, int, bool>;

std::map<InstanceKey, std::weak_ptr<FaceInstance>>& Registry() {
  static kiv::platform::NeverDestroyed<std::map<InstanceKey, std::weak_ptr<FaceInstance>>> registry;
  return *registry;
}

// The cell in font units: the platform measures lines by the OS/2 table's
// Windows ascent and descent, which Debian's fonts all carry.
void CellUnits(FT_Face face, long* pAscent, long* pDescent) {
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    *pAscent = os2->usWinAscent;
    *pDescent = os2->usWinDescent;
  } else {
    *pAscent = face->ascender;
    *pDescent = -face->descender;
  }
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

std::shared_ptr<FaceInstance> FaceInstance::Get(const FaceRequest& request, int nPixelEm, bool bMono) {
  if (nPixelEm < 1) nPixelEm = 1;
  auto& registry = Registry();
  InstanceKey key{request, nPixelEm, bMono};
  auto it = registry.find(key);
  if (it != registry.end()) {
    if (auto existing = it->second.lock()) return existing;
    registry.erase(it);
  }
  FT_Face face = OpenFaceFile(request.sPath, request.nIndex);
  if (!face) return nullptr;
  FT_Size size = nullptr;
  if (FT_New_Size(face, &size) != 0) return nullptr;
  FT_Activate_Size(size);
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(nPixelEm)) != 0) {
    FT_Done_Size(size);
    return nullptr;
  }
  std::shared_ptr<FaceInstance> instance(new FaceInstance(face, size, request, nPixelEm, bMono));
  registry[key] = instance;
  return instance;
}

int FaceInstance::EmForCellHeight(const FaceRequest& request, int nCellHeight) {
  FT_Face face = OpenFaceFile(request.sPath, request.nIndex);
  if (!face) return 0;
  long ascent = 0, descent = 0;
  CellUnits(face, &ascent, &descent);
  if (ascent + descent <= 0) return nCellHeight;
  return std::max(1, Round(static_cast<double>(nCellHeight) * face->units_per_EM / (ascent + descent)));
}

FaceInstance::FaceInstance(FT_Face face, FT_Size size, const FaceRequest& request, int nPixelEm, bool bMono)
    : m_face(face), m_size(size), m_request(request), m_nPixelEm(nPixelEm), m_bMono(bMono) {
  ComputeMetrics();
}

FaceInstance::~FaceInstance() {
  std::lock_guard<std::recursive_mutex> guard(TextLock());
  FT_Done_Size(m_size);
}

bool FaceInstance::HasChar(char32_t cp) const { return FT_Get_Char_Index(m_face, cp) != 0; }

const GlyphBitmap& FaceInstance::Glyph(char32_t cp) {
  auto it = m_glyphs.find(cp);
  if (it != m_glyphs.end()) return it->second;
  return m_glyphs.emplace(cp, Render(cp)).first->second;
}

void FaceInstance::ComputeMetrics() {
  const double scale = static_cast<double>(m_nPixelEm) / m_face->units_per_EM;
  long ascent = 0, descent = 0;
  CellUnits(m_face, &ascent, &descent);
  FontMetrics& m = m_metrics;
  m.nAscent = Round(ascent * scale);
  m.nDescent = Round(descent * scale);
  m.nHeight = m.nAscent + m.nDescent;
  m.nInternalLeading = std::max(0, m.nHeight - m_nPixelEm);
  m.nMaxCharWidth = Round(m_face->max_advance_width * scale);
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2));
  m.nAveCharWidth = (os2 && os2->version != 0xFFFF) ? Round(os2->xAvgCharWidth * scale) : 0;
  if (m.nAveCharWidth <= 0) m.nAveCharWidth = std::max(1, Glyph(U'x').nAdvance);

  m.nUnderlineThickness = std::max(1, Round(m_face->underline_thickness * scale));
  // FreeType gives the underline's centre; keep the line inside the cell.
  m.nUnderlinePos = Round(-m_face->underline_position * scale) - m.nUnderlineThickness / 2;
  m.nUnderlinePos = std::clamp(m.nUnderlinePos, 1, std::max(1, m.nDescent - m.nUnderlineThickness));
  if (os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
    m.nStrikeoutThickness = std::max(1, Round(os2->yStrikeoutSize * scale));
    m.nStrikeoutPos = Round(os2->yStrikeoutPosition * scale);
  } else {
    m.nStrikeoutThickness = m.nUnderlineThickness;
    m.nStrikeoutPos = m.nAscent / 3;
  }
}

GlyphBitmap FaceInstance::Render(char32_t cp) {
  GlyphBitmap glyph;
  FT_Activate_Size(m_size);
  if (m_request.fShear != 0.0) {
    FT_Matrix shear{0x10000, static_cast<FT_Fixed>(std::lround(m_request.fShear * 0x10000)), 0, 0x10000};
    FT_Set_Transform(m_face, &shear, nullptr);
  } else {
    FT_Set_Transform(m_face, nullptr, nullptr);
  }
  const FT_Int32 flags = FT_LOAD_NO_BITMAP | (m_bMono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT);
  if (FT_Load_Glyph(m_face, FT_Get_Char_Index(m_face, cp), flags) != 0) return glyph;
  FT_GlyphSlot slot = m_face->glyph;
  if (m_request.bEmbolden) FT_GlyphSlot_Embolden(slot);
  if (FT_Render_Glyph(slot, m_bMono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return glyph;

  const FT_Bitmap& bm = slot->bitmap;
  glyph.nAdvance = static_cast<int>((slot->advance.x + 32) >> 6);
  glyph.nLeft = slot->bitmap_left;
  glyph.nTop = slot->bitmap_top;
  glyph.nWidth = static_cast<int>(bm.width);
  glyph.nHeight = static_cast<int>(bm.rows);
  glyph.coverage.assign(static_cast<size_t>(glyph.nWidth) * glyph.nHeight, 0);
  for (int y = 0; y < glyph.nHeight; ++y) {
    const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
    uint8_t* out = glyph.coverage.data() + static_cast<size_t>(y) * glyph.nWidth;
    for (int x = 0; x < glyph.nWidth; ++x) {
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
        out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      else
        out[x] = row[x];
    }
  }
  return glyph;
}

}  // namespace kiv::platform::text
