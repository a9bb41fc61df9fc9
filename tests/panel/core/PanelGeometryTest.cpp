/*
 * Checks a panel's rectangle, size limits and flags, and the events and repaints that changing
 * them sets off. SetRect fits the requested size to the limits, stores the rectangle, has the
 * affected areas repainted and raises a resize and a position event. Children marked to adjust to
 * their owner take its size and narrow its limits in return. In the event tests a parent control
 * records the invalidated areas and a shared journal the events, and both are emptied after
 * set-up. The setters differ: visible and enable raise events on a change, the plain flags just
 * store a bit.
 */
#include <gtest/gtest.h>

#include <climits>

#include "bitmap/KivBlendInfo.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace {
using namespace kiv::test;
using Kiv::UX::UI::Bitmap::BlendInfo;

RECT RectOf(const PanelPtr& pPanel) {
  RECT rc = {};
  pPanel->GetRect(&rc);
  return rc;
}

TEST(PanelGeometry, ANewPanelHasTheDefaults) {
  const auto pSystemObject = MakeRootSystemObject();
  PanelPtr pPanel;
  // Created through the system object with a null owner and no further calls, so that the values
  // read below are the panel's own defaults.
  ASSERT_EQ(pSystemObject->CreatePanel(pSystemObject->RegisterPanelName("p"), "CKivUIPanel", nullptr, &pPanel), S_OK);
  EXPECT_EQ(pPanel->GetPanelId(), 1);
  EXPECT_STREQ(pPanel->GetClassName(), "CKivUIPanel");
  EXPECT_TRUE(pPanel->GetVisible());
  EXPECT_TRUE(pPanel->GetEnable());
  EXPECT_TRUE(pPanel->GetDrawable());
  EXPECT_TRUE(pPanel->HasOffscreenImage());
  EXPECT_FALSE(pPanel->IsOverlapped());
  EXPECT_FALSE(pPanel->GetInputable());
  EXPECT_FALSE(pPanel->GetAdjustOwnerPanel());
  EXPECT_EQ(RectOf(pPanel), (RECT{0, 0, 1, 1}));
  SIZE szMin, szMax;
  ASSERT_EQ(pPanel->GetMinMaxSize(&szMin, &szMax), S_OK);
  EXPECT_EQ(szMin, (SIZE{0, 0}));
  EXPECT_EQ(szMax, (SIZE{INT_MAX, INT_MAX}));
  // Starts at a value other than the expected one, so that the 1 must come from HitTest.
  int nSurfaceType = -1;
  PanelPtr pHit;
  // The default rectangle is {0, 0, 1, 1}, so this is the one point that lies inside it.
  const POINT pt = {0, 0};
  ASSERT_EQ(pPanel->HitTest(&pt, &nSurfaceType, &pHit), S_OK);
  EXPECT_EQ(nSurfaceType, 1);
  DWORD color = 0;
  pPanel->GetBackgroundColor(&color);
  EXPECT_EQ(color, 0xFFC8C8C8u);
  BlendInfo blend = {};
  pPanel->GetBlendInfo(&blend);
  EXPECT_EQ(blend.m_eBlendOperation, Kiv::UX::UI::Bitmap::BLENDOP_COPY);
  EXPECT_EQ(blend.m_nAlpha, 255);
  EXPECT_EQ(blend.m_MaskColor, 0u);
  EXPECT_TRUE(pPanel->IsTextEmpty());
  EXPECT_STREQ(pPanel->GetState(), "");
  EXPECT_STREQ(pPanel->GetFontName(), "");
}

