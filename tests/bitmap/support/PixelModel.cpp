/*
 * Works out in plain integer arithmetic which bytes a blend, stretch, fill, line or merge leaves
 * in an image. The blend, stretch and fill functions walk the destination and hand each pixel to
 * ModelBlendPixel, which uses a dedicated 24/32-bit formula where the rule and the operation allow
 * it and otherwise unpacks both pixels, blends and repacks. The two ways differ in rounding and in
 * how they treat a source without alpha, so the rule passed in matters. Lines and merges have
 * formulas of their own. Rectangles must lie inside their images; only ModelDrawLine clips.
 */
#include "tests/bitmap/support/PixelModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kiv::test {

namespace {

bool Is32(const SPixelFormat& f) {
  return f.m_dwMask[0] == 0xFF && f.m_dwMask[1] == 0xFF00 && f.m_dwMask[2] == 0xFF0000 &&
         f.m_dwMask[3] == 0xFF000000u && f.m_nShift[0] == 0 && f.m_nShift[1] == 8 && f.m_nShift[2] == 16 &&
         f.m_nShift[3] == 24 && f.m_nBpp == 32;
}
bool Is24(const SPixelFormat& f) {
  return f.m_dwMask[0] == 0xFF && f.m_dwMask[1] == 0xFF00 && f.m_dwMask[2] == 0xFF0000 && f.m_dwMask[3] == 0 &&
         f.m_nShift[0] == 0 && f.m_nShift[1] == 8 && f.m_nShift[2] == 16 && f.m_nShift[3] == 0 && f.m_nBpp == 24;
}

// Adding 255 before the shift makes both ends exact: a = 255 returns s and a = 0 returns d. In
// between it cuts the fraction: s = 200, d = 100, a = 128 gives (25600 + 12700 + 255) >> 8 = 150.
int Lerp(int s, int d, int a) { return (s * a + d * (255 - a) + 255) >> 8; }

void Generic(const SPixelFormat& df, BYTE* pd, const SPixelFormat& sf, const BYTE* ps, const BlendInfo& bi) {
  const Px s = ModelUnpack(sf, ps);
  Px d = ModelUnpack(df, pd);
  const int alpha = bi.m_nAlpha;
  switch (bi.m_eBlendOperation) {
    case 0: d = s; break;
    case 1:
      // Colour key: alpha is not compared, and a match leaves the destination untouched.
      if (s.b == int(bi.m_MaskColor & 0xFF) && s.g == int((bi.m_MaskColor >> 8) & 0xFF) &&
          s.r == int((bi.m_MaskColor >> 16) & 0xFF)) {
        return;
      }
      d = s;
      break;
    case 2: {
      int a = alpha;
      if (sf.m_dwMask[3] != 0) a = (alpha * s.a + 255) >> 8;
      d = {Lerp(s.b, d.b, a), Lerp(s.g, d.g, a), Lerp(s.r, d.r, a), Lerp(s.a, d.a, a)};
      break;
    }
    case 3:
      d = {std::min(d.b + s.b, 255), std::min(d.g + s.g, 255), std::min(d.r + s.r, 255), std::min(d.a + s.a, 255)};
      break;
    case 4:
      d = {d.b < s.b ? 0 : d.b - s.b, d.g < s.g ? 0 : d.g - s.g, d.r < s.r ? 0 : d.r - s.r, d.a < s.a ? 0 : d.a - s.a};
      break;
    case 5: d.a = (s.b + s.g + s.r) / 3; break;
    case 6: {
      // There is no rounding term here, unlike in PerPair: 255 * 255 >> 8 is 254. A source format
      // without an alpha mask unpacks s.a as 0, so sa and m become 0 and the destination values
      // stay.
      const int sa = (s.a * alpha) >> 8;
      const int m = ModelLayerTable(sa, d.a);
      d.b = (d.b * (255 - m) + s.b * m + 255) >> 8;
      d.g = (d.g * (255 - m) + s.g * m + 255) >> 8;
      d.r = (d.r * (255 - m) + s.r * m + 255) >> 8;
      d.a = d.a + (((256 - d.a) * sa) >> 8);
      break;
    }
    case 7: d.a = 255 - (s.b + s.g + s.r) / 3; break;
    default: return;
  }
  ModelPack(df, d, pd);
}

// The dedicated formulas of the 24/32-bit pairs; false where the pair uses the generic one.
bool PerPair(const SPixelFormat& df, BYTE* d, const SPixelFormat& sf, const BYTE* s, const BlendInfo& bi) {
  const bool d32 = Is32(df), s32 = Is32(sf);
  if (!(d32 || Is24(df)) || !(s32 || Is24(sf))) return false;
  const int alpha = bi.m_nAlpha;
  const int sA = s32 ? s[3] : 0;
  switch (bi.m_eBlendOperation) {
    case 0:
      d[0] = s[0], d[1] = s[1], d[2] = s[2];
      // A 24-bit source counts as opaque, where the generic formula would store alpha 0.
      if (d32) d[3] = s32 ? s[3] : 255;
      return true;
    case 2:
    case 6:
      // Operation 6 onto a 24-bit destination has no alpha to layer on, so it shares the formula
      // of operation 2.
      if (!d32 || bi.m_eBlendOperation == 2) {
        const int a = s32 ? (alpha * sA + 255) >> 8 : alpha;
        const int dA = d32 ? d[3] : 0;
        d[0] = Lerp(s[0], d[0], a), d[1] = Lerp(s[1], d[1], a), d[2] = Lerp(s[2], d[2], a);
        if (d32) d[3] = s32 ? Lerp(sA, dA, a) : (255 * a + dA * (255 - a) + 255) >> 8;
        return true;
      } else {
        // With the rounding term, full source and constant alpha give (65025 + 255) >> 8 = 255, so
        // the source colour replaces the old one completely. A 24-bit source is weighted by the
        // constant alpha alone.
        const int sa = s32 ? (sA * alpha + 255) >> 8 : alpha;
        const int dA = d[3];
        const int m = ModelLayerTable(sa, dA);
        for (int c = 0; c < 3; ++c) d[c] = (d[c] * (255 - m) + s[c] * m + 255) >> 8;
        d[3] = dA + (((256 - dA) * sa) >> 8);
        return true;
      }
    case 5:
      if (!d32) return false;
      d[3] = (s[0] + s[1] + s[2]) / 3;
      return true;
    case 7:
      if (!d32) return false;
      d[3] = 255 - (s[0] + s[1] + s[2]) / 3;
      return true;
    default: return false;
  }
}

int BytesOf(const SPixelFormat& f) { return f.m_nBpp / 8; }

double Trunc(double v) { return std::trunc(v); }

}  // namespace

