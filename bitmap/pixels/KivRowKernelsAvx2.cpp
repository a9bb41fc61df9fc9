// AVX2 kernels, eight pixels at a time, compiled for AVX2 and FMA function by
// function and installed only when the processor runs both. Every channel product stays
// below 65,536, so 16-bit lanes give exactly the scalar results; rows end
// with the scalar kernels.

#include "bitmap/pixels/KivRowKernels.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cstring>

#include "bitmap/pixels/KivScalarRows.h"
#include "bitmap/pixels/KivStretchSampling.h"

#define KIV_AVX2 __attribute__((target("avx2,fma")))

namespace Kiv::UX::UI::Bitmap {

namespace {

using namespace ScalarRows;

KIV_AVX2 inline __m256i Load(const BYTE* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
KIV_AVX2 inline void Store(BYTE* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// Byte 0 of each 32-bit lane w, byte 1 255 - w: the two weights of a lerp.
// Only byte 0 of w is read.
KIV_AVX2 inline __m256i WeightPairs(__m256i w) {
  return _mm256_or_si256(w, _mm256_slli_epi32(_mm256_xor_si256(w, _mm256_set1_epi32(255)), 8));
}

// (s * w + d * (255 - w) + 255) >> 8 for every byte, the pair (w, 255 - w)
// of each pixel in both 16-bit halves of its 32-bit lane. The channels are
// biased to signed bytes and paired with the other image's same channel, even
// and odd bytes apart, so that one multiply-add gives
// s * w + d * (255 - w) - 128 * 255, within 16 signed bits; adding the bias
// back wraps to the exact sum, whose high byte is the result.
KIV_AVX2 inline __m256i LerpWide(__m256i s, __m256i d, __m256i pairs) {
  const __m256i bias = _mm256_set1_epi8(-128);
  const __m256i high = _mm256_set1_epi16(static_cast<short>(0xFF00));
  const __m256i round = _mm256_set1_epi16(static_cast<short>(static_cast<uint16_t>(128 * 255 + 255)));
  const __m256i sb = _mm256_xor_si256(s, bias), db = _mm256_xor_si256(d, bias);
  const __m256i even = _mm256_blendv_epi8(sb, _mm256_slli_epi16(db, 8), high);
  const __m256i odd = _mm256_blendv_epi8(_mm256_srli_epi16(sb, 8), db, high);
  const __m256i lo = _mm256_add_epi16(_mm256_maddubs_epi16(pairs, even), round);
  const __m256i hi = _mm256_add_epi16(_mm256_maddubs_epi16(pairs, odd), round);
  return _mm256_blendv_epi8(_mm256_srli_epi16(lo, 8), hi, high);
}

// The same with the pair in the low 16 bits of each 32-bit lane.
KIV_AVX2 inline __m256i LerpPairs(__m256i s, __m256i d, __m256i pairs) {
  const __m256i both = _mm256_setr_epi8(0, 1, 0, 1, 4, 5, 4, 5, 8, 9, 8, 9, 12, 13, 12, 13,  //
                                        0, 1, 0, 1, 4, 5, 4, 5, 8, 9, 8, 9, 12, 13, 12, 13);
  return LerpWide(s, d, _mm256_shuffle_epi8(pairs, both));
}

// The same with w per pixel in the low byte of its 32-bit lane.
KIV_AVX2 inline __m256i Lerp(__m256i s, __m256i d, __m256i w) { return LerpPairs(s, d, WeightPairs(w)); }

// (alpha * x + 255) >> 8 per 32-bit lane, x and alpha below 256.
KIV_AVX2 inline __m256i Weight(__m256i x, __m256i alpha) {
  return _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi16(x, alpha), _mm256_set1_epi32(255)), 8);
}

KIV_AVX2 inline bool AllZero(__m256i v) { return _mm256_testz_si256(v, v) != 0; }

// dA + (((256 - dA) * sa) >> 8) per 32-bit lane.
KIV_AVX2 inline __m256i LayerAlpha(__m256i dA, __m256i sa) {
  const __m256i rest = _mm256_sub_epi32(_mm256_set1_epi32(256), dA);
  return _mm256_add_epi32(dA, _mm256_srli_epi32(_mm256_mullo_epi16(rest, sa), 8));
}

KIV_AVX2 inline __m256i WithAlpha(__m256i colour, __m256i alpha) {
  return _mm256_blendv_epi8(colour, _mm256_slli_epi32(alpha, 24), _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

// 255 - floor(q / den) per 32-bit lane, q below 2^17 and den 1 to 510, with
// no division: the reciprocal estimate (relative error at most 1.5 * 2^-12)
// and one Newton step bring q * r within 2^-12 of q / den, while a quotient's
// fraction is 0 or between 1/510 and 1 - 1/510, so truncating
// 256 - 2^-10 - q * r is exact. For q = den = 0 the step meets 0 * infinity
// and the NaN converts to 0x80000000, whose byte 0 is 0.
KIV_AVX2 inline __m256i InverseQuotient(__m256i q, __m256i den) {
  const __m256 fq = _mm256_cvtepi32_ps(q);
  const __m256 fden = _mm256_cvtepi32_ps(den);
  const __m256 r0 = _mm256_rcp_ps(fden);
  const __m256 r = _mm256_mul_ps(r0, _mm256_fnmadd_ps(fden, r0, _mm256_set1_ps(2.0f)));
  return _mm256_cvttps_epi32(_mm256_fnmadd_ps(fq, r, _mm256_set1_ps(256.0f - 1.0f / 1024)));
}

// The layer-alpha table's entry T[i][j] per 32-bit lane, in byte 0 of the
// lane (the other bytes are not part of it), computed rather than gathered
// (a gather of scattered bytes costs more here): T is 255 - floor(q / (i + j))
// with q = (j + i * j / 256) * (255 - i). Row 0 comes out 0: q / j is 255
// for j > 0, and at j = 0 the quotient is the 0 of InverseQuotient.
KIV_AVX2 inline __m256i LayerWeights(__m256i i, __m256i j) {
  const __m256i n = _mm256_add_epi32(j, _mm256_srli_epi32(_mm256_mullo_epi16(i, j), 8));
  const __m256i q = _mm256_madd_epi16(n, _mm256_sub_epi32(_mm256_set1_epi32(255), i));
  return InverseQuotient(q, _mm256_add_epi32(i, j));
}

// Sixteen pixels' alpha bytes as 16-bit lanes, in pack order: per 128-bit
// half, four pixels of a, then four of b.
KIV_AVX2 inline __m256i Alphas16(__m256i a, __m256i b) {
  return _mm256_packus_epi32(_mm256_srli_epi32(a, 24), _mm256_srli_epi32(b, 24));
}

// The lerp weight pairs (T[i][j], 255 - T[i][j]) of sixteen 16-bit lanes.
KIV_AVX2 inline __m256i LayerWeightPairs16(__m256i i, __m256i j) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i n = _mm256_add_epi16(j, _mm256_srli_epi16(_mm256_mullo_epi16(i, j), 8));
  const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), i);
  const __m256i qLo = _mm256_mullo_epi16(n, rest), qHi = _mm256_mulhi_epu16(n, rest);
  const __m256i den = _mm256_add_epi16(i, j);
  const __m256i m0 = InverseQuotient(_mm256_unpacklo_epi16(qLo, qHi), _mm256_unpacklo_epi16(den, zero));
  const __m256i m1 = InverseQuotient(_mm256_unpackhi_epi16(qLo, qHi), _mm256_unpackhi_epi16(den, zero));
  const __m256i m = _mm256_packs_epi32(m0, m1);  // 0x80000000 saturates to 0x8000: byte 0 stays 0
  return _mm256_or_si256(m, _mm256_slli_epi16(_mm256_xor_si256(m, _mm256_set1_epi16(255)), 8));
}

// The alpha of the pixels of B (0: the first eight, 1: the second) from
// 16-bit lanes in pack order, in byte 3 of each 32-bit lane, other bytes 0.
template <int B>
KIV_AVX2 inline __m256i AlphaBytes(__m256i alpha16) {
  constexpr char a = 8 * B, b = 8 * B + 2, c = 8 * B + 4, d = 8 * B + 6;
  return _mm256_shuffle_epi8(alpha16, _mm256_setr_epi8(-1, -1, -1, a, -1, -1, -1, b, -1, -1, -1, c, -1, -1, -1, d,  //
                                                       -1, -1, -1, a, -1, -1, -1, b, -1, -1, -1, c, -1, -1, -1, d));
}

// Sixteen pixels of a layer (top0, top1, alpha topA) laid over sixteen
// (bottom0, bottom1, alpha bottomA), stored at pOut; alphas in pack order.
KIV_AVX2 inline void StoreLayered16(BYTE* pOut, __m256i top0, __m256i top1, __m256i bottom0, __m256i bottom1,
                                    __m256i topA, __m256i bottomA) {
  const __m256i pairs = LayerWeightPairs16(topA, bottomA);
  const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(256), bottomA);
  const __m256i alpha = _mm256_add_epi16(bottomA, _mm256_srli_epi16(_mm256_mullo_epi16(rest, topA), 8));
  const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i out0 = LerpWide(top0, bottom0, _mm256_unpacklo_epi16(pairs, pairs));
  const __m256i out1 = LerpWide(top1, bottom1, _mm256_unpackhi_epi16(pairs, pairs));
  Store(pOut, _mm256_blendv_epi8(out0, AlphaBytes<0>(alpha), alphaMask));
  Store(pOut + 32, _mm256_blendv_epi8(out1, AlphaBytes<1>(alpha), alphaMask));
}

