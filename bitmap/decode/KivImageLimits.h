#pragma once
// The largest image a decoder fills: checked before anything is allocated,
// so that a header claiming a huge image costs nothing.

#include <cstdint>

namespace Kiv::UX::UI::Bitmap {

inline constexpr int64_t kMaxDecodedImageDimension = 1 << 20;       // pixels, either way
inline constexpr int64_t kMaxDecodedImageBytes = int64_t{1} << 28;  // 256 MiB of rows

// Stored rows are padded to a multiple of 4 bytes.
constexpr int64_t DecodedRowBytes(int64_t nWidth, int64_t nBpp) { return ((nWidth * nBpp + 31) / 32) * 4; }

// Whether an image of that size and depth may be decoded (width and height
// positive).
constexpr bool IsDecodableImageSize(int64_t nWidth, int64_t nHeight, int64_t nBpp) {
  if (nWidth < 1 || nHeight < 1 || nWidth > kMaxDecodedImageDimension || nHeight > kMaxDecodedImageDimension)
    return false;
  return DecodedRowBytes(nWidth, nBpp) * nHeight <= kMaxDecodedImageBytes;
}

}  // namespace Kiv::UX::UI::Bitmap
