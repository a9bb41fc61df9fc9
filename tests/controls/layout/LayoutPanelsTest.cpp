// The UI layout panels: the layout at the panel's client origin, children
// added to the tree and the layout, growth to the layout minimum, hits that
// pass through the stack and container panels, and a splitter border
// dragged with mouse messages through the frame's capture.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "controls/layout/KivUILayoutContainerPanel.h"
#include "controls/layout/KivUILayoutSplitterPanel.h"
#include "controls/layout/KivUILayoutStackPanel.h"
#include "diagnostics/KivErrorCodes.h"
#include "layout/KivLayoutTypes.h"
#include "tests/panel/support/FrameTestSupport.h"

namespace kiv::test {
namespace {

using namespace Kiv::UX::UI::Layout;

RECT RectOf(const PanelPtr& pPanel) {
  // The start value is one no test expects, so a GetRect that writes nothing cannot pass for an
  // empty rectangle at the origin.
  RECT rc = {-1, -1, -1, -1};
  pPanel->GetRect(&rc);
  return rc;
}

// Compares by identity and looks only at direct children; a panel nested deeper counts as not
// contained.
bool Contains(const PanelPtr& pParent, const PanelPtr& pChild) {
  IKivUIPanel::PanelList children;
  pParent->GetChildItems(&children);
  for (const auto& p : children)
    if (p == pChild) return true;
  return false;
}

struct LayoutPanelsTest : FrameTest {
  template <class T>
  std::shared_ptr<T> Make(RECT rc) {
    // The panel belongs to the caller and has no parent yet. Its rectangle is set before any child
    // is added, so each Add lays out against the final size.
    auto p = std::make_shared<T>(m_pRoot, 0);
    p->SetRect(&rc);
    return p;
  }
  const RECT m_rcNone = {0, 0, 0, 0};
};

TEST_F(LayoutPanelsTest, EachLayoutLiesAtThePanelsClientOrigin) {
  const RECT rcStart = {0, 0, 100, 100}, rcMoved = {100, 50, 400, 250};
  auto pStack = Make<CKivUILayoutStackPanel>(rcStart);
  auto pSplitter = Make<CKivUILayoutSplitterPanel>(rcStart);
  auto pContainer = Make<CKivUILayoutContainerPanel>(rcStart);
  auto pInStack = MakePanel(m_pRoot), pInSplitter = MakePanel(m_pRoot),
       pInContainer = MakePanel(m_pRoot, nullptr, rcStart);
  ASSERT_EQ(pStack->Add(pInStack, &m_rcNone, PANEL_TYPE_RELATIVE), S_OK);
  ASSERT_EQ(pSplitter->Add(pInSplitter, &m_rcNone, PANEL_TYPE_RELATIVE), S_OK);
  // Anchored to all four sides, the child keeps its distances to the edges. It starts out filling
  // the panel, so the distances are 0 and it grows from 100 by 100 to 300 by 200 along with the
  // panel.
  ASSERT_EQ(pContainer->Add(pInContainer, ANCHOR_TYPE_LEFT | ANCHOR_TYPE_RIGHT | ANCHOR_TYPE_TOP | ANCHOR_TYPE_BOTTOM),
            S_OK);
  for (const PanelPtr& pLayoutPanel : {PanelPtr(pStack), PanelPtr(pSplitter), PanelPtr(pContainer)})
    EXPECT_EQ(pLayoutPanel->SetRect(&rcMoved), S_OK);
  // The panels now measure 400 - 100 by 250 - 50. The children begin at {0, 0} and not at {100,
  // 50}, because child rectangles count from the panel's own corner.
  for (const PanelPtr& pChild : {pInStack, pInSplitter, pInContainer})
    EXPECT_EQ(RectOf(pChild), (RECT{0, 0, 300, 200}));
  EXPECT_TRUE(Contains(pStack, pInStack));
  EXPECT_FALSE(pStack->GetDrawable());
  EXPECT_FALSE(pStack->HasOffscreenImage());
}

TEST_F(LayoutPanelsTest, AddGrowsStackAndSplitterPanelsOnlyWhenShort) {
  auto pStack = Make<CKivUILayoutStackPanel>({10, 10, 20, 20});
  auto pSplitter = Make<CKivUILayoutSplitterPanel>({10, 10, 500, 500});
  auto pContainer = Make<CKivUILayoutContainerPanel>({10, 10, 20, 20});
  // Each call makes a new panel that needs at least 50 by 30, so the three layout panels never
  // share a child.
  auto pNeedy = [&] {
    auto p = MakePanel(m_pRoot);
    const SIZE szMin = {50, 30}, szMax = {INT_MAX, INT_MAX};
    p->SetMinMaxSize(&szMin, &szMax);
    return p;
  };
  pStack->Add(pNeedy(), &m_rcNone, PANEL_TYPE_RELATIVE);
  pSplitter->Add(pNeedy(), &m_rcNone, PANEL_TYPE_RELATIVE);
  pContainer->Add(pNeedy(), 0);
  // The stack panel was 10 by 10 and grows to the child's minimum: 10 + 50 = 60 and 10 + 30 = 40,
  // with the top left corner staying in place.
  EXPECT_EQ(RectOf(pStack), (RECT{10, 10, 60, 40}));
  // At 490 by 490 there is room already, and adding does not shrink the panel to the minimum.
  EXPECT_EQ(RectOf(pSplitter), (RECT{10, 10, 500, 500}));
  // The container panel stays too small for its child; adding never resizes it here.
  EXPECT_EQ(RectOf(pContainer), (RECT{10, 10, 20, 20}));
}

TEST_F(LayoutPanelsTest, ChildOperationsRefuseWhatIsNoChild) {
  auto pStack = Make<CKivUILayoutStackPanel>({0, 0, 100, 100});
  auto pSplitter = Make<CKivUILayoutSplitterPanel>({0, 0, 100, 100});
  auto pContainer = Make<CKivUILayoutContainerPanel>({0, 0, 100, 100});
  // A valid panel that was never added. It must give KIV_E_NOT_FOUND, while a null child gives
  // E_POINTER, so callers can tell the two mistakes apart.
  auto pStranger = MakePanel(m_pRoot);
  EXPECT_EQ(pStack->Add(nullptr, &m_rcNone, 0), E_POINTER);
  EXPECT_EQ(pSplitter->Add(nullptr, &m_rcNone, 0), E_POINTER);
  EXPECT_EQ(pContainer->Add(nullptr, 0), E_POINTER);
  EXPECT_EQ(pStack->Remove(pStranger.get()), KIV_E_NOT_FOUND);
  EXPECT_EQ(pStack->SetMargin(pStranger.get(), &m_rcNone), KIV_E_NOT_FOUND);
  EXPECT_EQ(pStack->SetWeight(pStranger.get(), 2), KIV_E_NOT_FOUND);
  EXPECT_EQ(pSplitter->SetMargin(pStranger.get(), &m_rcNone), KIV_E_NOT_FOUND);
  EXPECT_EQ(pSplitter->SetMargin(nullptr, &m_rcNone), E_POINTER);
  EXPECT_EQ(pContainer->Remove(pStranger.get()), KIV_E_NOT_FOUND);
}

TEST_F(LayoutPanelsTest, RemoveDropsTheChildFromTreeAndLayout) {
  auto pStack = Make<CKivUILayoutStackPanel>({0, 0, 10, 100});
  auto pFirst = MakePanel(m_pRoot), pSecond = MakePanel(m_pRoot);
  pStack->Add(pFirst, &m_rcNone, PANEL_TYPE_RELATIVE);
  pStack->Add(pSecond, &m_rcNone, PANEL_TYPE_RELATIVE);
  EXPECT_EQ(pStack->Remove(pFirst.get()), S_OK);
  EXPECT_FALSE(Contains(pStack, pFirst));
  // The remaining child gets the full height of 100. Had the first one left only the tree and not
  // the layout, the two would still share it.
  EXPECT_EQ(RectOf(pSecond), (RECT{0, 0, 10, 100}));
}

TEST_F(LayoutPanelsTest, SplitterMarginChangesThatChildOnly) {
  // The width is 100 + 6 + 100: two children with the splitter's border between them.
  auto pSplitter = Make<CKivUILayoutSplitterPanel>({0, 0, 206, 50});
  pSplitter->SetType(SPLITTER_TYPE_VERTICAL);
  auto pFirst = MakePanel(m_pRoot, nullptr, {0, 0, 100, 50}), pSecond = MakePanel(m_pRoot, nullptr, {0, 0, 100, 50});
  pSplitter->Add(pFirst, &m_rcNone, PANEL_TYPE_RELATIVE);
  pSplitter->Add(pSecond, &m_rcNone, PANEL_TYPE_RELATIVE);
  const RECT rcMargin = {2, 3, 4, 5};
  EXPECT_EQ(pSplitter->SetMargin(pFirst.get(), &rcMargin), S_OK);
  // The margin is taken off inside the child's own 100 by 50 cell: left 2, top 3, right 100 - 4 =
  // 96, bottom 50 - 5 = 45. The border stays put, so the second child still starts at 106.
  EXPECT_EQ(RectOf(pFirst), (RECT{2, 3, 96, 45}));
  EXPECT_EQ(RectOf(pSecond), (RECT{106, 0, 206, 50}));
  EXPECT_TRUE(Contains(pSplitter, pFirst));
}

TEST_F(LayoutPanelsTest, TheContainerPanelCombinesItsLimitsWithItsLayouts) {
  auto pContainer = Make<CKivUILayoutContainerPanel>({0, 0, 100, 100});
  auto pChild = MakePanel(m_pRoot, nullptr, {0, 0, 10, 10});
  const SIZE szChildMin = {70, 5}, szChildMax = {INT_MAX, INT_MAX};
  pChild->SetMinMaxSize(&szChildMin, &szChildMax);
  pContainer->Add(pChild, 0);
  const SIZE szOwnMin = {20, 40}, szOwnMax = {300, 200};
  pContainer->SetMinMaxSize(&szOwnMin, &szOwnMax);
  SIZE szMin = {}, szMax = {};
  EXPECT_EQ(pContainer->GetMinMaxSize(&szMin, &szMax), S_OK);
  // For the minimum the larger value wins on each axis: 70 of the child's 70 and the panel's 20,
  // then 40 of 5 and 40. The maximum comes from the panel, as the child sets no real limit.
  EXPECT_EQ(szMin.cx, 70);
  EXPECT_EQ(szMin.cy, 40);
  EXPECT_EQ(szMax.cx, 300);
  EXPECT_EQ(szMax.cy, 200);
}

TEST_F(LayoutPanelsTest, StackAndContainerPanelsAreTransparentOffTheirChildren) {
  auto pStack = Make<CKivUILayoutStackPanel>({0, 0, 100, 100});
  auto pContainer = Make<CKivUILayoutContainerPanel>({0, 0, 100, 100});
  auto pInStack = MakePanel(m_pRoot), pInContainer = MakePanel(m_pRoot, nullptr, {10, 10, 20, 20});
  // The right margin of 50 leaves the stack's child the area {0, 0, 50, 100}, so x = 80 lies
  // inside the panel but off the child.
  const RECT rcMargin = {0, 0, 50, 0};
  pStack->Add(pInStack, &rcMargin, PANEL_TYPE_RELATIVE);
  pContainer->Add(pInContainer, 0);
  struct {
    PanelPtr pPanel;
    POINT pt;
    PanelPtr pExpected;
  } cases[] = {{pStack, {10, 10}, pInStack},
               {pStack, {80, 10}, nullptr},
               {pContainer, {15, 15}, pInContainer},
               {pContainer, {50, 50}, nullptr}};
  for (const auto& c : cases) {
    // Starts at -1 so that the 0 checked for a miss has to be written by HitTest. A miss is still
    // S_OK, with no panel returned.
    int nSurface = -1;
    PanelPtr pHit;
    EXPECT_EQ(c.pPanel->HitTest(&c.pt, &nSurface, &pHit), S_OK);
    EXPECT_EQ(pHit, c.pExpected);
    if (!c.pExpected) {
      EXPECT_EQ(nSurface, 0);
    }
  }
}

// A vertical splitter panel in the frame: children 100 and 200 wide, the
// border between x = 100 and 106.
struct SplitterPanelDragTest : LayoutPanelsTest {
  void SetUp() override {
    // This override replaces the base fixture's SetUp, which therefore has to be called explicitly
    // before its members are used.
    LayoutPanelsTest::SetUp();
    pLeft = MakePanel(m_pRoot, "left", {0, 0, 100, 100});
    pRight = MakePanel(m_pRoot, "right", {0, 0, 200, 100});
    // The width of 306 is 100 + 6 + 200, so both children keep their widths and no space has to be
    // shared out.
    pSplitter = Make<CKivUILayoutSplitterPanel>({0, 0, 306, 100});
    pSplitter->SetType(SPLITTER_TYPE_VERTICAL);
    pSplitter->Add(pLeft, &m_rcNone, PANEL_TYPE_RELATIVE);
    pSplitter->Add(pRight, &m_rcNone, PANEL_TYPE_RELATIVE);
    ASSERT_EQ(m_pFramePanel->Add(pSplitter), S_OK);
    Attach();
  }
  LONG Width(const PanelPtr& p) { return RectOf(p).right - RectOf(p).left; }

