#pragma once
// Storage of the string classes and the formatter: a standard string whose
// allocation failure surfaces as CAtlException(E_OUTOFMEMORY), as the
// platform's string classes report it.

#include <string>

#include "platform/com/AtlException.h"

namespace kiv::platform {

// Throws CAtlException(E_OUTOFMEMORY) instead of returning null.
void* AllocateStringMemory(size_t nCount, size_t nUnitSize);
void FreeStringMemory(void* p) noexcept;

// Test seam: while set, every string allocation fails.
void FailStringAllocationsForTest(bool bFail);

template <typename T>
struct StringAllocator {
  using value_type = T;
  StringAllocator() noexcept = default;
  template <typename U>
  StringAllocator(const StringAllocator<U>&) noexcept {}  // NOLINT: rebinding
  T* allocate(size_t n) { return static_cast<T*>(AllocateStringMemory(n, sizeof(T))); }
  void deallocate(T* p, size_t) noexcept { FreeStringMemory(p); }
  template <typename U>
  bool operator==(const StringAllocator<U>&) const noexcept {
    return true;
  }
};

template <typename T>
using StringStorage = std::basic_string<T, std::char_traits<T>, StringAllocator<T>>;

}  // namespace kiv::platform