// Eight 3-byte pixels as 32-bit ones with alpha 0, reading exactly 24 bytes.
KIV_AVX2 inline __m256i Spread24(const BYTE* p) {
  const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
  const __m256i both = _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
  const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                          4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
  return _mm256_shuffle_epi8(both, spread);
}

// The same with alpha 255.
KIV_AVX2 inline __m256i Expand24(const BYTE* p) {
  return _mm256_or_si256(Spread24(p), _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

// Eight 32-bit pixels without their alpha: their 24 colour bytes at bytes 0
// to 23, the rest 0.
KIV_AVX2 inline __m256i Pack24(__m256i v) {
  const __m256i close = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,  //
                                         0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  return _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(v, close), _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7));
}

// Writes exactly bytes 0 to 23 of v.
KIV_AVX2 inline void Store24(BYTE* p, __m256i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(v));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 16), _mm256_extracti128_si256(v, 1));
}

// The pixels k < nCount of eight, the rest of the lanes all ones: a tail
// too short for a whole group is read and written through this mask alone.
KIV_AVX2 inline __m256i TailMask(int nCount) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(nCount), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}
KIV_AVX2 inline __m256i LoadTail(const BYTE* p, __m256i mask) {
  return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), mask);
}
KIV_AVX2 inline void StoreTail(BYTE* p, __m256i mask, __m256i v) {
  _mm256_maskstore_epi32(reinterpret_cast<int*>(p), mask, v);
}

