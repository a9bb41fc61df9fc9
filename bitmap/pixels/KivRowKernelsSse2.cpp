// SSE2 kernels, four pixels at a time, for the 32-bit operations that every
// x86-64 processor can vectorise. Products stay below 65,536, so 16-bit lanes
// give exactly the scalar results; rows end with the scalar kernels. SSE2 has
// no byte shuffle: 3-byte pixels are packed and spread with 64-bit shifts.

#include "bitmap/pixels/KivRowKernels.h"

#if defined(__SSE2__)

#include <emmintrin.h>

#include <cstring>

#include "bitmap/pixels/KivScalarRows.h"

namespace Kiv::UX::UI::Bitmap {

namespace {

using namespace ScalarRows;

inline __m128i Load(const BYTE* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(BYTE* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// (s * w + d * (255 - w) + 255) >> 8 for every byte, w per pixel in the low byte of its 32-bit lane.
inline __m128i Lerp(__m128i s, __m128i d, __m128i w) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i c255 = _mm_set1_epi16(255);
  const __m128i w16 = _mm_or_si128(w, _mm_slli_epi32(w, 16));
  const __m128i wLo = _mm_unpacklo_epi32(w16, w16);
  const __m128i wHi = _mm_unpackhi_epi32(w16, w16);
  __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), wLo),
                             _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(c255, wLo)));
  __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), wHi),
                             _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(c255, wHi)));
  lo = _mm_srli_epi16(_mm_add_epi16(lo, c255), 8);
  hi = _mm_srli_epi16(_mm_add_epi16(hi, c255), 8);
  return _mm_packus_epi16(lo, hi);
}

// (alpha * x + 255) >> 8 per 32-bit lane, x and alpha below 256.
inline __m128i Weight(__m128i x, __m128i alpha) {
  return _mm_srli_epi32(_mm_add_epi32(_mm_mullo_epi16(x, alpha), _mm_set1_epi32(255)), 8);
}

inline bool AllZero(__m128i v) { return _mm_movemask_epi8(_mm_cmpeq_epi32(v, _mm_setzero_si128())) == 0xFFFF; }
inline bool All255(__m128i w) { return _mm_movemask_epi8(_mm_cmpeq_epi32(w, _mm_set1_epi32(255))) == 0xFFFF; }

inline __m128i LayerAlpha(__m128i dA, __m128i sa) {
  const __m128i rest = _mm_sub_epi32(_mm_set1_epi32(256), dA);
  return _mm_add_epi32(dA, _mm_srli_epi32(_mm_mullo_epi16(rest, sa), 8));
}

inline __m128i WithAlpha(__m128i colour, __m128i alpha) {
  return _mm_or_si128(_mm_and_si128(colour, _mm_set1_epi32(0x00FFFFFF)), _mm_slli_epi32(alpha, 24));
}

// SSE2 has no gather: the four table weights are looked up one by one.
inline __m128i LayerWeights(__m128i i, __m128i j) {
  alignas(16) int row[4], column[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(row), i);
  _mm_store_si128(reinterpret_cast<__m128i*>(column), j);
  return _mm_setr_epi32(LayerWeight(row[0], column[0]), LayerWeight(row[1], column[1]), LayerWeight(row[2], column[2]),
                        LayerWeight(row[3], column[3]));
}

// Source alpha bytes all 0 or all 255 (in the alpha byte of every lane of v).
inline bool AllTransparent(__m128i v) {
  return (_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) & 0x8888) == 0x8888;
}
inline bool AllOpaque(__m128i v) {
  return (_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(-1))) & 0x8888) == 0x8888;
}

// The normal weight is 0 exactly where the source alpha is 0, since the
// constant alpha is not; it is 255 only at both alphas 255.
inline void NormalFour(BYTE* d, __m128i src, __m128i alpha, bool bFullAlpha) {
  if (AllTransparent(src)) return;
  if (bFullAlpha && AllOpaque(src)) {
    Store(d, src);
    return;
  }
  Store(d, Lerp(src, Load(d), Weight(_mm_srli_epi32(src, 24), alpha)));
}

