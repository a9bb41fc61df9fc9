#include "platform/gdi/PixelMemory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/NeverDestroyed.h"

namespace kiv::platform {
namespace {

constexpr const char* kEnabledSetting = "/sys/kernel/mm/transparent_hugepage/enabled";
constexpr const char* kPageSizeSetting = "/sys/kernel/mm/transparent_hugepage/hpage_pmd_size";
// Freed large blocks kept for reuse: a few window-size images.
constexpr size_t kMaxKeptBytes = size_t{16} << 20;

std::string FirstLine(const char* psPath) {
  std::ifstream in(psPath);
  std::string s;
  std::getline(in, s);
  return s;
}

// The huge page size when regions advised for them get them, else 0.
size_t HugePageBytesOnAdvice() {
  static const size_t nBytes = [] {
    if (!HugePagesOnAdvice(FirstLine(kEnabledSetting))) return size_t{0};
    const unsigned long long n = std::strtoull(FirstLine(kPageSizeSetting).c_str(), nullptr, 10);
    return n >= 4096 && (n & (n - 1)) == 0 && n <= (size_t{1} << 30) ? static_cast<size_t>(n) : size_t{0};
  }();
  return nBytes;
}

struct SBlocks {
  std::mutex mutex;
  std::unordered_map<void*, size_t> live;      // mapped block -> its bytes
  std::vector<std::pair<void*, size_t>> kept;  // freed, for reuse
  size_t nKeptBytes = 0;
};

SBlocks& Blocks() {
  static NeverDestroyed<SBlocks> blocks;
  return *blocks;
}

// A fresh mapping of nBytes aligned to nAlign (zeros), or null.
void* MapAligned(size_t nBytes, size_t nAlign) {
  const size_t nMapped = nBytes + nAlign;
  void* pMapped = mmap(nullptr, nMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pMapped == MAP_FAILED) return nullptr;
  const uintptr_t nStart = reinterpret_cast<uintptr_t>(pMapped);
  const uintptr_t nAligned = (nStart + nAlign - 1) & ~(static_cast<uintptr_t>(nAlign) - 1);
  if (nAligned > nStart) munmap(pMapped, nAligned - nStart);
  const uintptr_t nEnd = nStart + nMapped;
  if (nEnd > nAligned + nBytes) munmap(reinterpret_cast<void*>(nAligned + nBytes), nEnd - (nAligned + nBytes));
  void* p = reinterpret_cast<void*>(nAligned);
  madvise(p, nBytes, MADV_HUGEPAGE);  // a hint: without it the block still works
  return p;
}

// A kept block of nBlockBytes, or null.
void* TakeKept(SBlocks& blocks, size_t nBlockBytes) {
  for (auto it = blocks.kept.begin(); it != blocks.kept.end(); ++it) {
    if (it->second != nBlockBytes) continue;
    void* p = it->first;
    blocks.kept.erase(it);
    blocks.nKeptBytes -= nBlockBytes;
    return p;
  }
  return nullptr;
}

void* AllocateHugeBlock(size_t nBytes, size_t nBlockBytes, size_t nPageBytes, bool bZero) {
  SBlocks& blocks = Blocks();
  void* p = nullptr;
  try {
    std::lock_guard<std::mutex> lock(blocks.mutex);
    p = TakeKept(blocks, nBlockBytes);
    if (p) blocks.live.emplace(p, nBlockBytes);
  } catch (const std::bad_alloc&) {
    if (p) munmap(p, nBlockBytes);
    return nullptr;
  }
  if (p) {
    if (bZero) std::memset(p, 0, nBytes);  // a kept block holds its last pixels
    return p;
  }
  p = MapAligned(nBlockBytes, nPageBytes);
  if (!p) return nullptr;
  try {
    std::lock_guard<std::mutex> lock(blocks.mutex);
    blocks.live.emplace(p, nBlockBytes);
  } catch (const std::bad_alloc&) {
    munmap(p, nBlockBytes);
    return nullptr;
  }
  return p;
}

// Keeps a freed block for reuse when the bound allows; false otherwise.
bool Keep(SBlocks& blocks, void* p, size_t nBlockBytes) noexcept {
  if (blocks.nKeptBytes + nBlockBytes > kMaxKeptBytes) return false;
  try {
    blocks.kept.emplace_back(p, nBlockBytes);
  } catch (const std::bad_alloc&) {
    return false;
  }
  blocks.nKeptBytes += nBlockBytes;
  return true;
}

}  // namespace

bool HugePagesOnAdvice(std::string_view sSetting) {
  const size_t nOpen = sSetting.find('[');
  const size_t nClose = sSetting.find(']', nOpen);
  if (nOpen == std::string_view::npos || nClose == std::string_view::npos) return false;
  const std::string_view sChosen = sSetting.substr(nOpen + 1, nClose - nOpen - 1);
  return sChosen == "always" || sChosen == "madvise";
}

size_t HugeBlockBytes(size_t nBytes, size_t nHugePageBytes) {
  if (nHugePageBytes == 0 || nBytes < nHugePageBytes) return 0;
  const size_t nPages = nBytes / nHugePageBytes + (nBytes % nHugePageBytes != 0);
  const size_t nBlockBytes = nPages * nHugePageBytes;
  return nBlockBytes - nBytes <= nBytes / 16 ? nBlockBytes : 0;
}

void* AllocatePixelBlock(size_t nBytes, bool bZero) {
  const size_t nPageBytes = HugePageBytesOnAdvice();
  const size_t nBlockBytes = HugeBlockBytes(nBytes, nPageBytes);
  if (nBlockBytes != 0) {
    if (void* p = AllocateHugeBlock(nBytes, nBlockBytes, nPageBytes, bZero)) return p;
  }
  return bZero ? std::calloc(nBytes, 1) : std::malloc(nBytes);
}

void FreePixelBlock(void* p) noexcept {
  if (!p) return;
  if (HugePageBytesOnAdvice() == 0) {  // no block was mapped: skip the lock
    std::free(p);
    return;
  }
  SBlocks& blocks = Blocks();
  size_t nBlockBytes = 0;
  {
    std::lock_guard<std::mutex> lock(blocks.mutex);
    const auto it = blocks.live.find(p);
    if (it != blocks.live.end()) {
      nBlockBytes = it->second;
      blocks.live.erase(it);
      if (Keep(blocks, p, nBlockBytes)) return;
    }
  }
  if (nBlockBytes != 0)
    munmap(p, nBlockBytes);
  else
    std::free(p);
}

}  // namespace kiv::platform
