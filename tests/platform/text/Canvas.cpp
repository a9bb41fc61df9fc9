#include "Canvas.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/Macros.h"

namespace kiv::test {

Canvas::Canvas(int width, int height, int bpp, COLORREF fill, uint8_t alpha)
    : m_nWidth(width), m_nHeight(height), m_nBpp(bpp), m_fill(fill) {
  const int bytes = bpp / 8;
  m_pixels.resize(static_cast<size_t>(width) * height * bytes);
  for (size_t i = 0; i < m_pixels.size(); i += bytes) {
    m_pixels[i] = GetBValue(fill);
    m_pixels[i + 1] = GetGValue(fill);
    m_pixels[i + 2] = GetRValue(fill);
    if (bytes == 4) m_pixels[i + 3] = alpha;
  }
  m_target.pBits = m_pixels.data();
  m_target.nStride = static_cast<ptrdiff_t>(width) * bytes;
  m_target.nWidth = width;
  m_target.nHeight = height;
  m_target.nBitsPerPixel = bpp;
  m_target.rcClip = RECT{0, 0, width, height};
  m_target.crText = RGB(255, 255, 255);
  m_target.nBkMode = TRANSPARENT;
}

const uint8_t* Canvas::Pixel(int x, int y) const {
  return m_pixels.data() + (static_cast<size_t>(y) * m_nWidth + x) * (m_nBpp / 8);
}

COLORREF Canvas::Color(int x, int y) const {
  const uint8_t* p = Pixel(x, y);
  return RGB(p[2], p[1], p[0]);
}

RECT Canvas::InkBox() const {
  RECT box{m_nWidth, m_nHeight, 0, 0};
  for (int y = 0; y < m_nHeight; ++y)
    for (int x = 0; x < m_nWidth; ++x) {
      if (Color(x, y) == m_fill) continue;
      box.left = std::min<LONG>(box.left, x);
      box.top = std::min<LONG>(box.top, y);
      box.right = std::max<LONG>(box.right, x + 1);
      box.bottom = std::max<LONG>(box.bottom, y + 1);
    }
  if (box.right == 0) box = RECT{0, 0, 0, 0};
  return box;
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
    for (int x = 0; x < m_nWidth; ++x)
      for (int c = 0; c < 3; ++c) row[x * 3 + c] = Pixel(x, y)[c];
    std::fwrite(row.data(), 1, row.size(), f);
  }
  return std::fclose(f) == 0;
}

}  // namespace kiv::test
