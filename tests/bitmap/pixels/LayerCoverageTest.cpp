// The layer kernels reach every entry of the layer-alpha table: each pair of
// source and destination alpha, at every kernel level, against the model.

#include <gtest/gtest.h>

#include "bitmap/pixels/KivBlendRoutines.h"
#include "tests/bitmap/support/TestImage.h"

namespace kiv::test {
namespace {

using namespace Kiv::UX::UI::Bitmap;

class LayerCoverage : public ::testing::TestWithParam<PixelSimdLevel> {
 protected:
  ScopedSimdLevel m_Level{GetParam()};
};

// At constant alpha 255 the source alpha is the table row: row y of the
// source has alpha y, column x of the destination alpha x.
TEST_P(LayerCoverage, EveryAlphaPairFrom32Bits) {
  std::mt19937 rng(17);
  ModelImage src = MakeImage(Fmt::F32, 256, 256, rng, 0);
  ModelImage des = MakeImage(Fmt::F32, 256, 256, rng, 0);
  for (LONG y = 0; y < 256; ++y) {
    for (LONG x = 0; x < 256; ++x) {
      src.At(x, y)[3] = static_cast<BYTE>(y);
      des.At(x, y)[3] = static_cast<BYTE>(x);
    }
  }
  const RECT rc = {0, 0, 256, 256};
  const BlendInfo bi{BLENDOP_ALPHABLEND_LAYER, 255, 0};
  ModelImage expected = des;
  ModelBlendRect(expected, rc, src, rc, bi);
  ASSERT_EQ(BlendImageRect(&des.info, des.bytes.data(), &rc, &src.info, src.bytes.data(), &rc, &bi), S_OK);
  EXPECT_TRUE(SameImage(expected, des));
}

// From 24 bits the constant alpha is the table row.
TEST_P(LayerCoverage, EveryAlphaPairFrom24Bits) {
  std::mt19937 rng(19);
  const ModelImage src = MakeImage(Fmt::F24, 256, 1, rng, 0);
  ModelImage des = MakeImage(Fmt::F32, 256, 1, rng, 0);
  for (LONG x = 0; x < 256; ++x) des.At(x, 0)[3] = static_cast<BYTE>(x);
  const RECT rc = {0, 0, 256, 1};
  for (int alpha = 0; alpha < 256; ++alpha) {
    const BlendInfo bi{BLENDOP_ALPHABLEND_LAYER, static_cast<BYTE>(alpha), 0};
    ModelImage expected = des, actual = des;
    ModelBlendRect(expected, rc, src, rc, bi);
    ASSERT_EQ(BlendImageRect(&actual.info, actual.bytes.data(), &rc, &src.info, src.bytes.data(), &rc, &bi), S_OK);
    ASSERT_TRUE(SameImage(expected, actual)) << "alpha " << alpha;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LayerCoverage, ::testing::ValuesIn(SupportedSimdLevels()),
                         [](const ::testing::TestParamInfo<PixelSimdLevel>& info) {
                           return SimdLevelName(info.param);
                         });

}  // namespace
}  // namespace kiv::test
