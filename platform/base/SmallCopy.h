#pragma once
// Copies of a few bytes between buffers that do not overlap. Scattered
// small boxes copy thousands of rows of a few pixels each, where a library
// call per row costs more than the copy: these move the first and the last
// bytes of the row in fixed-size moves (the two may overlap in the middle),
// which the compiler keeps in registers.

#include <cstddef>
#include <cstring>

namespace kiv::platform {

// The longest copy CopySmallBytes takes.
constexpr size_t kSmallCopyBytes = 64;

namespace small_copy {

template <size_t N>
inline void Ends(unsigned char* d, const unsigned char* s, size_t n) {
  unsigned char head[N], tail[N];
  std::memcpy(head, s, N);
  std::memcpy(tail, s + n - N, N);
  std::memcpy(d, head, N);
  std::memcpy(d + n - N, tail, N);
}

}  // namespace small_copy

// d[0, n) = s[0, n) for n <= kSmallCopyBytes; the two must not overlap.
inline void CopySmallBytes(void* pDes, const void* pSrc, size_t n) {
  auto* d = static_cast<unsigned char*>(pDes);
  const auto* s = static_cast<const unsigned char*>(pSrc);
  if (n >= 32)
    small_copy::Ends<32>(d, s, n);
  else if (n >= 16)
    small_copy::Ends<16>(d, s, n);
  else if (n >= 8)
    small_copy::Ends<8>(d, s, n);
  else if (n >= 4)
    small_copy::Ends<4>(d, s, n);
  else
    for (size_t i = 0; i < n; ++i) d[i] = s[i];
}

}  // namespace kiv::platform
