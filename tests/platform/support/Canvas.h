#pragma once
// A DIB section in its own memory DC for text and frame-control tests, with
// the bounding box of what changed and a BMP dump for looking at the result.
// Starts with white text in transparent mode.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Gdi.h"

namespace kiv::test {

class Canvas {
 public:
  // Every pixel starts as the given colour (with the given alpha at 32 bits).
  Canvas(int width, int height, int bpp = 32, COLORREF fill = 0, uint8_t alpha = 0xFF, bool bTopDown = true);
  ~Canvas();
  Canvas(Canvas&& other) noexcept;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  Canvas& operator=(Canvas&&) = delete;

  HDC Dc() const { return m_hDC; }
  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  const uint8_t* Pixel(int x, int y) const;
  COLORREF Color(int x, int y) const;  // 16-bit pixels unpack to 5-6-5 levels
  uint8_t Alpha(int x, int y) const { return Pixel(x, y)[3]; }

  // The smallest rectangle holding every pixel whose colour differs from
  // the fill; empty (all zero) when nothing changed.
  RECT InkBox() const;
  // The pixels row by row from the top, without padding.
  std::vector<uint8_t> Bytes() const;
  bool SameAs(const Canvas& other) const { return Bytes() == other.Bytes(); }

  // Writes a 24-bit BMP file.
  bool SaveBmp(const std::string& path) const;

 private:
  int m_nWidth, m_nHeight, m_nBpp;
  bool m_bTopDown;
  COLORREF m_fill;
  HBITMAP m_hBitmap = nullptr;
  BYTE* m_pBits = nullptr;
  HDC m_hDC = nullptr;
  HGDIOBJ m_hOld = nullptr;
};

}  // namespace kiv::test
