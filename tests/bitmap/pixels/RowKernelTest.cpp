// The row kernels of every level against the scalar rows they stand in for:
// every width from a single pixel to past several vector groups, at every
// byte misalignment of both runs. A source run ends at its buffer's end, so
// that a read past it shows under the address sanitizer; the destination has
// guard bytes on both sides, so that a write past the run shows anywhere.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "bitmap/pixels/KivRowKernels.h"
#include "bitmap/pixels/KivScalarRows.h"
#include "tests/bitmap/support/TestImage.h"

namespace kiv::test {
namespace {

using namespace Kiv::UX::UI::Bitmap;

constexpr int kMaxWidth = 70;
constexpr size_t kGuardBytes = 32;

struct KernelCase {
  const char* name;
  BlendOperation op;
  int desKind;  // PIXEL_KIND_24 or PIXEL_KIND_32
  int srcKind;
  BYTE alpha;
  BlendRowKernel reference;
};

constexpr int Bytes(int nKind) { return nKind == PIXEL_KIND_32 ? 4 : 3; }

const KernelCase kCases[] = {
    {"Copy24From32", BLENDOP_COPY, PIXEL_KIND_24, PIXEL_KIND_32, 255, ScalarRows::CopyRow<3, 4>},
    {"Copy32From24", BLENDOP_COPY, PIXEL_KIND_32, PIXEL_KIND_24, 255, ScalarRows::CopyRow<4, 3>},
    {"AlphaFromBrightness32From24", BLENDOP_ALPHA_FROM_BRIGHTNESS, PIXEL_KIND_32, PIXEL_KIND_24, 0,
     ScalarRows::AlphaFromBrightnessRow<4, 3>},
    {"Layer32From32", BLENDOP_ALPHABLEND_LAYER, PIXEL_KIND_32, PIXEL_KIND_32, 255, ScalarRows::LayerRow<4, 4>},
    {"Layer32From32HalfAlpha", BLENDOP_ALPHABLEND_LAYER, PIXEL_KIND_32, PIXEL_KIND_32, 128, ScalarRows::LayerRow<4, 4>},
};

// Random bytes; 32-bit pixels get alphas in runs of transparent, opaque and
// partial ones, so that the layer's skips, copies and blends all meet the tail.
std::vector<BYTE> MakeSource(int nKind, size_t nOffset, int nWidth, std::mt19937& rng) {
  std::vector<BYTE> bytes(nOffset + static_cast<size_t>(nWidth) * Bytes(nKind));
  for (BYTE& b : bytes) b = static_cast<BYTE>(rng());
  if (nKind != PIXEL_KIND_32) return bytes;
  for (int x = 0; x < nWidth;) {
    const int nRun = 1 + static_cast<int>(rng() % 9);
    const unsigned nKindOfRun = rng() % 3;
    for (int k = 0; k < nRun && x < nWidth; ++k, ++x) {
      BYTE& a = bytes[nOffset + static_cast<size_t>(x) * 4 + 3];
      a = nKindOfRun == 0 ? 0 : nKindOfRun == 1 ? 255 : a;
    }
  }
  return bytes;
}

// Runs the case's kernel of the current level and its scalar row over the
// same bytes; true when both leave the destination buffer the same.
::testing::AssertionResult SameAsScalar(const KernelCase& c, int nWidth, size_t nDesOffset, size_t nSrcOffset,
                                        std::mt19937& rng) {
  const std::vector<BYTE> src = MakeSource(c.srcKind, nSrcOffset, nWidth, rng);
  std::vector<BYTE> expected(kGuardBytes + nDesOffset + static_cast<size_t>(nWidth) * Bytes(c.desKind) + kGuardBytes);
  for (BYTE& b : expected) b = static_cast<BYTE>(rng());
  std::vector<BYTE> actual = expected;
  const SRowBlendParams params{BlendInfo{c.op, c.alpha, 0}, nullptr, nullptr, nullptr};
  const size_t nStart = kGuardBytes + nDesOffset;
  c.reference(expected.data() + nStart, src.data() + nSrcOffset, nWidth, params);
  GetRowKernels().m_pfnBlend[c.op][c.desKind][c.srcKind](actual.data() + nStart, src.data() + nSrcOffset, nWidth,
                                                         params);
  for (size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] == actual[i]) continue;
    const long nAt = static_cast<long>(i) - static_cast<long>(nStart);
    return ::testing::AssertionFailure() << "byte " << nAt << " (pixel " << (nAt < 0 ? -1 : nAt / Bytes(c.desKind))
                                         << "): " << int(actual[i]) << ", scalar " << int(expected[i]);
  }
  return ::testing::AssertionSuccess();
}

