// Region fill and alpha inversion: the given rectangle cut to each enable
// rectangle and the image, under the viewport origin.

#include "tests/bitmap/support/DeviceTestUtil.h"

namespace kiv::test {
namespace {

struct FillCase {
  const char* name;
  LONG bpp;
  BlendInfo bi;
  DWORD color;
};

// The colours carry alphas other than 255 (0x80, 0x40, 0x00) so that operations that use the
// colour's own alpha differ from those that ignore it. The last case passes an operation value of
// 8: the call still has to return S_OK, and the result is whatever the model gives for it.
const FillCase kFills[] = {
    {"copy 32", 32, {BLENDOP_COPY, 255, 0}, 0x80336699u},
    {"normal 32", 32, {BLENDOP_ALPHABLEND_NORMAL, 200, 0}, 0x80336699u},
    {"layer 32", 32, {BLENDOP_ALPHABLEND_LAYER, 255, 0}, 0x40FF8000u},
    {"copy 24", 24, {BLENDOP_COPY, 255, 0}, 0x80336699u},
    {"sub 16", 16, {BLENDOP_SUB, 255, 0}, 0xFF102030u},
    {"alpha from brightness 32", 32, {BLENDOP_ALPHA_FROM_BRIGHTNESS, 255, 0}, 0x00C08040u},
    {"unknown operation", 32, {static_cast<BlendOperation>(8), 255, 0}, 0xFFFFFFFFu},
};

// Two enable rectangles, the origin at (3, -2): the rectangle (0, 5, 30, 28)
// lies at (3, 3, 33, 26) in the buffer.
TEST(DeviceRegion, FillMatchesTheModelInsideEachEnableRectangle) {
  auto pDevice = MakeDevice();
  const RECT rcEnable[2] = {{0, 0, 12, 40}, {20, 10, 40, 20}};
  const POINT ptOrg{3, -2};
  const RECT rc{0, 5, 30, 28};
  for (const FillCase& c : kFills) {
    SCOPED_TRACE(c.name);
    // A new stream from the same seed for each case, so no fill starts from the result of the one
    // before.
    auto pDes = MakeRandomStream(40, 30, c.bpp, 1);
    ASSERT_EQ(pDes->SetEnableRectList(rcEnable, 2), S_OK);
    ASSERT_EQ(pDes->SetViewportOrg(&ptOrg), S_OK);
    ModelImage expected = Snapshot(*pDes);
    // The origin moves only the given rectangle; the enable rectangles are already in buffer
    // coordinates. Of (3, 3, 33, 26) the first keeps columns 3 to 12 and all its rows, the second
    // columns 20 to 33 and rows 10 to 20.
    kiv::test::ModelFillRect(expected, RECT{3, 3, 12, 26}, c.color, c.bi);
    kiv::test::ModelFillRect(expected, RECT{20, 10, 33, 20}, c.color, c.bi);
    EXPECT_EQ(pDevice->ImageStreamRegionFill(pDes.get(), &rc, &c.color, &c.bi), S_OK);
    EXPECT_TRUE(StreamIs(expected, *pDes));
  }
}

TEST(DeviceRegion, FillOfNothingDrawsNothing) {
  auto pDevice = MakeDevice();
  auto pDes = MakeRandomStream(40, 30, 32, 2);
  const ModelImage original = Snapshot(*pDes);
  const BlendInfo copy{BLENDOP_COPY, 255, 0};
  const DWORD color = 0xFFFFFFFFu;
  // No width, top below bottom, starting at column 40 just past the right edge, and ending at (0,
  // 0), which is exclusive. All four draw on one stream, so a pixel written by any of them shows
  // in the single check at the end.
  for (const RECT& rc : {RECT{5, 5, 5, 20}, RECT{5, 20, 20, 5}, RECT{40, 0, 60, 30}, RECT{-20, -20, 0, 0}}) {
    EXPECT_EQ(pDevice->ImageStreamRegionFill(pDes.get(), &rc, &color, &copy), S_OK);
  }
  EXPECT_TRUE(StreamIs(original, *pDes));
}

TEST(DeviceRegion, InvertAlphaInsideTheEnableArea) {
  auto pDevice = MakeDevice();
  auto pDes = MakeRandomStream(40, 30, 32, 3);
  const RECT rcEnable{10, 0, 40, 30};
  ASSERT_EQ(pDes->SetEnableRect(&rcEnable), S_OK);
  ModelImage expected = Snapshot(*pDes);
  // The overlap of the enable columns 10 to 40 with the rectangle's columns 0 to 30. Only byte 3
  // changes, so an alpha of 200 becomes 55 and the colour bytes stay.
  for (LONG y = 5; y < 25; ++y)
    for (LONG x = 10; x < 30; ++x) expected.At(x, y)[3] = static_cast<BYTE>(255 - expected.At(x, y)[3]);
  const RECT rc{0, 5, 30, 25};
  EXPECT_EQ(pDevice->ImageStreamRegionInvertAlpha(pDes.get(), &rc), S_OK);
  EXPECT_TRUE(StreamIs(expected, *pDes));
}

TEST(DeviceRegion, InvertAlphaLeavesOtherFormatsAlone) {
  auto pDevice = MakeDevice();
  // Without an alpha channel the call is a successful no-op, not an error.
  for (LONG bpp : {24, 16, 8}) {
    SCOPED_TRACE(bpp);
    auto pDes = MakeRandomStream(20, 20, bpp, 4);
    const ModelImage original = Snapshot(*pDes);
    const RECT rc{0, 0, 20, 20};
    EXPECT_EQ(pDevice->ImageStreamRegionInvertAlpha(pDes.get(), &rc), S_OK);
    EXPECT_TRUE(StreamIs(original, *pDes));
  }
}

}  // namespace
}  // namespace kiv::test