// Weight of the source colour, out of 255, for source alpha i over destination alpha j. Returning
// early for i = 0 also avoids dividing by zero when j is 0 too. For i = 128 and j = 255: 128 * 255
// / 256 = 127, (255 + 127) * 127 / 383 = 126, and 255 - 126 = 129.
int ModelLayerTable(int i, int j) {
  if (i == 0) return 0;
  return 255 - (j + i * j / 256) * (255 - i) / (i + j);
}

// Reads m_nBpp / 8 bytes, lowest first. A channel without a mask comes back as 0, and a negative
// shift moves a narrow channel up with zero low bits: mask 0x1F with shift -3 turns 0x1F into 248,
// not 255.
Px ModelUnpack(const SPixelFormat& f, const BYTE* p) {
  uint32_t v = 0;
  for (int i = 0; i < BytesOf(f); ++i) v |= uint32_t(p[i]) << (8 * i);
  int ch[4];
  for (int c = 0; c < 4; ++c) {
    if (f.m_dwMask[c] == 0) {
      ch[c] = 0;
      continue;
    }
    const uint32_t masked = v & f.m_dwMask[c];
    ch[c] = int((f.m_nShift[c] >= 0 ? masked >> f.m_nShift[c] : masked << -f.m_nShift[c]) & 0xFF);
  }
  return {ch[0], ch[1], ch[2], ch[3]};
}

void ModelPack(const SPixelFormat& f, const Px& px, BYTE* p) {
  const int ch[4] = {px.b, px.g, px.r, px.a};
  uint32_t v = 0;
  for (int c = 0; c < 4; ++c) {
    const uint32_t x = uint32_t(ch[c]);
    v |= (f.m_nShift[c] >= 0 ? x << f.m_nShift[c] : x >> -f.m_nShift[c]) & f.m_dwMask[c];
  }
  for (int i = 0; i < BytesOf(f); ++i) p[i] = BYTE(v >> (8 * i));
}

void ModelBlendPixel(const SPixelFormat& df, BYTE* d, const SPixelFormat& sf, const BYTE* s, const BlendInfo& bi,
                     Rule rule) {
  if (rule == Rule::PerPair && PerPair(df, d, sf, s, bi)) return;
  Generic(df, d, sf, s, bi);
}

