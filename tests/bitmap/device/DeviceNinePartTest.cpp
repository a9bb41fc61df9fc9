// Nine-part and frame blends: corners kept at their size, edges and centre
// stretched, the frame without its centre, and the cut under clipping.

#include "bitmap/device/KivImageStreamDeviceNinePart.h"
#include "tests/bitmap/support/DeviceTestUtil.h"

namespace kiv::test {
namespace {

// A 30 x 24 image with the client rectangle (8, 6, 22, 20): margins 8, 6, 8 and 4.
const RECT kImage{0, 0, 30, 24};
const RECT kClient{8, 6, 22, 20};

struct Part {
  RECT des, src;
};

// The nine parts of kImage laid into (x, y, x + w, y + h), in order.
std::vector<Part> NineParts(LONG x, LONG y, LONG w, LONG h) {
  const LONG dx[4] = {x, x + 8, x + w - 8, x + w}, dy[4] = {y, y + 6, y + h - 4, y + h};
  const LONG sx[4] = {0, 8, 22, 30}, sy[4] = {0, 6, 20, 24};
  std::vector<Part> parts;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      parts.push_back({{dx[c], dy[r], dx[c + 1], dy[r + 1]}, {sx[c], sy[r], sx[c + 1], sy[r + 1]}});
  return parts;
}

void ModelParts(ModelImage& des, const ModelImage& src, const std::vector<Part>& parts, bool bCentre) {
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i == 4 && !bCentre) continue;
    const Part& p = parts[i];
    if (p.des.right <= p.des.left || p.des.bottom <= p.des.top) continue;
    const bool same =
        p.des.right - p.des.left == p.src.right - p.src.left && p.des.bottom - p.des.top == p.src.bottom - p.src.top;
    if (same)
      kiv::test::ModelBlendRect(des, p.des, src, p.src, kCopy);
    else
      kiv::test::ModelStretchRect(des, p.des, src, p.src, kCopy);
  }
}

TEST(DeviceNinePart, CutGeometry) {
  SDevicePart parts[kNineParts];
  ASSERT_EQ(CutNineParts(RECT{5, 7, 105, 67}, kImage, kClient, true, parts), 9);
  const std::vector<Part> expected = NineParts(5, 7, 100, 60);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Str(ToRect(parts[i].m_rcDes)), Str(expected[i].des));
    EXPECT_EQ(Str(ToRect(parts[i].m_rcSrc)), Str(expected[i].src));
  }
  ASSERT_EQ(CutNineParts(RECT{5, 7, 105, 67}, kImage, kClient, false, parts), 8);
  EXPECT_EQ(Str(ToRect(parts[4].m_rcDes)), Str(expected[5].des)) << "the centre is left out";
}

TEST(DeviceNinePart, LaysTheNinePartsOut) {
  auto pDevice = MakeDevice();
  for (const RECT& rcDes : {RECT{5, 7, 105, 67}, RECT{0, 0, 30, 24}, RECT{10, 10, 30, 22}}) {
    SCOPED_TRACE(Str(rcDes));
    auto pDes = MakeRandomStream(120, 80, 32, 1);
    auto pSrc = MakeRandomStream(30, 24, 32, 2);
    ModelImage expected = Snapshot(*pDes);
    ModelParts(expected, Snapshot(*pSrc),
               NineParts(rcDes.left, rcDes.top, rcDes.right - rcDes.left, rcDes.bottom - rcDes.top), true);
    EXPECT_EQ(pDevice->ImageStreamBlend(pDes.get(), &rcDes, pSrc.get(), &kImage, &kClient, &kCopy), S_OK);
    EXPECT_TRUE(StreamIs(expected, *pDes));
  }
}