// Source alpha bytes all 0 or all 255 (in the alpha byte of every lane of v).
KIV_AVX2 inline bool AllTransparent(__m256i v) {
  return _mm256_testz_si256(v, _mm256_set1_epi32(static_cast<int>(0xFF000000u))) != 0;
}
KIV_AVX2 inline bool AllOpaque(__m256i v) {
  return _mm256_testc_si256(v, _mm256_set1_epi32(static_cast<int>(0xFF000000u))) != 0;
}

// The normal weight is 0 exactly where the source alpha is 0, since the
// constant alpha is not; it is 255 only at both alphas 255, and at constant
// alpha 255 it is the source alpha itself: (a * 255 + 255) >> 8 = a.
template <bool FULL_ALPHA>
KIV_AVX2 inline __m256i NormalGroup(__m256i src, __m256i des, __m256i alpha) {
  const __m256i sa = _mm256_srli_epi32(src, 24);
  return Lerp(src, des, FULL_ALPHA ? sa : Weight(sa, alpha));
}

template <bool FULL_ALPHA>
KIV_AVX2 inline void NormalEight(BYTE* d, __m256i src, __m256i alpha) {
  if (AllTransparent(src)) return;
  if (FULL_ALPHA && AllOpaque(src)) {
    Store(d, src);
    return;
  }
  Store(d, NormalGroup<FULL_ALPHA>(src, Load(d), alpha));
}

