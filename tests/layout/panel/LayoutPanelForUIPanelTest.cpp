// The UI-panel adapter: what the layout sets reaches the panel, the panel's
// own Resize and VisibleChanged reach the adapter and a descendant's do not,
// the callback leaves with the adapter, and an adapter without a panel fails
// cleanly.
#include <gtest/gtest.h>

#include "diagnostics/KivErrorCodes.h"
#include "layout/KivLayoutTypes.h"
#include "layout/panel/KivLayoutPanelForUIPanel.h"
#include "layout/stack/KivLayoutStackPanel.h"
#include "tests/diagnostics/support/LogCapture.h"
#include "tests/layout/support/LayoutFakes.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace kiv::test {
namespace {

// Puts an adapter around a real UI panel and checks the traffic in both directions: layout calls
// go through the adapter to the panel, and the panel's own events come back to update the adapter
// and notify its layout parent. The lifetime tests drop the adapter while the panel lives on, once
// before an event and once in the middle of its delivery. The last test builds an adapter with no
// panel at all.
struct LayoutPanelForUIPanelTest : ::testing::Test {
  std::shared_ptr<CKivLayoutPanelForUIPanel> Wrap(const PanelPtr& pPanel) {
    return std::make_shared<CKivLayoutPanelForUIPanel>(pPanel, pPanel.get());
  }
  // Both the flag and the returned pointer must agree: a hit counts only when the adapter reports
  // itself.
  bool Hits(const std::shared_ptr<CKivLayoutPanelForUIPanel>& pItem, POINT pt) {
    BOOL bHit = FALSE;
    std::shared_ptr<IKivLayoutPanel> pHit;
    pItem->HitTest(&pt, &bHit, &pHit);
    return bHit && pHit == pItem;
  }

