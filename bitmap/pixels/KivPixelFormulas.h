#pragma once
// The per-channel arithmetic of the blend, fill, line and merge operations.
// Channels are 0..255; every intermediate stays below 65,536.

#include <algorithm>

#include "bitmap/pixels/KivLayerAlphaTable.h"

namespace Kiv::UX::UI::Bitmap {

// Effective weight of a source pixel: constant alpha times source alpha.
constexpr int CalcNormalWeight(int nAlpha, int nSrcAlpha) { return (nAlpha * nSrcAlpha + 255) >> 8; }

// The generic layer path rounds its source alpha down.
constexpr int CalcGenericLayerAlpha(int nSrcAlpha, int nAlpha) { return (nSrcAlpha * nAlpha) >> 8; }

// s weighted by a over d weighted by 255 - a. a = 0 keeps d, a = 255 gives s.
constexpr BYTE BlendChannel(int s, int d, int a) { return static_cast<BYTE>((s * a + d * (255 - a) + 255) >> 8); }

constexpr BYTE AddChannel(int d, int s) { return static_cast<BYTE>(std::min(d + s, 255)); }
constexpr BYTE SubChannel(int d, int s) { return static_cast<BYTE>(d < s ? 0 : d - s); }

constexpr BYTE BrightnessAlpha(int b, int g, int r) { return static_cast<BYTE>((b + g + r) / 3); }
constexpr BYTE InverseBrightnessAlpha(int b, int g, int r) { return static_cast<BYTE>(255 - (b + g + r) / 3); }

constexpr BYTE LayerWeight(int nSrcAlpha, int nDesAlpha) { return g_LayerAlphaTable[nSrcAlpha][nDesAlpha]; }

// Destination alpha after a layer of alpha sa was laid over it.
constexpr BYTE LayerResultAlpha(int nDesAlpha, int nSrcAlpha) {
  return static_cast<BYTE>(nDesAlpha + (((256 - nDesAlpha) * nSrcAlpha) >> 8));
}

// The cross-fade weight of the second image; the first gets 255 minus it.
// Precondition: IsValidMergePercent(dPercent).
constexpr BYTE CalcMergeWeight(double dPercent) { return static_cast<BYTE>(static_cast<int>(dPercent * 255 / 100)); }

// No rounding term: a weight of 255 maps 255 to 254.
constexpr BYTE MergeNormalChannel(int c1, int c2, int f, int g) { return static_cast<BYTE>((c1 * g + c2 * f) >> 8); }

}  // namespace Kiv::UX::UI::Bitmap
