#pragma once
// A bitmap object: a DIB section (16, 24 or 32 bits drawable; 1, 4 and 8 bits
// allocated only) or the 1 x 1 stock bitmap of a new memory DC. Pixels are
// zero-filled at creation (unless the creator skips it, DibZeroFill.h); rows
// are padded to 4 bytes.

#include <cstdlib>
#include <memory>

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"

namespace kiv::platform {

// Row and image sizes of a DIB, computed in 64 bits.
struct DibLayout {
  int64_t nStride = 0;  // bytes per row, a multiple of 4
  int64_t nBytes = 0;   // stride x rows
};
DibLayout ComputeDibLayout(int64_t nWidth, int64_t nRows, int nBpp);

class CGdiBitmap : public CGdiObject {
 public:
  // Takes ownership of pBits (from AllocatePixelBlock, malloc or calloc). bTopDown: row 0 of
  // the buffer is the top row.
  CGdiBitmap(const BITMAPINFOHEADER& header, const DWORD masks[3], BYTE* pBits, bool bDibSection);
  ~CGdiBitmap() override;

  int Width() const { return m_Header.biWidth; }
  int Height() const { return m_nHeight; }
  int Bpp() const { return m_Header.biBitCount; }
  int Stride() const { return m_nStride; }
  bool TopDown() const { return m_Header.biHeight < 0; }
  BYTE* Bits() const { return m_pBits; }
  // The top row's bytes and the step from one row to the one below it.
  BYTE* TopRow() const;
  ptrdiff_t RowStep() const { return TopDown() ? m_nStride : -static_cast<ptrdiff_t>(m_nStride); }

  int Describe(int cb, void* pv) const override;
  bool SelectedExclusively() const override { return true; }

 private:
  BITMAPINFOHEADER m_Header;
  DWORD m_Masks[3];
  int m_nHeight;
  int m_nStride;
  BYTE* m_pBits;
  bool m_bDibSection;
};

// The stock 1 x 1 bitmap (32 bits) that every new memory DC starts with.
std::shared_ptr<CGdiBitmap> StockBitmap();

}  // namespace kiv::platform
