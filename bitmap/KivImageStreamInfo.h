#pragma once
// How an image stream's memory is laid out: its size, row stride and the
// mapping of a pixel's bits to the blue, green, red and alpha channels.

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Bitmap {

// Channel order of the mask and shift arrays.
enum PixelChannel : int {
  PIXEL_CHANNEL_BLUE = 0,
  PIXEL_CHANNEL_GREEN = 1,
  PIXEL_CHANNEL_RED = 2,
  PIXEL_CHANNEL_ALPHA = 3
};

struct SPixelFormat {
  DWORD m_dwMask[4];  // blue, green, red, alpha
  LONG m_nShift[4];   // right shift that brings a channel to 8 bits; negative shifts left
  LONG m_nBpp;        // bits per pixel; 0 for a depth without a format
};

struct SImageStreamInfo {
  LONG m_nWidth;
  LONG m_nHeight;  // always positive; row 0 is the top row
  LONG m_nStride;  // bytes from one row to the next, a multiple of 4
  SPixelFormat m_PixelFormat;
};

// 5-6-5 without alpha: channels widen with their low bits 0.
inline constexpr SPixelFormat g_PixelFormat16 = {{0x001Fu, 0x07E0u, 0xF800u, 0u}, {-3, 3, 8, 0}, 16};
// Bytes blue, green, red; no alpha.
inline constexpr SPixelFormat g_PixelFormat24 = {{0x0000FFu, 0x00FF00u, 0xFF0000u, 0u}, {0, 8, 16, 0}, 24};
// Bytes blue, green, red, straight alpha.
inline constexpr SPixelFormat g_PixelFormat32 = {
    {0x000000FFu, 0x0000FF00u, 0x00FF0000u, 0xFF000000u}, {0, 8, 16, 24}, 32};

// Word-for-word comparison over all nine words.
constexpr bool IsSamePixelFormat(const SPixelFormat& a, const SPixelFormat& b) {
  for (int i = 0; i < 4; ++i) {
    if (a.m_dwMask[i] != b.m_dwMask[i] || a.m_nShift[i] != b.m_nShift[i]) return false;
  }
  return a.m_nBpp == b.m_nBpp;
}

// The predefined format of a depth: 16, 24 or 32 bits; all zero for any other depth.
constexpr SPixelFormat GetPredefinedPixelFormat(LONG nBpp) {
  switch (nBpp) {
    case 16: return g_PixelFormat16;
    case 24: return g_PixelFormat24;
    case 32: return g_PixelFormat32;
    default: return SPixelFormat{};
  }
}

// Rows are padded to a multiple of 4 bytes.
constexpr LONG CalcImageStride(LONG nWidth, LONG nBpp) {
  return static_cast<LONG>(((static_cast<int64_t>(nWidth) * nBpp + 31) / 32) * 4);
}

}  // namespace Kiv::UX::UI::Bitmap
