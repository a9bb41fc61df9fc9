// The update region's store against a plain bitmap of its pixels: after any
// mix of adds and cuts, small or wide, the pieces are disjoint and cover
// exactly the pixels added and not cut since.

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/UpdateArea.h"

namespace kiv::test {
namespace {

using platform::win::UpdateArea;

constexpr int kAreaSide = 300;

struct PixelModel {
  std::vector<uint8_t> on = std::vector<uint8_t>(kAreaSide * kAreaSide, 0);
  void Set(const RECT& rc, uint8_t v) {
    for (int y = std::max<LONG>(rc.top, 0); y < std::min<LONG>(rc.bottom, kAreaSide); ++y)
      for (int x = std::max<LONG>(rc.left, 0); x < std::min<LONG>(rc.right, kAreaSide); ++x) on[y * kAreaSide + x] = v;
  }
};

// Each pixel covered by at most one piece, and by one exactly where the model is on.
void ExpectSameArea(const UpdateArea& area, const PixelModel& model, int nStep) {
  std::vector<uint8_t> count(kAreaSide * kAreaSide, 0);
  for (const RECT& rc : area.Pieces()) {
    ASSERT_TRUE(rc.left >= 0 && rc.top >= 0 && rc.right <= kAreaSide && rc.bottom <= kAreaSide) << nStep;
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) ++count[y * kAreaSide + x];
  }
  int nWrong = 0;
  for (size_t i = 0; i < count.size(); ++i) nWrong += count[i] != model.on[i];
  EXPECT_EQ(nWrong, 0) << "after step " << nStep;
}

TEST(UpdateArea, AddsAndCutsKeepTheExactDisjointArea) {
  UpdateArea area;
  PixelModel model;
  unsigned seed = 7;
  const auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % n);
  };
  for (int step = 0; step < 3000; ++step) {
    // Mostly small rectangles, some wide ones that the buckets cannot hold,
    // and cuts that reach outside the area.
    const bool bWide = next(20) == 0;
    const int w = bWide ? 60 + next(240) : 1 + next(12), h = bWide ? 60 + next(240) : 1 + next(12);
    const int x = next(kAreaSide) - 10, y = next(kAreaSide) - 10;
    RECT rc{x, y, x + w, y + h};
    RECT bounds{0, 0, kAreaSide, kAreaSide};
    if (next(4) == 0) {
      area.Subtract(rc);
      model.Set(rc, 0);
    } else if (IntersectRect(&rc, &rc, &bounds)) {
      area.Add(rc);
      model.Set(rc, 1);
    }
    if (step % 500 == 499) ExpectSameArea(area, model, step);
  }
  ExpectSameArea(area, model, 3000);
  RECT rcAll{0, 0, kAreaSide, kAreaSide};
  area.Subtract(rcAll);
  EXPECT_TRUE(area.Empty());
}

TEST(UpdateArea, BoundsAndEmptyRectangles) {
  UpdateArea area;
  area.Add(RECT{5, 5, 5, 9});  // no area: nothing
  EXPECT_TRUE(area.Empty());
  area.Add(RECT{10, 10, 20, 20});
  area.Add(RECT{15, 15, 40, 30});
  area.Add(RECT{12, 12, 18, 18});  // already covered
  EXPECT_EQ(area.Bounds(), (RECT{10, 10, 40, 30}));
  area.Subtract(RECT{0, 0, 100, 100});
  EXPECT_TRUE(area.Empty());
  EXPECT_EQ(area.Bounds(), (RECT{0, 0, 0, 0}));
}

// The pieces come from the top down, whether the region is dense (counted
// into rows) or tall and sparse (sorted), so that copying them walks the
// window's buffers forward.
TEST(UpdateArea, PiecesComeFromTheTopDown) {
  const struct {
    const char* name;
    int nSpread;  // rows the tops spread over
    int nCount;
  } cases[] = {{"dense", kAreaSide - 8, 2000}, {"tall and sparse", 1000000, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UpdateArea area;
    unsigned seed = 11;
    for (int i = 0; i < c.nCount; ++i) {
      seed = seed * 1103515245u + 12345u;
      const int x = static_cast<int>((seed >> 8) % (kAreaSide - 8));
      seed = seed * 1103515245u + 12345u;
      const int y = static_cast<int>((seed >> 4) % static_cast<unsigned>(c.nSpread));
      area.Add(RECT{x, y, x + 8, y + 8});
    }
    const std::vector<RECT> pieces = area.Pieces();
    ASSERT_EQ(pieces.size(), area.Count());
    int nOutOfOrder = 0;
    for (size_t i = 1; i < pieces.size(); ++i) nOutOfOrder += pieces[i - 1].top > pieces[i].top;
    EXPECT_EQ(nOutOfOrder, 0);
  }
}

}  // namespace
}  // namespace kiv::test
