#include "platform/gdi/Bitmap.h"

#include <cstring>

#include "platform/base/Errors.h"
#include "platform/gdi/PixelMemory.h"

namespace kiv::platform {

DibLayout ComputeDibLayout(int64_t nWidth, int64_t nRows, int nBpp) {
  DibLayout layout;
  layout.nStride = ((nWidth * nBpp + 31) / 32) * 4;
  layout.nBytes = layout.nStride * nRows;
  return layout;
}

CGdiBitmap::CGdiBitmap(const BITMAPINFOHEADER& header, const DWORD masks[3], BYTE* pBits, bool bDibSection)
    : CGdiObject(HandleKind::Bitmap, OBJ_BITMAP),
      m_Header(header),
      m_Masks{masks[0], masks[1], masks[2]},
      m_nHeight(header.biHeight < 0 ? -header.biHeight : header.biHeight),
      m_nStride(static_cast<int>(ComputeDibLayout(header.biWidth, 1, header.biBitCount).nStride)),
      m_pBits(pBits),
      m_bDibSection(bDibSection) {
  m_Header.biSizeImage = static_cast<DWORD>(static_cast<int64_t>(m_nStride) * m_nHeight);
}

CGdiBitmap::~CGdiBitmap() { FreePixelBlock(m_pBits); }

BYTE* CGdiBitmap::TopRow() const {
  return TopDown() ? m_pBits : m_pBits + static_cast<ptrdiff_t>(m_nHeight - 1) * m_nStride;
}

int CGdiBitmap::Describe(int cb, void* pv) const {
  const int need = m_bDibSection ? static_cast<int>(sizeof(DIBSECTION)) : static_cast<int>(sizeof(BITMAP));
  if (!pv) return need;
  if (cb < static_cast<int>(sizeof(BITMAP))) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  BITMAP bm{};
  bm.bmWidth = m_Header.biWidth;
  bm.bmHeight = m_nHeight;
  bm.bmWidthBytes = m_nStride;
  bm.bmPlanes = 1;
  bm.bmBitsPixel = m_Header.biBitCount;
  bm.bmBits = m_bDibSection ? m_pBits : nullptr;
  if (!m_bDibSection || cb < static_cast<int>(sizeof(DIBSECTION))) {
    std::memcpy(pv, &bm, sizeof bm);
    return sizeof bm;
  }
  DIBSECTION ds{};
  ds.dsBm = bm;
  ds.dsBmih = m_Header;
  ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
  std::memcpy(ds.dsBitfields, m_Masks, sizeof ds.dsBitfields);
  std::memcpy(pv, &ds, sizeof ds);
  return sizeof ds;
}

std::shared_ptr<CGdiBitmap> StockBitmap() {
  static const std::shared_ptr<CGdiBitmap> stock = [] {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = 1;
    h.biHeight = -1;
    h.biPlanes = 1;
    h.biBitCount = 32;
    h.biCompression = BI_RGB;
    const DWORD masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    auto p = std::make_shared<CGdiBitmap>(h, masks, static_cast<BYTE*>(std::calloc(1, 4)), false);
    RegisterGdiObject(p, true);
    return p;
  }();
  return stock;
}

}  // namespace kiv::platform
