#include "platform/str/StringAllocator.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace kiv::platform {
namespace {
std::atomic<bool> g_bFailAllocations{false};
}

void* AllocateStringMemory(size_t nCount, size_t nUnitSize) {
  if (g_bFailAllocations.load(std::memory_order_relaxed) || nCount > SIZE_MAX / 2 / nUnitSize) AtlThrow(E_OUTOFMEMORY);
  void* p = std::malloc(nCount * nUnitSize);
  if (!p) AtlThrow(E_OUTOFMEMORY);
  return p;
}

void FreeStringMemory(void* p) noexcept { std::free(p); }

void FailStringAllocationsForTest(bool bFail) { g_bFailAllocations.store(bFail, std::memory_order_relaxed); }

}  // namespace kiv::platform
