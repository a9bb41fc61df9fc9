// Chooses the kernel set of the processor: built once, selected by level.

#include <atomic>

#include "bitmap/pixels/KivRowKernels.h"

namespace Kiv::UX::UI::Bitmap {

namespace {

struct SKernelSets {
  SRowKernelTable m_Table[3];  // by PixelSimdLevel
  PixelSimdLevel m_eSupported;
};

// AVX2 counts only together with FMA, since the AVX2 kernels are compiled for both.
PixelSimdLevel DetectSimdLevel() {
#if defined(__x86_64__) || defined(__i386__)
  // Must precede the feature tests, which could otherwise run before the CPU data is set up if
  // called during static initialisation.
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return PixelSimdLevel::Avx2;
  if (__builtin_cpu_supports("sse2")) return PixelSimdLevel::Sse2;
#endif
  return PixelSimdLevel::Scalar;
}

SKernelSets BuildKernelSets() {
  SKernelSets sets{};
  InstallScalarRowKernels(sets.m_Table[0]);
  // Each level starts as a copy of the finished one below, so slots its installer leaves alone,
  // such as BLENDOP_MASK for AVX2, keep a working kernel.
  sets.m_Table[1] = sets.m_Table[0];
  InstallSse2RowKernels(sets.m_Table[1]);
  sets.m_Table[2] = sets.m_Table[1];
  InstallAvx2RowKernels(sets.m_Table[2]);
  sets.m_eSupported = DetectSimdLevel();
  return sets;
}

const SKernelSets& KernelSets() {
  // Built on first use; C++ makes concurrent first callers wait for the one initialisation.
  static const SKernelSets sets = BuildKernelSets();
  return sets;
}

// -1 until a level is set: the supported one.
std::atomic<int> g_nActiveLevel{-1};

}  // namespace

PixelSimdLevel GetSupportedPixelSimdLevel() { return KernelSets().m_eSupported; }

PixelSimdLevel GetPixelSimdLevel() {
  const int nLevel = g_nActiveLevel.load(std::memory_order_relaxed);
  return nLevel < 0 ? GetSupportedPixelSimdLevel() : static_cast<PixelSimdLevel>(nLevel);
}

PixelSimdLevel SetPixelSimdLevel(PixelSimdLevel eLevel) {
  int nLevel = static_cast<int>(eLevel);
  const int nSupported = static_cast<int>(GetSupportedPixelSimdLevel());
  // Negative levels become 0, so the -1 marker is never stored and the table index stays within 0
  // to 2.
  if (nLevel < 0) nLevel = 0;
  if (nLevel > nSupported) nLevel = nSupported;
  g_nActiveLevel.store(nLevel, std::memory_order_relaxed);
  return static_cast<PixelSimdLevel>(nLevel);
}

const SRowKernelTable& GetRowKernels() { return KernelSets().m_Table[static_cast<int>(GetPixelSimdLevel())]; }

}  // namespace Kiv::UX::UI::Bitmap