TEST(PanelGeometry, SetRectKeepsTheCornerAndClampsTheSize) {
  // The size is clamped first and then added to the corner: {5, 6, 7, 8} is 2 x 2, grows to the
  // minimum of 10 x 10 and ends at 15, 16. From INT_MIN to INT_MAX the width does not fit in an
  // int, so it becomes INT_MAX and the right edge INT_MIN+INT_MAX=-1. When the corner plus the
  // size would pass INT_MAX, the edge stops there, even if the width, 5 in that case, falls below
  // the minimum of 20.
  struct Case {
    RECT rcRequested;
    SIZE szMin, szMax;
    RECT rcExpected;
  } cases[] = {
      {{10, 10, 5, 5}, {0, 0}, {INT_MAX, INT_MAX}, {10, 10, 10, 10}},  // negative size: the minimum
      {{0, 0, 30, 30}, {50, 20}, {40, 100}, {0, 0, 50, 30}},           // minimum above maximum: minimum wins
      {{0, 0, 100, 50}, {0, 0}, {80, 40}, {0, 0, 80, 40}},
      {{5, 6, 7, 8}, {10, 10}, {20, 20}, {5, 6, 15, 16}},
      {{INT_MIN, 0, INT_MAX, 10}, {0, 0}, {INT_MAX, INT_MAX}, {INT_MIN, 0, -1, 10}},  // width clamped to INT_MAX
      {{INT_MAX - 5, 0, INT_MAX, 10}, {20, 0}, {INT_MAX, INT_MAX}, {INT_MAX - 5, 0, INT_MAX, 10}},  // right clamped
      {{0, 0, 10, 10}, {-5, -5}, {INT_MAX, INT_MAX}, {0, 0, 10, 10}},
      {{0, 0, -10, -10}, {-5, -5}, {INT_MAX, INT_MAX}, {0, 0, 0, 0}},  // never a negative size
  };
  const auto pSystemObject = MakeRootSystemObject();
  for (const auto& c : cases) {
    const auto pPanel = MakePanel(pSystemObject);
    // The limits have to be set first, because SetRect is the call that applies them.
    ASSERT_EQ(pPanel->SetMinMaxSize(&c.szMin, &c.szMax), S_OK);
    ASSERT_EQ(pPanel->SetRect(&c.rcRequested), S_OK);
    EXPECT_EQ(RectOf(pPanel), c.rcExpected) << c.rcRequested.left << "," << c.rcRequested.right;
    RECT rcClient;
    pPanel->GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.left, 0);
    // The client rectangle starts at 0, so its right edge is the width. This subtraction stays in
    // range even for the INT_MIN case: -1-INT_MIN is INT_MAX.
    EXPECT_EQ(rcClient.right, c.rcExpected.right - c.rcExpected.left);
  }
}

TEST(PanelGeometry, LimitsApplyAtTheNextSetRect) {
  const auto pSystemObject = MakeRootSystemObject();
  const auto pPanel = MakePanel(pSystemObject, nullptr, {0, 0, 100, 100});
  const SIZE szMin = {0, 0}, szMax = {50, 50};
  ASSERT_EQ(pPanel->SetMinMaxSize(&szMin, &szMax), S_OK);
  // Setting tighter limits leaves the present rectangle alone, although it is now too large.
  EXPECT_EQ(RectOf(pPanel), (RECT{0, 0, 100, 100}));
  const RECT rc = {1, 1, 101, 101};
  ASSERT_EQ(pPanel->SetRect(&rc), S_OK);
  // The requested 100 x 100 is cut to 50 x 50 at the corner (1, 1), which gives 51 for both far
  // edges.
  EXPECT_EQ(RectOf(pPanel), (RECT{1, 1, 51, 51}));
}