  // The system object has to be declared before the panel, because members are initialized in
  // order and the panel's initializer uses it.
  std::shared_ptr<IKivUIPanelSystemObject> pSystem = MakeRootSystemObject();
  PanelPtr pPanel = MakePanel(pSystem, "wrapped", {0, 0, 10, 10});
};

TEST_F(LayoutPanelForUIPanelTest, ThePanelsOwnResizeMovesTheHitTestRectangle) {
  auto pItem = Wrap(pPanel);
  const RECT rcMoved = {100, 100, 150, 150};
  pPanel->SetRect(&rcMoved);
  EXPECT_TRUE(Hits(pItem, {120, 120}));
  EXPECT_EQ(RectOf(pItem), rcMoved);
  auto pChild = MakePanel(pSystem, "child", {0, 0, 5, 5});
  pPanel->Add(pChild);
  const RECT rcChild = {0, 0, 300, 300};
  pChild->SetRect(&rcChild);  // its Resize bubbles up with another source
  // The point lies outside 100..150 but inside the child's 300 by 300, so it would hit if the
  // adapter took over a descendant's rectangle.
  EXPECT_FALSE(Hits(pItem, {200, 200}));
}

TEST_F(LayoutPanelForUIPanelTest, HidingThePanelDirectlyLaysOutAStackAgain) {
  auto pStack = std::make_shared<CKivLayoutStackPanel>();
  const RECT rcStack = {0, 0, 10, 100}, rcMargin = {};
  pStack->SetRect(&rcStack);
  auto pOther = MakePanel(pSystem, "other");
  auto pFirst = Wrap(pPanel), pSecond = Wrap(pOther);
  pStack->Add(pFirst, &rcMargin, PANEL_TYPE_RELATIVE);
  pStack->Add(pSecond, &rcMargin, PANEL_TYPE_RELATIVE);
  // Two relative children share the height of 100 equally, so the second starts at 50.
  EXPECT_EQ(RectOf(pSecond), (RECT{0, 50, 10, 100}));
  // The call goes to the panel, not to the adapter. The stack can only learn of it through the
  // panel's event and the notice the adapter passes on; the second child then gets the whole
  // height.
  pPanel->SetVisible(false);
  bool bVisible = true;
  pFirst->IsVisible(&bVisible);
  EXPECT_FALSE(bVisible);
  EXPECT_EQ(RectOf(pSecond), (RECT{0, 0, 10, 100}));
}

TEST_F(LayoutPanelForUIPanelTest, IsVisibleIsThePanelsOwnFlag) {
  auto pParent = MakePanel(pSystem, "parent");
  pParent->Add(pPanel);
  // Only the parent is hidden. The wrapped panel is not displayed either, but its own flag stays
  // true, and that flag is what the adapter reports.
  pParent->SetVisible(false);
  auto pItem = Wrap(pPanel);
  bool bVisible = false;
  EXPECT_EQ(pItem->IsVisible(&bVisible), S_OK);
  EXPECT_TRUE(bVisible);
}

TEST_F(LayoutPanelForUIPanelTest, ASetRectBelowTheMinimumGrowsPanelAndItemAlike) {
  const SIZE szMin = {40, 30}, szMax = {INT_MAX, INT_MAX};
  pPanel->SetMinMaxSize(&szMin, &szMax);
  auto pItem = Wrap(pPanel);
  const RECT rc = {5, 5, 10, 10};
  EXPECT_EQ(pItem->SetRect(&rc), S_OK);
  // The request is 5 by 5; the panel's minimum of 40 by 30 makes it 5 + 40 = 45 and 5 + 30 = 35.
  // The hit at 44,34, the last point inside, shows that the adapter's hit-test rectangle grew
  // along with the panel.
  EXPECT_EQ(RectOf(pItem), (RECT{5, 5, 45, 35}));
  EXPECT_TRUE(Hits(pItem, {44, 34}));
}

TEST_F(LayoutPanelForUIPanelTest, AnAdapterHasNoChildren) {
  CLogCapture capture;
  auto pItem = Wrap(pPanel);
  IKivLayoutPanel::LayoutPanelList children;
  std::shared_ptr<IKivLayoutPanel> pFound;
  EXPECT_EQ(pItem->GetChildItems(&children), KIV_E_NO_CHILDREN);
  EXPECT_EQ(pItem->FindLayoutPanel(nullptr, &pFound), KIV_E_NO_CHILDREN);
  const auto records = Records(capture);
  // Two calls fail but only GetChildItems logs. The assertion also guards the index below.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].sMessage, "m_pInner->GetChildItems() failed.[0x8004F009]");
  EXPECT_EQ(pItem->GetTargetObject(), pPanel.get());
}

TEST_F(LayoutPanelForUIPanelTest, DestroyingTheAdapterUnregistersItsCallback) {
  auto pParent = std::make_shared<CRecordingParent>();
  auto pItem = Wrap(pPanel);
  pItem->SetParent(pParent);
  pItem.reset();
  const RECT rc = {1, 2, 3, 4};
  pPanel->SetRect(&rc);  // a callback left behind would reach a destroyed adapter
  pPanel->SetVisible(false);
  EXPECT_TRUE(pParent->m_Notices.empty());
}

TEST_F(LayoutPanelForUIPanelTest, AnAdapterDestroyedDuringADeliveryIsNotReached) {
  auto pParent = std::make_shared<CRecordingParent>();
  // The recorder is added before the adapter is made, so its callback runs first and can destroy
  // the adapter while the adapter's own callback is still to come.
  auto pEarlier = AddRecorder(pPanel, MakeJournal(), "earlier");
  auto pItem = Wrap(pPanel);
  pItem->SetParent(pParent);
  // The delivery runs over a copy of the callbacks, which still holds the adapter's.
  pEarlier->m_OnEvent = [&](CPanelEvent*) { pItem.reset(); };
  EXPECT_EQ(pPanel->SetVisible(false), S_OK);
  EXPECT_FALSE(pItem);
  EXPECT_TRUE(pParent->m_Notices.empty());
}

TEST_F(LayoutPanelForUIPanelTest, WithoutAPanelEveryOperationFails) {
  CLogCapture capture;
  auto pItem = std::make_shared<CKivLayoutPanelForUIPanel>(nullptr, nullptr);
  RECT rc = {};
  SIZE szMin = {}, szMax = {};
  const POINT pt = {};
  BOOL bHit = FALSE;
  bool bVisible = true;
  std::shared_ptr<IKivLayoutPanel> pOut;
  IKivLayoutPanel::LayoutPanelList children;
  EXPECT_EQ(pItem->GetRect(&rc), E_UNEXPECTED);
  EXPECT_EQ(pItem->SetRect(&rc), E_UNEXPECTED);
  EXPECT_EQ(pItem->GetMinMaxSize(&szMin, &szMax), E_UNEXPECTED);
  EXPECT_EQ(pItem->SetMinMaxSize(&szMin, &szMax), E_UNEXPECTED);
  EXPECT_EQ(pItem->SetVisible(true), E_UNEXPECTED);
  EXPECT_EQ(pItem->IsVisible(&bVisible), E_UNEXPECTED);
  // It started as true, so the failing call still writes false.
  EXPECT_FALSE(bVisible);
  EXPECT_EQ(pItem->HitTest(&pt, &bHit, &pOut), E_UNEXPECTED);
  EXPECT_EQ(pItem->GetParent(&pOut), E_UNEXPECTED);
  EXPECT_EQ(pItem->GetChildItems(&children), E_UNEXPECTED);
  for (const auto& record : Records(capture)) EXPECT_EQ(record.sMessage, "m_pUIPanel is null.");
  // One record for each of the nine failing calls above; constructing the adapter without a panel
  // logs nothing, since the capture was already running.
  EXPECT_EQ(Records(capture).size(), 9u);
}

}  // namespace
}  // namespace kiv::test
