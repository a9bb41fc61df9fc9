// Pinned results of single pixels on the formulas' edges, the documented
// differences between the dedicated and the generic paths, and argument checks.

#include <gtest/gtest.h>

#include "bitmap/pixels/KivBlendRoutines.h"
#include "bitmap/pixels/KivFillRoutines.h"
#include "bitmap/pixels/KivLineRoutines.h"
#include "bitmap/pixels/KivStretchRoutines.h"
#include "tests/bitmap/support/TestImage.h"

namespace kiv::test {
namespace {

using namespace Kiv::UX::UI::Bitmap;

// One pixel of each image, blended with the equal-size routine.
struct OnePixel {
  // Seed 1 is fixed, so the starting bytes repeat from run to run. The last argument, 0, leaves
  // out extra row padding, which lets Des() of a 32-bit pixel be compared with exactly four
  // values.
  OnePixel(Fmt desFmt, Fmt srcFmt) {
    std::mt19937 rng(1);
    des = MakeImage(desFmt, 1, 1, rng, 0);
    src = MakeImage(srcFmt, 1, 1, rng, 0);
  }
  // The same 1 x 1 rectangle serves both images, since the equal-size routine refuses rectangles
  // of different sizes. The mask colour matters to BLENDOP_MASK only, so the other tests leave it
  // at 0.
  HRESULT Blend(BlendOperation op, BYTE alpha, DWORD mask = 0) {
    const BlendInfo bi{op, alpha, mask};
    const RECT rc = {0, 0, 1, 1};
    return BlendImageRect(&des.info, des.bytes.data(), &rc, &src.info, src.bytes.data(), &rc, &bi);
  }
  // Packing goes through the image's own format: a 24-bit source drops the alpha given here, and a
  // 16-bit destination keeps only the high bits of each colour.
  void SetSrc(Px px) { ModelPack(src.info.m_PixelFormat, px, src.At(0, 0)); }
  void SetDes(Px px) { ModelPack(des.info.m_PixelFormat, px, des.At(0, 0)); }
  std::vector<int> Des() const { return std::vector<int>(des.bytes.begin(), des.bytes.end()); }
  ModelImage des, src;
};

TEST(BlendEdges, NormalAtFullAlphaCopiesOpaqueSourceAndAtZeroChangesNothing) {
  for (Fmt d : {Fmt::F16, Fmt::F24, Fmt::F32}) {
    for (Fmt s : {Fmt::F24, Fmt::F32}) {
      OnePixel p(d, s);
      // The source must be opaque: normal blending weighs by the pixel's alpha as well as the
      // constant alpha, so only 255 in both gives a plain copy.
      p.SetSrc({17, 200, 3, 255});
      p.SetDes({250, 9, 128, 77});
      const std::vector<int> before = p.Des();
      // Alpha 0 goes first because it must leave the destination untouched; after the blend at 255
      // the starting bytes would be gone.
      ASSERT_EQ(p.Blend(BLENDOP_ALPHABLEND_NORMAL, 0), S_OK);
      EXPECT_EQ(p.Des(), before);
      ASSERT_EQ(p.Blend(BLENDOP_ALPHABLEND_NORMAL, 255), S_OK);
      const Px got = ModelUnpack(p.des.info.m_PixelFormat, p.des.At(0, 0));
      // The expected colour takes the same trip through the destination format as the result, so
      // bits lost in 16-bit pixels are lost on both sides. Alpha is left out of the comparison.
      BYTE packed[4] = {};
      ModelPack(p.des.info.m_PixelFormat, ModelUnpack(p.src.info.m_PixelFormat, p.src.At(0, 0)), packed);
      const Px want = ModelUnpack(p.des.info.m_PixelFormat, packed);
      EXPECT_EQ(got.b, want.b);
      EXPECT_EQ(got.g, want.g);
      EXPECT_EQ(got.r, want.r);
    }
  }
}

TEST(BlendEdges, LayerOverTransparentGivesSourceColourAndItsAlpha) {
  OnePixel p(Fmt::F32, Fmt::F32);
  p.SetSrc({10, 20, 30, 200});
  p.SetDes({99, 98, 97, 0});
  ASSERT_EQ(p.Blend(BLENDOP_ALPHABLEND_LAYER, 128), S_OK);
  // 200 * 128 + 255 = 25855, and 25855 >> 8 = 100. The colour stays exactly 10, 20, 30 because a
  // destination of alpha 0 contributes nothing to it.
  const int sa = (200 * 128 + 255) >> 8;
  EXPECT_EQ(p.Des(), (std::vector<int>{10, 20, 30, sa}));
  // A source alpha of 0 leaves the destination as it was.
  p.SetSrc({10, 20, 30, 0});
  p.SetDes({99, 98, 97, 50});
  ASSERT_EQ(p.Blend(BLENDOP_ALPHABLEND_LAYER, 255), S_OK);
  EXPECT_EQ(p.Des(), (std::vector<int>{99, 98, 97, 50}));
}

// The 32-bit dedicated layer rounds its source alpha up; the generic formula,
// which a fill takes, rounds it down.
TEST(BlendEdges, LayerAlphaOfDedicatedAndGenericPaths) {
  OnePixel p(Fmt::F32, Fmt::F32);
  p.SetSrc({1, 2, 3, 255});
  p.SetDes({0, 0, 0, 0});
  ASSERT_EQ(p.Blend(BLENDOP_ALPHABLEND_LAYER, 255), S_OK);
  // Rounded up: (255 * 255 + 255) >> 8 = 255, so an opaque source stays opaque.
  EXPECT_EQ(p.Des()[3], 255);
  // The destination is cleared again, or the fill would blend over the opaque pixel left by the
  // first call instead of over a transparent one.
  p.SetDes({0, 0, 0, 0});
  // Blue is the lowest byte, so this is the pixel {1, 2, 3, 255} once more and the two paths
  // differ in rounding alone.
  const DWORD color = 0xFF030201u;
  const BlendInfo bi{BLENDOP_ALPHABLEND_LAYER, 255, 0};
  const RECT rc = {0, 0, 1, 1};
  ASSERT_EQ(FillImageRect(&p.des.info, p.des.bytes.data(), &rc, &color, &bi), S_OK);
  // Rounded down: (255 * 255) >> 8 = 65025 >> 8 = 254.
  EXPECT_EQ(p.Des(), (std::vector<int>{1, 2, 3, 254}));
}

TEST(BlendEdges, AddAndSubSaturateEveryChannelAlphaIncluded) {
  OnePixel p(Fmt::F32, Fmt::F32);
  p.SetSrc({200, 1, 0, 128});
  p.SetDes({100, 255, 7, 200});
  // A constant alpha of 0 does not weaken the sum. 200 + 100, 1 + 255 and 128 + 200 all stop at
  // 255, while 0 + 7 stays 7.
  ASSERT_EQ(p.Blend(BLENDOP_ADD, 0), S_OK);
  EXPECT_EQ(p.Des(), (std::vector<int>{255, 255, 7, 255}));
  p.SetDes({100, 255, 7, 200});
  // Subtraction is destination minus source: 100 - 200 stops at 0, 255 - 1 = 254, 7 - 0 = 7, and
  // alpha gives 200 - 128 = 72.
  ASSERT_EQ(p.Blend(BLENDOP_SUB, 0), S_OK);
  EXPECT_EQ(p.Des(), (std::vector<int>{0, 254, 7, 72}));
  OnePixel rgb(Fmt::F24, Fmt::F32);
  rgb.SetSrc({200, 1, 0, 128});
  rgb.SetDes({100, 255, 7, 0});
  ASSERT_EQ(rgb.Blend(BLENDOP_ADD, 0), S_OK);
  const std::vector<int> bytes = rgb.Des();
  // Only the three colour bytes of the 24-bit pixel are compared; anything the buffer holds behind
  // them stays out.
  EXPECT_EQ(std::vector<int>(bytes.begin(), bytes.begin() + 3), (std::vector<int>{255, 255, 7}));
}

TEST(BlendEdges, MaskIgnoresTheAlphaOfSourceAndMaskColour) {
  OnePixel p(Fmt::F32, Fmt::F32);
  p.SetSrc({1, 2, 3, 4});
  p.SetDes({9, 9, 9, 9});
  // The mask's colour bytes 1, 2, 3 equal the source, so the pixel is skipped although the alphas,
  // 0xEE and 4, differ.
  ASSERT_EQ(p.Blend(BLENDOP_MASK, 255, 0xEE030201u), S_OK);
  EXPECT_EQ(p.Des(), (std::vector<int>{9, 9, 9, 9}));
  // Now blue is 2 against the source's 1, so the pixel is no longer masked although both alphas
  // are 4. It is copied whole, its alpha included, even at constant alpha 0.
  ASSERT_EQ(p.Blend(BLENDOP_MASK, 0, 0x04030202u), S_OK);
  EXPECT_EQ(p.Des(), (std::vector<int>{1, 2, 3, 4}));
}

TEST(BlendEdges, CopyInto32BitsSetsAlphaBySourceFormat) {
  OnePixel from24(Fmt::F32, Fmt::F24);
  from24.SetSrc({5, 6, 7, 0});
  ASSERT_EQ(from24.Blend(BLENDOP_COPY, 0), S_OK);
  EXPECT_EQ(from24.Des(), (std::vector<int>{5, 6, 7, 255}));
  OnePixel from16(Fmt::F32, Fmt::F16);
  // All 16 bits set give the largest 5-6-5 channels. They widen by shifting with zeros below, 31
  // << 3 = 248 and 63 << 2 = 252, so white does not reach 255, and alpha becomes 0 instead of 255.
  from16.src.bytes = {0xFF, 0xFF};
  ASSERT_EQ(from16.Blend(BLENDOP_COPY, 255), S_OK);
  EXPECT_EQ(from16.Des(), (std::vector<int>{248, 252, 248, 0}));
}

// Normal from 24 bits into 32: the dedicated path takes the source as opaque.
TEST(BlendEdges, NormalFrom24BitsTreatsSourceAlphaAs255) {
  OnePixel p(Fmt::F32, Fmt::F24);
  p.SetSrc({0, 0, 0, 0});
  p.SetDes({0, 0, 0, 0});
  ASSERT_EQ(p.Blend(BLENDOP_ALPHABLEND_NORMAL, 128), S_OK);
  // The sum is 32895 >> 8 = 128. A source alpha read as 0 would give 255 >> 8 = 0, so this value
  // tells the two readings apart.
  EXPECT_EQ(p.Des()[3], (255 * 128 + 0 * 127 + 255) >> 8);
}

TEST(BlendEdges, UnknownOperationsChangeNothingOnAnyPath) {
  std::mt19937 rng(2);
  for (Fmt d : {Fmt::F16, Fmt::F24, Fmt::F32}) {
    for (Fmt s : {Fmt::F16, Fmt::F24, Fmt::F32}) {
      ModelImage des = MakeImage(d, 20, 4, rng);
      const ModelImage src = MakeImage(s, 30, 4, rng);
      const ModelImage before = des;
      // The equal-size blend needs rcSame, as wide as the destination, while rcSrc is 30 wide, so
      // the stretch call really scales 30 columns into 20.
      const RECT rcDes = {0, 0, 20, 4}, rcSrc = {0, 0, 30, 4}, rcSame = {0, 0, 20, 4};
      // 8 lies just past the operations 0 to 7; the others are negative, far too large, and the
      // smallest 32-bit value, which a table lookup without a range check would turn into a wild
      // index.
      for (int32_t op : {8, -1, 1000, INT32_MIN}) {
        const BlendInfo bi{static_cast<BlendOperation>(op), 255, 0};
        const DWORD color = 0xFFFFFFFFu;
        EXPECT_EQ(BlendImageRect(&des.info, des.bytes.data(), &rcDes, &src.info, src.bytes.data(), &rcSame, &bi), S_OK);
        EXPECT_EQ(StretchBlendImageRect(&des.info, des.bytes.data(), &rcDes, &src.info, src.bytes.data(), &rcSrc, &bi),
                  S_OK);
        EXPECT_EQ(FillImageRect(&des.info, des.bytes.data(), &rcDes, &color, &bi), S_OK);
      }
      EXPECT_TRUE(SameImage(before, des));
    }
  }
}

// A stream of another depth has no format: nothing is read from or written to it.
TEST(BlendEdges, ImageWithoutFormatIsNeitherReadNorWritten) {
  std::mt19937 rng(3);
  ModelImage none = MakeImage(Fmt::None8, 8, 2, rng);
  const ModelImage before = none;
  const ModelImage src = MakeImage(Fmt::F32, 8, 2, rng);
  const RECT rc = {0, 0, 8, 2};
  for (int32_t op = 0; op <= 7; ++op) {
    const BlendInfo bi{static_cast<BlendOperation>(op), 255, 0};
    EXPECT_EQ(BlendImageRect(&none.info, none.bytes.data(), &rc, &src.info, src.bytes.data(), &rc, &bi), S_OK);
  }
  EXPECT_TRUE(SameImage(before, none));
  // As a source it reads as all channels 0.
  ModelImage des = MakeImage(Fmt::F32, 8, 2, rng);
  const BlendInfo copy{BLENDOP_COPY, 255, 0};
  EXPECT_EQ(BlendImageRect(&des.info, des.bytes.data(), &rc, &none.info, none.bytes.data(), &rc, &copy), S_OK);
  // The zero alpha matters here: an image without a format is not taken as opaque, unlike a 24-bit
  // source.
  for (LONG x = 0; x < 8; ++x) EXPECT_EQ(des.At(x, 1)[3] | des.At(x, 1)[0], 0);
}

// Members are initialised in the order they are declared: rng must come before the images drawn
// from it, and before must follow des to hold its starting bytes. Each test gets a fresh fixture.
class RoutineArguments : public ::testing::Test {
 protected:
  std::mt19937 rng{4};
  ModelImage des = MakeImage(Fmt::F32, 10, 6, rng);
  ModelImage src = MakeImage(Fmt::F32, 10, 6, rng);
  const ModelImage before = des;
  BlendInfo bi{BLENDOP_COPY, 255, 0};
  DWORD color = 0x11223344u;
};

TEST_F(RoutineArguments, EmptyRectanglesDrawNothing) {
  // No width, no height, a right edge left of the left one, all zero, and an empty one outside the
  // image. The last must still return S_OK, so emptiness is decided before the bounds are checked.
  const RECT empties[] = {{3, 3, 3, 5}, {3, 3, 5, 3}, {5, 3, 4, 6}, {0, 0, 0, 0}, {-7, 100, -9, 100}};
  const RECT full = {0, 0, 10, 6};
  for (const RECT& e : empties) {
    EXPECT_EQ(BlendImageRect(&des.info, des.bytes.data(), &e, &src.info, src.bytes.data(), &e, &bi), S_OK);
    EXPECT_EQ(StretchBlendImageRect(&des.info, des.bytes.data(), &full, &src.info, src.bytes.data(), &e, &bi), S_OK);
    EXPECT_EQ(StretchBlendImageRect(&des.info, des.bytes.data(), &e, &src.info, src.bytes.data(), &full, &bi), S_OK);
    EXPECT_EQ(FillImageRect(&des.info, des.bytes.data(), &e, &color, &bi), S_OK);
  }
  EXPECT_TRUE(SameImage(before, des));
}

TEST_F(RoutineArguments, RectanglesOutsideTheImagesAreRefused) {
  const RECT inside = {0, 0, 4, 4};
  // The first three are 4 x 4 like the inside rectangle and cross the left, right and bottom edge
  // by one pixel, so a size mismatch cannot be what refuses them. The width of the last, 3 -
  // INT32_MIN, overflows 32 bits.
  const RECT outside[] = {{-1, 0, 3, 4}, {7, 0, 11, 4}, {0, 3, 4, 7}, {INT32_MIN, 0, 3, 4}};
  for (const RECT& r : outside) {
    EXPECT_EQ(BlendImageRect(&des.info, des.bytes.data(), &r, &src.info, src.bytes.data(), &inside, &bi), E_INVALIDARG);
    EXPECT_EQ(BlendImageRect(&des.info, des.bytes.data(), &inside, &src.info, src.bytes.data(), &r, &bi), E_INVALIDARG);
    EXPECT_EQ(StretchBlendImageRect(&des.info, des.bytes.data(), &r, &src.info, src.bytes.data(), &inside, &bi),
              E_INVALIDARG);
    EXPECT_EQ(StretchBlendImageRect(&des.info, des.bytes.data(), &inside, &src.info, src.bytes.data(), &r, &bi),
              E_INVALIDARG);
    EXPECT_EQ(FillImageRect(&des.info, des.bytes.data(), &r, &color, &bi), E_INVALIDARG);
  }
  // Inside the image but 3 wide against 4: the equal-size routine refuses it instead of scaling.
  const RECT smaller = {0, 0, 3, 4};
  EXPECT_EQ(BlendImageRect(&des.info, des.bytes.data(), &inside, &src.info, src.bytes.data(), &smaller, &bi),
            E_INVALIDARG);
  SImageStreamInfo narrow = des.info;
  narrow.m_nStride = 4 * 10 - 1;  // rows cannot hold the full width
  const RECT full = {0, 0, 10, 4};
  EXPECT_EQ(FillImageRect(&narrow, des.bytes.data(), &full, &color, &bi), E_INVALIDARG);
  EXPECT_EQ(BlendImageRect(&narrow, des.bytes.data(), &full, &src.info, src.bytes.data(), &full, &bi), E_INVALIDARG);
  const POINT ptStart{0, 1}, ptEnd{9, 1};
  EXPECT_EQ(DrawImageLine(&narrow, des.bytes.data(), &ptStart, &ptEnd, &full, &color), E_INVALIDARG);
  EXPECT_EQ(FillImageRect(&des.info, nullptr, &inside, &color, &bi), E_POINTER);
  EXPECT_EQ(BlendImageRect(&des.info, des.bytes.data(), &inside, nullptr, src.bytes.data(), &inside, &bi), E_POINTER);
  EXPECT_TRUE(SameImage(before, des));
}

TEST_F(RoutineArguments, SamplingThatLeavesTheSourceIsRefused) {
  const RECT rcDes = {0, 0, 10, 6}, rcSrc = {0, 0, 5, 3};
  SStretchSampling sampling = CalcStretchSampling(rcDes, rcSrc);
  // Steps count in 256ths. At 128, column 9 samples 1152 >> 8 = 4; at 158 it samples 1422 >> 8 =
  // 5. Column 5 exists in the 10-wide image, so the limit tested is the source rectangle's.
  sampling.m_nStepX += 30;  // the last column would reach x = 5
  EXPECT_EQ(StretchBlendImageSampled(&des.info, des.bytes.data(), &rcDes, &src.info, src.bytes.data(), &rcSrc,
                                     &sampling, &bi),
            E_INVALIDARG);
  // All six rows are still drawn, so the last one samples at 6 * 128 >> 8 = 3, past source rows 0
  // to 2.
  sampling = SkipStretchRows(CalcStretchSampling(rcDes, rcSrc), 1);  // a band pretending to start lower
  EXPECT_EQ(StretchBlendImageSampled(&des.info, des.bytes.data(), &rcDes, &src.info, src.bytes.data(), &rcSrc,
                                     &sampling, &bi),
            E_INVALIDARG);
  EXPECT_TRUE(SameImage(before, des));
}

TEST(SimdLevel, CannotExceedWhatTheProcessorRuns) {
  // The level outlives this test, so it is put back at the end. The checks in between are EXPECTs,
  // which do not return early and skip that.
  const PixelSimdLevel saved = GetPixelSimdLevel();
  EXPECT_EQ(SetPixelSimdLevel(PixelSimdLevel::Scalar), PixelSimdLevel::Scalar);
  EXPECT_EQ(GetPixelSimdLevel(), PixelSimdLevel::Scalar);
  // Asking for more than the processor has is no error: the call returns the level it really set.
  EXPECT_EQ(SetPixelSimdLevel(PixelSimdLevel::Avx2), GetSupportedPixelSimdLevel());
  SetPixelSimdLevel(saved);
}

}  // namespace
}  // namespace kiv::test