// Interface images hold long runs of transparent and of opaque pixels: a
// group of either kind is skipped or copied on a test of its alpha bytes
// alone. (A first test over blocks of 32 pixels cost random pixels more than
// it saved on runs.)
template <bool FULL_ALPHA>
KIV_AVX2 void Normal32From32Run(BYTE* d, const BYTE* s, int n, const SRowBlendParams& p) {
  const __m256i alpha = _mm256_set1_epi32(p.m_BlendInfo.m_nAlpha);
  int i = 0;
  for (; i + 8 <= n; i += 8) NormalEight<FULL_ALPHA>(d + i * 4, Load(s + i * 4), alpha);
  if (i == n) return;
  const __m256i mask = TailMask(n - i);
  const __m256i src = LoadTail(s + i * 4, mask);
  if (!AllTransparent(src)) StoreTail(d + i * 4, mask, NormalGroup<FULL_ALPHA>(src, LoadTail(d + i * 4, mask), alpha));
}

KIV_AVX2 void Normal32From32(BYTE* d, const BYTE* s, int n, const SRowBlendParams& p) {
  const int nAlpha = p.m_BlendInfo.m_nAlpha;
  if (nAlpha == 0) return;
  if (nAlpha == 255) {
    Normal32From32Run<true>(d, s, n, p);
  } else {
    Normal32From32Run<false>(d, s, n, p);
  }
}

KIV_AVX2 void Normal32From24(BYTE* d, const BYTE* s, int n, const SRowBlendParams& p) {
  const int nAlpha = p.m_BlendInfo.m_nAlpha;
  if (nAlpha == 0) return;
  const __m256i a = _mm256_set1_epi32(nAlpha);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i src = Expand24(s + i * 3);
    Store(d + i * 4, nAlpha == 255 ? src : Lerp(src, Load(d + i * 4), a));
  }
  NormalRow<4, 3>(d + i * 4, s + i * 3, n - i, p);
}

KIV_AVX2 void Copy32From24(BYTE* d, const BYTE* s, int n, const SRowBlendParams& p) {
  int i = 0;
  for (; i + 8 <= n; i += 8) Store(d + i * 4, Expand24(s + i * 3));
  CopyRow<4, 3>(d + i * 4, s + i * 3, n - i, p);
}

// The result of a pixel depends on its source alone: a row of eight or more
// ends with its last eight pixels again, a shorter one is packed in full and
// its bytes copied.
KIV_AVX2 void Copy24From32(BYTE* d, const BYTE* s, int n, const SRowBlendParams&) {
  int i = 0;
  for (; i + 8 <= n; i += 8) Store24(d + i * 3, Pack24(Load(s + i * 4)));
  if (i == n) return;
  if (n >= 8) {
    Store24(d + (n - 8) * 3, Pack24(Load(s + (n - 8) * 4)));
    return;
  }
  alignas(32) BYTE packed[32];
  Store(packed, Pack24(LoadTail(s + i * 4, TailMask(n - i))));
  std::memcpy(d + i * 3, packed, static_cast<size_t>(n - i) * 3);
}

// (b + g + r) / 3 of eight pixels with alpha 0, in byte 3 of their lanes and
// the other bytes 0. The quotient is (sum * 21846) >> 16, exact for every
// sum up to 765.
KIV_AVX2 inline __m256i BrightnessAlphas(__m256i px) {
  const __m256i sum = _mm256_madd_epi16(_mm256_maddubs_epi16(px, _mm256_set1_epi32(0x00010101)), _mm256_set1_epi16(1));
  return _mm256_slli_epi32(_mm256_mulhi_epu16(sum, _mm256_set1_epi32(21846)), 24);
}

KIV_AVX2 inline __m256i WithBrightnessAlphas(__m256i des, __m256i src) {
  return _mm256_or_si256(_mm256_and_si256(des, _mm256_set1_epi32(0x00FFFFFF)), BrightnessAlphas(src));
}

