#pragma once
// The row stride and byte size of a stream's DIB section, computed in 64
// bits so that a size can be refused before anything is allocated.

#include <cstdint>
#include <limits>

namespace Kiv::UX::UI::Bitmap {

struct SDibSize {
  int64_t nStride;  // rows padded to a multiple of 4 bytes
  int64_t nBytes;   // stride x rows
};

// A product that does not fit 64 bits saturates, so that it is refused by
// the limits below rather than wrapping into a size that passes them.
constexpr SDibSize ComputeDibSize(int64_t nWidth, int64_t nHeight, int64_t nBpp) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  int64_t nBits = 0;
  if (__builtin_mul_overflow(nWidth, nBpp, &nBits) || __builtin_add_overflow(nBits, 31, &nBits))
    return SDibSize{kMax, kMax};
  const int64_t nStride = (nBits / 32) * 4;
  int64_t nBytes = 0;
  if (__builtin_mul_overflow(nStride, nHeight, &nBytes)) nBytes = kMax;
  return SDibSize{nStride, nBytes};
}

// The stride must fit the 32-bit stride of the image information, the size
// the 32-bit image size of the bitmap header.
constexpr int64_t MAX_DIB_STRIDE = std::numeric_limits<int32_t>::max();
constexpr int64_t MAX_DIB_SIZE_FIELD = std::numeric_limits<uint32_t>::max();
// Larger images are allocations that cannot be made (the platform's DIB
// sections refuse them as well).
constexpr int64_t MAX_DIB_BYTES = std::numeric_limits<int32_t>::max();

}  // namespace Kiv::UX::UI::Bitmap
