#pragma once
// A bitmap for text tests: a render target over its own pixels, the
// bounding box of what changed, and a BMP dump for looking at the result.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/RenderTarget.h"

namespace kiv::test {

class Canvas {
 public:
  // Every pixel starts as the given colour with the given alpha.
  Canvas(int width, int height, int bpp = 32, COLORREF fill = 0, uint8_t alpha = 0xFF);

  platform::text::RenderTarget& Target() {
    m_target.pBits = m_pixels.data();  // copies of a canvas draw on their own pixels
    return m_target;
  }
  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  int Bpp() const { return m_nBpp; }
  const uint8_t* Pixel(int x, int y) const;
  COLORREF Color(int x, int y) const;
  uint8_t Alpha(int x, int y) const { return Pixel(x, y)[3]; }

  // The smallest rectangle holding every pixel whose colour differs from
  // the fill; empty (all zero) when nothing changed.
  RECT InkBox() const;
  bool SameAs(const Canvas& other) const { return m_pixels == other.m_pixels; }
  const std::vector<uint8_t>& Bytes() const { return m_pixels; }

  // Writes a 24-bit BMP file.
  bool SaveBmp(const std::string& path) const;

 private:
  int m_nWidth, m_nHeight, m_nBpp;
  COLORREF m_fill;
  std::vector<uint8_t> m_pixels;
  platform::text::RenderTarget m_target;
};

}  // namespace kiv::test
