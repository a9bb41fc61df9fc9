// Cross-fades against the model: format triples, both operations, edge
// percents, equal and scaled sizes; refused arguments change nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bitmap/pixels/KivMergeRoutines.h"
#include "tests/bitmap/support/TestImage.h"

namespace kiv::test {
namespace {

using namespace Kiv::UX::UI::Bitmap;

struct MergeCase {
  PixelSimdLevel level;
  Fmt des, img1, img2;
};

// Every format triple is run at each supported level, so the slower kernels are covered on a
// processor that would normally pick the fastest.
std::vector<MergeCase> AllMerges() {
  std::vector<MergeCase> cases;
  const Fmt triples[][3] = {{Fmt::F32, Fmt::F32, Fmt::F32}, {Fmt::F24, Fmt::F32, Fmt::F32},
                            {Fmt::F32, Fmt::F24, Fmt::F32}, {Fmt::F32, Fmt::F32, Fmt::F16},
                            {Fmt::F16, Fmt::F24, Fmt::F24}, {Fmt::F24, Fmt::F24, Fmt::F24}};
  for (PixelSimdLevel level : SupportedSimdLevels()) {
    for (const auto& t : triples) cases.push_back({level, t[0], t[1], t[2]});
  }
  return cases;
}

// The test framework needs unique names of letters, digits and underscores; all four fields go in
// because cases may differ in just one of them.
std::string MergeName(const ::testing::TestParamInfo<MergeCase>& info) {
  return SimdLevelName(info.param.level) + "_Des" + FmtName(info.param.des) + "_" + FmtName(info.param.img1) + "_" +
         FmtName(info.param.img2);
}

class MergeRoutineTable : public ::testing::TestWithParam<MergeCase> {
 protected:
  ScopedSimdLevel m_Level{GetParam().level};
};

TEST_P(MergeRoutineTable, MatchesModel) {
  std::mt19937 rng(31);
  ModelImage des = MakeImage(GetParam().des, kEdgeGridWidth, kEdgeGridHeight, rng);
  ModelImage img1 = MakeImage(GetParam().img1, kEdgeGridWidth, kEdgeGridHeight, rng);
  ModelImage img2 = MakeImage(GetParam().img2, kEdgeGridWidth, kEdgeGridHeight, rng);
  WriteEdgeGrid(img1, 0, 0, true);
  WriteEdgeGrid(img2, 0, 0, false);
  const RECT whole = {0, 0, kEdgeGridWidth, kEdgeGridHeight};
  // The first shape needs no scaling. In the third, image 1 shrinks on both axes, from 216 x 36 to
  // 55 x 17, while image 2 grows from 11 to 55 columns and shrinks from 34 to 17 rows.
  struct Shape {
    RECT des, r1, r2;
  } shapes[] = {
      {whole, whole, whole},
      {{0, 0, 200, 36}, {0, 0, 100, 18}, {3, 2, 203, 20}},  // image 1 doubled, image 2 stretched vertically only
      {{5, 3, 60, 20}, {0, 0, 216, 36}, {1, 1, 12, 35}},
  };
  for (const Shape& shape : shapes) {
    // These are the two accepted operation numbers; 1, 2, 5 and 7 are among those refused further
    // down.
    for (int op : {0, 6}) {
      for (double percent : {0.0, 0.1, 12.5, 50.0, 99.9, 100.0}) {
        // Both copies start from the untouched destination, so no case builds on the result of an
        // earlier one.
        ModelImage expected = des, actual = des;
        ModelMerge(expected, shape.des, img1, shape.r1, img2, shape.r2, op, percent);
        ASSERT_EQ(MergeImageRect(&actual.info, actual.bytes.data(), &shape.des, &img1.info, img1.bytes.data(),
                                 &shape.r1, &img2.info, img2.bytes.data(), &shape.r2, op, percent),
                  S_OK);
        ASSERT_TRUE(SameImage(expected, actual)) << "operation " << op << ", percent " << percent;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, MergeRoutineTable, ::testing::ValuesIn(AllMerges()), MergeName);

class MergeRoutine : public ::testing::Test {
 protected:
  // All three images share one rectangle, so these merges run without scaling.
  HRESULT Merge(int op, double percent) {
    return MergeImageRect(&des.info, des.bytes.data(), &rc, &img1.info, img1.bytes.data(), &rc, &img2.info,
                          img2.bytes.data(), &rc, op, percent);
  }
  std::mt19937 rng{3};
  // Without row padding the buffer is nothing but 4-byte pixels, which the byte loops below depend
  // on.
  ModelImage des = MakeImage(Fmt::F32, 8, 4, rng, 0);
  ModelImage img1 = MakeImage(Fmt::F32, 8, 4, rng, 0);
  ModelImage img2 = MakeImage(Fmt::F32, 8, 4, rng, 0);
  RECT rc = {0, 0, 8, 4};
};

TEST_F(MergeRoutine, RefusesPercentOutsideRangeAndUnknownOperation) {
  const ModelImage before = des;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // NaN needs its own case: every ordered comparison with it is false, so a check written as below
  // 0 or above 100 would let it through.
  for (double percent : {nan, -0.1, 100.5, inf, -inf}) {
    EXPECT_EQ(Merge(MERGEOP_NORMAL, percent), E_INVALIDARG) << percent;
    EXPECT_EQ(Merge(MERGEOP_LAYER_BLEND, percent), E_INVALIDARG) << percent;
  }
  for (int op : {-1, 1, 2, 5, 7}) EXPECT_EQ(Merge(op, 50.0), E_INVALIDARG) << op;
  EXPECT_TRUE(SameImage(before, des));
  EXPECT_FALSE(IsValidMergePercent(nan));
  EXPECT_TRUE(IsValidMergePercent(0.0));
  EXPECT_TRUE(IsValidMergePercent(100.0));
}

// Image 1 survives a layer merge at 0 % with its colour exact and its alpha as (A * 255) >> 8;
// the normal merge has no rounding term, so 255 becomes 254.
TEST_F(MergeRoutine, ZeroPercentKeepsFirstImage) {
  ASSERT_EQ(Merge(MERGEOP_LAYER_BLEND, 0.0), S_OK);
  for (size_t i = 0; i < des.bytes.size(); i += 4) {
    EXPECT_EQ(des.bytes[i + 0], img1.bytes[i + 0]);
    EXPECT_EQ(des.bytes[i + 1], img1.bytes[i + 1]);
    EXPECT_EQ(des.bytes[i + 2], img1.bytes[i + 2]);
    // An alpha of 200 becomes 51000 >> 8 = 199; each alpha but 0 loses one.
    EXPECT_EQ(des.bytes[i + 3], (img1.bytes[i + 3] * 255) >> 8);
  }
  std::fill(img1.bytes.begin(), img1.bytes.end(), BYTE(255));
  // Image 2 keeps its random bytes, which must not show at 0 %. Each channel, colour included,
  // becomes (255 * 255) >> 8 = 254.
  ASSERT_EQ(Merge(MERGEOP_NORMAL, 0.0), S_OK);
  for (BYTE b : des.bytes) EXPECT_EQ(b, 254);
}

TEST_F(MergeRoutine, EmptyRectanglesDrawNothing) {
  const ModelImage before = des;
  // Left equals right, so the width is 0. An empty image rectangle stops the merge just as an
  // empty destination does, with S_OK and not an error.
  const RECT empty = {3, 1, 3, 4};
  EXPECT_EQ(MergeImageRect(&des.info, des.bytes.data(), &empty, &img1.info, img1.bytes.data(), &rc, &img2.info,
                           img2.bytes.data(), &rc, MERGEOP_NORMAL, 50.0),
            S_OK);
  EXPECT_EQ(MergeImageRect(&des.info, des.bytes.data(), &rc, &img1.info, img1.bytes.data(), &empty, &img2.info,
                           img2.bytes.data(), &rc, MERGEOP_LAYER_BLEND, 50.0),
            S_OK);
  EXPECT_TRUE(SameImage(before, des));
}

// A 100 x 50 image merged into 200 x 100 is sampled with step 128: every image row twice.
TEST(MergeScaled, DoubledImageSamplesEveryRowTwice) {
  std::mt19937 rng(8);
  ModelImage des = MakeImage(Fmt::F32, 200, 100, rng, 0);
  const ModelImage img = MakeImage(Fmt::F32, 100, 50, rng, 0);
  const RECT rcDes = {0, 0, 200, 100}, rcImg = {0, 0, 100, 50};
  // The same image is passed twice, so the test is about sampling. At 100 % the second one has the
  // full weight of 255.
  ASSERT_EQ(MergeImageRect(&des.info, des.bytes.data(), &rcDes, &img.info, img.bytes.data(), &rcImg, &img.info,
                           img.bytes.data(), &rcImg, MERGEOP_NORMAL, 100.0),
            S_OK);
  for (LONG y = 0; y < 100; ++y) {
    for (LONG x = 0; x < 200; ++x) {
      // Pixels are repeated, not interpolated: column 199 samples 199 * 128 >> 8 = 99, which is x
      // / 2. The weight of 255 then takes one off each non-zero channel, 200 giving 199, alpha
      // included.
      for (int c = 0; c < 4; ++c) ASSERT_EQ(des.At(x, y)[c], (img.At(x / 2, y / 2)[c] * 255) >> 8) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace kiv::test
