// What a split costs against what it brings: one alpha blend of a square of
// several sides through the image stream device, single and split, with the
// workers warm (blends back to back) and cold (the pool left idle for a few
// milliseconds before each blend, as between two repaints).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "bench/support/ImageFactory.h"
#include "bench/support/SplitReport.h"
#include "bitmap/KivBlendInfo.h"

namespace {

using Kiv::UX::UI::Bitmap::BlendInfo;
using Kiv::UX::UI::Bitmap::BLENDOP_ALPHABLEND_NORMAL;
using Kiv::UX::UI::Bitmap::BLENDOP_COPY;
using Kiv::UX::UI::Bitmap::IKivImageStream;
using Kiv::UX::UI::Bitmap::IKivImageStreamDevice;
using Kiv::UX::UI::Bitmap::IKivImageStreamFactory;

constexpr int kSide = 1024;

IKivImageStreamFactory& Factory() { return kiv::bench::ImageFactory(); }

std::shared_ptr<IKivImageStream> MakeImage(DWORD nColor) {
  std::shared_ptr<IKivImageStream> p;
  if (FAILED(Factory().CreateImage(kSide, kSide, 32, &p))) std::abort();
  std::shared_ptr<IKivImageStreamDevice> device;
  if (FAILED(Factory().CreateDevice(&device))) std::abort();
  const RECT rc{0, 0, kSide, kSide};
  const BlendInfo copy{BLENDOP_COPY, 255, 0};
  if (FAILED(device->ImageStreamRegionFill(p.get(), &rc, &nColor, &copy))) std::abort();
  return p;
}

struct SImages {
  std::shared_ptr<IKivImageStream> des = MakeImage(0xFF203040u), src = MakeImage(0x80C08040u);
};

SImages& Images() {
  static SImages images;
  return images;
}

std::shared_ptr<IKivImageStreamDevice> MakeDevice(DWORD nProcessors) {
  return kiv::bench::MakeImageDevice(nProcessors);
}

// range(0): the side; range(1): 0 warm, 1 cold; range(2): processors.
void BM_SplitBlend(benchmark::State& state) {
  const std::shared_ptr<IKivImageStreamDevice> device = MakeDevice(static_cast<DWORD>(state.range(2)));
  SImages& images = Images();
  const LONG n = static_cast<LONG>(state.range(0));
  const bool bCold = state.range(1) != 0;
  const RECT rc{0, 0, n, n};
  const BlendInfo blend{BLENDOP_ALPHABLEND_NORMAL, 255, 0};
  for (auto _ : state) {
    if (bCold) std::this_thread::sleep_for(std::chrono::milliseconds(3));
    const auto start = std::chrono::steady_clock::now();
    if (FAILED(device->ImageStreamBlend(images.des.get(), &rc, images.src.get(), &rc, &blend))) {
      state.SkipWithError("the blend failed");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_SplitBlend)->Apply([](benchmark::internal::Benchmark* b) {
  kiv::bench::SingleAndSplit(
      b, {"side", "cold"},
      {{64, 0}, {128, 0}, {192, 0}, {256, 0}, {384, 0}, {512, 0}, {1024, 0}, {128, 1}, {256, 1}, {512, 1}, {1024, 1}})
      ->UseManualTime();
});

}  // namespace

int main(int argc, char** argv) { return kiv::bench::RunWithSplitSummary(argc, argv); }