BYTE* ModelImage::At(LONG x, LONG y) { return bytes.data() + y * info.m_nStride + x * (info.m_PixelFormat.m_nBpp / 8); }
const BYTE* ModelImage::At(LONG x, LONG y) const {
  return bytes.data() + y * info.m_nStride + x * (info.m_PixelFormat.m_nBpp / 8);
}

// The size comes from rcDes; of rcSrc only left and top are used.
void ModelBlendRect(ModelImage& des, const RECT& rcDes, const ModelImage& src, const RECT& rcSrc, const BlendInfo& bi) {
  for (LONG y = rcDes.top; y < rcDes.bottom; ++y) {
    for (LONG x = rcDes.left; x < rcDes.right; ++x) {
      const BYTE* s = src.At(x - rcDes.left + rcSrc.left, y - rcDes.top + rcSrc.top);
      ModelBlendPixel(des.info.m_PixelFormat, des.At(x, y), src.info.m_PixelFormat, s, bi, Rule::PerPair);
    }
  }
}

void ModelStretchRect(ModelImage& des, const RECT& rcDes, const ModelImage& src, const RECT& rcSrc,
                      const BlendInfo& bi) {
  // Steps count 1/256 of a source pixel and are truncated, so that the accumulated position stays
  // inside the source. Ten source columns over 4 destination ones give 640, which picks columns 0,
  // 2, 5 and 7.
  const long stepX = long(Trunc(double(rcSrc.right - rcSrc.left) / double(rcDes.right - rcDes.left) * 256));
  const long stepY = long(Trunc(double(rcSrc.bottom - rcSrc.top) / double(rcDes.bottom - rcDes.top) * 256));
  long fy = rcSrc.top * 256;
  for (LONG y = rcDes.top; y < rcDes.bottom; ++y, fy += stepY) {
    long fx = rcSrc.left * 256;
    for (LONG x = rcDes.left; x < rcDes.right; ++x, fx += stepX) {
      ModelBlendPixel(des.info.m_PixelFormat, des.At(x, y), src.info.m_PixelFormat, src.At(fx >> 8, fy >> 8), bi,
                      Rule::PerPair);
    }
  }
}

void ModelFillRect(ModelImage& des, const RECT& rc, DWORD color, const BlendInfo& bi) {
  const SPixelFormat f32 = {{0xFF, 0xFF00, 0xFF0000, 0xFF000000u}, {0, 8, 16, 24}, 32};
  const BYTE c[4] = {BYTE(color), BYTE(color >> 8), BYTE(color >> 16), BYTE(color >> 24)};
  // The fill is a blend from a single 32-bit source pixel. Operation 6 goes the generic way here,
  // so an opaque colour at full constant alpha layers with 254 rather than 255.
  const Rule rule = (bi.m_eBlendOperation == 0 || bi.m_eBlendOperation == 2) ? Rule::PerPair : Rule::Generic;
  for (LONG y = rc.top; y < rc.bottom; ++y) {
    for (LONG x = rc.left; x < rc.right; ++x) ModelBlendPixel(des.info.m_PixelFormat, des.At(x, y), f32, c, bi, rule);
  }
}

void ModelLinePixel(const SPixelFormat& f, BYTE* p, DWORD color) {
  const Px c = {int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF), int(color >> 24)};
  const int a = c.a;
  if (a == 255) {
    ModelPack(f, c, p);  // for 24 and 32 bits the same bytes as storing the colour
    return;
  }
  Px d = ModelUnpack(f, p);
  d = {Lerp(c.b, d.b, a), Lerp(c.g, d.g, a), Lerp(c.r, d.r, a), Lerp(a, d.a, a)};
  ModelPack(f, d, p);
}

