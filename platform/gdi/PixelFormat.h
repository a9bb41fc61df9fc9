#pragma once
// Pixel packing of the drawable depths. 16-bit pixels are 5-6-5 and unpack
// with their low bits 0 (0xFFFF reads 248, 252, 248), so 16 -> 24 -> 16 and
// 24 -> 16 -> 24 of a 5-6-5 colour are lossless. Every pixel written into a
// 32-bit buffer gets alpha 0.

#include <cstring>

#include "platform/base/Macros.h"
#include "platform/base/Types.h"

namespace kiv::platform {

// 0x00RRGGBB: the order of a 32-bit pixel's colour bytes.
inline uint32_t ColorToXrgb(COLORREF cr) { return (GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr); }
inline COLORREF XrgbToColor(uint32_t x) { return RGB((x >> 16) & 0xFF, (x >> 8) & 0xFF, x & 0xFF); }

inline uint32_t XrgbTo565(uint32_t x) { return ((x >> 8) & 0xF800) | ((x >> 5) & 0x07E0) | ((x >> 3) & 0x001F); }
inline uint32_t Rgb565ToXrgb(uint32_t p) { return ((p & 0xF800) << 8) | ((p & 0x07E0) << 5) | ((p & 0x001F) << 3); }

// The pixel value of an XRGB colour at a depth (alpha 0 at 32 bits).
inline uint32_t PackXrgb(uint32_t x, int nBpp) { return nBpp == 16 ? XrgbTo565(x) : (x & 0x00FFFFFFu); }

inline uint32_t LoadPixel(const BYTE* p, int nBpp) {
  switch (nBpp) {
    case 16: {
      uint16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    case 24: return p[0] | (p[1] << 8) | (static_cast<uint32_t>(p[2]) << 16);
    default: {
      uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
  }
}

inline void StorePixel(BYTE* p, int nBpp, uint32_t v) {
  switch (nBpp) {
    case 16: {
      const uint16_t w = static_cast<uint16_t>(v);
      std::memcpy(p, &w, 2);
      break;
    }
    case 24:
      p[0] = static_cast<BYTE>(v);
      p[1] = static_cast<BYTE>(v >> 8);
      p[2] = static_cast<BYTE>(v >> 16);
      break;
    default: std::memcpy(p, &v, 4); break;
  }
}

// The XRGB colour of a stored pixel value.
inline uint32_t PixelToXrgb(uint32_t v, int nBpp) { return nBpp == 16 ? Rgb565ToXrgb(v) : (v & 0x00FFFFFFu); }

}  // namespace kiv::platform
