/*
 * Makes random images in the tested pixel formats, plants channel values in them that stress the
 * arithmetic, and compares two results byte by byte. It also lists and names the kernel levels and
 * format pairs that a parameterized test runs through. A scoped object switches the kernel level
 * for as long as it lives.
 */
#include "tests/bitmap/support/TestImage.h"

#include <sstream>

namespace kiv::test {

using namespace Kiv::UX::UI::Bitmap;

SPixelFormat FormatOf(Fmt fmt) {
  switch (fmt) {
    case Fmt::F16: return g_PixelFormat16;
    case Fmt::F24: return g_PixelFormat24;
    case Fmt::F32: return g_PixelFormat32;
    case Fmt::None8: return SPixelFormat{};
  }
  return SPixelFormat{};
}

std::string FmtName(Fmt fmt) {
  switch (fmt) {
    case Fmt::F16: return "16";
    case Fmt::F24: return "24";
    case Fmt::F32: return "32";
    case Fmt::None8: return "None8";
  }
  return "?";
}

namespace {
int DepthOf(Fmt fmt) { return fmt == Fmt::F16 ? 16 : fmt == Fmt::F24 ? 24 : fmt == Fmt::F32 ? 32 : 8; }
}  // namespace

ModelImage MakeImage(Fmt fmt, LONG width, LONG height, std::mt19937& rng, int nExtraStride) {
  ModelImage image;
  image.info.m_nWidth = width;
  image.info.m_nHeight = height;
  image.info.m_nStride = CalcImageStride(width, DepthOf(fmt)) + nExtraStride;
  image.info.m_PixelFormat = FormatOf(fmt);
  image.bytes.resize(static_cast<size_t>(image.info.m_nStride) * height);
  std::uniform_int_distribution<int> byte(0, 255);
  // Row padding is filled as well, and SameImage compares it along with the pixels.
  for (BYTE& b : image.bytes) b = static_cast<BYTE>(byte(rng));
  return image;
}

// Nothing is clipped: the image must have room for the whole grid from (left, top) on.
void WriteEdgeGrid(ModelImage& image, LONG left, LONG top, bool asDestination) {
  if (image.info.m_PixelFormat.m_nBpp == 0) return;
  for (LONG y = 0; y < kEdgeGridHeight; ++y) {
    for (LONG x = 0; x < kEdgeGridWidth; ++x) {
      // colour is read as a three-digit base-6 number, blue lowest: 100 has the digits 2, 4, 4, so
      // red is 127 and green and blue are 254. As 5 and 216 share no factor, (x * 5 + 7) % 216
      // still visits each combination once.
      const int colour = asDestination ? (x * 5 + 7) % 216 : x;
      const int alpha = asDestination ? y / 6 : y % 6;
      const Px px = {kEdgeValues[colour % 6], kEdgeValues[(colour / 6) % 6], kEdgeValues[colour / 36],
                     kEdgeValues[alpha]};
      ModelPack(image.info.m_PixelFormat, px, image.At(left + x, top + y));
    }
  }
}

::testing::AssertionResult SameImage(const ModelImage& expected, const ModelImage& actual) {
  if (expected.bytes.size() != actual.bytes.size()) return ::testing::AssertionFailure() << "sizes differ";
  for (size_t i = 0; i < expected.bytes.size(); ++i) {
    if (expected.bytes[i] == actual.bytes[i]) continue;
    const LONG stride = expected.info.m_nStride;
    // An image without a pixel format has depth 0, and the minimum of 1 keeps the divisions below
    // valid. A reported pixel x at or beyond the width means the difference lies in the row
    // padding.
    const int bytes = std::max(1, static_cast<int>(expected.info.m_PixelFormat.m_nBpp / 8));
    const LONG y = static_cast<LONG>(i / stride), offset = static_cast<LONG>(i % stride);
    std::ostringstream out;
    out << "first difference at byte " << i << ": pixel (" << offset / bytes << ", " << y << ") byte " << offset % bytes
        << ", expected " << int(expected.bytes[i]) << ", actual " << int(actual.bytes[i]);
    return ::testing::AssertionFailure() << out.str();
  }
  return ::testing::AssertionSuccess();
}

std::vector<PixelSimdLevel> SupportedSimdLevels() {
  std::vector<PixelSimdLevel> levels;
  // Relies on the levels being numbered from 0 without gaps, in rising order.
  for (int i = 0; i <= static_cast<int>(GetSupportedPixelSimdLevel()); ++i)
    levels.push_back(static_cast<PixelSimdLevel>(i));
  return levels;
}

std::string SimdLevelName(PixelSimdLevel level) {
  switch (level) {
    case PixelSimdLevel::Scalar: return "Scalar";
    case PixelSimdLevel::Sse2: return "Sse2";
    case PixelSimdLevel::Avx2: return "Avx2";
  }
  return "Unknown";
}

std::vector<PairCase> AllPairs() {
  std::vector<PairCase> cases;
  for (PixelSimdLevel level : SupportedSimdLevels()) {
    for (Fmt des : {Fmt::F16, Fmt::F24, Fmt::F32}) {
      // None8 is left out, so each level adds 3 * 3 = 9 cases.
      for (Fmt src : {Fmt::F16, Fmt::F24, Fmt::F32}) cases.push_back({level, des, src});
    }
  }
  return cases;
}

// Names such as Sse2_Des16_Src24 keep to letters, digits and underscores, as GoogleTest requires
// of parameter names.
std::string PairName(const ::testing::TestParamInfo<PairCase>& info) {
  return SimdLevelName(info.param.level) + "_Des" + FmtName(info.param.des) + "_Src" + FmtName(info.param.src);
}

// The old level is read in the initializer list, before the body sets the new one, so nested
// objects restore the level of the enclosing one.
ScopedSimdLevel::ScopedSimdLevel(PixelSimdLevel level) : m_eSaved(GetPixelSimdLevel()) { SetPixelSimdLevel(level); }
ScopedSimdLevel::~ScopedSimdLevel() { SetPixelSimdLevel(m_eSaved); }

}  // namespace kiv::test