  std::shared_ptr<CKivUILayoutSplitterPanel> pSplitter;
  PanelPtr pLeft, pRight;
};

TEST_F(SplitterPanelDragTest, ABorderDragsThroughTheFramesCapture) {
  ASSERT_EQ(RectOf(pRight).left, 106);
  int nSurface = 0;
  PanelPtr pHit;
  const POINT ptBorder = {102, 50};
  pSplitter->HitTest(&ptBorder, &nSurface, &pHit);
  // Over the border the splitter panel itself is hit, unlike the stack and container panels, which
  // let such points through.
  EXPECT_EQ(pHit, pSplitter);
  SendMouse(WM_LBUTTONDOWN, 102, 50, MK_LBUTTON);
  EXPECT_EQ(m_pFrame->CapturePanel(), pSplitter);
  SendMouse(WM_MOUSEMOVE, 152, 200, MK_LBUTTON);  // outside the splitter: the capture still delivers it
  // The pointer moved 50 to the right, so the left child gains 50 (100 to 150) and the right one
  // loses 50 (200 to 150); the total is unchanged.
  EXPECT_EQ(Width(pLeft), 150);
  EXPECT_EQ(Width(pRight), 150);
  SendMouse(WM_LBUTTONUP, 152, 200);
  EXPECT_FALSE(m_pFrame->CapturePanel());
  // With the capture released, a further move must leave the widths alone.
  SendMouse(WM_MOUSEMOVE, 250, 50);
  EXPECT_EQ(Width(pLeft), 150);
}

TEST_F(SplitterPanelDragTest, ARightPressStartsNoDrag) {
  SendMouse(WM_RBUTTONDOWN, 102, 50, MK_RBUTTON);
  EXPECT_FALSE(m_pFrame->CapturePanel());
  // The move would widen the left child to 150 if the right button had started a drag.
  SendMouse(WM_MOUSEMOVE, 152, 50, MK_RBUTTON);
  EXPECT_EQ(Width(pLeft), 100);
  SendMouse(WM_RBUTTONUP, 152, 50);
}

TEST_F(SplitterPanelDragTest, ACaptureTheFrameRefusesStartsNoDrag) {
  m_pFrame->SetWindow(nullptr, false, false);  // a frame without a window lends no capture
  bool bHandled = false;
  const POINT ptBorder = {102, 50}, ptMoved = {152, 50};
  // The handlers are called directly, as the frame no longer has a window to receive mouse
  // messages. The press lies on the border, so only the refused capture keeps the move below from
  // dragging.
  pSplitter->OnButtonDown(1, MK_LBUTTON, &ptBorder, &bHandled);
  pSplitter->OnMouseMove(0, &ptMoved, &bHandled);
  EXPECT_EQ(Width(pLeft), 100);
}

}  // namespace
}  // namespace kiv::test
