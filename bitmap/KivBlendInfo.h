#pragma once
// The parameters of one composition of an image into another, and the codes
// of the blend and merge operations.

#include <cstdint>

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Bitmap {

// Any other value, negative ones included, leaves the destination unchanged.
enum BlendOperation : int32_t {
  BLENDOP_COPY = 0,
  BLENDOP_MASK = 1,
  BLENDOP_ALPHABLEND_NORMAL = 2,
  BLENDOP_ADD = 3,
  BLENDOP_SUB = 4,
  BLENDOP_ALPHA_FROM_BRIGHTNESS = 5,
  BLENDOP_ALPHABLEND_LAYER = 6,
  BLENDOP_ALPHA_FROM_INVERSE_BRIGHTNESS = 7,
};

// The codes run from 0 to one less than this; it sizes the tables kept per
// operation.
inline constexpr int32_t kBlendOperationCount = BLENDOP_ALPHA_FROM_INVERSE_BRIGHTNESS + 1;

constexpr bool IsKnownBlendOperation(int32_t nOperation) {
  return nOperation >= BLENDOP_COPY && nOperation < kBlendOperationCount;
}

struct BlendInfo {
  BlendOperation m_eBlendOperation;
  BYTE m_nAlpha;      // constant opacity, 255 opaque
  DWORD m_MaskColor;  // bytes blue, green, red, alpha; only blue, green and red are compared
};

// Cross-fade of two images by a percentage.
enum MergeOperation : int32_t {
  MERGEOP_NORMAL = 0,
  MERGEOP_LAYER_BLEND = 6,
};

constexpr bool IsKnownMergeOperation(int32_t nOperation) {
  return nOperation == MERGEOP_NORMAL || nOperation == MERGEOP_LAYER_BLEND;
}

// A merge percent must be a number from 0 to 100; NaN fails both comparisons.
constexpr bool IsValidMergePercent(double dPercent) { return dPercent >= 0.0 && dPercent <= 100.0; }

}  // namespace Kiv::UX::UI::Bitmap
