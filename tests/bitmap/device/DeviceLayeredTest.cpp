// The premultiplied image of layered windows: every pixel of a 32-bit image,
// whatever its enable rectangles and origin.

#include "tests/bitmap/support/DeviceTestUtil.h"

namespace kiv::test {
namespace {

// Checks the in-place conversion to premultiplied colour against a model worked out on a snapshot
// taken beforehand. Each colour byte becomes colour * alpha / 255, rounded down, and alpha stays
// as it is. Enable rectangles and origins must not limit the work, other depths must be refused
// with the pixels unchanged, and a clipped view must convert only what lies inside its parent.
TEST(DeviceLayered, PremultipliesEveryPixel) {
  auto pDevice = MakeDevice();
  auto pStream = MakeRandomStream(23, 17, 32, 1);
  const RECT rcEnable{0, 0, 2, 2};
  const POINT ptOrg{-3, 4};
  ASSERT_EQ(pStream->SetEnableRect(&rcEnable), S_OK);
  ASSERT_EQ(pStream->SetViewportOrg(&ptOrg), S_OK);
  ModelImage expected = Snapshot(*pStream);
  for (LONG y = 0; y < 17; ++y) {
    for (LONG x = 0; x < 23; ++x) {
      BYTE* p = expected.At(x, y);
      for (int c = 0; c < 3; ++c) p[c] = static_cast<BYTE>(p[c] * p[3] / 255);
    }
  }
  EXPECT_EQ(pDevice->ConvertToLayeredWindowImage(pStream.get()), S_OK);
  EXPECT_TRUE(StreamIs(expected, *pStream));
}

TEST(DeviceLayered, HalfAlphaHalvesTheColour) {
  auto pDevice = MakeDevice();
  auto pStream = MakeStream(1, 1, 32);
  {
    // The inner block releases this lock before the device takes its own.
    CLocked locked(*pStream);
    locked.SetRaw(0, 0, Bgra(200, 100, 50, 128));
  }
  EXPECT_EQ(pDevice->ConvertToLayeredWindowImage(pStream.get()), S_OK);
  CLocked locked(*pStream);
  // 200 * 128 / 255 is 100.39 and gives 100; likewise 100 gives 50 and 50 gives 25.
  EXPECT_EQ(locked.Raw(0, 0), Bgra(100, 50, 25, 128));
}

TEST(DeviceLayered, OtherDepthsAreRefused) {
  auto pDevice = MakeDevice();
  for (LONG bpp : {24, 16}) {
    auto pStream = MakeRandomStream(4, 4, bpp, 2);
    const ModelImage original = Snapshot(*pStream);
    kiv::test::CLogCapture capture;
    EXPECT_EQ(pDevice->ConvertToLayeredWindowImage(pStream.get()), E_INVALIDARG);
    EXPECT_EQ(BitmapRecords(capture), std::vector<std::string>{D("ConvertToLayeredWindowImage: bpp is not 32.")});
    EXPECT_TRUE(StreamIs(original, *pStream));
  }
}

// A clipped view reaching beyond its parent converts only its pixels inside it.
TEST(DeviceLayered, ClippedViewBeyondItsParent) {
  auto pDevice = MakeDevice();
  auto pParent = MakeRandomStream(30, 20, 32, 3);
  // The view is 16 x 12, but its first 6 columns and 4 rows lie outside the parent, leaving parent
  // pixels (0, 0) to (9, 7).
  auto pClipped = MakeClipped(pParent, RECT{-6, -4, 10, 8});
  ModelImage expected = Snapshot(*pParent);
  for (LONG y = 0; y < 8; ++y) {
    for (LONG x = 0; x < 10; ++x) {
      BYTE* p = expected.At(x, y);
      for (int c = 0; c < 3; ++c) p[c] = static_cast<BYTE>(p[c] * p[3] / 255);
    }
  }
  EXPECT_EQ(pDevice->ConvertToLayeredWindowImage(pClipped.get()), S_OK);
  EXPECT_TRUE(StreamIs(expected, *pParent));
}

}  // namespace
}  // namespace kiv::test
