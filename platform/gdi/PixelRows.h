#pragma once
// Rows of 32-bit pixels copied or masked between buffers that do not
// overlap. A paint over many small pieces handles thousands of rows of a
// few pixels each: those are done as the first and the last few pixels of
// the row, loaded before anything is stored (the two may overlap in a row
// shorter than both), in fixed-size moves the compiler keeps in vector
// registers, instead of a library call or a loop with a remainder per row.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/base/SmallCopy.h"

namespace kiv::platform {

namespace pixel_rows {

// Four pixels in one vector register.
using Quad = uint32_t __attribute__((vector_size(16)));

inline Quad Load(const uint32_t* p) {
  Quad q;
  std::memcpy(&q, p, sizeof q);
  return q;
}
inline void Store(uint32_t* p, Quad q) { std::memcpy(p, &q, sizeof q); }

// Rows this narrow or narrower take the fixed-size moves.
constexpr size_t kNarrow = 16;

// d[0, n) = op(s[0, n)) for 4 <= n <= 16, op acting on four pixels at once.
template <class Op>
inline void NarrowRow(uint32_t* d, const uint32_t* s, size_t n, Op op) {
  if (n >= 8) {
    const Quad a0 = Load(s), a1 = Load(s + 4), b0 = Load(s + n - 8), b1 = Load(s + n - 4);
    Store(d, op(a0));
    Store(d + 4, op(a1));
    Store(d + n - 8, op(b0));
    Store(d + n - 4, op(b1));
  } else {
    const Quad a = Load(s), b = Load(s + n - 4);
    Store(d, op(a));
    Store(d + n - 4, op(b));
  }
}

}  // namespace pixel_rows

// d[0, n) = s[0, n); the rows must not overlap.
inline void CopyPixelRow(uint32_t* d, const uint32_t* s, size_t n) {
  if (n * 4 > kSmallCopyBytes)
    std::memcpy(d, s, n * 4);
  else
    CopySmallBytes(d, s, n * 4);
}

// d[i] = (s[i] & keep) ^ flip for i in [0, n); the rows must not overlap.
inline void MaskPixelRow(uint32_t* __restrict d, const uint32_t* __restrict s, size_t n, uint32_t keep, uint32_t flip) {
  using namespace pixel_rows;
  if (n > kNarrow) {
    for (size_t i = 0; i < n; ++i) d[i] = (s[i] & keep) ^ flip;  // vectorised
  } else if (n >= 4) {
    const Quad qKeep = Quad{} + keep, qFlip = Quad{} + flip;
    NarrowRow(d, s, n, [&](Quad q) { return (q & qKeep) ^ qFlip; });
  } else {
    for (size_t i = 0; i < n; ++i) d[i] = (s[i] & keep) ^ flip;
  }
}

}  // namespace kiv::platform