// As with the copy, a row of eight or more ends with its last eight pixels
// again; a shorter one's source bytes are copied out and its destination goes
// through a mask.
KIV_AVX2 void AlphaFromBrightness32From24(BYTE* d, const BYTE* s, int n, const SRowBlendParams&) {
  int i = 0;
  for (; i + 8 <= n; i += 8) Store(d + i * 4, WithBrightnessAlphas(Load(d + i * 4), Spread24(s + i * 3)));
  if (i == n) return;
  if (n >= 8) {
    Store(d + (n - 8) * 4, WithBrightnessAlphas(Load(d + (n - 8) * 4), Spread24(s + (n - 8) * 3)));
    return;
  }
  alignas(32) BYTE src[32] = {};
  std::memcpy(src, s + i * 3, static_cast<size_t>(n - i) * 3);
  const __m256i mask = TailMask(n - i);
  StoreTail(d + i * 4, mask, WithBrightnessAlphas(LoadTail(d + i * 4, mask), Spread24(src)));
}

// Eight pixels of a layer in 32-bit lanes; only the lanes of todo count.
// Memory goes through todo as a mask when MASKED (a row under eight pixels);
// otherwise all eight are read and written, and a lane outside todo, its
// weighted alpha taken as 0, comes out as it was. As in the wide groups,
// where every counted lane's weighted alpha is 255 the layer replaces colour
// and alpha.
template <bool FULL_ALPHA, bool MASKED>
KIV_AVX2 inline void LayerEight(BYTE* d, __m256i src, __m256i alpha, __m256i todo) {
  __m256i sa = FULL_ALPHA ? _mm256_srli_epi32(src, 24) : Weight(_mm256_srli_epi32(src, 24), alpha);
  if (!MASKED) sa = _mm256_and_si256(sa, todo);
  if (AllZero(sa)) return;
  const __m256i c255 = _mm256_set1_epi32(255);
  const bool bOpaque = _mm256_testc_si256(_mm256_or_si256(sa, _mm256_andnot_si256(todo, c255)), c255);
  const __m256i des = MASKED ? LoadTail(d, todo) : Load(d);
  __m256i out;
  if (bOpaque) {
    out = MASKED ? src : _mm256_blendv_epi8(des, src, todo);
  } else {
    const __m256i dA = _mm256_srli_epi32(des, 24);
    out = WithAlpha(Lerp(src, des, LayerWeights(sa, dA)), LayerAlpha(dA, sa));
  }
  if (MASKED) {
    StoreTail(d, todo, out);
  } else {
    Store(d, out);
  }
}

// Sixteen pixels at a time, their alphas in 16-bit lanes. At constant alpha
// 255 the weighted source alpha is the source alpha itself: (a * 255 + 255)
// >> 8 = a for every a below 256.
template <bool FULL_ALPHA>
KIV_AVX2 void Layer32From32Run(BYTE* d, const BYTE* s, int n, const SRowBlendParams& p) {
  const __m256i alpha = _mm256_set1_epi16(p.m_BlendInfo.m_nAlpha);
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m256i src0 = Load(s + i * 4), src1 = Load(s + i * 4 + 32);
    __m256i sa = Alphas16(src0, src1);
    if (!FULL_ALPHA) {
      sa = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(sa, alpha), _mm256_set1_epi16(255)), 8);
    }
    if (AllZero(sa)) continue;
    if (_mm256_testc_si256(sa, _mm256_set1_epi16(255))) {  // every lane 255: none is above
      Store(d + i * 4, src0);                              // an opaque layer replaces colour and alpha
      Store(d + i * 4 + 32, src1);
      continue;
    }
    const __m256i des0 = Load(d + i * 4), des1 = Load(d + i * 4 + 32);
    StoreLayered16(d + i * 4, src0, src1, des0, des1, sa, Alphas16(des0, des1));
  }
  // Narrow rows (text, clipped slivers) are mostly this tail: eight pixels,
  // then the last one to seven as the row's last eight again, or through a
  // mask in a row under eight pixels.
  const __m256i all = _mm256_set1_epi32(-1);
  if (i + 8 <= n) {
    LayerEight<FULL_ALPHA, false>(d + i * 4, Load(s + i * 4), alpha, all);
    i += 8;
  }
  if (i == n) return;
  if (n >= 8) {
    const int nLast = n - 8;
    const __m256i todo =
        _mm256_cmpgt_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(i - nLast - 1));
    LayerEight<FULL_ALPHA, false>(d + nLast * 4, Load(s + nLast * 4), alpha, todo);
    return;
  }
  const __m256i mask = TailMask(n);
  LayerEight<FULL_ALPHA, true>(d, LoadTail(s, mask), alpha, mask);
}

