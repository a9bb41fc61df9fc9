// Lines through the device: end points ordered by row, the union of the
// enable rectangles as the clip, the viewport origin applied.

#include "tests/bitmap/support/DeviceTestUtil.h"

namespace kiv::test {
namespace {

// Compares lines drawn by the device with ModelDrawLine on a snapshot of the same destination. The
// device adds the viewport origin to both end points and clips to the enable area, while the model
// is handed points already moved and a clip in image coordinates. Further tests fix the order of
// the end points, the single pixel, a line that misses the area and coordinates that overflow.
struct LineCase {
  const char* name;
  LONG bpp;
  POINT start, end;
  DWORD color;
};

// Points are given before the origin is added. Several lines start or end outside the 40 x 30
// image: the horizontal one runs from x = 47 to x = -1 once moved.
const LineCase kLines[] = {
    {"steep, drawn upward", 32, {5, 9}, {2, 1}, 0xFF0000FFu},
    {"shallow", 32, {1, 3}, {37, 11}, 0x8000FF00u},
    {"shallow, right to left", 24, {38, 2}, {3, 20}, 0xC0FF0000u},
    {"vertical", 16, {7, -5}, {7, 40}, 0xFFFFFFFFu},
    {"horizontal", 32, {45, 12}, {-3, 12}, 0x40102030u},
    {"one pixel", 32, {9, 9}, {9, 9}, 0xFF123456u},
    {"across the whole image", 32, {-20, -20}, {60, 50}, 0x80FFFFFFu},
};

// Enable rectangles (0, 0, 20, 30) and (25, 0, 40, 30): their union, the
// whole image, is the clip. The origin (2, 1) moves every point.
TEST(DeviceLine, MatchesTheModel) {
  auto pDevice = MakeDevice();
  // Columns 20 to 24 belong to neither rectangle, yet lines are drawn there too, because the clip
  // is the rectangle around both.
  const RECT rcEnable[2] = {{0, 0, 20, 30}, {25, 0, 40, 30}};
  const POINT ptOrg{2, 1};
  for (const LineCase& c : kLines) {
    SCOPED_TRACE(c.name);
    auto pDes = MakeRandomStream(40, 30, c.bpp, 1);
    ASSERT_EQ(pDes->SetEnableRectList(rcEnable, 2), S_OK);
    ASSERT_EQ(pDes->SetViewportOrg(&ptOrg), S_OK);
    ModelImage expected = Snapshot(*pDes);
    // The first case shows the move: (5, 9) becomes (7, 10). The clip is not moved.
    kiv::test::ModelDrawLine(expected, POINT{c.start.x + 2, c.start.y + 1}, POINT{c.end.x + 2, c.end.y + 1},
                             RECT{0, 0, 40, 30}, c.color);
    EXPECT_EQ(pDevice->ImageStreamDrawLine(pDes.get(), &c.start, &c.end, &c.color), S_OK);
    EXPECT_TRUE(StreamIs(expected, *pDes));
  }
}

TEST(DeviceLine, EndPointsInEitherOrderDrawTheSameLine) {
  auto pDevice = MakeDevice();
  // Same size and seed, so both streams start with equal pixels and any difference comes from the
  // drawing.
  auto pA = MakeRandomStream(20, 20, 32, 2);
  auto pB = MakeRandomStream(20, 20, 32, 2);
  const POINT p{5, 9}, q{2, 1};
  const DWORD color = 0xFF0000FFu;
  EXPECT_EQ(pDevice->ImageStreamDrawLine(pA.get(), &p, &q, &color), S_OK);
  EXPECT_EQ(pDevice->ImageStreamDrawLine(pB.get(), &q, &p, &color), S_OK);
  EXPECT_TRUE(StreamIs(Snapshot(*pA), *pB));
}

TEST(DeviceLine, OnePixelForEqualEnds) {
  auto pDevice = MakeDevice();
  auto pDes = MakeStream(10, 10, 32);
  const POINT p{4, 6};
  const DWORD color = 0xFF112233u;
  EXPECT_EQ(pDevice->ImageStreamDrawLine(pDes.get(), &p, &p, &color), S_OK);
  CLocked locked(*pDes);
  for (LONG y = 0; y < 10; ++y)
    for (LONG x = 0; x < 10; ++x) EXPECT_EQ(locked.Raw(x, y), x == 4 && y == 6 ? color : 0u) << x << ", " << y;
}

// Only inside the enable area; a line that misses it draws nothing and succeeds.
TEST(DeviceLine, ClippedToTheEnableArea) {
  auto pDevice = MakeDevice();
  auto pDes = MakeRandomStream(40, 30, 32, 3);
  const RECT rcEnable{10, 10, 20, 20};
  ASSERT_EQ(pDes->SetEnableRect(&rcEnable), S_OK);
  ModelImage expected = Snapshot(*pDes);
  const POINT p{0, 0}, q{39, 29};
  const DWORD color = 0xFFFFFFFFu;
  // The model gets the full end points and the clip apart, so the pixels inside must be those of
  // the whole line, not of a new line between the points where it is cut.
  kiv::test::ModelDrawLine(expected, p, q, rcEnable, color);
  EXPECT_EQ(pDevice->ImageStreamDrawLine(pDes.get(), &p, &q, &color), S_OK);
  EXPECT_TRUE(StreamIs(expected, *pDes));
  const ModelImage drawn = Snapshot(*pDes);
  // This line stays within rows 25 to 29, below the area's last row, 19.
  const POINT a{0, 25}, b{39, 29};
  EXPECT_EQ(pDevice->ImageStreamDrawLine(pDes.get(), &a, &b, &color), S_OK);
  EXPECT_TRUE(StreamIs(drawn, *pDes));
}

// End points that leave 32 bits once the origin is added are refused.
TEST(DeviceLine, PointsBeyondThirtyTwoBitsAreRefused) {
  auto pDevice = MakeDevice();
  auto pDes = MakeRandomStream(10, 10, 32, 4);
  const POINT ptOrg{5, 0};
  ASSERT_EQ(pDes->SetViewportOrg(&ptOrg), S_OK);
  const ModelImage original = Snapshot(*pDes);
  // The point itself fits: 2147483646. Adding the origin's 5 gives 2147483651, which is 4 past
  // INT32_MAX.
  const POINT p{INT32_MAX - 1, 0}, q{0, 0};
  const DWORD color = 0xFFFFFFFFu;
  kiv::test::CLogCapture capture;
  EXPECT_EQ(pDevice->ImageStreamDrawLine(pDes.get(), &p, &q, &color), E_INVALIDARG);
  EXPECT_EQ(BitmapRecords(capture),
            std::vector<std::string>{D("ImageStreamDrawLine: pStart or pEnd is out of range.")});
  // The refusal comes before any pixel is written.
  EXPECT_TRUE(StreamIs(original, *pDes));
}

}  // namespace
}  // namespace kiv::test
