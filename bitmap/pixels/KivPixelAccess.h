#pragma once
// Reading and writing one pixel through a pixel format, and recognising the
// two formats that have dedicated routines.

#include <array>

#include "bitmap/KivImageStreamInfo.h"

namespace Kiv::UX::UI::Bitmap {

using PixelChannels = std::array<BYTE, 4>;  // blue, green, red, alpha

// Bytes one pixel occupies: m_nBpp / 8 when that is 1 to 4, else 0 (such a
// format is neither read nor written).
constexpr int GetPixelBytes(const SPixelFormat& format) {
  const LONG nBytes = format.m_nBpp / 8;
  return (nBytes >= 1 && nBytes <= 4) ? static_cast<int>(nBytes) : 0;
}

// A channel whose mask is 0 reads 0; a format without an alpha mask reads alpha 0.
PixelChannels UnpackPixelChannels(const SPixelFormat& format, const BYTE* pPixel);
// Channels without a mask are dropped.
void PackPixelChannels(const SPixelFormat& format, const PixelChannels& channels, BYTE* pPixel);

enum PixelFormatKind : int { PIXEL_KIND_24 = 0, PIXEL_KIND_32 = 1, PIXEL_KIND_OTHER = 2 };

// 24 or 32 only when the format equals the predefined one word for word.
constexpr PixelFormatKind ClassifyPixelFormat(const SPixelFormat& format) {
  if (IsSamePixelFormat(format, g_PixelFormat32)) return PIXEL_KIND_32;
  if (IsSamePixelFormat(format, g_PixelFormat24)) return PIXEL_KIND_24;
  return PIXEL_KIND_OTHER;
}

constexpr int GetPixelKindBytes(PixelFormatKind eKind) { return eKind == PIXEL_KIND_32 ? 4 : 3; }

}  // namespace Kiv::UX::UI::Bitmap
