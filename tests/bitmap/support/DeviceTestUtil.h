#pragma once
// Streams with seeded random pixels, the device under test, and the
// comparison of a stream's bytes with the reference model's image.

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "bitmap/device/KivImageStreamDevice.h"
#include "bitmap/pool/KivImageBandPlan.h"
#include "platform/Sys.h"
#include "tests/bitmap/support/ErrorRecords.h"
#include "tests/bitmap/support/StreamTestUtil.h"
#include "tests/bitmap/support/TestImage.h"

namespace kiv::test {

using namespace Kiv::UX::UI::Bitmap;

// A plain copy: the source's pixels replace the destination's.
inline const BlendInfo kCopy{BLENDOP_COPY, 255, 0};

inline std::shared_ptr<CKivImageStreamDevice> MakeDevice() { return std::make_shared<CKivImageStreamDevice>(); }

// Every byte of the buffer, row padding included, random.
inline std::shared_ptr<CKivImageStream> MakeRandomStream(LONG nWidth, LONG nHeight, LONG nBpp, unsigned nSeed) {
  auto pStream = MakeStream(nWidth, nHeight, nBpp);
  std::mt19937 rng(nSeed);
  CLocked locked(*pStream);
  const SImageStreamInfo info = InfoOf(*pStream);
  for (LONG i = 0; i < info.m_nStride * info.m_nHeight; ++i) locked.Pixel()[i] = static_cast<BYTE>(rng());
  return pStream;
}

// The stream's buffer as a model image. The stream must be unlocked.
inline ModelImage Snapshot(IKivImageStream& stream) {
  ModelImage image;
  image.info = InfoOf(stream);
  CLocked locked(stream);
  image.bytes.assign(locked.Pixel(), locked.Pixel() + static_cast<size_t>(image.info.m_nStride) * image.info.m_nHeight);
  return image;
}

inline ::testing::AssertionResult StreamIs(const ModelImage& expected, IKivImageStream& stream) {
  return kiv::test::SameImage(expected, Snapshot(stream));
}

constexpr const char* kDevice = "KivImageStreamDevice CKivImageStreamDevice::";
inline std::string D(const std::string& s) { return kDevice + s; }

// The processor count that devices made during the scope read; their bands
// are split whatever a hand-out costs, so small test images are split too.
class CProcessorCount {
 public:
  explicit CProcessorCount(DWORD n) {
    kiv::platform::SetProcessorCountOverride(n);
    Kiv::UX::UI::Bitmap::SetMinBandPixelsOverride(1);
  }
  ~CProcessorCount() {
    kiv::platform::SetProcessorCountOverride(0);
    Kiv::UX::UI::Bitmap::SetMinBandPixelsOverride(0);
  }
  CProcessorCount(const CProcessorCount&) = delete;
  CProcessorCount& operator=(const CProcessorCount&) = delete;
};

}  // namespace kiv::test
