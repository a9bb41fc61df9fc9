/*
 * Draws a one-pixel line as one horizontal span per row, so a translucent colour is blended only
 * once into each pixel. DrawImageLine orders the end points from top to bottom, cuts the clip to
 * the image and gathers the plot routine and the reachable columns in an SLineCanvas. Level and
 * upright lines go straight to PlotSpan, while DrawSlantedRows first works out which columns the
 * line crosses in each row. Rows are limited before the loops and columns inside PlotSpan, so both
 * cuts are needed to stay within the buffer.
 */
#include "bitmap/pixels/KivLineRoutines.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "bitmap/pixels/KivImageRect.h"
#include "bitmap/pixels/KivPixelAccess.h"
#include "bitmap/pixels/KivPixelFormulas.h"

namespace Kiv::UX::UI::Bitmap {

namespace {

// An opaque colour is stored as it is, without reading the destination. Otherwise all four
// channels are blended, and the colour's alpha serves both as the weight and as the value mixed
// into the destination's alpha.
void PlotPixel32(const SPixelFormat*, BYTE* d, const DWORD* pColor) {
  BYTE c[4];
  std::memcpy(c, pColor, 4);
  const int a = c[3];
  if (a == 255) {
    std::memcpy(d, c, 4);
    return;
  }
  d[0] = BlendChannel(c[0], d[0], a), d[1] = BlendChannel(c[1], d[1], a), d[2] = BlendChannel(c[2], d[2], a);
  d[3] = BlendChannel(a, d[3], a);
}

void PlotPixel24(const SPixelFormat*, BYTE* d, const DWORD* pColor) {
  BYTE c[4];
  std::memcpy(c, pColor, 4);
  const int a = c[3];
  if (a == 255) {
    std::memcpy(d, c, 3);
    return;
  }
  d[0] = BlendChannel(c[0], d[0], a), d[1] = BlendChannel(c[1], d[1], a), d[2] = BlendChannel(c[2], d[2], a);
}

// The colour's bytes already have the order of PixelChannels, so they are copied in without
// unpacking; only the destination pixel goes through its format's masks.
void PlotPixelGeneric(const SPixelFormat* pFormat, BYTE* pPixel, const DWORD* pColor) {
  PixelChannels c;
  std::memcpy(c.data(), pColor, 4);
  const int a = c[PIXEL_CHANNEL_ALPHA];
  if (a == 255) {
    PackPixelChannels(*pFormat, c, pPixel);
    return;
  }
  PixelChannels d = UnpackPixelChannels(*pFormat, pPixel);
  for (int i = PIXEL_CHANNEL_BLUE; i <= PIXEL_CHANNEL_RED; ++i) d[i] = BlendChannel(c[i], d[i], a);
  d[PIXEL_CHANNEL_ALPHA] = BlendChannel(a, d[PIXEL_CHANNEL_ALPHA], a);
  PackPixelChannels(*pFormat, d, pPixel);
}

struct SLineCanvas {
  const SImageStreamInfo* m_pInfo;
  BYTE* m_pPixel;
  int m_nBytes;
  LinePixelRoutine m_pfnPlot;
  const DWORD* m_pColor;
  LONG m_nMinX;  // columns a row may cover: the clip and the segment's own x range
  LONG m_nMaxX;
};

// Accepts the ends in either order, both inclusive. The cut is done in 64 bits, before any
// narrowing, because slanted rows can yield ends far outside the image; a span wholly outside ends
// with a > b and plots nothing. The row y is not checked here.
void PlotSpan(const SLineCanvas& canvas, LONG y, LONGLONG a, LONGLONG b) {
  if (a > b) std::swap(a, b);
  a = std::max<LONGLONG>(a, canvas.m_nMinX);
  b = std::min<LONGLONG>(b, canvas.m_nMaxX);
  for (LONGLONG x = a; x <= b; ++x) {
    BYTE* pPixel = canvas.m_pPixel + static_cast<ptrdiff_t>(y) * canvas.m_pInfo->m_nStride +
                   static_cast<ptrdiff_t>(x) * canvas.m_nBytes;
    canvas.m_pfnPlot(&canvas.m_pInfo->m_PixelFormat, pPixel, canvas.m_pColor);
  }
}

// trunc(nRows * j) in single precision, bounded so that it converts safely.
LONGLONG TruncatedOffset(LONGLONG nRows, float j) {
  // The bound lies below 2^63, about 9.2e18, so the conversion is defined and adding a 32-bit
  // coordinate afterwards cannot overflow.
  const float fOffset = std::trunc(static_cast<float>(nRows) * j);
  return static_cast<LONGLONG>(std::clamp(fOffset, -4.0e18f, 4.0e18f));
}

// Needs p0.y < p1.y, as the slope divides by the difference. One end of a span is measured from p0
// and the other from p1. From (0, 0) to (10, 4) the slope is 2.5: row 0 covers 0 to 10 +
// trunc(-7.5) = 3, row 1 covers 2 to 5, and row 4 gives 10 to 12, which PlotSpan cuts back to 10.
void DrawSlantedRows(const SLineCanvas& canvas, POINT p0, POINT p1, LONG nFirstRow, LONG nLastRow) {
  const float j =
      static_cast<float>(static_cast<LONGLONG>(p1.x) - p0.x) / static_cast<float>(static_cast<LONGLONG>(p1.y) - p0.y);
  for (LONG y = nFirstRow; y <= nLastRow; ++y) {
    LONGLONG a, b;
    if (p0.x < p1.x) {
      a = p0.x + TruncatedOffset(static_cast<LONGLONG>(y) - p0.y, j);
      b = p1.x + TruncatedOffset(static_cast<LONGLONG>(y) + 1 - p1.y, j);
    } else {
      // A line running left leaves the row at its left end, so the extra row moves to a: from (10,
      // 0) to (0, 4), row 0 covers 8 to 10.
      a = p0.x + TruncatedOffset(static_cast<LONGLONG>(y) + 1 - p0.y, j);
      b = p1.x + TruncatedOffset(static_cast<LONGLONG>(y) - p1.y, j);
    }
    PlotSpan(canvas, y, a, b);
  }
}

}  // namespace

LinePixelRoutine ChooseLinePixelRoutine(const SPixelFormat& format) {
  switch (ClassifyPixelFormat(format)) {
    case PIXEL_KIND_32: return PlotPixel32;
    case PIXEL_KIND_24: return PlotPixel24;
    default: return PlotPixelGeneric;
  }
}

HRESULT DrawImageLine(const SImageStreamInfo* pDesInfo, BYTE* pDesPixel, const POINT* pStart, const POINT* pEnd,
                      const RECT* pClip, const DWORD* pColor) {
  if (!pDesInfo || !pDesPixel || !pStart || !pEnd || !pClip || !pColor) return E_POINTER;
  const int nBytes = GetPixelBytes(pDesInfo->m_PixelFormat);
  if (nBytes == 0) return S_OK;
  POINT p0 = *pStart, p1 = *pEnd;
  // Swaps local copies, so the caller's points stay as they were.
  if (p0.y > p1.y) std::swap(p0, p1);
  const RECT rcClip{std::max<LONG>(pClip->left, 0), std::max<LONG>(pClip->top, 0),
                    std::min(pClip->right, pDesInfo->m_nWidth), std::min(pClip->bottom, pDesInfo->m_nHeight)};
  if (!RectHasArea(rcClip)) return S_OK;
  if (!IsImageLayoutValid(*pDesInfo, nBytes, rcClip)) return E_INVALIDARG;
  const LONG nFirstRow = std::max(rcClip.top, p0.y);
  const LONG nLastRow = std::min(p1.y, rcClip.bottom - 1);
  const SLineCanvas canvas{pDesInfo,
                           pDesPixel,
                           nBytes,
                           ChooseLinePixelRoutine(pDesInfo->m_PixelFormat),
                           pColor,
                           std::max(rcClip.left, std::min(p0.x, p1.x)),
                           std::min(rcClip.right - 1, std::max(p0.x, p1.x))};
  if (nFirstRow > nLastRow || canvas.m_nMinX > canvas.m_nMaxX) return S_OK;
  // Also takes a single point, and keeps a level line away from the slope's division by zero.
  if (p0.x == p1.x || p0.y == p1.y) {
    for (LONG y = nFirstRow; y <= nLastRow; ++y) PlotSpan(canvas, y, p0.x, p1.x);
  } else {
    DrawSlantedRows(canvas, p0, p1, nFirstRow, nLastRow);
  }
  return S_OK;
}

}  // namespace Kiv::UX::UI::Bitmap
