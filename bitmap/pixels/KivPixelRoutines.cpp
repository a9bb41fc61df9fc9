/*
 * Applies one blend operation to one pixel pair of whatever formats the caller names.
 * ChooseGenericPixelRoutine maps an operation code to one of the routines above it, all with the
 * PixelRoutine signature, so the choice is made once and the pointer reused along a row. Copy and
 * mask write source channels as they are; the others also unpack the destination and merge the
 * two. Nothing is kept between calls: the formats, constant alpha and mask colour arrive as
 * arguments.
 */
#include "bitmap/pixels/KivPixelRoutines.h"

#include "bitmap/pixels/KivPixelAccess.h"
#include "bitmap/pixels/KivPixelFormulas.h"

namespace Kiv::UX::UI::Bitmap {

namespace {

// These index both PixelChannels and the m_dwMask array of a format, so their order must match
// blue, green, red, alpha.
constexpr int B = PIXEL_CHANNEL_BLUE;
constexpr int G = PIXEL_CHANNEL_GREEN;
constexpr int R = PIXEL_CHANNEL_RED;
constexpr int A = PIXEL_CHANNEL_ALPHA;

// A channel the source format lacks reads 0: copying from 16 bits gives alpha 0.
void CopyPixel(const SPixelFormat* pDesFormat, BYTE* pDes, const SPixelFormat* pSrcFormat, const BYTE* pSrc,
               const BlendInfo*) {
  PackPixelChannels(*pDesFormat, UnpackPixelChannels(*pSrcFormat, pSrc), pDes);
}

// Alpha of the source and of the mask colour plays no part.
void MaskPixel(const SPixelFormat* pDesFormat, BYTE* pDes, const SPixelFormat* pSrcFormat, const BYTE* pSrc,
               const BlendInfo* pBlendInfo) {
  const PixelChannels s = UnpackPixelChannels(*pSrcFormat, pSrc);
  const DWORD dwMask = pBlendInfo->m_MaskColor;
  // Blue sits in the lowest byte: 0x00FF8000 matches red 255, green 128, blue 0. A match returns
  // before any write, leaving the destination pixel as it was.
  if (s[B] == (dwMask & 0xFF) && s[G] == ((dwMask >> 8) & 0xFF) && s[R] == ((dwMask >> 16) & 0xFF)) return;
  PackPixelChannels(*pDesFormat, s, pDes);
}

// A source without alpha keeps the constant alpha and contributes 0 to the alpha channel.
void NormalPixel(const SPixelFormat* pDesFormat, BYTE* pDes, const SPixelFormat* pSrcFormat, const BYTE* pSrc,
                 const BlendInfo* pBlendInfo) {
  const PixelChannels s = UnpackPixelChannels(*pSrcFormat, pSrc);
  PixelChannels d = UnpackPixelChannels(*pDesFormat, pDes);
  int a = pBlendInfo->m_nAlpha;
  if (pSrcFormat->m_dwMask[A] != 0) a = CalcNormalWeight(a, s[A]);
  // Alpha is blended like a colour, so an opaque destination can lose opacity: source alpha 128 at
  // constant alpha 255 gives a = 128, and destination alpha 255 becomes (128 * 128 + 255 * 127 +
  // 255) >> 8 = 191.
  for (int c = 0; c < 4; ++c) d[c] = BlendChannel(s[c], d[c], a);
  PackPixelChannels(*pDesFormat, d, pDes);
}

void AddPixel(const SPixelFormat* pDesFormat, BYTE* pDes, const SPixelFormat* pSrcFormat, const BYTE* pSrc,
              const BlendInfo*) {
  const PixelChannels s = UnpackPixelChannels(*pSrcFormat, pSrc);
  PixelChannels d = UnpackPixelChannels(*pDesFormat, pDes);
  for (int c = 0; c < 4; ++c) d[c] = AddChannel(d[c], s[c]);
  PackPixelChannels(*pDesFormat, d, pDes);
}

void SubPixel(const SPixelFormat* pDesFormat, BYTE* pDes, const SPixelFormat* pSrcFormat, const BYTE* pSrc,
              const BlendInfo*) {
  const PixelChannels s = UnpackPixelChannels(*pSrcFormat, pSrc);
  PixelChannels d = UnpackPixelChannels(*pDesFormat, pDes);
  // Alpha is subtracted too: an opaque source leaves an opaque destination with alpha 0.
  for (int c = 0; c < 4; ++c) d[c] = SubChannel(d[c], s[c]);
  PackPixelChannels(*pDesFormat, d, pDes);
}

void AlphaFromBrightnessPixel(const SPixelFormat* pDesFormat, BYTE* pDes, const SPixelFormat* pSrcFormat,
                              const BYTE* pSrc, const BlendInfo*) {
  const PixelChannels s = UnpackPixelChannels(*pSrcFormat, pSrc);
  PixelChannels d = UnpackPixelChannels(*pDesFormat, pDes);
  // Only alpha changes; the destination's own colours are packed back. Source 10, 20, 31 gives 61
  // / 3 = 20, and 235 in the inverse routine.
  d[A] = BrightnessAlpha(s[B], s[G], s[R]);
  PackPixelChannels(*pDesFormat, d, pDes);
}

void AlphaFromInverseBrightnessPixel(const SPixelFormat* pDesFormat, BYTE* pDes, const SPixelFormat* pSrcFormat,
                                     const BYTE* pSrc, const BlendInfo*) {
  const PixelChannels s = UnpackPixelChannels(*pSrcFormat, pSrc);
  PixelChannels d = UnpackPixelChannels(*pDesFormat, pDes);
  d[A] = InverseBrightnessAlpha(s[B], s[G], s[R]);
  PackPixelChannels(*pDesFormat, d, pDes);
}

void LayerPixel(const SPixelFormat* pDesFormat, BYTE* pDes, const SPixelFormat* pSrcFormat, const BYTE* pSrc,
                const BlendInfo* pBlendInfo) {
  const PixelChannels s = UnpackPixelChannels(*pSrcFormat, pSrc);
  PixelChannels d = UnpackPixelChannels(*pDesFormat, pDes);
  // Rounding down means two alphas of 255 give 65025 >> 8 = 254, where CalcNormalWeight would give
  // 255.
  const int sa = CalcGenericLayerAlpha(s[A], pBlendInfo->m_nAlpha);
  const int m = LayerWeight(sa, d[A]);
  // Stops at red because the weight and the next line both need the destination alpha from before
  // the layer.
  for (int c = B; c <= R; ++c) d[c] = BlendChannel(s[c], d[c], m);
  d[A] = LayerResultAlpha(d[A], sa);
  PackPixelChannels(*pDesFormat, d, pDes);
}

}  // namespace

PixelRoutine ChooseGenericPixelRoutine(int32_t nOperation) {
  switch (nOperation) {
    case BLENDOP_COPY: return CopyPixel;
    case BLENDOP_MASK: return MaskPixel;
    case BLENDOP_ALPHABLEND_NORMAL: return NormalPixel;
    case BLENDOP_ADD: return AddPixel;
    case BLENDOP_SUB: return SubPixel;
    case BLENDOP_ALPHA_FROM_BRIGHTNESS: return AlphaFromBrightnessPixel;
    case BLENDOP_ALPHABLEND_LAYER: return LayerPixel;
    case BLENDOP_ALPHA_FROM_INVERSE_BRIGHTNESS: return AlphaFromInverseBrightnessPixel;
    default: return nullptr;
  }
}

}  // namespace Kiv::UX::UI::Bitmap
