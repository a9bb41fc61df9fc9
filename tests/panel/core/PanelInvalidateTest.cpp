#include <gtest/gtest.h>

#include "tests/panel/support/PanelDrawSupport.h"
#include "tests/panel/support/PanelTestSupport.h"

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

namespace {

// frame 200 x 200 (recording)
//   a (10, 10) 100 x 100, offscreen
//     a1 (5, 5) 40 x 40, no offscreen image
//       a1a (2, 2) 10 x 10, offscreen
//     a2 (50, 50) 40 x 40, overlapped, offscreen
//       a2a (0, 0) 10 x 10, no offscreen image
//   b (120, 10) 70 x 50, no offscreen image
//     b1 (10, 10) 20 x 20, offscreen
// Every step runs on the state the steps before it left (nothing is drawn
// in between) and lists, in order, the rectangles that reach the frame.
TEST(PanelInvalidateTree, TheRectanglesThatReachTheFrame) {
  const auto pSystemObject = MakeRootSystemObject();
  const auto pFrame = MakeFrame(pSystemObject, {0, 0, 200, 200});
  const auto pA = MakePanel(pSystemObject, "a", {10, 10, 110, 110});
  const auto pA1 = MakePanel(pSystemObject, "a1", {5, 5, 45, 45});
  const auto pA1a = MakePanel(pSystemObject, "a1a", {2, 2, 12, 12});
  const auto pA2 = MakePanel(pSystemObject, "a2", {50, 50, 90, 90});
  const auto pA2a = MakePanel(pSystemObject, "a2a", {0, 0, 10, 10});
  const auto pB = MakePanel(pSystemObject, "b", {120, 10, 190, 60});
  const auto pB1 = MakePanel(pSystemObject, "b1", {10, 10, 30, 30});
  pA1->SetHasOffscreenImage(false);
  pA2->SetOverlapped(true);
  pA2a->SetHasOffscreenImage(false);
  pB->SetHasOffscreenImage(false);
  pFrame->Add(pA);
  pA->Add(pA1);
  pA1->Add(pA1a);
  pA->Add(pA2);
  pA2->Add(pA2a);
  pFrame->Add(pB);
  pB->Add(pB1);
  // Drawing empties every pending list; the overlapped panel is drawn on its own.
  const auto pTarget = MakeImage(pSystemObject, 200, 200, 0);
  ASSERT_EQ(pFrame->Draw(pTarget.get()), S_OK);
  ASSERT_EQ(pA2->Draw(pTarget.get()), S_OK);
  pFrame->m_InvalidRects.clear();

  struct Step {
    PanelPtr pPanel;
    RECT rc;
    std::vector<RECT> reached;
  } steps[] = {
      {pA1a, {0, 0, 5, 5}, {{17, 17, 22, 22}}},
      {pA1a, {1, 1, 4, 4}, {}},  // inside a1a's pending rectangle
      // The overlapped panel goes straight to the frame, every time.
      {pA2a, {0, 0, 4, 4}, {{60, 60, 64, 64}}},
      {pA2a, {1, 1, 3, 3}, {{60, 60, 64, 64}}},
      // a reports its whole pending set, each rectangle cut to its client area.
      {pA, {95, 95, 150, 150}, {{17, 17, 22, 22}, {105, 105, 110, 110}}},
      {pB1, {-5, -5, 5, 5}, {{130, 20, 135, 25}}},
      // a1 passes its area on uncut; a appends it apart from the two pending.
      {pA1, {30, 30, 60, 60}, {{17, 17, 22, 22}, {105, 105, 110, 110}, {45, 45, 75, 75}}},
      // A rectangle over one of a's pending rectangles absorbs it and goes last.
      {pA, {0, 0, 100, 20}, {{105, 105, 110, 110}, {45, 45, 75, 75}, {10, 10, 110, 30}}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(::testing::Message() << "step " << (&step - steps));
    pFrame->m_InvalidRects.clear();
    ASSERT_EQ(step.pPanel->InvalidateRect(&step.rc), S_OK);
    EXPECT_EQ(pFrame->m_InvalidRects, step.reached);
  }
}

}  // namespace