// Draws one horizontal run per row, so a translucent colour blends into a pixel at most once. The
// swap makes p0 the upper end, which the row loop relies on.
void ModelDrawLine(ModelImage& des, POINT p0, POINT p1, const RECT& clip, DWORD color) {
  if (p0.y > p1.y) std::swap(p0, p1);
  const RECT e = {std::max<LONG>(clip.left, 0), std::max<LONG>(clip.top, 0), std::min(clip.right, des.info.m_nWidth),
                  std::min(clip.bottom, des.info.m_nHeight)};
  const long lo = std::max<long>(e.left, std::min(p0.x, p1.x));
  const long hi = std::min<long>(e.right - 1, std::max(p0.x, p1.x));
  auto plot = [&](long y, long a, long b) {
    if (a > b) std::swap(a, b);
    for (long x = std::max(a, lo); x <= std::min(b, hi); ++x)
      ModelLinePixel(des.info.m_PixelFormat, des.At(x, y), color);
  };
  for (long y = std::max<long>(e.top, p0.y); y <= std::min<long>(p1.y, e.bottom - 1); ++y) {
    if (p0.x == p1.x || p0.y == p1.y) {
      plot(y, p0.x, p1.x);
      continue;
    }
    const float j = float(p1.x - p0.x) / float(p1.y - p0.y);
    // A run covers the columns the line crosses within the row, one end measured from p0 and the
    // other from p1. From (0, 0) to (10, 4), j is 2.5 and the rows get 0-3, 2-5, 5-8, 7-10 and
    // 10-12, the last cut to 10 by hi.
    if (p0.x < p1.x) {
      plot(y, p0.x + long(std::trunc(float(y - p0.y) * j)), p1.x + long(std::trunc(float(y + 1 - p1.y) * j)));
    } else {
      plot(y, p0.x + long(std::trunc(float(y + 1 - p0.y) * j)), p1.x + long(std::trunc(float(y - p1.y) * j)));
    }
  }
}

void ModelMerge(ModelImage& des, const RECT& rcDes, const ModelImage& img1, const RECT& rc1, const ModelImage& img2,
                const RECT& rc2, int op, double percent) {
  // f weights img2 and g weights img1: 50 percent gives 127 and 128.
  const int f = int(BYTE(int(Trunc(percent * 255 / 100))));
  const int g = 255 - f;
  // With three 32-bit images the formats' own masks are ignored, so the fourth byte is merged as
  // alpha even where a format declares none.
  const bool all32 = des.info.m_PixelFormat.m_nBpp == 32 && img1.info.m_PixelFormat.m_nBpp == 32 &&
                     img2.info.m_PixelFormat.m_nBpp == 32;
  const SPixelFormat f32 = {{0xFF, 0xFF00, 0xFF0000, 0xFF000000u}, {0, 8, 16, 24}, 32};
  const LONG w = rcDes.right - rcDes.left, h = rcDes.bottom - rcDes.top;
  const long sx1 = long(Trunc(double(rc1.right - rc1.left) / w * 256)),
             sy1 = long(Trunc(double(rc1.bottom - rc1.top) / h * 256));
  const long sx2 = long(Trunc(double(rc2.right - rc2.left) / w * 256)),
             sy2 = long(Trunc(double(rc2.bottom - rc2.top) / h * 256));
  for (LONG y = 0; y < h; ++y) {
    for (LONG x = 0; x < w; ++x) {
      const BYTE* p1 = img1.At((rc1.left * 256 + x * sx1) >> 8, (rc1.top * 256 + y * sy1) >> 8);
      const BYTE* p2 = img2.At((rc2.left * 256 + x * sx2) >> 8, (rc2.top * 256 + y * sy2) >> 8);
      const Px c1 = ModelUnpack(all32 ? f32 : img1.info.m_PixelFormat, p1);
      const Px c2 = ModelUnpack(all32 ? f32 : img2.info.m_PixelFormat, p2);
      Px d;
      if (op == 0) {
        d = {(c1.b * g + c2.b * f) >> 8, (c1.g * g + c2.g * f) >> 8, (c1.r * g + c2.r * f) >> 8,
             (c1.a * g + c2.a * f) >> 8};
      } else {
        // Layers img2 over img1. At percent 100, a1 is 0 and an opaque img2 pixel gets a2 = 255
        // and m = 255, so it replaces img1; at percent 0, a2 and m are 0 and the colour of img1
        // stays.
        const int a1 = (c1.a * g) >> 8;
        const int a2 = (c2.a * f + 255) >> 8;
        const int m = ModelLayerTable(a2, a1);
        d = {(c2.b * m + c1.b * (255 - m) + 255) >> 8, (c2.g * m + c1.g * (255 - m) + 255) >> 8,
             (c2.r * m + c1.r * (255 - m) + 255) >> 8, a1 + (((256 - a1) * a2) >> 8)};
      }
      ModelPack(all32 ? f32 : des.info.m_PixelFormat, d, des.At(rcDes.left + x, rcDes.top + y));
    }
  }
}

}  // namespace kiv::test
