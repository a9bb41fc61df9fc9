#include "tests/platform/support/Canvas.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/gdi/PixelFormat.h"

namespace kiv::test {

Canvas::Canvas(int width, int height, int bpp, COLORREF fill, uint8_t alpha, bool bTopDown)
    : m_nWidth(width), m_nHeight(height), m_nBpp(bpp), m_bTopDown(bTopDown), m_fill(fill) {
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = width;
  bmi.bmiHeader.biHeight = bTopDown ? -height : height;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = static_cast<WORD>(bpp);
  bmi.bmiHeader.biCompression = BI_RGB;
  void* pv = nullptr;
  m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pv, nullptr, 0);
  m_pBits = static_cast<BYTE*>(pv);
  m_hDC = CreateCompatibleDC(nullptr);
  m_hOld = SelectObject(m_hDC, m_hBitmap);
  const uint32_t value = platform::PackXrgb(platform::ColorToXrgb(fill), bpp) | (bpp == 32 ? uint32_t{alpha} << 24 : 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) platform::StorePixel(const_cast<uint8_t*>(Pixel(x, y)), bpp, value);
  SetTextColor(m_hDC, RGB(255, 255, 255));
  SetBkMode(m_hDC, TRANSPARENT);
}

Canvas::Canvas(Canvas&& o) noexcept
    : m_nWidth(o.m_nWidth),
      m_nHeight(o.m_nHeight),
      m_nBpp(o.m_nBpp),
      m_bTopDown(o.m_bTopDown),
      m_fill(o.m_fill),
      m_hBitmap(o.m_hBitmap),
      m_pBits(o.m_pBits),
      m_hDC(o.m_hDC),
      m_hOld(o.m_hOld) {
  o.m_hBitmap = nullptr;
  o.m_hDC = nullptr;
}

Canvas::~Canvas() {
  if (!m_hDC) return;
  SelectObject(m_hDC, m_hOld);
  DeleteDC(m_hDC);
  DeleteObject(m_hBitmap);
}

const uint8_t* Canvas::Pixel(int x, int y) const {
  const int stride = ((m_nWidth * m_nBpp + 31) / 32) * 4;
  const int row = m_bTopDown ? y : m_nHeight - 1 - y;
  return m_pBits + static_cast<ptrdiff_t>(row) * stride + x * (m_nBpp / 8);
}

COLORREF Canvas::Color(int x, int y) const {
  return platform::XrgbToColor(platform::PixelToXrgb(platform::LoadPixel(Pixel(x, y), m_nBpp), m_nBpp));
}

RECT Canvas::InkBox() const {
  const COLORREF fill =
      platform::XrgbToColor(platform::PixelToXrgb(platform::PackXrgb(platform::ColorToXrgb(m_fill), m_nBpp), m_nBpp));
  RECT box{m_nWidth, m_nHeight, 0, 0};
  for (int y = 0; y < m_nHeight; ++y)
    for (int x = 0; x < m_nWidth; ++x) {
      if (Color(x, y) == fill) continue;
      box.left = std::min<LONG>(box.left, x);
      box.top = std::min<LONG>(box.top, y);
      box.right = std::max<LONG>(box.right, x + 1);
      box.bottom = std::max<LONG>(box.bottom, y + 1);
    }
  if (box.right == 0) box = RECT{0, 0, 0, 0};
  return box;
}

std::vector<uint8_t> Canvas::Bytes() const {
  std::vector<uint8_t> out;
  const size_t row = static_cast<size_t>(m_nWidth) * (m_nBpp / 8);
  for (int y = 0; y < m_nHeight; ++y) out.insert(out.end(), Pixel(0, y), Pixel(0, y) + row);
  return out;
}

bool Canvas::SaveBmp(const std::string& path) const {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const int rowBytes = (m_nWidth * 3 + 3) & ~3;
  const uint32_t imageBytes = static_cast<uint32_t>(rowBytes) * m_nHeight;
  uint8_t header[54] = {'B', 'M'};
  auto put32 = [&](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) header[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put32(2, 54 + imageBytes);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(m_nWidth));
  put32(22, static_cast<uint32_t>(m_nHeight));
  header[26] = 1;
  header[28] = 24;
  put32(34, imageBytes);
  std::fwrite(header, 1, sizeof header, f);
  std::vector<uint8_t> row(rowBytes, 0);
  for (int y = m_nHeight - 1; y >= 0; --y) {
    for (int x = 0; x < m_nWidth; ++x) {
      const COLORREF c = Color(x, y);
      row[x * 3] = GetBValue(c);
      row[x * 3 + 1] = GetGValue(c);
      row[x * 3 + 2] = GetRValue(c);
    }
    std::fwrite(row.data(), 1, row.size(), f);
  }
  return std::fclose(f) == 0;
}

}  // namespace kiv::test
