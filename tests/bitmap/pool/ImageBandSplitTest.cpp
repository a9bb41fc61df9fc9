// The band operations split over the worker pool draw exactly what one call
// of the routine on the whole rectangle draws, for every processor count,
// also where the source has fewer rows than there are bands.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bitmap/pixels/KivBlendRoutines.h"
#include "bitmap/pixels/KivFillRoutines.h"
#include "bitmap/pixels/KivMergeRoutines.h"
#include "bitmap/pixels/KivStretchRoutines.h"
#include "bitmap/pool/KivImageBandOperations.h"
#include "bitmap/pool/KivImageBandPlan.h"
#include "tests/bitmap/support/BandExecuters.h"
#include "tests/bitmap/support/TestImage.h"

namespace kiv::test {
namespace {

using namespace Kiv::UX::UI::Bitmap;

// One processor never splits, and the large counts meet the limit of eight bands.
const DWORD kProcessorCounts[] = {1, 2, 3, 4, 16, 64};

// One operation: the band operation under a context, and the routine on the
// whole rectangle it must match.
struct SplitCase {
  std::string name;
  // Also fed to the band plan, to work out how many hand-outs to expect.
  RECT rcDes;
  std::function<HRESULT(const SImageBandContext&, ModelImage&)> bands;
  std::function<HRESULT(ModelImage&)> whole;
};

// Draws the case once with the plain routine, then once per processor count through the bands, and
// compares whole images. A failed ASSERT leaves only this function, so the caller goes on with its
// next case.
void ExpectSplitEqualsWhole(const SplitCase& c, Fmt desFmt) {
  std::mt19937 rng(11);
  // Large enough for every destination rectangle in Cases, which reach column 420 and row 330. The
  // area around a smaller rectangle is compared too.
  const ModelImage original = MakeImage(desFmt, 420, 330, rng);
  ModelImage expected = original;
  ASSERT_EQ(c.whole(expected), S_OK);
  for (DWORD p : kProcessorCounts) {
    SCOPED_TRACE(c.name + ", " + std::to_string(p) + " processors");
    // Each count starts from untouched pixels; otherwise a band that was never drawn could pass on
    // the result of the previous count.
    ModelImage actual = original;
    // A new executer per count, so that HandOuts covers this one operation.
    CCountingExecuter executer;
    EXPECT_EQ(c.bands(SImageBandContext{&executer, p, kAnyBand}, actual), S_OK);
    EXPECT_TRUE(SameImage(expected, actual));
    // The calling thread runs the last band itself.
    const int nBands = PlanImageBands(p, c.rcDes, kAnyBand).m_nCount;
    // An unsplit rectangle has a count of 0, which must not turn into -1. Ten rows on four
    // processors make five bands of two rows, hence 4 hand-outs. The plan needs the same minimum
    // as the context above, or the two counts would differ.
    EXPECT_EQ(executer.HandOuts(), nBands == 0 ? 0 : nBands - 1);
  }
}

// An image together with the part of it that is read.
struct Source {
  ModelImage image;
  RECT rc;
};

// The lambdas capture by value, which copies the source image into each of them. The sources are
// locals of Cases and are gone by the time the cases run, so capturing by reference would leave
// them dangling.
SplitCase Blend(const char* name, RECT rcDes, const Source& src, BlendInfo bi) {
  return {name, rcDes,
          [=](const SImageBandContext& ctx, ModelImage& des) {
            return BlendImageBands(ctx, des.info, des.bytes.data(), rcDes, src.image.info, src.image.bytes.data(),
                                   src.rc, bi);
          },
          [=](ModelImage& des) {
            return BlendImageRect(&des.info, des.bytes.data(), &rcDes, &src.image.info, src.image.bytes.data(), &src.rc,
                                  &bi);
          }};
}

// Bands matter most here, because a band need not cover whole source rows: 3 source rows over 320
// destination rows in eight bands leave 0.375 of a row per band. No integer source rectangle can
// express that, so bands have to continue the steps of the whole rectangle.
SplitCase Stretch(const char* name, RECT rcDes, const Source& src, BlendInfo bi) {
  return {name, rcDes,
          [=](const SImageBandContext& ctx, ModelImage& des) {
            return StretchBlendImageBands(ctx, des.info, des.bytes.data(), rcDes, src.image.info,
                                          src.image.bytes.data(), src.rc, bi);
          },
          [=](ModelImage& des) {
            return StretchBlendImageRect(&des.info, des.bytes.data(), &rcDes, &src.image.info, src.image.bytes.data(),
                                         &src.rc, &bi);
          }};
}

// The routine takes the colour by address, which here is the lambda's own copy and lives through
// the call.
SplitCase Fill(const char* name, RECT rc, DWORD color, BlendInfo bi) {
  return {name, rc,
          [=](const SImageBandContext& ctx, ModelImage& des) {
            return FillImageBands(ctx, des.info, des.bytes.data(), rc, color, bi);
          },
          [=](ModelImage& des) { return FillImageRect(&des.info, des.bytes.data(), &rc, &color, &bi); }};
}

// Each of the two images has its own rectangle, so either can differ in size from the destination.
SplitCase Merge(const char* name, RECT rcDes, const Source& a, const Source& b, int32_t op, double percent) {
  return {name, rcDes,
          [=](const SImageBandContext& ctx, ModelImage& des) {
            return MergeImageBands(ctx, des.info, des.bytes.data(), rcDes, a.image.info, a.image.bytes.data(), a.rc,
                                   b.image.info, b.image.bytes.data(), b.rc, op, percent);
          },
          [=](ModelImage& des) {
            return MergeImageRect(&des.info, des.bytes.data(), &rcDes, &a.image.info, a.image.bytes.data(), &a.rc,
                                  &b.image.info, b.image.bytes.data(), &b.rc, op, percent);
          }};
}

// Seeds its own generator, so a source's pixels do not depend on which other sources were made
// before it.
Source MakeSource(Fmt fmt, LONG width, LONG height, RECT rc, unsigned seed) {
  std::mt19937 rng(seed);
  return Source{MakeImage(fmt, width, height, rng), rc};
}

std::vector<SplitCase> Cases(Fmt srcFmt) {
  const BlendInfo copy{BLENDOP_COPY, 255, 0};
  const BlendInfo normal{BLENDOP_ALPHABLEND_NORMAL, 200, 0};
  const BlendInfo layer{BLENDOP_ALPHABLEND_LAYER, 255, 0};
  const BlendInfo sub{BLENDOP_SUB, 255, 0};
  // 390 by 300, the size of the destinations it is blended to, because Blend does not scale.
  const Source big = MakeSource(srcFmt, 400, 310, {5, 6, 395, 306}, 1);
  Source bigTenRows = big;
  bigTenRows.rc = {5, 6, 395, 16};
  // Over 330 rows the vertical step is 256 / 330 = 0, so every band has to stay on this one row.
  const Source oneRow = MakeSource(srcFmt, 40, 1, {3, 0, 40, 1}, 2);
  const Source threeRows = MakeSource(srcFmt, 60, 3, {0, 0, 60, 3}, 3);
  // The same across: one column over 400 gives a horizontal step of 0.
  const Source oneColumn = MakeSource(srcFmt, 9, 50, {4, 0, 5, 50}, 4);
  // 400 by 300 onto 200 by 150 gives a step of exactly 512 both ways.
  const Source twice = MakeSource(srcFmt, 400, 310, {0, 0, 400, 300}, 5);
  // 69 by 57 onto 418 by 327 gives truncated steps of 42 and 44, so a band that rounded
  // differently would drift from the whole drawing.
  const Source odd = MakeSource(srcFmt, 77, 61, {2, 3, 71, 60}, 6);
  // Stays at 32 bits whatever the parameter, so the merges with mergeB also mix two source
  // formats.
  const Source mergeA = MakeSource(Fmt::F32, 300, 200, {0, 0, 300, 200}, 7);
  const Source mergeB = MakeSource(srcFmt, 300, 200, {0, 0, 300, 200}, 8);
  return {
      Blend("copy", {10, 12, 400, 312}, big, copy),
      Blend("normal", {0, 0, 390, 300}, big, normal),
      Blend("layer", {30, 20, 420, 320}, big, layer),
      Blend("sub, ten rows", {0, 100, 390, 110}, bigTenRows, sub),
      Stretch("1-row source over a large area", {0, 0, 420, 330}, oneRow, normal),
      Stretch("3-row source over eight bands", {4, 5, 400, 325}, threeRows, layer),
      Stretch("one column stretched across", {0, 0, 400, 330}, oneColumn, copy),
      Stretch("half", {10, 10, 210, 160}, twice, copy),
      Stretch("uneven", {1, 2, 419, 329}, odd, normal),
      Fill("fill copy", {0, 0, 420, 330}, 0xFF336699u, copy),
      Fill("fill normal", {3, 4, 300, 70}, 0x80336699u, normal),
      Fill("fill layer", {0, 7, 420, 300}, 0x40FF8000u, layer),
      Merge("merge normal, equal sizes", {0, 0, 300, 200}, mergeA, mergeB, MERGEOP_NORMAL, 37.5),
      Merge("merge layer, equal sizes", {0, 0, 300, 200}, mergeA, mergeB, MERGEOP_LAYER_BLEND, 62.0),
      Merge("merge normal, 1-row image", {0, 0, 420, 330}, mergeA, oneRow, MERGEOP_NORMAL, 50.0),
      Merge("merge layer, scaled", {0, 0, 420, 330}, odd, threeRows, MERGEOP_LAYER_BLEND, 12.5),
  };
}

// The parameter is the destination format, then the source format.
class ImageBandSplit : public ::testing::TestWithParam<std::pair<Fmt, Fmt>> {};

TEST_P(ImageBandSplit, EqualsWholeRectangle) {
  for (const SplitCase& c : Cases(GetParam().second)) ExpectSplitEqualsWhole(c, GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageBandSplit,
                         ::testing::Values(std::pair{Fmt::F32, Fmt::F32}, std::pair{Fmt::F32, Fmt::F24},
                                           std::pair{Fmt::F24, Fmt::F32}, std::pair{Fmt::F16, Fmt::F32}),
                         [](const auto& info) {
                           return "Des" + FmtName(info.param.first) + "_Src" + FmtName(info.param.second);
                         });

// Empty and zero-size rectangles draw nothing and hand nothing out.
TEST(ImageBandSplit, EmptyRectanglesDrawNothing) {
  std::mt19937 rng(3);
  const ModelImage original = MakeImage(Fmt::F32, 100, 100, rng);
  const ModelImage src = MakeImage(Fmt::F32, 100, 100, rng);
  const BlendInfo bi{BLENDOP_COPY, 255, 0};
  const RECT full{0, 0, 100, 100};
  // Zero width, a bottom above the top, and all zero.
  for (const RECT& empty : {RECT{10, 10, 10, 90}, RECT{10, 90, 90, 10}, RECT{0, 0, 0, 0}}) {
    ModelImage des = original;
    CCountingExecuter executer;
    const SImageBandContext ctx{&executer, 4};
    EXPECT_EQ(BlendImageBands(ctx, des.info, des.bytes.data(), empty, src.info, src.bytes.data(), full, bi), S_OK);
    // Here the destination is full and only the source is empty. The call must still succeed
    // without drawing, although its destination has pixels to fill.
    EXPECT_EQ(StretchBlendImageBands(ctx, des.info, des.bytes.data(), full, src.info, src.bytes.data(), empty, bi),
              S_OK);
    EXPECT_EQ(StretchBlendImageBands(ctx, des.info, des.bytes.data(), empty, src.info, src.bytes.data(), full, bi),
              S_OK);
    EXPECT_EQ(FillImageBands(ctx, des.info, des.bytes.data(), empty, 0xFFFFFFFFu, bi), S_OK);
    EXPECT_EQ(MergeImageBands(ctx, des.info, des.bytes.data(), full, src.info, src.bytes.data(), empty, src.info,
                              src.bytes.data(), full, MERGEOP_NORMAL, 50.0),
              S_OK);
    // One comparison after all five calls is enough, since none of them may change a pixel.
    EXPECT_TRUE(SameImage(original, des));
    EXPECT_EQ(executer.Batches(), 0);
  }
}

}  // namespace
}  // namespace kiv::test

namespace kiv::test {
namespace {

// Workers that have not begun when the calling thread is done with its own
// band (a busy machine): the batch draws their bands on the calling thread
// before it ends, and each band is drawn once (an additive fill shows a repeat).
TEST(ImageBandSplit, TheCallingThreadDrawsTheBandsNoWorkerHasBegun) {
  std::mt19937 rng(5);
  ModelImage expected = MakeImage(Fmt::F32, 64, 80, rng);
  // Copied before the reference fill below, so both fills start from the same pixels.
  ModelImage actual = expected;
  // 58 by 77 is 4466 pixels. On four processors that makes four bands of 19 rows and a fifth of
  // one row.
  const RECT rc = {3, 2, 61, 79};  // over the area that is never split
  const DWORD nColor = 0x40302010u;
  const BlendInfo add = {BLENDOP_ADD, 255, 0};
  ASSERT_EQ(FillImageRect(&expected.info, expected.bytes.data(), &rc, &nColor, &add), S_OK);
  CExecuter pool;
  // Wraps the real pool to count hand-outs; the pool is declared first and therefore outlives it.
  CCountingExecuter executer(pool);
  CExecuter::HoldWorkers(true);
  // The result is kept instead of asserted at once: a failing ASSERT returns from the test, and
  // the workers would stay held for whatever runs next.
  const HRESULT hr =
      FillImageBands(SImageBandContext{&executer, 4, kAnyBand}, actual.info, actual.bytes.data(), rc, nColor, add);
  CExecuter::HoldWorkers(false);
  ASSERT_EQ(hr, S_OK);
  // The bands still count as handed out, even though the calling thread ends up drawing them.
  EXPECT_EQ(executer.HandOuts(), PlanImageBands(4, rc, kAnyBand).m_nCount - 1);
  EXPECT_TRUE(SameImage(expected, actual));
}

}  // namespace
}  // namespace kiv::test