// Interface images hold long runs of transparent and of opaque pixels: a
// group of either kind is skipped or copied on a test of its alpha bytes
// alone.
void Normal32From32(BYTE* d, const BYTE* s, int n, const SRowBlendParams& p) {
  const int nAlpha = p.m_BlendInfo.m_nAlpha;
  if (nAlpha == 0) return;
  const bool bFullAlpha = nAlpha == 255;
  const __m128i alpha = _mm_set1_epi32(nAlpha);
  int i = 0;
  for (; i + 4 <= n; i += 4) NormalFour(d + i * 4, Load(s + i * 4), alpha, bFullAlpha);
  NormalRow<4, 4>(d + i * 4, s + i * 4, n - i, p);
}

inline void LayerFour(BYTE* d, __m128i src, __m128i alpha) {
  const __m128i sa = Weight(_mm_srli_epi32(src, 24), alpha);
  if (AllZero(sa)) return;
  if (All255(sa)) {
    Store(d, src);
    return;
  }
  const __m128i des = Load(d);
  const __m128i dA = _mm_srli_epi32(des, 24);
  Store(d, WithAlpha(Lerp(src, des, LayerWeights(sa, dA)), LayerAlpha(dA, sa)));
}

// Narrow rows (text, clipped slivers) end in a tail of one to three pixels
// as often as not. With no mask store at this level, the tail is the last
// four pixels again with the source alpha of those already done cleared: a
// pixel of source alpha 0 comes out as it was.
void Layer32From32(BYTE* d, const BYTE* s, int n, const SRowBlendParams& p) {
  const int nAlpha = p.m_BlendInfo.m_nAlpha;
  if (nAlpha == 0) return;
  const __m128i alpha = _mm_set1_epi32(nAlpha);
  int i = 0;
  for (; i + 4 <= n; i += 4) LayerFour(d + i * 4, Load(s + i * 4), alpha);
  if (i == n) return;
  if (n < 4) {
    LayerRow<4, 4>(d + i * 4, s + i * 4, n - i, p);
    return;
  }
  const int nLast = n - 4;
  const __m128i todo = _mm_cmpgt_epi32(_mm_setr_epi32(0, 1, 2, 3), _mm_set1_epi32(i - nLast - 1));
  const __m128i keep = _mm_or_si128(todo, _mm_set1_epi32(0x00FFFFFF));
  LayerFour(d + nLast * 4, _mm_and_si128(Load(s + nLast * 4), keep), alpha);
}

// Twelve bytes: the low eight, then four.
inline __m128i Load12(const BYTE* p) {
  int nHigh;
  std::memcpy(&nHigh, p + 8, 4);
  return _mm_or_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                      _mm_slli_si128(_mm_cvtsi32_si128(nHigh), 8));
}
inline void Store12(BYTE* p, __m128i v) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
  const int nHigh = _mm_cvtsi128_si32(_mm_srli_si128(v, 8));
  std::memcpy(p + 8, &nHigh, 4);
}

inline __m128i Low24Of64() { return _mm_set1_epi64x(0x0000000000FFFFFFll); }

// Four 32-bit pixels without their alpha: their twelve colour bytes at bytes
// 0 to 11, the rest 0. Each 64-bit half first closes up its two pixels.
inline __m128i Pack24(__m128i v) {
  const __m128i t = _mm_or_si128(_mm_and_si128(v, Low24Of64()),
                                 _mm_and_si128(_mm_srli_epi64(v, 8), _mm_set1_epi64x(0x0000FFFFFF000000ll)));
  return _mm_or_si128(_mm_move_epi64(t), _mm_slli_si128(_mm_srli_si128(t, 8), 6));
}

// Four 3-byte pixels at bytes 0 to 11 of v (the rest is not read) as 32-bit
// ones with alpha 0.
inline __m128i Spread24(__m128i v) {
  const __m128i x = _mm_unpacklo_epi64(v, _mm_srli_si128(v, 6));
  return _mm_or_si128(_mm_and_si128(x, Low24Of64()),
                      _mm_and_si128(_mm_slli_epi64(x, 8), _mm_set1_epi64x(0x00FFFFFF00000000ll)));
}

