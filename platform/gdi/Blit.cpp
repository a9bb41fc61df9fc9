// BitBlt between DCs of any drawable depth: rows of the same depth are
// moved whole (32-bit rows with alpha cleared), rows of different depths go
// through XRGB. Built at -O3 like the pixel core: the window copy of every
// paint runs here, and the row loops must be vectorised.

#include <cstring>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/PixelFormat.h"
#include "platform/gdi/PixelRows.h"

namespace kiv::platform {
namespace {

using RowFn = void (*)(BYTE* pDst, const BYTE* pSrc, int64_t n, bool bInvert);

// The bits a pixel of the depth keeps; at 32 bits alpha stays 0.
constexpr uint32_t ValueMask(int nBpp) { return nBpp == 16 ? 0xFFFFu : 0x00FFFFFFu; }

template <int S, int D>
void ConvertRow(BYTE* pDst, const BYTE* pSrc, int64_t n, bool bInvert) {
  const uint32_t flip = bInvert ? ValueMask(D) : 0u;
  for (int64_t i = 0; i < n; ++i) {
    const uint32_t xrgb = PixelToXrgb(LoadPixel(pSrc + i * (S / 8), S), S);
    StorePixel(pDst + i * (D / 8), D, PackXrgb(xrgb, D) ^ flip);
  }
}

// 32 bits: alpha cleared. Overlapping rows of one buffer are moved first and
// masked in place, so no source pixel is overwritten before it is read.
void MoveRow32(BYTE* pDst, const BYTE* pSrc, int64_t n, bool bInvert) {
  auto* d = reinterpret_cast<uint32_t*>(pDst);
  const auto* s = reinterpret_cast<const uint32_t*>(pSrc);
  const uint32_t flip = bInvert ? ValueMask(32) : 0u;
  const auto at = [](const void* p) { return reinterpret_cast<uintptr_t>(p); };
  if (at(d) < at(s + n) && at(s) < at(d + n)) {
    std::memmove(d, s, static_cast<size_t>(n) * 4);
    for (int64_t i = 0; i < n; ++i) d[i] = (d[i] & 0x00FFFFFFu) ^ flip;
  } else {
    MaskPixelRow(d, s, static_cast<size_t>(n), 0x00FFFFFFu, flip);
  }
}

template <int B>
void MoveRow(BYTE* pDst, const BYTE* pSrc, int64_t n, bool bInvert) {
  std::memmove(pDst, pSrc, static_cast<size_t>(n) * (B / 8));
  if (bInvert) {
    for (int64_t i = 0; i < n * (B / 8); ++i) pDst[i] = static_cast<BYTE>(~pDst[i]);
  }
}

int DepthIndex(int nBpp) { return nBpp == 16 ? 0 : nBpp == 24 ? 1 : 2; }

using RowsFn = void (*)(const Raster& dst, const Raster& src, const Rect64& rc, int64_t dx, int64_t dy, bool bInvert);

// The row function is a template argument so that it is inlined into the
// loop: a paint over many small pieces copies many short rows.
template <RowFn Row>
void CopyRowsWith(const Raster& dst, const Raster& src, const Rect64& rc, int64_t dx, int64_t dy, bool bInvert) {
  const int64_t rows = rc.bottom - rc.top;
  const int64_t width = rc.right - rc.left;
  BYTE* pDst = dst.PixelAt(static_cast<LONG>(rc.left), static_cast<LONG>(rc.top));
  const BYTE* pSrc = src.PixelAt(static_cast<LONG>(rc.left + dx), static_cast<LONG>(rc.top + dy));
  ptrdiff_t nDstStep = dst.nRowStep, nSrcStep = src.nRowStep;
  // Within one buffer, copy downward rows from the bottom up so that no
  // source row is overwritten before it is read.
  if (dst.pTop == src.pTop && pDst > pSrc) {
    pDst += (rows - 1) * nDstStep;
    pSrc += (rows - 1) * nSrcStep;
    nDstStep = -nDstStep;
    nSrcStep = -nSrcStep;
  }
  for (int64_t k = 0; k < rows; ++k, pDst += nDstStep, pSrc += nSrcStep) Row(pDst, pSrc, width, bInvert);
}

// Each part of rc that the destination's clip lets through, the row
// function chosen once for all of them: a paint DC over many small pieces
// hands out many parts.
template <RowFn Row>
void CopyPartsWith(const Raster& dst, const Raster& src, const Rect64& rc, int64_t dx, int64_t dy, bool bInvert) {
  ForEachClipPart(dst, rc, [&](const Rect64& part) { CopyRowsWith<Row>(dst, src, part, dx, dy, bInvert); });
}

template <template <RowFn> class Rows>
RowsFn RowsFor(int nSrcBpp, int nDstBpp) {
  static constexpr RowsFn table[3][3] = {
      {Rows<MoveRow<16>>::Fn, Rows<ConvertRow<16, 24>>::Fn, Rows<ConvertRow<16, 32>>::Fn},
      {Rows<ConvertRow<24, 16>>::Fn, Rows<MoveRow<24>>::Fn, Rows<ConvertRow<24, 32>>::Fn},
      {Rows<ConvertRow<32, 16>>::Fn, Rows<ConvertRow<32, 24>>::Fn, Rows<MoveRow32>::Fn},
  };
  return table[DepthIndex(nSrcBpp)][DepthIndex(nDstBpp)];
}

template <RowFn Row>
struct WholeRect {
  static constexpr RowsFn Fn = CopyRowsWith<Row>;
};
template <RowFn Row>
struct ClipParts {
  static constexpr RowsFn Fn = CopyPartsWith<Row>;
};

void CopyRows(const Raster& dst, const Raster& src, const Rect64& rc, int64_t dx, int64_t dy, bool bInvert) {
  RowsFor<WholeRect>(src.nBpp, dst.nBpp)(dst, src, rc, dx, dy, bInvert);
}

// The source pixels of rc (destination device coordinates) copied aside,
// as a raster that covers the same source device points.
Raster StageSource(const Raster& src, const Rect64& rc, int64_t dx, int64_t dy, std::vector<BYTE>& buffer) {
  const Rect64 area = Offset(rc, dx, dy);
  const int64_t width = area.right - area.left;
  buffer.resize(static_cast<size_t>(width * (area.bottom - area.top) * (src.nBpp / 8)));
  Raster staged;
  staged.pTop = buffer.data();
  staged.nRowStep = static_cast<ptrdiff_t>(width * (src.nBpp / 8));
  staged.nBpp = src.nBpp;
  staged.ptBufferOrg = POINT{static_cast<LONG>(-area.left), static_cast<LONG>(-area.top)};
  staged.rcBounds = ToRect(area);
  staged.rcClip = staged.rcBounds;
  CopyRows(staged, src, area, 0, 0, false);
  return staged;
}

// Copies rc into each part of the destination's clip. Within one buffer the
// parts could read what an earlier part wrote, so the source is staged first.
void CopyClipped(const Raster& dst, const Raster& src, const Rect64& rc, int64_t dx, int64_t dy, bool bInvert) {
  if (!dst.pPieces) {
    CopyRows(dst, src, rc, dx, dy, bInvert);
    return;
  }
  std::vector<BYTE> buffer;
  const Raster from = dst.pTop == src.pTop ? StageSource(src, rc, dx, dy, buffer) : src;
  RowsFor<ClipParts>(from.nBpp, dst.nBpp)(dst, from, rc, dx, dy, bInvert);
}

}  // namespace
}  // namespace kiv::platform

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  using namespace kiv::platform;
  auto pDst = FindDC(hdc);
  if (!pDst) return FALSE;
  if (rop != SRCCOPY && rop != NOTSRCCOPY) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  auto pSrc = FindDC(hdcSrc);
  if (!pSrc) return FALSE;
  const Raster dst = pDst->GetRaster();
  const Raster src = pSrc->GetRaster();
  if ((dst.HasPixels() && !dst.Drawable()) || (src.HasPixels() && !src.Drawable())) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  if (cx <= 0 || cy <= 0 || !dst.HasPixels() || !src.HasPixels()) return TRUE;

  const POINT dOrg = pDst->State().ptViewportOrg;
  const POINT sOrg = pSrc->State().ptViewportOrg;
  const int64_t left = static_cast<int64_t>(x) + dOrg.x;
  const int64_t top = static_cast<int64_t>(y) + dOrg.y;
  // Offset from a destination device point to its source device point.
  const int64_t dx = static_cast<int64_t>(x1) + sOrg.x - left;
  const int64_t dy = static_cast<int64_t>(y1) + sOrg.y - top;
  Rect64 rc = Intersect(Rect64{left, top, left + cx, top + cy}, ToRect64(dst.rcClip));
  rc = Intersect(rc, Offset(ToRect64(src.rcBounds), -dx, -dy));
  if (!rc.Empty()) CopyClipped(dst, src, rc, dx, dy, rop == NOTSRCCOPY);
  return TRUE;
}
