// Clipped views that start left of their parent and are wider than its rows
// (a child sliding in from the left, or wider than its parent): every
// operation draws the part inside the parent's enable area.

#include "tests/bitmap/support/DeviceTestUtil.h"

namespace kiv::test {
namespace {

// Over a 10 x 4 parent, a view starting 3 columns left of it: view column x
// is parent column x - 3, and the parent's columns [0, nParentRight) lie in it.
struct WideView {
  const char* name;
  RECT rcClip;
  LONG nWidth;
  LONG nParentRight;
};

const WideView kViews[] = {
    {"EndsInsideTheParent", {-3, 0, 9, 4}, 12, 9},
    {"ReachesPastBothSides", {-3, 0, 14, 4}, 13, 10},
};
constexpr LONG kLeft = 3;

class DeviceWideView : public ::testing::TestWithParam<WideView> {
 protected:
  void SetUp() override {
    pParent = MakeRandomStream(10, 4, 32, 1);
    pView = MakeClipped(pParent, GetParam().rcClip);
    ASSERT_EQ(InfoOf(*pView).m_nWidth, GetParam().nWidth);
    ASSERT_EQ(InfoOf(*pView).m_nStride, InfoOf(*pParent).m_nStride);
    expected = Snapshot(*pParent);
  }
  RECT ViewRect() const { return RECT{0, 0, GetParam().nWidth, 4}; }
  RECT ParentPart() const { return RECT{0, 0, GetParam().nParentRight, 4}; }
  RECT ViewPart() const { return RECT{kLeft, 0, kLeft + GetParam().nParentRight, 4}; }

  std::shared_ptr<CKivImageStreamDevice> pDevice = MakeDevice();
  std::shared_ptr<CKivImageStream> pParent;
  std::shared_ptr<CKivClippedImageStream> pView;
  ModelImage expected;
};

TEST_P(DeviceWideView, Fill) {
  const DWORD color = 0x80336699u;
  const RECT rc = ViewRect();
  kiv::test::ModelFillRect(expected, ParentPart(), color, kCopy);
  EXPECT_EQ(pDevice->ImageStreamRegionFill(pView.get(), &rc, &color, &kCopy), S_OK);
  EXPECT_TRUE(StreamIs(expected, *pParent));
}

TEST_P(DeviceWideView, BlendIntoIt) {
  auto pSrc = MakeRandomStream(GetParam().nWidth, 4, 32, 2);
  const RECT rc = ViewRect();
  kiv::test::ModelBlendRect(expected, ParentPart(), Snapshot(*pSrc), ViewPart(), kCopy);
  EXPECT_EQ(pDevice->ImageStreamBlend(pView.get(), &rc, pSrc.get(), &rc, &kCopy), S_OK);
  EXPECT_TRUE(StreamIs(expected, *pParent));
}

TEST_P(DeviceWideView, BlendFromIt) {
  auto pDes = MakeRandomStream(GetParam().nWidth, 4, 32, 3);
  ModelImage expectedDes = Snapshot(*pDes);
  const RECT rc = ViewRect();
  kiv::test::ModelBlendRect(expectedDes, ViewPart(), expected, ParentPart(), kCopy);
  EXPECT_EQ(pDevice->ImageStreamBlend(pDes.get(), &rc, pView.get(), &rc, &kCopy), S_OK);
  EXPECT_TRUE(StreamIs(expectedDes, *pDes));
  EXPECT_TRUE(StreamIs(expected, *pParent));
}

TEST_P(DeviceWideView, MergeIntoIt) {
  auto p1 = MakeRandomStream(GetParam().nWidth, 4, 32, 4);
  auto p2 = MakeRandomStream(GetParam().nWidth, 4, 32, 5);
  // The whole images go into the part of the view that has pixels.
  kiv::test::ModelMerge(expected, ParentPart(), Snapshot(*p1), ViewRect(), Snapshot(*p2), ViewRect(), MERGEOP_NORMAL,
                        40.0);
  EXPECT_EQ(pDevice->MergeImageStream(pView.get(), p1.get(), p2.get(), MERGEOP_NORMAL, 40.0), S_OK);
  EXPECT_TRUE(StreamIs(expected, *pParent));
}

TEST_P(DeviceWideView, LayeredConversion) {
  const RECT rc = ParentPart();
  for (LONG y = rc.top; y < rc.bottom; ++y) {
    for (LONG x = rc.left; x < rc.right; ++x) {
      BYTE* p = expected.At(x, y);
      for (int c = 0; c < 3; ++c) p[c] = static_cast<BYTE>(p[c] * p[3] / 255);
    }
  }
  EXPECT_EQ(pDevice->ConvertToLayeredWindowImage(pView.get()), S_OK);
  EXPECT_TRUE(StreamIs(expected, *pParent));
}

TEST_P(DeviceWideView, Line) {
  const DWORD color = 0xFF204080u;
  const POINT ptStart{0, 1}, ptEnd{GetParam().nWidth - 1, 1};
  kiv::test::ModelDrawLine(expected, POINT{0, 1}, POINT{GetParam().nParentRight - 1, 1}, RECT{0, 0, 10, 4}, color);
  EXPECT_EQ(pDevice->ImageStreamDrawLine(pView.get(), &ptStart, &ptEnd, &color), S_OK);
  EXPECT_TRUE(StreamIs(expected, *pParent));
}

INSTANTIATE_TEST_SUITE_P(Views, DeviceWideView, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<WideView>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kiv::test