// A child without offscreen image in a recording parent: the events of SetRect
// and the rectangles that reach the parent.
class SetRectEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pParent = MakeControl(m_pSystemObject, m_Journal, "parent", {0, 0, 200, 200});
    m_pChild = MakePanel(m_pSystemObject, nullptr, {10, 10, 30, 30});
    // Needed for these tests: without an image of its own, the child passes its invalidated areas
    // on to the parent, in the parent's coordinates.
    m_pChild->SetHasOffscreenImage(false);
    ASSERT_EQ(m_pParent->Add(m_pChild), S_OK);
    m_pGrandChild = MakePanel(m_pSystemObject);
    ASSERT_EQ(m_pChild->Add(m_pGrandChild), S_OK);
    AddRecorder(m_pChild, m_Journal, "child");
    AddRecorder(m_pGrandChild, m_Journal, "grandchild");
    // Adding the child and the recorders is part of set-up, so whatever it recorded is dropped
    // here.
    m_pParent->m_InvalidRects.clear();
    m_Journal->clear();
  }

  std::shared_ptr<IKivUIPanelSystemObject> m_pSystemObject = MakeRootSystemObject();
  Journal m_Journal = MakeJournal();
  // Kept by its concrete type, because the tests read m_InvalidRects, which the panel interface
  // does not offer.
  std::shared_ptr<CTestControl> m_pParent;
  PanelPtr m_pChild, m_pGrandChild;
};

TEST_F(SetRectEvents, AResizeInvalidatesTheNewAreaThenTheUnionAndRaisesResizeThenPosition) {
  const RECT rc = {20, 20, 60, 40};
  ASSERT_EQ(m_pChild->SetRect(&rc), S_OK);
  // The child grows from 20 x 20 to 40 x 20. Its new area comes first, then the union of old and
  // new: {10, 10, 30, 30} with {20, 20, 60, 40} is {10, 10, 60, 40}.
  EXPECT_EQ(m_pParent->m_InvalidRects, (std::vector<RECT>{{20, 20, 60, 40}, {10, 10, 60, 40}}));
  // Resize bubbles to the parent; PositionOfScreenChanged goes down to the grandchild.
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"child:24", "parent.NotifyEvent:24", "child:27", "grandchild:27"}));
}

TEST_F(SetRectEvents, AMoveInvalidatesOnlyThroughTheParent) {
  const RECT rc = {15, 15, 35, 35};
  ASSERT_EQ(m_pChild->SetRect(&rc), S_OK);
  // The size is still 20 x 20, so the separate repaint of the new area is missing and just the
  // union of the old and new rectangles arrives.
  EXPECT_EQ(m_pParent->m_InvalidRects, (std::vector<RECT>{{10, 10, 35, 35}}));
  // As many lines as for a resize, so a plain move raises both events too.
  EXPECT_EQ(m_Journal->size(), 4u);
}

TEST_F(SetRectEvents, TheSameRectangleDoesNothing) {
  const RECT rc = {10, 10, 30, 30};
  ASSERT_EQ(m_pChild->SetRect(&rc), S_OK);
  EXPECT_TRUE(m_pParent->m_InvalidRects.empty());
  EXPECT_TRUE(m_Journal->empty());
}

TEST_F(SetRectEvents, AControlsSetRectRaisesItsEventsWithTheControlAsSource) {
  const auto pRecorder = AddRecorder(m_pParent, m_Journal, "parentcb");
  const RECT rc = {0, 0, 100, 100};
  ASSERT_EQ(m_pParent->SetRect(&rc), S_OK);
  ASSERT_EQ(pRecorder->m_Sources.size(), 2u);
  // Callbacks must see the control itself as the source, because that is the object other code
  // holds and compares with.
  EXPECT_EQ(pRecorder->m_Sources[0], m_pParent.get());
  EXPECT_EQ(pRecorder->m_Sources[1], m_pParent.get());
  EXPECT_EQ(pRecorder->m_Ids, (std::vector<int>{24, 27}));
}

