// Line pixels and spans: against the model, pinned lines, and the guarantee
// that no row runs past the segment's end points.

#include <gtest/gtest.h>

#include "bitmap/pixels/KivLineRoutines.h"
#include "tests/bitmap/support/TestImage.h"

namespace kiv::test {
namespace {

using namespace Kiv::UX::UI::Bitmap;

const POINT kLines[][2] = {
    {{2, 1}, {5, 9}},      {{5, 9}, {2, 1}},    {{0, 0}, {30, 3}},   {{30, 3}, {0, 0}},
    {{29, 0}, {1, 19}},    {{4, 4}, {4, 4}},    {{3, 2}, {3, 17}},   {{25, 6}, {1, 6}},
    {{-10, -5}, {40, 30}}, {{15, 25}, {16, 0}}, {{0, 19}, {31, 18}}, {{-100, 10}, {100, 11}},
};

TEST(LineRoutine, MatchesModelInEveryFormat) {
  const RECT clips[] = {{0, 0, 32, 20}, {3, 2, 20, 15}, {-5, -5, 100, 100}, {10, 10, 10, 12}};
  for (Fmt fmt : {Fmt::F16, Fmt::F24, Fmt::F32, Fmt::None8}) {
    std::mt19937 rng(41);
    const ModelImage image = MakeImage(fmt, 32, 20, rng);
    for (DWORD color : {0xFF3080C0u, 0x80FF0001u, 0x00FFFFFFu, 0x01000000u, 0xFE7F8081u}) {
      for (const auto& line : kLines) {
        for (const RECT& clip : clips) {
          ModelImage expected = image, actual = image;
          ModelDrawLine(expected, line[0], line[1], clip, color);
          ASSERT_EQ(DrawImageLine(&actual.info, actual.bytes.data(), &line[0], &line[1], &clip, &color), S_OK);
          ASSERT_TRUE(SameImage(expected, actual))
              << FmtName(fmt) << " (" << line[0].x << "," << line[0].y << ")-(" << line[1].x << "," << line[1].y
              << ") colour 0x" << std::hex << color;
        }
      }
    }
  }
}

// Plots a line of opaque white on black and returns the plotted pixels as rows of '#'.
std::vector<std::string> Plot(POINT start, POINT end, LONG width, LONG height) {
  std::mt19937 rng(1);
  ModelImage image = MakeImage(Fmt::F32, width, height, rng, 0);
  std::fill(image.bytes.begin(), image.bytes.end(), BYTE(0));
  const RECT clip = {0, 0, width, height};
  const DWORD white = 0xFFFFFFFFu;
  EXPECT_EQ(DrawImageLine(&image.info, image.bytes.data(), &start, &end, &clip, &white), S_OK);
  std::vector<std::string> rows(height, std::string(width, '.'));
  for (LONG y = 0; y < height; ++y) {
    for (LONG x = 0; x < width; ++x) rows[y][x] = image.At(x, y)[3] ? '#' : '.';
  }
  return rows;
}

TEST(LineRoutine, EndPointsAreOrderedAndInclusive) {
  EXPECT_EQ(Plot({5, 9}, {2, 1}, 8, 11), Plot({2, 1}, {5, 9}, 8, 11));
  const auto dot = Plot({3, 2}, {3, 2}, 6, 5);
  int count = 0;
  for (const auto& row : dot) count += static_cast<int>(std::count(row.begin(), row.end(), '#'));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(dot[2][3], '#');
}

// A shallow line covers each row from where it enters to where it leaves, and
// the last row stops at the end point instead of running a step further.
TEST(LineRoutine, ShallowLineStopsAtItsEnds) {
  // (0, 0)-(10, 2): rows enter and leave at multiples of the slope 5; the
  // last row would reach x = 15 without the clamp.
  const std::vector<std::string> expected = {
      "######......",
      ".....######.",
      "..........#.",
  };
  EXPECT_EQ(Plot({0, 0}, {10, 2}, 12, 3), expected);
  const std::vector<std::string> mirrored = {
      "......######",
      ".######.....",
      ".#..........",
  };
  EXPECT_EQ(Plot({11, 0}, {1, 2}, 12, 3), mirrored);
}

TEST(LineRoutine, NeverLeavesTheSegmentsBoundingBox) {
  for (const auto& line : kLines) {
    const auto rows = Plot(line[0], line[1], 40, 32);
    const LONG x0 = std::min(line[0].x, line[1].x), x1 = std::max(line[0].x, line[1].x);
    const LONG y0 = std::min(line[0].y, line[1].y), y1 = std::max(line[0].y, line[1].y);
    for (LONG y = 0; y < 32; ++y) {
      for (LONG x = 0; x < 40; ++x) {
        if (rows[y][x] == '#') {
          EXPECT_TRUE(x >= x0 && x <= x1 && y >= y0 && y <= y1) << x << "," << y;
        }
      }
    }
  }
}

TEST(LinePixel, BlendsByTheColoursAlpha) {
  BYTE px[4] = {10, 200, 100, 50};
  const DWORD half = 0x80FF0000u;  // blue 0, green 0, red 255, alpha 128
  ChooseLinePixelRoutine(g_PixelFormat32)(&g_PixelFormat32, px, &half);
  EXPECT_EQ(px[0], (0 * 128 + 10 * 127 + 255) >> 8);
  EXPECT_EQ(px[1], (0 * 128 + 200 * 127 + 255) >> 8);
  EXPECT_EQ(px[2], (255 * 128 + 100 * 127 + 255) >> 8);
  EXPECT_EQ(px[3], (128 * 128 + 50 * 127 + 255) >> 8);
  BYTE rgb[4] = {1, 2, 3, 99};
  const DWORD opaque = 0xFF0A0B0Cu;
  ChooseLinePixelRoutine(g_PixelFormat24)(&g_PixelFormat24, rgb, &opaque);
  EXPECT_EQ(rgb[0], 0x0C);
  EXPECT_EQ(rgb[1], 0x0B);
  EXPECT_EQ(rgb[2], 0x0A);
  EXPECT_EQ(rgb[3], 99);  // the next pixel's byte is not touched
}

}  // namespace
}  // namespace kiv::test