TEST(DeviceNinePart, FrameLeavesTheCentreUntouched) {
  auto pDevice = MakeDevice();
  auto pDes = MakeRandomStream(120, 80, 32, 3);
  auto pSrc = MakeRandomStream(30, 24, 32, 4);
  const RECT rcDes{5, 7, 105, 67};
  ModelImage expected = Snapshot(*pDes);
  ModelParts(expected, Snapshot(*pSrc), NineParts(5, 7, 100, 60), false);
  EXPECT_EQ(pDevice->ImageStreamFrameBlend(pDes.get(), &rcDes, pSrc.get(), &kImage, &kClient, &kCopy), S_OK);
  EXPECT_TRUE(StreamIs(expected, *pDes));
}

// Equal image and client rectangles: the plain blend of the image rectangle,
// stretched over the whole destination.
TEST(DeviceNinePart, EqualImageAndClientIsThePlainBlend) {
  auto pDevice = MakeDevice();
  const RECT rcImage{2, 3, 20, 17};
  const RECT rcDes{0, 0, 50, 40};
  auto pSrc = MakeRandomStream(30, 24, 32, 5);
  auto pNine = MakeRandomStream(60, 50, 32, 6);
  auto pPlain = MakeRandomStream(60, 50, 32, 6);
  EXPECT_EQ(pDevice->ImageStreamBlend(pNine.get(), &rcDes, pSrc.get(), &rcImage, &rcImage, &kCopy), S_OK);
  EXPECT_EQ(pDevice->ImageStreamBlend(pPlain.get(), &rcDes, pSrc.get(), &rcImage, &kCopy), S_OK);
  EXPECT_TRUE(StreamIs(Snapshot(*pPlain), *pNine));
}

// Each part is clipped on its own: an enable rectangle across the middle
// leaves the top and bottom rows of parts out and trims the others.
TEST(DeviceNinePart, PartsAreClippedOnTheirOwn) {
  auto pDevice = MakeDevice();
  auto pDes = MakeRandomStream(120, 80, 32, 7);
  auto pSrc = MakeRandomStream(30, 24, 32, 8);
  const RECT rcEnable{0, 20, 120, 40};
  ASSERT_EQ(pDes->SetEnableRect(&rcEnable), S_OK);
  const RECT rcDes{5, 7, 105, 67};
  // Only the middle row of parts, (13, 63) high, meets rows 20 to 40: a
  // stretch of source rows 6 to 20 over 50 rows, cut to rows 20 to 40.
  SDevicePart parts[kNineParts];
  ASSERT_EQ(CutNineParts(rcDes, kImage, kClient, true, parts), 9);
  ModelImage expected = Snapshot(*pDes);
  const ModelImage src = Snapshot(*pSrc);
  for (int i = 3; i < 6; ++i) {
    SDevicePart part = parts[i];
    ASSERT_TRUE(ClipBlendPart(&part, SDeviceRect{0, 20, 120, 40}, SDeviceRect{0, 0, 30, 24}));
    kiv::test::ModelStretchRect(expected, ToRect(part.m_rcDes), src, ToRect(part.m_rcSrc), kCopy);
  }
  EXPECT_EQ(pDevice->ImageStreamBlend(pDes.get(), &rcDes, pSrc.get(), &kImage, &kClient, &kCopy), S_OK);
  EXPECT_TRUE(StreamIs(expected, *pDes));
}

// A destination narrower than the two side margins: the corners keep their
// size (and overlap), the middle column is empty and skipped.
TEST(DeviceNinePart, DestinationSmallerThanTheMargins) {
  auto pDevice = MakeDevice();
  auto pDes = MakeRandomStream(40, 40, 32, 9);
  auto pSrc = MakeRandomStream(30, 24, 32, 10);
  const RECT rcDes{0, 0, 12, 8};
  ModelImage expected = Snapshot(*pDes);
  ModelParts(expected, Snapshot(*pSrc), NineParts(0, 0, 12, 8), true);
  EXPECT_EQ(pDevice->ImageStreamBlend(pDes.get(), &rcDes, pSrc.get(), &kImage, &kClient, &kCopy), S_OK);
  EXPECT_TRUE(StreamIs(expected, *pDes));
}

}  // namespace
}  // namespace kiv::test
