// Dragging a splitter border: the border strips, the drag sequences and the
// weights they leave, the capture the host lends or refuses, and the list
// changing while a drag runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/KivLayoutTypes.h"
#include "layout/splitter/KivLayoutSplitterPanel.h"
#include "platform/Win.h"
#include "tests/layout/support/LayoutFakes.h"

namespace kiv::test {
namespace {

// A vertical splitter 406 wide, border 6, children 100 and 300 wide (the
// second with a minimum width of 250).
struct SplitterDragTest : ::testing::Test {
  void SetUp() override {
    pSplitter->SetType(SPLITTER_TYPE_VERTICAL);
    const RECT rc = {0, 0, 406, 50}, rcMargin = {};
    pSplitter->SetRect(&rc);
    pSplitter->Add(pLeft, &rcMargin, PANEL_TYPE_RELATIVE);
    pSplitter->Add(pRight, &rcMargin, PANEL_TYPE_RELATIVE);
  }
  void Mouse(const char* psWhat, LONG x, bool* pbHandled = nullptr) {
    bool bHandled = false;
    const POINT pt = {x, 10};
    if (std::string(psWhat) == "down") pSplitter->OnLButtonDown(MK_LBUTTON, &pt, &host, &bHandled);
    if (std::string(psWhat) == "move") pSplitter->OnMouseMove(MK_LBUTTON, &pt, &host, &bHandled);
    if (std::string(psWhat) == "up") pSplitter->OnLButtonUp(0, &pt, &host, &bHandled);
    if (pbHandled) *pbHandled = bHandled;
  }
  LONG Width(const std::shared_ptr<CKivLayoutPanel>& p) { return RectOf(p).right - RectOf(p).left; }

  std::shared_ptr<CKivLayoutSplitterPanel> pSplitter = std::make_shared<CKivLayoutSplitterPanel>();
  std::shared_ptr<CKivLayoutPanel> pLeft = MakeItem({0, 0, 100, 50});
  std::shared_ptr<CKivLayoutPanel> pRight = MakeItem({0, 0, 300, 50}, {250, 0});
  CCaptureHost host;
};

TEST_F(SplitterDragTest, OnlyTheStripBetweenTwoChildrenIsABorder) {
  struct {
    LONG x;
    bool bBorder;
  } cases[] = {{99, false}, {100, true}, {105, true}, {106, false}, {406, false}, {-1, false}};
  for (const auto& c : cases) {
    bool bHandled = false;
    Mouse("move", c.x, &bHandled);
    EXPECT_EQ(bHandled, c.bBorder) << c.x;
    const POINT pt = {c.x, 10};
    BOOL bHit = FALSE;
    std::shared_ptr<IKivLayoutPanel> pHit;
    pSplitter->HitTest(&pt, &bHit, &pHit);
    if (c.bBorder) {
      EXPECT_EQ(pHit, pSplitter);
    }
  }
}

TEST_F(SplitterDragTest, EveryStepStartsFromTheDragStart) {
  struct {
    LONG x;
    LONG nLeft, nRight;
  } steps[] = {{203, 150, 250}, {43, 40, 360}, {103, 100, 300}, {500, 150, 250}};
  Mouse("down", 103);
  ASSERT_TRUE(pSplitter->IsDragging());
  for (const auto& s : steps) {
    bool bHandled = false;
    Mouse("move", s.x, &bHandled);
    EXPECT_TRUE(bHandled);
    EXPECT_EQ(Width(pLeft), s.nLeft) << s.x;
    EXPECT_EQ(Width(pRight), s.nRight) << s.x;
    EXPECT_EQ(RectOf(pRight).left, s.nLeft + 6);
  }
  EXPECT_EQ(host.m_Calls, (std::vector<const char*>{"set"}));
  EXPECT_EQ(host.m_pCapture, pSplitter);
}

TEST_F(SplitterDragTest, TheEndOfADragLeavesTheWeightsReached) {
  Mouse("down", 103);
  Mouse("move", 163);  // +60, of which the right child can give up only 50
  bool bHandled = false;
  Mouse("up", 163, &bHandled);
  EXPECT_TRUE(bHandled);
  EXPECT_FALSE(pSplitter->IsDragging());
  EXPECT_EQ(host.m_Calls, (std::vector<const char*>{"set", "release"}));
  const RECT rcWide = {0, 0, 806, 50};
  pSplitter->SetRect(&rcWide);
  EXPECT_EQ(Width(pLeft), 300);  // 150 : 250 of 800
  EXPECT_EQ(Width(pRight), 500);
}

TEST_F(SplitterDragTest, ASecondPressWhileDraggingChangesNothing) {
  Mouse("down", 103);
  Mouse("move", 123);
  Mouse("down", 125);  // the border has moved under the mouse; the drag runs already
  EXPECT_EQ(host.m_Calls, (std::vector<const char*>{"set"}));
  Mouse("move", 83);
  EXPECT_EQ(Width(pLeft), 80);
}

TEST_F(SplitterDragTest, OneDisplayedChildHasNoBorder) {
  pRight->SetVisible(false);
  Mouse("down", 103);
  EXPECT_FALSE(pSplitter->IsDragging());
  EXPECT_TRUE(host.m_Calls.empty());
}

TEST_F(SplitterDragTest, ARefusedCaptureAbandonsTheDrag) {
  host.m_hrSet = E_FAIL;
  bool bHandled = true;
  Mouse("down", 103, &bHandled);
  EXPECT_FALSE(pSplitter->IsDragging());
  Mouse("move", 203);
  EXPECT_EQ(Width(pLeft), 100);  // no button is held: the move is no drag step
}

TEST_F(SplitterDragTest, ABorderThatNoLongerExistsStopsTheSteps) {
  Mouse("down", 103);
  pRight->SetVisible(false);  // lays out the left child alone
  bool bHandled = true;
  Mouse("move", 153, &bHandled);
  EXPECT_FALSE(bHandled);
  EXPECT_EQ(Width(pLeft), 406);  // its weight of 100 is the whole: the whole length
  Mouse("up", 153);
  EXPECT_FALSE(pSplitter->IsDragging());
}

TEST_F(SplitterDragTest, AChildAddedDuringADragStartsFromItsLengthAtAdd) {
  Mouse("down", 103);
  auto pThird = MakeItem({0, 0, 40, 50});
  const RECT rcMargin = {};
  pSplitter->Add(pThird, &rcMargin, PANEL_TYPE_FIXED);
  Mouse("move", 123);  // border 0 moves by 20; the right child gives it up
  EXPECT_EQ(Width(pLeft), 120);
  EXPECT_EQ(Width(pRight), 280);
  EXPECT_EQ(Width(pThird), 40);
}

TEST_F(SplitterDragTest, EndingADragRereadsHiddenChildren) {
  auto pHidden = MakeItem({0, 0, 10, 50});
  const RECT rcMargin = {};
  pSplitter->Add(pHidden, &rcMargin, PANEL_TYPE_RELATIVE);
  pHidden->SetVisible(false);
  const RECT rcOutside = {0, 0, 77, 50};
  pHidden->SetRect(&rcOutside);
  Mouse("down", 103);
  Mouse("up", 103);
  pHidden->SetVisible(true);
  // Weights 100, 300 and 77: the right child sits at its minimum of 250, and
  // the other two share 406 - 12 - 250 = 144 as 100 : 77.
  EXPECT_EQ(Width(pRight), 250);
  EXPECT_EQ(Width(pLeft), 81);
  EXPECT_EQ(Width(pHidden), 62);
}

}  // namespace
}  // namespace kiv::test
