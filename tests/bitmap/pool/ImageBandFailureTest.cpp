// Failures of a split: a band that cannot be handed out fails the operation
// only after the bands already handed out have drawn (their records outlive
// the wait), and a band whose routine fails gives the operation its result.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bitmap/pool/KivImageBandOperations.h"
#include "diagnostics/KivException.h"
#include "tests/bitmap/support/BandExecuters.h"
#include "tests/bitmap/support/ErrorRecords.h"
#include "tests/bitmap/support/TestImage.h"

namespace kiv::test {
namespace {

using namespace Kiv::UX::UI::Bitmap;

constexpr LONG kWidth = 300;
constexpr LONG kRows = 10;  // five bands of two rows on four processors

struct Images {
  std::mt19937 rng{4};
  ModelImage des = MakeImage(Fmt::F32, kWidth, kRows, rng);
  ModelImage src = MakeImage(Fmt::F32, kWidth, kRows, rng);
  ModelImage wide = MakeImage(Fmt::F32, kWidth * 2, kRows * 3, rng);
};

struct Operation {
  const char* method;
  std::function<HRESULT(const SImageBandContext&, Images&)> run;
};

const RECT kFull{0, 0, kWidth, kRows};
const BlendInfo kCopy{BLENDOP_COPY, 255, 0};

const Operation kOperations[] = {
    {"Blend",
     [](const SImageBandContext& ctx, Images& i) {
       return BlendImageBands(ctx, i.des.info, i.des.bytes.data(), kFull, i.src.info, i.src.bytes.data(), kFull, kCopy);
     }},
    {"StretchBlend",
     [](const SImageBandContext& ctx, Images& i) {
       const RECT rcWide{0, 0, kWidth * 2, kRows * 3};
       return StretchBlendImageBands(ctx, i.des.info, i.des.bytes.data(), kFull, i.wide.info, i.wide.bytes.data(),
                                     rcWide, kCopy);
     }},
    {"RegionFill",
     [](const SImageBandContext& ctx, Images& i) {
       return FillImageBands(ctx, i.des.info, i.des.bytes.data(), kFull, 0x01020304u, kCopy);
     }},
    {"MergeBlend",
     [](const SImageBandContext& ctx, Images& i) {
       return MergeImageBands(ctx, i.des.info, i.des.bytes.data(), kFull, i.src.info, i.src.bytes.data(), kFull,
                              i.src.info, i.src.bytes.data(), kFull, MERGEOP_NORMAL, 100.0);
     }},
};

bool RowsEqual(const ModelImage& a, const ModelImage& b, LONG top, LONG bottom) {
  for (LONG y = top; y < bottom; ++y) {
    if (!std::equal(a.At(0, y), a.At(kWidth, y), b.At(0, y))) return false;
  }
  return true;
}

// The third hand-out is refused: the first two bands (rows 0 to 4) are drawn
// when the batch ends, on another thread, after the failure was thrown; the
// rest of the rectangle is untouched.
TEST(ImageBandFailure, RefusedHandOutEndsTheBatchFirst) {
  for (const Operation& op : kOperations) {
    SCOPED_TRACE(op.method);
    Images images;
    const ModelImage original = images.des;
    ModelImage expected = images.des;
    ASSERT_EQ(op.run(SImageBandContext{nullptr, 1}, images), S_OK);  // unsplit, for the expected rows
    std::swap(expected, images.des);

    kiv::test::CLogCapture capture;
    CDeferredExecuter executer(2, E_OUTOFMEMORY);
    HRESULT hr = S_OK;
    try {
      op.run(SImageBandContext{&executer, 4, kAnyBand}, images);
    } catch (const Kiv::CKivException& e) {
      hr = e.m_hr;
    }
    EXPECT_EQ(hr, E_OUTOFMEMORY);
    EXPECT_EQ(executer.Run(), 2);
    EXPECT_TRUE(RowsEqual(expected, images.des, 0, 4));
    EXPECT_TRUE(RowsEqual(original, images.des, 4, kRows));
    EXPECT_EQ(BitmapRecords(capture),
              std::vector<std::string>{"KivImageStreamDevice CKivImageStreamDevice::" + std::string(op.method) +
                                       ": cAsyncExecuter.DoAsyncExecute() failed.[0x8007000E]"});
  }
}

// After a refused hand-out the batch lock is free again and the next split runs.
TEST(ImageBandFailure, PoolServesTheNextSplit) {
  CDeferredExecuter refusing(0);
  Images images;
  EXPECT_THROW(kOperations[2].run(SImageBandContext{&refusing, 4, kAnyBand}, images), Kiv::CKivException);
  CCountingExecuter counting;
  EXPECT_EQ(kOperations[2].run(SImageBandContext{&counting, 4, kAnyBand}, images), S_OK);
  EXPECT_EQ(counting.HandOuts(), 4);  // the fifth band runs on the calling thread
  EXPECT_EQ(images.des.At(0, kRows - 1)[0], 0x04);
}

// A source rectangle that leaves its image below row 6: the bands inside it
// draw, the first band outside gives the result, and nothing is logged.
TEST(ImageBandFailure, FirstFailedBandGivesTheResult) {
  std::mt19937 rng(5);
  const ModelImage short6 = MakeImage(Fmt::F32, kWidth, 6, rng);
  ModelImage des = MakeImage(Fmt::F32, kWidth, kRows, rng);
  const ModelImage original = des;
  kiv::test::CLogCapture capture;
  CCountingExecuter executer;
  EXPECT_EQ(BlendImageBands(SImageBandContext{&executer, 4, kAnyBand}, des.info, des.bytes.data(), kFull, short6.info,
                            short6.bytes.data(), kFull, kCopy),
            E_INVALIDARG);
  EXPECT_EQ(executer.HandOuts(), 4);
  for (LONG y = 0; y < 6; ++y) EXPECT_TRUE(std::equal(short6.At(0, y), short6.At(kWidth, y), des.At(0, y)));
  EXPECT_TRUE(RowsEqual(original, des, 6, kRows));
  EXPECT_TRUE(BitmapRecords(capture).empty());
}

}  // namespace
}  // namespace kiv::test
