#pragma once
// Test images in each pixel format, with padded rows so that a routine that
// writes past its rectangle shows up, and the comparison of two images.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bitmap/pixels/KivRowKernels.h"
#include "tests/bitmap/support/PixelModel.h"

namespace kiv::test {

enum class Fmt { F16, F24, F32, None8 };  // None8: an 8-bit image, which has no pixel format

SPixelFormat FormatOf(Fmt fmt);
std::string FmtName(Fmt fmt);

// Rows padded by extra bytes beyond the stride rule; bytes filled by the generator.
ModelImage MakeImage(Fmt fmt, LONG width, LONG height, std::mt19937& rng, int nExtraStride = 8);

// Channel values that sit on the formulas' edges.
inline constexpr int kEdgeValues[6] = {0, 1, 127, 128, 254, 255};

// Pixel (x, y) of a 216 x 36 grid: blue, green and red run over every
// combination of edge values along a row (the destination's in another
// order), source and destination alpha over every pair of edge values down
// the rows. Written inside a margin, through each image's own format.
inline constexpr LONG kEdgeGridWidth = 216;
inline constexpr LONG kEdgeGridHeight = 36;
void WriteEdgeGrid(ModelImage& image, LONG left, LONG top, bool asDestination);

::testing::AssertionResult SameImage(const ModelImage& expected, const ModelImage& actual);

std::vector<Kiv::UX::UI::Bitmap::PixelSimdLevel> SupportedSimdLevels();
std::string SimdLevelName(Kiv::UX::UI::Bitmap::PixelSimdLevel level);

// A kernel level with a destination and a source format, for the tables
// that run a routine over every pair; the cases and their test names.
struct PairCase {
  Kiv::UX::UI::Bitmap::PixelSimdLevel level;
  Fmt des;
  Fmt src;
};
std::vector<PairCase> AllPairs();
std::string PairName(const ::testing::TestParamInfo<PairCase>& info);

// Every blend operation code, with one out of range on either side.
inline constexpr int32_t kOperations[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8};

// Runs a test under one kernel level and restores the default afterwards.
class ScopedSimdLevel {
 public:
  explicit ScopedSimdLevel(Kiv::UX::UI::Bitmap::PixelSimdLevel level);
  ~ScopedSimdLevel();
  ScopedSimdLevel(const ScopedSimdLevel&) = delete;
  ScopedSimdLevel& operator=(const ScopedSimdLevel&) = delete;

 private:
  Kiv::UX::UI::Bitmap::PixelSimdLevel m_eSaved;
};

}  // namespace kiv::test
