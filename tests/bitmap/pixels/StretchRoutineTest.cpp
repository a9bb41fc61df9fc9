// Scaled blends against the model, and the sampling that lets bands of rows
// continue the whole rectangle's steps.

#include <gtest/gtest.h>

#include "bitmap/pixels/KivBlendRoutines.h"
#include "bitmap/pixels/KivStretchRoutines.h"
#include "tests/bitmap/support/TestImage.h"

namespace kiv::test {
namespace {

using namespace Kiv::UX::UI::Bitmap;

// A destination and a source rectangle whose size ratio sets the scale; right and bottom are
// exclusive. "uneven", for example, spreads 13 source columns over 37 and squeezes 29 source rows
// into 11.
struct Shape {
  const char* name;
  RECT des;
  RECT src;
};

// Twice, half, uneven ratios both ways, a single source row over many rows
// (step 0), a single column, and a source wider than the run buffer.
const Shape kShapes[] = {
    {"double", {1, 2, 41, 32}, {3, 1, 23, 16}},    {"half", {2, 1, 22, 16}, {0, 2, 40, 32}},
    {"uneven", {0, 0, 37, 11}, {5, 3, 18, 32}},    {"one-row", {1, 1, 45, 33}, {2, 7, 31, 8}},
    {"one-column", {3, 0, 4, 30}, {9, 4, 10, 11}}, {"wide", {0, 0, 300, 3}, {1, 0, 520, 2}},
};

// Runs each case once per parameter, a destination format, a source format and a vector level.
class StretchRoutineTable : public ::testing::TestWithParam<PairCase> {
 protected:
  // As a member it is constructed before the test body runs, so the whole body draws at the
  // parameter's level.
  ScopedSimdLevel m_Level{GetParam().level};
};

TEST_P(StretchRoutineTable, MatchesModel) {
  std::mt19937 rng(5);
  // The images must contain every rectangle of kShapes: the source reaches column 520 and row 32,
  // the destination column 300 and row 33.
  const ModelImage src = MakeImage(GetParam().src, 530, 36, rng);
  const ModelImage des = MakeImage(GetParam().des, 302, 36, rng);
  for (const Shape& shape : kShapes) {
    for (int32_t op : kOperations) {
      for (BYTE alpha : {BYTE(0), BYTE(1), BYTE(128), BYTE(254), BYTE(255)}) {
        const BlendInfo bi{static_cast<BlendOperation>(op), alpha, 0x00808080u};
        // Both start from the same destination pixels, so a write outside the rectangle shows up
        // as a difference as well.
        ModelImage expected = des, actual = des;
        ModelStretchRect(expected, shape.des, src, shape.src, bi);
        ASSERT_EQ(StretchBlendImageRect(&actual.info, actual.bytes.data(), &shape.des, &src.info, src.bytes.data(),
                                        &shape.src, &bi),
                  S_OK);
        ASSERT_TRUE(SameImage(expected, actual)) << shape.name << ", operation " << op << ", alpha " << int(alpha);
      }
    }
  }
}

// Rows wider than the buffer that keeps a sampled row are sampled in runs.
TEST_P(StretchRoutineTable, RowsWiderThanTheKeptRow) {
  std::mt19937 rng(7);
  const ModelImage src = MakeImage(GetParam().src, 4300, 3, rng);
  const ModelImage des = MakeImage(GetParam().des, 2103, 4, rng);
  // The destination is 2100 pixels wide. A source width of 1400 gives a step of 1400 * 256 / 2100
  // = 170 after truncation, and 4200 gives exactly 512, so one pass enlarges and the other halves.
  // Down the four rows, two source rows give a step of 128, so neighbouring destination rows can
  // share a source row.
  const RECT rcDes = {1, 0, 2101, 4};
  for (const RECT& rcSrc : {RECT{0, 0, 1400, 2}, RECT{3, 0, 4203, 3}}) {
    for (int32_t op : {0, 2, 6}) {
      const BlendInfo bi{static_cast<BlendOperation>(op), 200, 0};
      ModelImage expected = des, actual = des;
      ModelStretchRect(expected, rcDes, src, rcSrc, bi);
      ASSERT_EQ(
          StretchBlendImageRect(&actual.info, actual.bytes.data(), &rcDes, &src.info, src.bytes.data(), &rcSrc, &bi),
          S_OK);
      ASSERT_TRUE(SameImage(expected, actual)) << "operation " << op << ", source width " << rcSrc.right;
    }
  }
}

// A stretched layer blend uses the formula of the unscaled one: at 1:1 both draw the same pixels.
TEST_P(StretchRoutineTable, OneToOneEqualsUnscaledBlend) {
  std::mt19937 rng(9);
  const ModelImage src = MakeImage(GetParam().src, 40, 9, rng);
  const ModelImage des = MakeImage(GetParam().des, 40, 9, rng);
  // Both rectangles are 37 by 7, so each step is 37 * 256 / 37 = 256, exactly one source pixel.
  // Their different origins show whether the start positions are honoured.
  const RECT rcDes = {1, 1, 38, 8}, rcSrc = {2, 0, 39, 7};
  for (int32_t op : kOperations) {
    const BlendInfo bi{static_cast<BlendOperation>(op), 200, 0};
    ModelImage unscaled = des, stretched = des;
    ASSERT_EQ(BlendImageRect(&unscaled.info, unscaled.bytes.data(), &rcDes, &src.info, src.bytes.data(), &rcSrc, &bi),
              S_OK);
    const SStretchSampling sampling = CalcStretchSampling(rcDes, rcSrc);
    ASSERT_EQ(StretchBlendImageSampled(&stretched.info, stretched.bytes.data(), &rcDes, &src.info, src.bytes.data(),
                                       &rcSrc, &sampling, &bi),
              S_OK);
    EXPECT_TRUE(SameImage(unscaled, stretched)) << "operation " << op;
  }
}

// Bands of any height, each sampled from the whole rectangle's steps, draw
// exactly what the whole rectangle draws, also from a one-row source.
TEST_P(StretchRoutineTable, BandsEqualWholeRectangle) {
  std::mt19937 rng(13);
  const ModelImage src = MakeImage(GetParam().src, 50, 40, rng);
  const ModelImage des = MakeImage(GetParam().des, 64, 100, rng);
  // 94 rows. The heights below add up to 48 before the last one, 1000, which is clipped to the
  // remaining 46 rows and ends the loop.
  const RECT rcDes = {2, 3, 63, 97};
  for (const RECT& rcSrc : {RECT{1, 2, 49, 39}, RECT{4, 10, 45, 11}, RECT{0, 0, 50, 40}}) {
    const BlendInfo bi{BLENDOP_ALPHABLEND_LAYER, 180, 0};
    ModelImage whole = des, banded = des;
    ASSERT_EQ(StretchBlendImageRect(&whole.info, whole.bytes.data(), &rcDes, &src.info, src.bytes.data(), &rcSrc, &bi),
              S_OK);
    const SStretchSampling sampling = CalcStretchSampling(rcDes, rcSrc);
    LONG top = rcDes.top;
    for (LONG height : {1, 3, 7, 12, 25, 1000}) {
      const RECT rcBand = {rcDes.left, top, rcDes.right, std::min(top + height, rcDes.bottom)};
      // The band keeps the whole rectangle's steps and only moves its start. For the first source,
      // 37 rows over 94 give a step of 9472 / 94 = 100, so the band at offset 11 starts at 2 * 256
      // + 11 * 100 = 1612. A ratio worked out again from the band's own height would pick other
      // rows.
      const SStretchSampling band = SkipStretchRows(sampling, top - rcDes.top);
      ASSERT_EQ(StretchBlendImageSampled(&banded.info, banded.bytes.data(), &rcBand, &src.info, src.bytes.data(),
                                         &rcSrc, &band, &bi),
                S_OK);
      top = rcBand.bottom;
      if (top == rcDes.bottom) break;
    }
    EXPECT_TRUE(SameImage(whole, banded));
  }
}

// Half and double steps from every kind of starting fraction, over widths
// around the vector kernels' blocks, draw what the scalar kernels draw.
TEST_P(StretchRoutineTable, HalfAndDoubleStepsFromAnyFraction) {
  std::mt19937 rng(29);
  const ModelImage src = MakeImage(GetParam().src, 90, 2, rng);
  const ModelImage des = MakeImage(GetParam().des, 40, 2, rng);
  const RECT rcSrc = {0, 0, 90, 2};
  const BlendInfo bi{BLENDOP_COPY, 255, 0};
  for (LONGLONG nStep : {128, 512}) {
    // The fraction decides when the column changes. At step 128 a start of 127 reaches 255 with
    // the second pixel and stays in its column, while 128 reaches 256 and moves to the next.
    for (LONGLONG nFraction : {0, 64, 127, 128, 200, 255}) {
      for (LONG width : {1, 7, 8, 9, 16, 17, 33, 40}) {
        const RECT rcDes = {0, 0, width, 2};
        // Starts in column 1 plus the fraction and takes rows one to one. The furthest position,
        // step 512 from fraction 255 at width 40, is 511 + 39 * 512 = 20479, which is column 79
        // and inside the 90 of the source.
        const SStretchSampling sampling{256 + nFraction, 0, nStep, 256};
        ModelImage expected = des, actual = des;
        {
          // Lives only in this inner block, so that the second call runs at the fixture's level
          // again.
          ScopedSimdLevel scalar(PixelSimdLevel::Scalar);
          ASSERT_EQ(StretchBlendImageSampled(&expected.info, expected.bytes.data(), &rcDes, &src.info, src.bytes.data(),
                                             &rcSrc, &sampling, &bi),
                    S_OK);
        }
        ASSERT_EQ(StretchBlendImageSampled(&actual.info, actual.bytes.data(), &rcDes, &src.info, src.bytes.data(),
                                           &rcSrc, &sampling, &bi),
                  S_OK);
        ASSERT_TRUE(SameImage(expected, actual))
            << "step " << nStep << ", fraction " << nFraction << ", width " << width;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, StretchRoutineTable, ::testing::ValuesIn(AllPairs()), PairName);

// Positions carry eight fraction bits, so a step is source size * 256 / destination size, rounded
// down: 256 / 3 gives 85 and 3 * 256 / 7 gives 109. One source pixel over 1080 gives 0, which
// keeps every destination pixel on that source pixel.
TEST(StretchSampling, StepsAreTruncatedRatiosInFixedPoint) {
  struct Case {
    RECT des, src;
    LONGLONG stepX, stepY;
  } cases[] = {
      {{0, 0, 200, 100}, {0, 0, 100, 50}, 128, 128},
      {{0, 0, 50, 25}, {0, 0, 100, 50}, 512, 512},
      {{0, 0, 3, 7}, {0, 0, 1, 3}, 85, 109},
      {{0, 0, 1080, 1080}, {0, 0, 1, 1}, 0, 0},
  };
  for (const Case& c : cases) {
    const SStretchSampling s = CalcStretchSampling(c.des, c.src);
    EXPECT_EQ(s.m_nStepX, c.stepX);
    EXPECT_EQ(s.m_nStepY, c.stepY);
  }
  const SStretchSampling s = CalcStretchSampling(RECT{0, 0, 10, 10}, RECT{3, 4, 8, 9});
  EXPECT_EQ(s.m_nStartX, 3 * 256);
  EXPECT_EQ(s.m_nStartY, 4 * 256);
  // Three rows at half a source row each move the start from row 4 to row 5.5, that is 1408.
  EXPECT_EQ(SkipStretchRows(s, 3).m_nStartY, 4 * 256 + 3 * 128);
}

}  // namespace
}  // namespace kiv::test
