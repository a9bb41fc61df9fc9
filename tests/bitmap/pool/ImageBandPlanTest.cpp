// Where a rectangle is cut into bands: when it is split at all, the band
// height, the number of bands and the rows the last band takes. Cases with
// a minimum of one pixel per band show the row arithmetic alone; the others
// the minimum a band must carry to be worth handing out.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "bitmap/pool/KivImageBandPlan.h"

namespace kiv::test {
namespace {

using namespace Kiv::UX::UI::Bitmap;

struct PlanCase {
  const char* name;
  DWORD processors;
  RECT rc;
  std::vector<SImageBand> bands;  // empty: not split
  LONGLONG minBand = 1;           // pixels a band must carry
};

std::string Str(const std::vector<SImageBand>& bands) {
  std::string s;
  for (const SImageBand& b : bands) s += "[" + std::to_string(b.m_nOffset) + "+" + std::to_string(b.m_nRows) + "]";
  return s;
}

std::vector<SImageBand> Repeat(int count, LONG rows, LONG lastRows) {
  std::vector<SImageBand> bands;
  for (int k = 0; k < count; ++k) bands.push_back({k * rows, k + 1 == count ? lastRows : rows});
  return bands;
}

const PlanCase kPlans[] = {
    {"one processor", 1, {0, 0, 1920, 1080}, {}},
    {"no processors", 0, {0, 0, 1920, 1080}, {}},
    {"10 x 300 on four: five bands of 2", 4, {0, 0, 300, 10}, Repeat(5, 2, 2)},
    {"4 rows on four", 4, {0, 0, 100000, 4}, {}},
    {"5 rows on four", 4, {0, 0, 1000, 5}, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
    {"50 x 50 is 2,500 pixels", 4, {0, 0, 50, 50}, {}},
    {"51 x 50 is more: four bands of 12 and one of 2", 4, {0, 0, 51, 50}, Repeat(5, 12, 2)},
    {"100 x 100 on sixteen: eighth band from row 84", 16, {0, 0, 100, 100}, Repeat(8, 12, 16)},
    {"100 x 100 on four, offset rectangle", 4, {7, 30, 107, 130}, Repeat(4, 25, 25)},
    {"9 rows on eight: the eighth takes two", 8, {0, 0, 400, 9}, Repeat(8, 1, 2)},
    {"1080 rows on two", 2, {0, 0, 1920, 1080}, Repeat(2, 540, 540)},
    {"empty", 4, {0, 0, 0, 100}, {}},
    {"inverted", 4, {0, 100, 100, 0}, {}},
    {"128 x 128 on eight is not worth a band", 8, {0, 0, 128, 128}, {}, kMinBandPixels},
    {"512 x 512 on eight is worth one band", 8, {0, 0, 512, 512}, {}, kMinBandPixels},
    {"1024 x 512 on eight is worth two", 8, {0, 0, 1024, 512}, Repeat(2, 256, 256), kMinBandPixels},
    {"1280 x 800 on eight is worth three: a remainder band of 2",
     8,
     {0, 0, 1280, 800},
     {{0, 266}, {266, 266}, {532, 266}, {798, 2}},
     kMinBandPixels},
    {"1280 x 800 on two", 2, {0, 0, 1280, 800}, Repeat(2, 400, 400), kMinBandPixels},
    {"1920 x 1080 on eight is worth seven: a remainder band of 2",
     8,
     {0, 0, 1920, 1080},
     {{0, 154}, {154, 154}, {308, 154}, {462, 154}, {616, 154}, {770, 154}, {924, 154}, {1078, 2}},
     kMinBandPixels},
    {"4096 x 2048 on sixteen is worth eight", 16, {0, 0, 4096, 2048}, Repeat(8, 256, 256), kMinBandPixels},
    {"1920 x 1080 on one", 1, {0, 0, 1920, 1080}, {}, kMinBandPixels},
    {"51 x 50 on four at the minimum is not worth two", 4, {0, 0, 51, 50}, {}, kMinBandPixels},
};

TEST(ImageBandPlan, BandsOfTheTable) {
  for (const PlanCase& c : kPlans) {
    SCOPED_TRACE(c.name);
    const SImageBandPlan plan = PlanImageBands(c.processors, c.rc, c.minBand);
    EXPECT_EQ(IsImageBandSplit(c.processors, c.rc, c.minBand), !c.bands.empty());
    EXPECT_EQ(Str(std::vector<SImageBand>(plan.m_Bands, plan.m_Bands + plan.m_nCount)), Str(c.bands));
  }
}

// Every processor count from 2 to 40 over every row count up to 60: the
// bands cover the rectangle exactly once, in order, and there are at most eight.
TEST(ImageBandPlan, BandsTileTheRectangle) {
  for (DWORD p = 2; p <= 40; ++p) {
    for (LONG rows = 1; rows <= 60; ++rows) {
      const RECT rc{0, 3, 2000, 3 + rows};
      const SImageBandPlan plan = PlanImageBands(p, rc, 1);
      if (!IsImageBandSplit(p, rc, 1)) {
        EXPECT_EQ(plan.m_nCount, 0);
        continue;
      }
      SCOPED_TRACE(std::to_string(p) + " processors, " + std::to_string(rows) + " rows");
      ASSERT_GE(plan.m_nCount, 1);
      ASSERT_LE(plan.m_nCount, kMaxImageBands);
      LONG next = 0;
      for (int k = 0; k < plan.m_nCount; ++k) {
        EXPECT_EQ(plan.m_Bands[k].m_nOffset, next);
        EXPECT_GE(plan.m_Bands[k].m_nRows, 1);
        next += plan.m_Bands[k].m_nRows;
      }
      EXPECT_EQ(next, rows);
    }
  }
}

// The default minimum, and the override a device made later reads.
TEST(ImageBandPlan, MinimumBandPixels) {
  EXPECT_EQ(GetMinBandPixels(), kMinBandPixels);
  SetMinBandPixelsOverride(1);
  EXPECT_EQ(GetMinBandPixels(), 1);
  SetMinBandPixelsOverride(0);
  EXPECT_EQ(GetMinBandPixels(), kMinBandPixels);
  EXPECT_FALSE(IsImageBandSplit(8, RECT{0, 0, 300, 10}));
  EXPECT_TRUE(IsImageBandSplit(8, RECT{0, 0, 300, 10}, 1));
}

// A copy's bands carry four times the pixels: the whole-window and 1080p
// copies stay in one call, a larger one still splits.
TEST(ImageBandPlan, CopyBandsCarryMore) {
  struct Case {
    const char* name;
    int32_t op;
    RECT rc;
    int bands;  // 0: not split
  };
  const Case cases[] = {
      {"1920 x 1080 blend", BLENDOP_ALPHABLEND_NORMAL, {0, 0, 1920, 1080}, 8},
      {"1920 x 1080 copy", BLENDOP_COPY, {0, 0, 1920, 1080}, 0},
      {"1280 x 800 copy", BLENDOP_COPY, {0, 0, 1280, 800}, 0},
      {"2048 x 1024 copy is worth two", BLENDOP_COPY, {0, 0, 2048, 1024}, 2},
      {"3840 x 2160 copy is worth seven", BLENDOP_COPY, {0, 0, 3840, 2160}, 8},
      {"a layer blend", BLENDOP_ALPHABLEND_LAYER, {0, 0, 1024, 512}, 2},
      {"an unknown operation is not a copy", 99, {0, 0, 1024, 512}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LONGLONG nMin = MinBandPixelsOf(kMinBandPixels, c.op);
    EXPECT_EQ(PlanImageBands(8, c.rc, nMin).m_nCount, c.bands);
  }
  EXPECT_EQ(MinBandPixelsOf(1, BLENDOP_COPY), kCopyBandFactor);
  EXPECT_GT(MinBandPixelsOf(std::numeric_limits<LONGLONG>::max(), BLENDOP_COPY), 0);  // saturates
}

}  // namespace
}  // namespace kiv::test