KIV_AVX2 void Layer32From32(BYTE* d, const BYTE* s, int n, const SRowBlendParams& p) {
  const int nAlpha = p.m_BlendInfo.m_nAlpha;
  if (nAlpha == 0) return;
  if (nAlpha == 255) {
    Layer32From32Run<true>(d, s, n, p);
  } else {
    Layer32From32Run<false>(d, s, n, p);
  }
}

KIV_AVX2 void Layer32From24(BYTE* d, const BYTE* s, int n, const SRowBlendParams& p) {
  const int nAlpha = p.m_BlendInfo.m_nAlpha;
  if (nAlpha == 0) return;
  const __m256i sa = _mm256_set1_epi32(nAlpha);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i src = Expand24(s + i * 3);
    if (nAlpha == 255) {
      Store(d + i * 4, src);
      continue;
    }
    const __m256i des = Load(d + i * 4);
    const __m256i dA = _mm256_srli_epi32(des, 24);
    const __m256i m = LayerWeights(sa, dA);
    Store(d + i * 4, WithAlpha(Lerp(src, des, m), LayerAlpha(dA, sa)));
  }
  LayerRow<4, 3>(d + i * 4, s + i * 3, n - i, p);
}

// Add and sub work byte by byte when both pixels have the same channels.
template <int B, bool ADD>
KIV_AVX2 void SaturateSame(BYTE* d, const BYTE* s, int n, const SRowBlendParams&) {
  const int nBytes = n * B;
  int i = 0;
  for (; i + 32 <= nBytes; i += 32) {
    const __m256i a = Load(d + i), b = Load(s + i);
    Store(d + i, ADD ? _mm256_adds_epu8(a, b) : _mm256_subs_epu8(a, b));
  }
  for (; i < nBytes; ++i) d[i] = ADD ? AddChannel(d[i], s[i]) : SubChannel(d[i], s[i]);
}

KIV_AVX2 void MergeNormal32(BYTE* d, const BYTE* p1, const BYTE* p2, int n, const SMergeRowParams& p) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i g = _mm256_set1_epi16(p.m_nWeight1), f = _mm256_set1_epi16(p.m_nWeight2);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i c1 = Load(p1 + i * 4), c2 = Load(p2 + i * 4);
    const __m256i lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(c1, zero), g),
                                                          _mm256_mullo_epi16(_mm256_unpacklo_epi8(c2, zero), f)),
                                         8);
    const __m256i hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(c1, zero), g),
                                                          _mm256_mullo_epi16(_mm256_unpackhi_epi8(c2, zero), f)),
                                         8);
    Store(d + i * 4, _mm256_packus_epi16(lo, hi));
  }
  MergeNormalRow32(d + i * 4, p1 + i * 4, p2 + i * 4, n - i, p);
}

KIV_AVX2 void MergeLayer32(BYTE* d, const BYTE* p1, const BYTE* p2, int n, const SMergeRowParams& p) {
  const __m256i g = _mm256_set1_epi16(p.m_nWeight1), f = _mm256_set1_epi16(p.m_nWeight2);
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m256i c10 = Load(p1 + i * 4), c11 = Load(p1 + i * 4 + 32);
    const __m256i c20 = Load(p2 + i * 4), c21 = Load(p2 + i * 4 + 32);
    const __m256i a1 = _mm256_srli_epi16(_mm256_mullo_epi16(Alphas16(c10, c11), g), 8);
    const __m256i a2 =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(Alphas16(c20, c21), f), _mm256_set1_epi16(255)), 8);
    StoreLayered16(d + i * 4, c20, c21, c10, c11, a2, a1);
  }
  MergeLayerRow32(d + i * 4, p1 + i * 4, p2 + i * 4, n - i, p);
}