TEST(PanelGeometry, AdjustOwnerChildrenFollowTheirParentAndNarrowItsLimits) {
  const auto pSystemObject = MakeRootSystemObject();
  const auto pParent = MakePanel(pSystemObject, nullptr, {5, 5, 205, 105});
  const auto pChild = MakePanel(pSystemObject, nullptr, {3, 3, 4, 4});
  // Set before Add, because the flag alone resizes nothing; joining the parent does.
  pChild->SetAdjustOwnerPanel(true);
  ASSERT_EQ(pParent->Add(pChild), S_OK);
  // The child takes the parent's size, 205-5 by 105-5, but starts at (0, 0), as its rectangle is
  // relative to the parent.
  EXPECT_EQ(RectOf(pChild), (RECT{0, 0, 200, 100}));
  RECT rc = {0, 0, 300, 80};
  ASSERT_EQ(pParent->SetRect(&rc), S_OK);
  EXPECT_EQ(RectOf(pChild), (RECT{0, 0, 300, 80}));

  // The child's limits, and those of its own adjust-owner child, bound the parent.
  const auto pGrandChild = MakePanel(pSystemObject);
  pGrandChild->SetAdjustOwnerPanel(true);
  const SIZE szGrandMin = {40, 30}, szGrandMax = {INT_MAX, 90};
  pGrandChild->SetMinMaxSize(&szGrandMin, &szGrandMax);
  ASSERT_EQ(pChild->Add(pGrandChild), S_OK);
  const SIZE szChildMin = {10, 50}, szChildMax = {250, INT_MAX};
  pChild->SetMinMaxSize(&szChildMin, &szChildMax);
  const auto pFree = MakePanel(pSystemObject);  // not adjusted: no say
  const SIZE szFreeMax = {1, 1};
  pFree->SetMinMaxSize(&szChildMin, &szFreeMax);
  pParent->Add(pFree);
  SIZE szMin, szMax;
  ASSERT_EQ(pParent->GetMinMaxSize(&szMin, &szMax), S_OK);
  // The largest minimum wins for width and height separately: 40 comes from the grandchild and 50
  // from the child.
  EXPECT_EQ(szMin, (SIZE{40, 50}));
  // The smallest maximum wins: 250 from the child and 90 from the grandchild. The 1 x 1 of the
  // free child has no effect.
  EXPECT_EQ(szMax, (SIZE{250, 90}));
  rc = {0, 0, 400, 400};
  ASSERT_EQ(pParent->SetRect(&rc), S_OK);
  // The request for 400 x 400 is cut to the combined maximum, and the result is passed down
  // through both adjusting children.
  EXPECT_EQ(RectOf(pParent), (RECT{0, 0, 250, 90}));
  EXPECT_EQ(RectOf(pChild), (RECT{0, 0, 250, 90}));
  EXPECT_EQ(RectOf(pGrandChild), (RECT{0, 0, 250, 90}));
}

TEST(PanelGeometry, SetVisibleRaisesItsEventsOnlyOnAChange) {
  const auto pSystemObject = MakeRootSystemObject();
  const auto journal = MakeJournal();
  const auto pParent = MakeControl(pSystemObject, journal, "parent", {0, 0, 100, 100});
  const auto pPanel = MakePanel(pSystemObject, nullptr, {10, 10, 20, 20});
  pPanel->SetHasOffscreenImage(false);
  pParent->Add(pPanel);
  const auto pChild = MakePanel(pSystemObject);
  pPanel->Add(pChild);
  pParent->m_InvalidRects.clear();
  std::vector<std::pair<bool, bool>> changes;
  const auto pRecorder = AddRecorder(pPanel, journal, "panel");
  pRecorder->m_OnEvent = [&](CPanelEvent* pEvent) {
    // The recorder gets the other events as well, so the cast picks out those that carry an old
    // and a new value.
    if (auto* p = dynamic_cast<CPanelEvent_VisibleChanged*>(pEvent))
      changes.emplace_back(p->m_bOldValue, p->m_bNewValue);
  };
  AddRecorder(pChild, journal, "child");
  journal->clear();

  ASSERT_EQ(pPanel->SetVisible(false), S_OK);
  // Event 14 stays at the panel, while 28 also goes down to the child, whose effective visibility
  // has changed with it.
  EXPECT_EQ(*journal, (std::vector<std::string>{"panel:14", "panel:28", "child:28"}));
  EXPECT_EQ(changes, (std::vector<std::pair<bool, bool>>{{true, false}}));
  // The area is still invalidated when the panel is hidden, so that the parent can paint over it.
  EXPECT_EQ(pParent->m_InvalidRects, (std::vector<RECT>{{10, 10, 20, 20}}));
  // IsVisible takes the ancestors into account, GetVisible just the panel's own flag, which hiding
  // the parent does not touch.
  EXPECT_FALSE(pChild->IsVisible());
  EXPECT_TRUE(pChild->GetVisible());

  journal->clear();
  ASSERT_EQ(pPanel->SetVisible(false), S_OK);
  EXPECT_TRUE(journal->empty());
}

