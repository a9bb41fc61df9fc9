#include <gtest/gtest.h>

#include "panel/support/PanelTestSupport.h"

namespace {
using namespace kiv::test;

// parent (recording) > panel at (10, 20), 50 x 40 > child at (5, 5), 10 x 10.
// The panel's whole area {0, 0, 50, 40} is pending since its first SetRect
// (nothing draws here to clear it).
class PanelInvalidate : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pParent->Add(m_pPanel);
    m_pPanel->Add(m_pChild);
    m_pParent->m_InvalidRects.clear();
  }

  std::shared_ptr<IKivUIPanelSystemObject> m_pSystemObject = MakeRootSystemObject();
  std::shared_ptr<CTestControl> m_pParent = MakeControl(m_pSystemObject, nullptr, "parent", {0, 0, 200, 200});
  PanelPtr m_pPanel = MakePanel(m_pSystemObject, nullptr, {10, 20, 60, 60});
  PanelPtr m_pChild = MakePanel(m_pSystemObject, nullptr, {5, 5, 15, 15});
};

TEST_F(PanelInvalidate, WithoutOffscreenImageTheAreaGoesUpUnclipped) {
  m_pPanel->SetHasOffscreenImage(false);
  const RECT rc = {-5, 0, 100, 10};
  ASSERT_EQ(m_pPanel->InvalidateRect(&rc), S_OK);
  EXPECT_EQ(m_pParent->m_InvalidRects, (std::vector<RECT>{{5, 20, 110, 30}}));
}

TEST_F(PanelInvalidate, AnAreaAlreadyPendingStopsAtThePanel) {
  const RECT rc = {0, 0, 5, 5};
  ASSERT_EQ(m_pPanel->InvalidateRect(&rc), S_OK);
  EXPECT_TRUE(m_pParent->m_InvalidRects.empty());
  // A child without offscreen image passes its area to the panel, where it stops too.
  m_pChild->SetHasOffscreenImage(false);
  ASSERT_EQ(m_pChild->InvalidateRect(&rc), S_OK);
  EXPECT_TRUE(m_pParent->m_InvalidRects.empty());
}

TEST_F(PanelInvalidate, ThePendingSetGoesUpMergedAndClippedToTheClientArea) {
  const RECT rcOverlapping = {40, 30, 70, 50};  // merged with the pending area into {0, 0, 70, 50}
  ASSERT_EQ(m_pPanel->InvalidateRect(&rcOverlapping), S_OK);
  EXPECT_EQ(m_pParent->m_InvalidRects, (std::vector<RECT>{{10, 20, 60, 60}}));
  m_pParent->m_InvalidRects.clear();
  const RECT rcApart = {80, 0, 90, 10};  // pending on its own, outside the client area: not reported
  ASSERT_EQ(m_pPanel->InvalidateRect(&rcApart), S_OK);
  EXPECT_EQ(m_pParent->m_InvalidRects, (std::vector<RECT>{{10, 20, 60, 60}}));
}

TEST_F(PanelInvalidate, AnOverlappedPanelOutsideAFrameSucceeds) {
  m_pPanel->SetOverlapped(true);
  const RECT rc = {0, 0, 5, 5};
  EXPECT_EQ(m_pPanel->InvalidateRect(&rc), S_OK);
  EXPECT_TRUE(m_pParent->m_InvalidRects.empty());
}

TEST(PanelInvalidateRoot, APanelWithoutParentKeepsItsPendingArea) {
  const auto pPanel = MakePanel(MakeRootSystemObject(), nullptr, {0, 0, 10, 10});
  const RECT rc = {0, 0, 5, 5};
  EXPECT_EQ(pPanel->InvalidateRect(&rc), S_OK);
  pPanel->SetHasOffscreenImage(false);
  EXPECT_EQ(pPanel->InvalidateRect(&rc), S_OK);
  EXPECT_EQ(pPanel->Invalidate(), S_OK);
}

}  // namespace
