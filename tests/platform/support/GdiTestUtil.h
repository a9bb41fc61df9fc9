#pragma once
// A DIB section selected into its own memory DC, with raw access to its
// pixels by (x, y) from the top row.

#include <cstring>

#include "platform/Gdi.h"

namespace kiv::test {

inline BITMAPINFO DibInfo(LONG width, LONG height, WORD bpp, DWORD compression = BI_RGB) {
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = width;
  bmi.bmiHeader.biHeight = height;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = bpp;
  bmi.bmiHeader.biCompression = compression;
  return bmi;
}

// Stock objects are made on first use; make them all before counting handles.
inline void MakeStockObjects() {
  for (int i = WHITE_BRUSH; i <= DEFAULT_GUI_FONT; ++i) GetStockObject(i);
  DeleteDC(CreateCompatibleDC(nullptr));
}

class TestDib {
 public:
  TestDib(int width, int height, int bpp, bool bTopDown = true)
      : m_nWidth(width), m_nHeight(height), m_nBpp(bpp), m_bTopDown(bTopDown) {
    const BITMAPINFO bmi = DibInfo(width, bTopDown ? -height : height, static_cast<WORD>(bpp));
    void* pv = nullptr;
    m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pv, nullptr, 0);
    m_pBits = static_cast<BYTE*>(pv);
    m_hDC = CreateCompatibleDC(nullptr);
    m_hOld = SelectObject(m_hDC, m_hBitmap);
  }
  ~TestDib() {
    SelectObject(m_hDC, m_hOld);
    DeleteDC(m_hDC);
    DeleteObject(m_hBitmap);
  }
  TestDib(const TestDib&) = delete;
  TestDib& operator=(const TestDib&) = delete;

  HDC dc() const { return m_hDC; }
  HBITMAP bitmap() const { return m_hBitmap; }
  BYTE* bits() const { return m_pBits; }
  int stride() const { return ((m_nWidth * m_nBpp + 31) / 32) * 4; }

  BYTE* At(int x, int y) const {
    const int row = m_bTopDown ? y : m_nHeight - 1 - y;
    return m_pBits + row * stride() + x * (m_nBpp / 8);
  }
  uint32_t Raw(int x, int y) const {
    uint32_t v = 0;
    std::memcpy(&v, At(x, y), m_nBpp / 8);
    return v;
  }
  void SetRaw(int x, int y, uint32_t v) { std::memcpy(At(x, y), &v, m_nBpp / 8); }

 private:
  int m_nWidth, m_nHeight, m_nBpp;
  bool m_bTopDown;
  HBITMAP m_hBitmap = nullptr;
  BYTE* m_pBits = nullptr;
  HDC m_hDC = nullptr;
  HGDIOBJ m_hOld = nullptr;
};

}  // namespace kiv::test
