// Cross-fades of two whole images into a whole destination, equal sizes and
// scaled, and the checks made before anything is locked.

#include <cmath>
#include <limits>

#include "tests/bitmap/support/DeviceTestUtil.h"

namespace kiv::test {
namespace {

struct MergeCase {
  const char* name;
  SIZE des, size1, size2;
  LONG bpp1, bpp2;
  int op;
  double percent;
};

const MergeCase kMerges[] = {
    {"normal, equal sizes", {50, 40}, {50, 40}, {50, 40}, 32, 32, MERGEOP_NORMAL, 37.5},
    {"layer, equal sizes", {50, 40}, {50, 40}, {50, 40}, 32, 32, MERGEOP_LAYER_BLEND, 62.0},
    {"layer at 0", {50, 40}, {50, 40}, {50, 40}, 32, 32, MERGEOP_LAYER_BLEND, 0.0},
    {"normal at 100", {50, 40}, {50, 40}, {50, 40}, 32, 32, MERGEOP_NORMAL, 100.0},
    {"scaled twice", {100, 50}, {50, 25}, {100, 50}, 32, 32, MERGEOP_NORMAL, 50.0},
    {"scaled layer, generic formats", {60, 30}, {30, 45}, {17, 3}, 24, 16, MERGEOP_LAYER_BLEND, 25.0},
};

TEST(DeviceMerge, MatchesTheModel) {
  auto pDevice = MakeDevice();
  for (const MergeCase& c : kMerges) {
    SCOPED_TRACE(c.name);
    auto pDes = MakeRandomStream(c.des.cx, c.des.cy, 32, 1);
    auto p1 = MakeRandomStream(c.size1.cx, c.size1.cy, c.bpp1, 2);
    auto p2 = MakeRandomStream(c.size2.cx, c.size2.cy, c.bpp2, 3);
    // Enable rectangles and origins play no part.
    const RECT rcEnable{0, 0, 3, 3};
    const POINT ptOrg{7, 7};
    ASSERT_EQ(pDes->SetEnableRect(&rcEnable), S_OK);
    ASSERT_EQ(p1->SetViewportOrg(&ptOrg), S_OK);
    ModelImage expected = Snapshot(*pDes);
    kiv::test::ModelMerge(expected, RECT{0, 0, c.des.cx, c.des.cy}, Snapshot(*p1), RECT{0, 0, c.size1.cx, c.size1.cy},
                          Snapshot(*p2), RECT{0, 0, c.size2.cx, c.size2.cy}, c.op, c.percent);
    EXPECT_EQ(pDevice->MergeImageStream(pDes.get(), p1.get(), p2.get(), c.op, c.percent), S_OK);
    EXPECT_TRUE(StreamIs(expected, *pDes));
  }
}

// Percents that are not numbers from 0 to 100, and unknown operations, fail
// before locking: a locked destination is not even looked at.
TEST(DeviceMerge, RefusedBeforeLocking) {
  auto pDevice = MakeDevice();
  auto pDes = MakeRandomStream(10, 10, 32, 4);
  auto p1 = MakeRandomStream(10, 10, 32, 5);
  auto p2 = MakeRandomStream(10, 10, 32, 6);
  CLocked held(*pDes);
  struct Refusal {
    int op;
    double percent;
    const char* record;
  };
  const Refusal refusals[] = {
      {MERGEOP_NORMAL, 100.5, "MergeImageStream: percent is invalid.(100.500000)"},
      {MERGEOP_NORMAL, -0.1, "MergeImageStream: percent is invalid.(-0.100000)"},
      {MERGEOP_LAYER_BLEND, std::numeric_limits<double>::quiet_NaN(), "MergeImageStream: percent is invalid.(nan)"},
      {MERGEOP_NORMAL, std::numeric_limits<double>::infinity(), "MergeImageStream: percent is invalid.(inf)"},
      {3, 50.0, "MergeImageStream: nMergeOperation is invalid.(3)"},
      {-1, 50.0, "MergeImageStream: nMergeOperation is invalid.(-1)"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.record);
    kiv::test::CLogCapture capture;
    EXPECT_EQ(pDevice->MergeImageStream(pDes.get(), p1.get(), p2.get(), r.op, r.percent), E_INVALIDARG);
    EXPECT_EQ(BitmapRecords(capture), std::vector<std::string>{D(r.record)});
  }
}

// A clipped destination reaching left of and above its parent is merged
// only where it has pixels; nothing outside the parent is touched.
TEST(DeviceMerge, ClippedDestinationBeyondItsParent) {
  auto pDevice = MakeDevice();
  auto pParent = MakeRandomStream(40, 30, 32, 7);
  auto pClipped = MakeClipped(pParent, RECT{-10, -5, 20, 15});
  auto p1 = MakeRandomStream(20, 15, 32, 8);
  auto p2 = MakeRandomStream(20, 15, 32, 9);
  ModelImage expected = Snapshot(*pParent);
  kiv::test::ModelMerge(expected, RECT{0, 0, 20, 15}, Snapshot(*p1), RECT{0, 0, 20, 15}, Snapshot(*p2),
                        RECT{0, 0, 20, 15}, MERGEOP_NORMAL, 40.0);
  EXPECT_EQ(pDevice->MergeImageStream(pClipped.get(), p1.get(), p2.get(), MERGEOP_NORMAL, 40.0), S_OK);
  EXPECT_TRUE(StreamIs(expected, *pParent));
}

}  // namespace
}  // namespace kiv::test
