#pragma once
// Scalar row kernels of the predefined 24- and 32-bit formats, as templates
// over the pixel sizes (DB destination, SB source bytes). Byte 0 is blue, 1
// green, 2 red and, at 32 bits, 3 alpha. Where the generic formula reads a
// 24-bit source's alpha as 0 these do too; the dedicated normal and layer
// paths take it as 255 (normal) or take the constant alpha alone (layer).
// The vector kernels finish their rows with these.

#include <cstring>

#include "bitmap/pixels/KivPixelFormulas.h"
#include "bitmap/pixels/KivRowKernels.h"

namespace Kiv::UX::UI::Bitmap::ScalarRows {

template <int DB, int SB>
void CopyRow(BYTE* d, const BYTE* s, int n, const SRowBlendParams&) {
  if constexpr (DB == SB) {
    std::memcpy(d, s, static_cast<size_t>(n) * DB);
  } else {
    for (int i = 0; i < n; ++i, d += DB, s += SB) {
      d[0] = s[0], d[1] = s[1], d[2] = s[2];
      if constexpr (DB == 4) d[3] = 255;
    }
  }
}

// The generic copy: a 24-bit source gives alpha 0.
template <int DB, int SB>
void MaskRow(BYTE* d, const BYTE* s, int n, const SRowBlendParams& p) {
  const DWORD dwMask = p.m_BlendInfo.m_MaskColor;
  const BYTE mb = dwMask & 0xFF, mg = (dwMask >> 8) & 0xFF, mr = (dwMask >> 16) & 0xFF;
  for (int i = 0; i < n; ++i, d += DB, s += SB) {
    if (s[0] == mb && s[1] == mg && s[2] == mr) continue;
    d[0] = s[0], d[1] = s[1], d[2] = s[2];
    if constexpr (DB == 4) d[3] = (SB == 4) ? s[3] : 0;
  }
}

// A 24-bit source weighs by the constant alpha and counts as opaque.
template <int DB, int SB>
void NormalRow(BYTE* d, const BYTE* s, int n, const SRowBlendParams& p) {
  const int nAlpha = p.m_BlendInfo.m_nAlpha;
  if (nAlpha == 0) return;
  for (int i = 0; i < n; ++i, d += DB, s += SB) {
    const int a = (SB == 4) ? CalcNormalWeight(nAlpha, s[3]) : nAlpha;
    if (a == 0) continue;
    d[0] = BlendChannel(s[0], d[0], a);
    d[1] = BlendChannel(s[1], d[1], a);
    d[2] = BlendChannel(s[2], d[2], a);
    if constexpr (DB == 4) d[3] = BlendChannel((SB == 4) ? s[3] : 255, d[3], a);
  }
}

template <int DB, int SB>
void AddRow(BYTE* d, const BYTE* s, int n, const SRowBlendParams&) {
  for (int i = 0; i < n; ++i, d += DB, s += SB) {
    d[0] = AddChannel(d[0], s[0]), d[1] = AddChannel(d[1], s[1]), d[2] = AddChannel(d[2], s[2]);
    if constexpr (DB == 4 && SB == 4) d[3] = AddChannel(d[3], s[3]);
  }
}

template <int DB, int SB>
void SubRow(BYTE* d, const BYTE* s, int n, const SRowBlendParams&) {
  for (int i = 0; i < n; ++i, d += DB, s += SB) {
    d[0] = SubChannel(d[0], s[0]), d[1] = SubChannel(d[1], s[1]), d[2] = SubChannel(d[2], s[2]);
    if constexpr (DB == 4 && SB == 4) d[3] = SubChannel(d[3], s[3]);
  }
}

// Into 24 bits the alpha result has nowhere to go.
template <int DB, int SB>
void AlphaFromBrightnessRow(BYTE* d, const BYTE* s, int n, const SRowBlendParams&) {
  if constexpr (DB == 4) {
    for (int i = 0; i < n; ++i, d += DB, s += SB) d[3] = BrightnessAlpha(s[0], s[1], s[2]);
  }
}

template <int DB, int SB>
void AlphaFromInverseBrightnessRow(BYTE* d, const BYTE* s, int n, const SRowBlendParams&) {
  if constexpr (DB == 4) {
    for (int i = 0; i < n; ++i, d += DB, s += SB) d[3] = InverseBrightnessAlpha(s[0], s[1], s[2]);
  }
}

// Into 24 bits the layer is the normal blend. Into 32 bits the source alpha
// is rounded up (unlike the generic formula); a 24-bit source takes the
// constant alpha alone.
template <int DB, int SB>
void LayerRow(BYTE* d, const BYTE* s, int n, const SRowBlendParams& p) {
  if constexpr (DB == 3) {
    NormalRow<DB, SB>(d, s, n, p);
  } else {
    const int nAlpha = p.m_BlendInfo.m_nAlpha;
    if (nAlpha == 0) return;
    for (int i = 0; i < n; ++i, d += DB, s += SB) {
      const int sa = (SB == 4) ? CalcNormalWeight(nAlpha, s[3]) : nAlpha;
      if (sa == 0) continue;
      const int m = LayerWeight(sa, d[3]);
      d[0] = BlendChannel(s[0], d[0], m);
      d[1] = BlendChannel(s[1], d[1], m);
      d[2] = BlendChannel(s[2], d[2], m);
      d[3] = LayerResultAlpha(d[3], sa);
    }
  }
}

inline void MergeNormalRow32(BYTE* d, const BYTE* p1, const BYTE* p2, int n, const SMergeRowParams& p) {
  const int g = p.m_nWeight1, f = p.m_nWeight2;
  for (int i = 0; i < n * 4; ++i) d[i] = MergeNormalChannel(p1[i], p2[i], f, g);
}

// Image 2 faded in by f is laid over image 1 faded out by g.
inline void MergeLayerRow32(BYTE* d, const BYTE* p1, const BYTE* p2, int n, const SMergeRowParams& p) {
  const int g = p.m_nWeight1, f = p.m_nWeight2;
  for (int i = 0; i < n; ++i, d += 4, p1 += 4, p2 += 4) {
    const int a1 = (p1[3] * g) >> 8;
    const int a2 = CalcNormalWeight(f, p2[3]);
    const int m = LayerWeight(a2, a1);
    d[0] = BlendChannel(p2[0], p1[0], m);
    d[1] = BlendChannel(p2[1], p1[1], m);
    d[2] = BlendChannel(p2[2], p1[2], m);
    d[3] = LayerResultAlpha(a1, a2);
  }
}

}  // namespace Kiv::UX::UI::Bitmap::ScalarRows