// Sixteen 3-byte pixels from 48 bytes, as four groups of twelve bytes.
struct SGroups24 {
  __m128i m_Group[4];
};
inline SGroups24 LoadGroups24(const BYTE* p) {
  const __m128i a = Load(p), b = Load(p + 16), c = Load(p + 32);
  return SGroups24{{a, _mm_or_si128(_mm_srli_si128(a, 12), _mm_slli_si128(b, 4)),
                    _mm_or_si128(_mm_srli_si128(b, 8), _mm_slli_si128(c, 8)), _mm_srli_si128(c, 4)}};
}

// In these three rows a pixel's result depends on its source alone: a row of
// four or more ends with its last four pixels again instead of a scalar tail.
void Copy24From32(BYTE* d, const BYTE* s, int n, const SRowBlendParams& p) {
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const BYTE* pSrc = s + i * 4;
    const __m128i c0 = Pack24(Load(pSrc)), c1 = Pack24(Load(pSrc + 16));
    const __m128i c2 = Pack24(Load(pSrc + 32)), c3 = Pack24(Load(pSrc + 48));
    Store(d + i * 3, _mm_or_si128(c0, _mm_slli_si128(c1, 12)));
    Store(d + i * 3 + 16, _mm_or_si128(_mm_srli_si128(c1, 4), _mm_slli_si128(c2, 8)));
    Store(d + i * 3 + 32, _mm_or_si128(_mm_srli_si128(c2, 8), _mm_slli_si128(c3, 4)));
  }
  for (; i + 4 <= n; i += 4) Store12(d + i * 3, Pack24(Load(s + i * 4)));
  if (i == n) return;
  if (n >= 4) {
    Store12(d + (n - 4) * 3, Pack24(Load(s + (n - 4) * 4)));
    return;
  }
  CopyRow<3, 4>(d, s, n, p);
}

inline __m128i OpaqueAlpha() { return _mm_set1_epi32(static_cast<int>(0xFF000000u)); }

void Copy32From24(BYTE* d, const BYTE* s, int n, const SRowBlendParams& p) {
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const SGroups24 groups = LoadGroups24(s + i * 3);
    for (int k = 0; k < 4; ++k) Store(d + i * 4 + k * 16, _mm_or_si128(Spread24(groups.m_Group[k]), OpaqueAlpha()));
  }
  for (; i + 4 <= n; i += 4) Store(d + i * 4, _mm_or_si128(Spread24(Load12(s + i * 3)), OpaqueAlpha()));
  if (i == n) return;
  if (n >= 4) {
    Store(d + (n - 4) * 4, _mm_or_si128(Spread24(Load12(s + (n - 4) * 3)), OpaqueAlpha()));
    return;
  }
  CopyRow<4, 3>(d, s, n, p);
}

// (b + g + r) / 3 of four pixels with alpha 0, in byte 3 of their lanes and
// the other bytes 0. The quotient is (sum * 21846) >> 16, exact for every
// sum up to 765.
inline __m128i BrightnessAlphas(__m128i px) {
  const __m128i low = _mm_set1_epi32(255);
  const __m128i sum = _mm_add_epi32(_mm_add_epi32(_mm_and_si128(px, low), _mm_and_si128(_mm_srli_epi32(px, 8), low)),
                                    _mm_srli_epi32(px, 16));
  return _mm_slli_epi32(_mm_mulhi_epu16(sum, _mm_set1_epi32(21846)), 24);
}

inline void StoreBrightnessAlphas(BYTE* d, __m128i src24) {
  const __m128i colour = _mm_and_si128(Load(d), _mm_set1_epi32(0x00FFFFFF));
  Store(d, _mm_or_si128(colour, BrightnessAlphas(Spread24(src24))));
}

void AlphaFromBrightness32From24(BYTE* d, const BYTE* s, int n, const SRowBlendParams& p) {
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const SGroups24 groups = LoadGroups24(s + i * 3);
    for (int k = 0; k < 4; ++k) StoreBrightnessAlphas(d + i * 4 + k * 16, groups.m_Group[k]);
  }
  for (; i + 4 <= n; i += 4) StoreBrightnessAlphas(d + i * 4, Load12(s + i * 3));
  if (i == n) return;
  if (n >= 4) {
    StoreBrightnessAlphas(d + (n - 4) * 4, Load12(s + (n - 4) * 3));
    return;
  }
  AlphaFromBrightnessRow<4, 3>(d, s, n, p);
}