TEST(RowKernels, VectorRowsMatchScalarAtEveryWidthAndMisalignment) {
  for (PixelSimdLevel level : SupportedSimdLevels()) {
    ScopedSimdLevel scoped(level);
    for (const KernelCase& c : kCases) {
      std::mt19937 rng(41);
      for (int nWidth = 1; nWidth <= kMaxWidth; ++nWidth) {
        for (size_t nDesOffset = 0; nDesOffset < 4; ++nDesOffset) {
          for (size_t nSrcOffset = 0; nSrcOffset < 4; ++nSrcOffset) {
            ASSERT_TRUE(SameAsScalar(c, nWidth, nDesOffset, nSrcOffset, rng))
                << SimdLevelName(level) << " " << c.name << " width " << nWidth << " destination offset " << nDesOffset
                << " source offset " << nSrcOffset;
          }
        }
      }
    }
  }
}

// Every channel sum the brightness can have, each split over the three
// channels in turn, so that the vector rows' division by three meets them all.
TEST(RowKernels, AlphaFromBrightnessOverEverySum) {
  std::vector<BYTE> src;
  for (int nSum = 0; nSum <= 3 * 255; ++nSum) {
    const int nLow = nSum / 3, nHigh = nSum - 2 * nLow;  // nHigh <= 255 for every sum
    const BYTE split[3][3] = {{BYTE(nLow), BYTE(nLow), BYTE(nHigh)},
                              {BYTE(nHigh), BYTE(nLow), BYTE(nLow)},
                              {BYTE(nLow), BYTE(nHigh), BYTE(nLow)}};
    src.insert(src.end(), split[nSum % 3], split[nSum % 3] + 3);
  }
  const int nWidth = static_cast<int>(src.size() / 3);
  const SRowBlendParams params{BlendInfo{BLENDOP_ALPHA_FROM_BRIGHTNESS, 0, 0}, nullptr, nullptr, nullptr};
  std::vector<BYTE> expected(static_cast<size_t>(nWidth) * 4, 0x5A);
  ScalarRows::AlphaFromBrightnessRow<4, 3>(expected.data(), src.data(), nWidth, params);
  for (PixelSimdLevel level : SupportedSimdLevels()) {
    ScopedSimdLevel scoped(level);
    std::vector<BYTE> actual(expected.size(), 0x5A);
    GetRowKernels().m_pfnBlend[BLENDOP_ALPHA_FROM_BRIGHTNESS][PIXEL_KIND_32][PIXEL_KIND_24](actual.data(), src.data(),
                                                                                            nWidth, params);
    for (int x = 0; x < nWidth; ++x) {
      ASSERT_EQ(expected[x * 4 + 3], actual[x * 4 + 3])
          << SimdLevelName(level) << " channel sum " << x << " (" << int(src[x * 3]) << ", " << int(src[x * 3 + 1])
          << ", " << int(src[x * 3 + 2]) << ")";
    }
    EXPECT_EQ(expected, actual) << SimdLevelName(level) << ": a colour byte changed";
  }
}

}  // namespace
}  // namespace kiv::test
