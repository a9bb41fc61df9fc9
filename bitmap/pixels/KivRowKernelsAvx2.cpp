// AVX2 kernels, eight pixels at a time, compiled for AVX2 function by function
// and installed only when the processor runs it. Every channel product stays
// below 65,536, so 16-bit lanes give exactly the scalar results; rows end
// with the scalar kernels.

#include "bitmap/pixels/KivRowKernels.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include "bitmap/pixels/KivScalarRows.h"

#define KIV_AVX2 __attribute__((target("avx2")))

namespace Kiv::UX::UI::Bitmap {

namespace {

using namespace ScalarRows;

KIV_AVX2 inline __m256i Load(const BYTE* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
KIV_AVX2 inline void Store(BYTE* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// (s * w + d * (255 - w) + 255) >> 8 for every byte, w per pixel in the low byte of its 32-bit lane.
KIV_AVX2 inline __m256i Lerp(__m256i s, __m256i d, __m256i w) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i c255 = _mm256_set1_epi16(255);
  const __m256i spreadLo = _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 4, -1, 4, -1, 4, -1, 4, -1,  //
                                            0, -1, 0, -1, 0, -1, 0, -1, 4, -1, 4, -1, 4, -1, 4, -1);
  const __m256i spreadHi = _mm256_setr_epi8(8, -1, 8, -1, 8, -1, 8, -1, 12, -1, 12, -1, 12, -1, 12, -1,  //
                                            8, -1, 8, -1, 8, -1, 8, -1, 12, -1, 12, -1, 12, -1, 12, -1);
  const __m256i wLo = _mm256_shuffle_epi8(w, spreadLo);
  const __m256i wHi = _mm256_shuffle_epi8(w, spreadHi);
  __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), wLo),
                                _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(c255, wLo)));
  __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), wHi),
                                _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(c255, wHi)));
  lo = _mm256_srli_epi16(_mm256_add_epi16(lo, c255), 8);
  hi = _mm256_srli_epi16(_mm256_add_epi16(hi, c255), 8);
  return _mm256_packus_epi16(lo, hi);
}

// (alpha * x + 255) >> 8 per 32-bit lane, x and alpha below 256.
KIV_AVX2 inline __m256i Weight(__m256i x, __m256i alpha) {
  return _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi16(x, alpha), _mm256_set1_epi32(255)), 8);
}

KIV_AVX2 inline bool AllZero(__m256i v) { return _mm256_testz_si256(v, v) != 0; }
KIV_AVX2 inline bool All255(__m256i w) {
  return _mm256_movemask_epi8(_mm256_cmpeq_epi32(w, _mm256_set1_epi32(255))) == -1;
}

// dA + (((256 - dA) * sa) >> 8) per 32-bit lane.
KIV_AVX2 inline __m256i LayerAlpha(__m256i dA, __m256i sa) {
  const __m256i rest = _mm256_sub_epi32(_mm256_set1_epi32(256), dA);
  return _mm256_add_epi32(dA, _mm256_srli_epi32(_mm256_mullo_epi16(rest, sa), 8));
}

KIV_AVX2 inline __m256i WithAlpha(__m256i colour, __m256i alpha) {
  return _mm256_or_si256(_mm256_and_si256(colour, _mm256_set1_epi32(0x00FFFFFF)), _mm256_slli_epi32(alpha, 24));
}

// The layer-alpha table's entry T[i][j] per lane, computed rather than
// gathered (a gather of scattered bytes costs more here). The quotient's
// numerator stays below 2^24 and its denominator at most 510, so a float
// division truncates to exactly the integer floor the table holds.
KIV_AVX2 inline __m256i LayerWeights(__m256i i, __m256i j) {
  const __m256i q = _mm256_mullo_epi32(_mm256_add_epi32(j, _mm256_srli_epi32(_mm256_mullo_epi16(i, j), 8)),
                                       _mm256_sub_epi32(_mm256_set1_epi32(255), i));
  const __m256i den = _mm256_max_epi32(_mm256_add_epi32(i, j), _mm256_set1_epi32(1));
  const __m256 quot = _mm256_div_ps(_mm256_cvtepi32_ps(q), _mm256_cvtepi32_ps(den));
  const __m256i w = _mm256_sub_epi32(_mm256_set1_epi32(255), _mm256_cvttps_epi32(quot));
  return _mm256_andnot_si256(_mm256_cmpeq_epi32(i, _mm256_setzero_si256()), w);  // row 0 is 0
}