template <int B, bool ADD>
void SaturateSame(BYTE* d, const BYTE* s, int n, const SRowBlendParams&) {
  const int nBytes = n * B;
  int i = 0;
  for (; i + 16 <= nBytes; i += 16) {
    const __m128i a = Load(d + i), b = Load(s + i);
    Store(d + i, ADD ? _mm_adds_epu8(a, b) : _mm_subs_epu8(a, b));
  }
  for (; i < nBytes; ++i) d[i] = ADD ? AddChannel(d[i], s[i]) : SubChannel(d[i], s[i]);
}

void MergeNormal32(BYTE* d, const BYTE* p1, const BYTE* p2, int n, const SMergeRowParams& p) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i g = _mm_set1_epi16(p.m_nWeight1), f = _mm_set1_epi16(p.m_nWeight2);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i c1 = Load(p1 + i * 4), c2 = Load(p2 + i * 4);
    const __m128i lo = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(c1, zero), g), _mm_mullo_epi16(_mm_unpacklo_epi8(c2, zero), f)),
        8);
    const __m128i hi = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(c1, zero), g), _mm_mullo_epi16(_mm_unpackhi_epi8(c2, zero), f)),
        8);
    Store(d + i * 4, _mm_packus_epi16(lo, hi));
  }
  MergeNormalRow32(d + i * 4, p1 + i * 4, p2 + i * 4, n - i, p);
}

void MergeLayer32(BYTE* d, const BYTE* p1, const BYTE* p2, int n, const SMergeRowParams& p) {
  const __m128i g = _mm_set1_epi32(p.m_nWeight1), f = _mm_set1_epi32(p.m_nWeight2);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i c1 = Load(p1 + i * 4), c2 = Load(p2 + i * 4);
    const __m128i a1 = _mm_srli_epi32(_mm_mullo_epi16(_mm_srli_epi32(c1, 24), g), 8);
    const __m128i a2 = Weight(_mm_srli_epi32(c2, 24), f);
    Store(d + i * 4, WithAlpha(Lerp(c2, c1, LayerWeights(a2, a1)), LayerAlpha(a1, a2)));
  }
  MergeLayerRow32(d + i * 4, p1 + i * 4, p2 + i * 4, n - i, p);
}

}  // namespace

void InstallSse2RowKernels(SRowKernelTable& table) {
  auto& blend = table.m_pfnBlend;
  blend[BLENDOP_COPY][PIXEL_KIND_24][PIXEL_KIND_32] = Copy24From32;
  blend[BLENDOP_COPY][PIXEL_KIND_32][PIXEL_KIND_24] = Copy32From24;
  blend[BLENDOP_ALPHA_FROM_BRIGHTNESS][PIXEL_KIND_32][PIXEL_KIND_24] = AlphaFromBrightness32From24;
  blend[BLENDOP_ALPHABLEND_NORMAL][PIXEL_KIND_32][PIXEL_KIND_32] = Normal32From32;
  blend[BLENDOP_ALPHABLEND_LAYER][PIXEL_KIND_32][PIXEL_KIND_32] = Layer32From32;
  blend[BLENDOP_ADD][PIXEL_KIND_32][PIXEL_KIND_32] = SaturateSame<4, true>;
  blend[BLENDOP_ADD][PIXEL_KIND_24][PIXEL_KIND_24] = SaturateSame<3, true>;
  blend[BLENDOP_SUB][PIXEL_KIND_32][PIXEL_KIND_32] = SaturateSame<4, false>;
  blend[BLENDOP_SUB][PIXEL_KIND_24][PIXEL_KIND_24] = SaturateSame<3, false>;
  table.m_pfnMergeNormal32 = MergeNormal32;
  table.m_pfnMergeLayer32 = MergeLayer32;
}

}  // namespace Kiv::UX::UI::Bitmap

#else

namespace Kiv::UX::UI::Bitmap {
void InstallSse2RowKernels(SRowKernelTable&) {}
}  // namespace Kiv::UX::UI::Bitmap

#endif
