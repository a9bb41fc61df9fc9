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

// Four bytes of padding follow the table so that a vector gather may read a
// 32-bit word at any entry.
struct alignas(64) SLayerAlphaTableStorage {
  BYTE m_Table[256][256];
  BYTE m_Padding[4];
};

extern const SLayerAlphaTableStorage g_LayerAlphaTableStorage;

// Complete at compile time: constant data, safe to read from any thread.
inline constexpr const BYTE (&g_LayerAlphaTable)[256][256] = g_LayerAlphaTableStorage.m_Table;

}  // namespace Kiv::UX::UI::Bitmap
