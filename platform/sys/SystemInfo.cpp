#include "platform/sys/SystemInfo.h"

#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <climits>

namespace kiv::platform {
namespace {

std::atomic<DWORD> g_nProcessorOverride{0};

DWORD RealProcessorCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return static_cast<DWORD>(n);
  }
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<DWORD>(online) : 1;
}

WORD Architecture() {
#if defined(__x86_64__)
  return PROCESSOR_ARCHITECTURE_AMD64;
#elif defined(__i386__)
  return PROCESSOR_ARCHITECTURE_INTEL;
#elif defined(__aarch64__)
  return PROCESSOR_ARCHITECTURE_ARM64;
#elif defined(__arm__)
  return PROCESSOR_ARCHITECTURE_ARM;
#else
  return PROCESSOR_ARCHITECTURE_UNKNOWN;
#endif
}

}  // namespace

void SetProcessorCountOverride(DWORD n) { g_nProcessorOverride.store(n); }

}  // namespace kiv::platform

void GetSystemInfo(LPSYSTEM_INFO lpSystemInfo) {
  if (!lpSystemInfo) return;
  const DWORD overridden = kiv::platform::g_nProcessorOverride.load();
  const DWORD count = overridden ? overridden : kiv::platform::RealProcessorCount();
  const long page = ::sysconf(_SC_PAGESIZE);
  *lpSystemInfo = SYSTEM_INFO{};
  lpSystemInfo->wProcessorArchitecture = kiv::platform::Architecture();
  lpSystemInfo->dwPageSize = page > 0 ? static_cast<DWORD>(page) : 4096;
  lpSystemInfo->lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(uintptr_t{0x10000});
  lpSystemInfo->lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(~uintptr_t{0} >> 1);
  lpSystemInfo->dwActiveProcessorMask =
      count >= sizeof(DWORD_PTR) * CHAR_BIT ? ~DWORD_PTR{0} : (DWORD_PTR{1} << count) - 1;
  lpSystemInfo->dwNumberOfProcessors = count;
  lpSystemInfo->dwAllocationGranularity = 0x10000;
}
