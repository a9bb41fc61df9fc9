// The layer kernels reach every entry of the layer-alpha table: each pair of
// source and destination alpha, at every kernel level, against the model.
// The vector kernels compute the entries without the table, so these pin
// their arithmetic over the whole 8-bit domain.

#include <gtest/gtest.h>

#include "bitmap/pixels/KivBlendRoutines.h"
#include "bitmap/pixels/KivMergeRoutines.h"
#include "tests/bitmap/support/TestImage.h"

namespace kiv::test {
namespace {

using namespace Kiv::UX::UI::Bitmap;

class LayerCoverage : public ::testing::TestWithParam<PixelSimdLevel> {
 protected:
  ScopedSimdLevel m_Level{GetParam()};
};

// Row y of the source has alpha y, column x of the destination alpha x. At
// constant alpha 255 the source alpha is the table row; other constant
// alphas take another path through the kernels.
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
  for (int alpha : {255, 254, 128, 1}) {
    const BlendInfo bi{BLENDOP_ALPHABLEND_LAYER, static_cast<BYTE>(alpha), 0};
    ModelImage expected = des, actual = des;
    ModelBlendRect(expected, rc, src, rc, bi);
    ASSERT_EQ(BlendImageRect(&actual.info, actual.bytes.data(), &rc, &src.info, src.bytes.data(), &rc, &bi), S_OK);
    ASSERT_TRUE(SameImage(expected, actual)) << "alpha " << alpha;
  }
}

// The layer merge over every pair of image alphas: row y of image 2 has
// alpha y, column x of image 1 alpha x.
TEST_P(LayerCoverage, EveryAlphaPairMerged) {
  std::mt19937 rng(23);
  ModelImage img1 = MakeImage(Fmt::F32, 256, 256, rng, 0);
  ModelImage img2 = MakeImage(Fmt::F32, 256, 256, rng, 0);
  const ModelImage des = MakeImage(Fmt::F32, 256, 256, rng, 0);
  for (LONG y = 0; y < 256; ++y) {
    for (LONG x = 0; x < 256; ++x) {
      img1.At(x, y)[3] = static_cast<BYTE>(x);
      img2.At(x, y)[3] = static_cast<BYTE>(y);
    }
  }
  const RECT rc = {0, 0, 256, 256};
  for (double percent : {0.0, 0.4, 37.5, 100.0}) {
    ModelImage expected = des, actual = des;
    ModelMerge(expected, rc, img1, rc, img2, rc, MERGEOP_LAYER_BLEND, percent);
    ASSERT_EQ(MergeImageRect(&actual.info, actual.bytes.data(), &rc, &img1.info, img1.bytes.data(), &rc, &img2.info,
                             img2.bytes.data(), &rc, MERGEOP_LAYER_BLEND, percent),
              S_OK);
    ASSERT_TRUE(SameImage(expected, actual)) << "percent " << percent;
  }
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