// Half-size steps: every second pixel, two loads and a shuffle per eight.
KIV_AVX2 int GatherHalf32(BYTE* pOut, const BYTE* pSrcRow, LONG nFx, int n) {
  const BYTE* pSrc = pSrcRow + static_cast<ptrdiff_t>(nFx >> 8) * 4;
  int i = 0;
  // A block reads one pixel past its last; a pixel still needed lies beyond it.
  for (; i + 9 <= n; i += 8) {
    const __m256 a = _mm256_castsi256_ps(Load(pSrc + i * 8));
    const __m256 b = _mm256_castsi256_ps(Load(pSrc + i * 8 + 32));
    const __m256i even = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
    Store(pOut + i * 4, _mm256_permute4x64_epi64(even, _MM_SHUFFLE(3, 1, 2, 0)));
  }
  return i;
}

// Double-size steps: every pixel twice. From a fraction below one half, eight
// pixels come from exactly four; one pixel first brings the fraction there.
KIV_AVX2 int GatherDouble32(BYTE* pOut, const BYTE* pSrcRow, LONG nFx, int n) {
  int i = 0;
  constexpr LONG kHalfStep = kUnitStep / 2;
  if ((nFx & 255) >= kHalfStep && n > 0) {
    GatherRowGeneric(pOut, pSrcRow, 4, nFx, kHalfStep, 1);
    i = 1;
  }
  const BYTE* pSrc = pSrcRow + static_cast<ptrdiff_t>((nFx + kHalfStep * i) >> 8) * 4;
  const __m256i twice = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
  for (; i + 8 <= n; i += 8, pSrc += 16) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pSrc));
    Store(pOut + i * 4, _mm256_permutevar8x32_epi32(_mm256_castsi128_si256(four), twice));
  }
  return i;
}

// The hardware gather is slower here than plain loads (the scalar loop beat
// it); the half and double steps have loads of their own.
KIV_AVX2 void Gather32(BYTE* pOut, const BYTE* pSrcRow, LONG nFx, LONG nStepX, int n) {
  int i = 0;
  if (nStepX == kUnitStep * 2) i = GatherHalf32(pOut, pSrcRow, nFx, n);
  if (nStepX == kUnitStep / 2) i = GatherDouble32(pOut, pSrcRow, nFx, n);
  GatherRowGeneric(pOut + i * 4, pSrcRow, 4, nFx + nStepX * i, nStepX, n - i);
}

}  // namespace

void InstallAvx2RowKernels(SRowKernelTable& table) {
  auto& blend = table.m_pfnBlend;
  blend[BLENDOP_COPY][PIXEL_KIND_32][PIXEL_KIND_24] = Copy32From24;
  blend[BLENDOP_COPY][PIXEL_KIND_24][PIXEL_KIND_32] = Copy24From32;
  blend[BLENDOP_ALPHA_FROM_BRIGHTNESS][PIXEL_KIND_32][PIXEL_KIND_24] = AlphaFromBrightness32From24;
  blend[BLENDOP_ALPHABLEND_NORMAL][PIXEL_KIND_32][PIXEL_KIND_32] = Normal32From32;
  blend[BLENDOP_ALPHABLEND_NORMAL][PIXEL_KIND_32][PIXEL_KIND_24] = Normal32From24;
  blend[BLENDOP_ALPHABLEND_LAYER][PIXEL_KIND_32][PIXEL_KIND_32] = Layer32From32;
  blend[BLENDOP_ALPHABLEND_LAYER][PIXEL_KIND_32][PIXEL_KIND_24] = Layer32From24;
  blend[BLENDOP_ADD][PIXEL_KIND_32][PIXEL_KIND_32] = SaturateSame<4, true>;
  blend[BLENDOP_ADD][PIXEL_KIND_24][PIXEL_KIND_24] = SaturateSame<3, true>;
  blend[BLENDOP_SUB][PIXEL_KIND_32][PIXEL_KIND_32] = SaturateSame<4, false>;
  blend[BLENDOP_SUB][PIXEL_KIND_24][PIXEL_KIND_24] = SaturateSame<3, false>;
  table.m_pfnMergeNormal32 = MergeNormal32;
  table.m_pfnMergeLayer32 = MergeLayer32;
  table.m_pfnGather32 = Gather32;
}

}  // namespace Kiv::UX::UI::Bitmap

#undef KIV_AVX2

#else

namespace Kiv::UX::UI::Bitmap {
void InstallAvx2RowKernels(SRowKernelTable&) {}
}  // namespace Kiv::UX::UI::Bitmap

#endif
