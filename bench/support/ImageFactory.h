#pragma once
// The image stream factory the benchmarks share, and devices made while a
// processor count holds, so that they split as that count says.

#include <cstdlib>
#include <memory>

#include "bench/support/SplitReport.h"
#include "bitmap/IKivImageStreamDevice.h"
#include "bitmap/factory/KivImageStreamFactory.h"

namespace kiv::bench {

inline Kiv::UX::UI::Bitmap::IKivImageStreamFactory& ImageFactory() {
  static const std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStreamFactory> factory = [] {
    std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStreamFactory> p;
    if (FAILED(Kiv::UX::UI::Bitmap::CreateKivImageFactory(&p))) std::abort();
    return p;
  }();
  return *factory;
}

inline std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStreamDevice> MakeImageDevice(DWORD nProcessors) {
  const ScopedProcessorCount count(nProcessors);
  std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStreamDevice> p;
  if (FAILED(ImageFactory().CreateDevice(&p))) std::abort();
  return p;
}

}  // namespace kiv::bench
