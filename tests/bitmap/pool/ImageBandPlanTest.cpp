// Where a rectangle is cut into bands: when it is split at all, the band
// height, the number of bands and the rows the last band takes.

#include <gtest/gtest.h>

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
};

TEST(ImageBandPlan, BandsOfTheTable) {
  for (const PlanCase& c : kPlans) {
    SCOPED_TRACE(c.name);
    const SImageBandPlan plan = PlanImageBands(c.processors, c.rc);
    EXPECT_EQ(IsImageBandSplit(c.processors, c.rc), !c.bands.empty());
    EXPECT_EQ(Str(std::vector<SImageBand>(plan.m_Bands, plan.m_Bands + plan.m_nCount)), Str(c.bands));
  }
}

// Every processor count from 2 to 40 over every row count up to 60: the
// bands cover the rectangle exactly once, in order, and there are at most eight.
TEST(ImageBandPlan, BandsTileTheRectangle) {
  for (DWORD p = 2; p <= 40; ++p) {
    for (LONG rows = 1; rows <= 60; ++rows) {
      const RECT rc{0, 3, 2000, 3 + rows};
      const SImageBandPlan plan = PlanImageBands(p, rc);
      if (!IsImageBandSplit(p, rc)) {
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

}  // namespace
}  // namespace kiv::test
