#pragma once
// Weight of the source colour when a straight-alpha source is laid over a
// straight-alpha destination: g_LayerAlphaTable[source alpha][destination alpha].

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Bitmap {

// Row 0 is 0; otherwise 255 - (j + i*j/256) * (255 - i) / (i + j), all in integers.
constexpr BYTE CalcLayerAlphaWeight(int i, int j) {
  if (i == 0) return 0;
  return static_cast<BYTE>(255 - ((j + (i * j) / 256) * (255 - i)) / (i + j));
}

struct SLayerAlphaTable {
  BYTE m_Weight[256][256];
};

extern const SLayerAlphaTable g_LayerAlphaTableData;

// Filled at compile time: constant data, complete before any code runs and
// safe to read from any thread.
inline constexpr const BYTE (&g_LayerAlphaTable)[256][256] = g_LayerAlphaTableData.m_Weight;

}  // namespace Kiv::UX::UI::Bitmap