// Eight 3-byte pixels as 32-bit ones with alpha 255, reading exactly 24 bytes.
KIV_AVX2 inline __m256i Expand24(const BYTE* p) {
  const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
  const __m256i both = _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
  const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                          4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
  return _mm256_or_si256(_mm256_shuffle_epi8(both, spread), _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

KIV_AVX2 void Normal32From32(BYTE* d, const BYTE* s, int n, const SRowBlendParams& p) {
  const int nAlpha = p.m_BlendInfo.m_nAlpha;
  if (nAlpha == 0) return;
  const __m256i alpha = _mm256_set1_epi32(nAlpha);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i src = Load(s + i * 4);
    const __m256i a = Weight(_mm256_srli_epi32(src, 24), alpha);
    if (AllZero(a)) continue;
    if (All255(a)) {
      Store(d + i * 4, src);
      continue;
    }
    Store(d + i * 4, Lerp(src, Load(d + i * 4), a));
  }
  NormalRow<4, 4>(d + i * 4, s + i * 4, n - i, p);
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

KIV_AVX2 void Layer32From32(BYTE* d, const BYTE* s, int n, const SRowBlendParams& p) {
  const int nAlpha = p.m_BlendInfo.m_nAlpha;
  if (nAlpha == 0) return;
  const __m256i alpha = _mm256_set1_epi32(nAlpha);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i src = Load(s + i * 4);
    const __m256i sa = Weight(_mm256_srli_epi32(src, 24), alpha);
    if (AllZero(sa)) continue;
    if (All255(sa)) {  // an opaque layer replaces colour and alpha
      Store(d + i * 4, src);
      continue;
    }
    const __m256i des = Load(d + i * 4);
    const __m256i dA = _mm256_srli_epi32(des, 24);
    const __m256i m = LayerWeights(sa, dA);
    Store(d + i * 4, WithAlpha(Lerp(src, des, m), LayerAlpha(dA, sa)));
  }
  LayerRow<4, 4>(d + i * 4, s + i * 4, n - i, p);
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
  const __m256i g = _mm256_set1_epi32(p.m_nWeight1), f = _mm256_set1_epi32(p.m_nWeight2);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i c1 = Load(p1 + i * 4), c2 = Load(p2 + i * 4);
    const __m256i a1 = _mm256_srli_epi32(_mm256_mullo_epi16(_mm256_srli_epi32(c1, 24), g), 8);
    const __m256i a2 = Weight(_mm256_srli_epi32(c2, 24), f);
    const __m256i m = LayerWeights(a2, a1);
    Store(d + i * 4, WithAlpha(Lerp(c2, c1, m), LayerAlpha(a1, a2)));
  }
  MergeLayerRow32(d + i * 4, p1 + i * 4, p2 + i * 4, n - i, p);
}

// The hardware gather is slower here than plain loads (the scalar loop beat
// it); a half-size step, every second pixel, is two loads and a shuffle.
KIV_AVX2 void Gather32(BYTE* pOut, const BYTE* pSrcRow, LONG nFx, LONG nStepX, int n) {
  int i = 0;
  if (nStepX == 512) {
    const BYTE* pSrc = pSrcRow + static_cast<ptrdiff_t>(nFx >> 8) * 4;
    // A block reads one pixel past its last; a pixel still needed lies beyond it.
    for (; i + 9 <= n; i += 8) {
      const __m256 a = _mm256_castsi256_ps(Load(pSrc + i * 8));
      const __m256 b = _mm256_castsi256_ps(Load(pSrc + i * 8 + 32));
      const __m256i even = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
      Store(pOut + i * 4, _mm256_permute4x64_epi64(even, _MM_SHUFFLE(3, 1, 2, 0)));
    }
  }
  GatherRowGeneric(pOut + i * 4, pSrcRow, 4, nFx + nStepX * i, nStepX, n - i);
}

}  // namespace

void InstallAvx2RowKernels(SRowKernelTable& table) {
  auto& blend = table.m_pfnBlend;
  blend[BLENDOP_COPY][PIXEL_KIND_32][PIXEL_KIND_24] = Copy32From24;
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

#else

namespace Kiv::UX::UI::Bitmap {
void InstallAvx2RowKernels(SRowKernelTable&) {}
}  // namespace Kiv::UX::UI::Bitmap

#endif