TEST(PanelGeometry, SetEnableRaisesItsEventsAndTheChildrenFollow) {
  const auto pSystemObject = MakeRootSystemObject();
  const auto journal = MakeJournal();
  const auto pPanel = MakePanel(pSystemObject);
  const auto pChild = MakePanel(pSystemObject);
  pPanel->Add(pChild);
  AddRecorder(pPanel, journal, "panel");
  ASSERT_EQ(pPanel->SetEnable(false), S_OK);
  ASSERT_EQ(pPanel->SetEnable(false), S_OK);
  // One pair of events for two calls, since the second call changed nothing.
  EXPECT_EQ(*journal, (std::vector<std::string>{"panel:15", "panel:29"}));
  EXPECT_FALSE(pChild->IsEnable());
  EXPECT_TRUE(pChild->GetEnable());
  ASSERT_EQ(pPanel->SetEnable(true), S_OK);
  // The child was not touched: its own flag stayed set, so enabling the parent is enough.
  EXPECT_TRUE(pChild->IsEnable());
}

TEST(PanelGeometry, PlainFlagSettersOnlyStoreTheirBit) {
  const auto pSystemObject = MakeRootSystemObject();
  const auto journal = MakeJournal();
  const auto pParent = MakeControl(pSystemObject, journal, "parent", {0, 0, 100, 100});
  const auto pPanel = MakePanel(pSystemObject, nullptr, {0, 0, 10, 10});
  pParent->Add(pPanel);
  pParent->m_InvalidRects.clear();
  journal->clear();
  pPanel->SetAdjustOwnerPanel(true);  // no resize until the next SetParent or parent SetRect
  pPanel->SetOverlapped(true);
  pPanel->SetInputable(true);
  pPanel->SetDrawable(false);
  pPanel->SetHasOffscreenImage(false);
  EXPECT_TRUE(pPanel->GetAdjustOwnerPanel());
  EXPECT_TRUE(pPanel->IsOverlapped());
  EXPECT_TRUE(pPanel->GetInputable());
  EXPECT_FALSE(pPanel->GetDrawable());
  EXPECT_FALSE(pPanel->HasOffscreenImage());
  // Still 10 x 10 in a parent of 100 x 100, so setting the adjust flag did not resize the panel.
  EXPECT_EQ(RectOf(pPanel), (RECT{0, 0, 10, 10}));
  EXPECT_TRUE(pParent->m_InvalidRects.empty());
  EXPECT_TRUE(journal->empty());
}

TEST(PanelGeometry, InputableNeedsTheFlagAndAnEnabledVisiblePanel) {
  const auto pSystemObject = MakeRootSystemObject();
  const auto pParent = MakePanel(pSystemObject);
  const auto pPanel = MakePanel(pSystemObject);
  pParent->Add(pPanel);
  EXPECT_FALSE(pPanel->IsInputable());
  pPanel->SetInputable(true);
  EXPECT_TRUE(pPanel->IsInputable());
  pParent->SetEnable(false);
  EXPECT_FALSE(pPanel->IsInputable());
  // Enabled again before the parent is hidden, so that the next check depends on visibility alone.
  pParent->SetEnable(true);
  pParent->SetVisible(false);
  EXPECT_FALSE(pPanel->IsInputable());
  pParent->SetVisible(true);
  const auto pControl = MakeControl(pSystemObject);  // a key receiver through the wrapper
  pControl->SetInputable(true);
  EXPECT_TRUE(pControl->IsInputable());
}

}  // namespace
