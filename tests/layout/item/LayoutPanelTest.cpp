// The basic layout item: defaults, the clamp order, notices, hit test, the
// leaf's answers about children.
#include <gtest/gtest.h>

#include "layout/KivLayoutTypes.h"
#include "tests/layout/support/LayoutFakes.h"

namespace kiv::test {
namespace {

// Drives a single layout item through its setters and reads back the stored rectangle, the return
// codes and the notices its parent receives. SetUp links the item to a recording parent, so a test
// can compare the exact list of property and sender pairs. Tests that need other limits or no
// parent build their own item. Setup calls that notify too are followed by a clear of the list
// before the step under test.
struct LayoutPanelTest : ::testing::Test {
  void SetUp() override { pItem->SetParent(pParent); }
  std::shared_ptr<CRecordingParent> pParent = std::make_shared<CRecordingParent>();
  std::shared_ptr<CKivLayoutPanel> pItem = std::make_shared<CKivLayoutPanel>(nullptr, nullptr);
};

TEST_F(LayoutPanelTest, NewItemHasTheDefaults) {
  auto pFresh = std::make_shared<CKivLayoutPanel>(nullptr, nullptr);
  // The out values start away from the defaults, here and with the non-null pNoParent, so the
  // checks prove that the calls write them.
  SIZE szMin = {-1, -1}, szMax = {};
  std::shared_ptr<IKivLayoutPanel> pNoParent = pItem;
  bool bVisible = false;
  EXPECT_EQ(RectOf(pFresh), (RECT{0, 0, 0, 0}));
  EXPECT_EQ(pFresh->GetMinMaxSize(&szMin, &szMax), S_OK);
  EXPECT_EQ(szMin, (SIZE{0, 0}));
  EXPECT_EQ(szMax, (SIZE{0x7FFFFFFF, 0x7FFFFFFF}));
  EXPECT_EQ(pFresh->GetParent(&pNoParent), S_OK);
  EXPECT_FALSE(pNoParent);
  EXPECT_EQ(pFresh->IsVisible(&bVisible), S_OK);
  EXPECT_TRUE(bVisible);
  EXPECT_EQ(pFresh->GetTargetObject(), nullptr);
}

struct SClampCase {
  SIZE szMin, szMax;
  RECT rcIn, rcStored;
};

TEST_F(LayoutPanelTest, SetRectClampsWithTheMinimumLast) {
  const SClampCase cases[] = {
      {{100, 50}, {80, 40}, {10, 10, 200, 200}, {10, 10, 110, 60}},      // the minimum wins over the maximum
      {{0, 0}, {INT_MAX, INT_MAX}, {50, 50, 40, 40}, {50, 50, 50, 50}},  // inverted edges become the minimum
      {{0, 0}, {30, 20}, {5, 5, 100, 100}, {5, 5, 35, 25}},
      {{0, 0}, {INT_MAX, INT_MAX}, {INT_MIN, 0, INT_MAX, 10}, {INT_MIN, 0, -1, 10}},  // cut, not wrapped
  };
  for (const auto& c : cases) {
    // The maximum is applied first: a width of 190 is cut to 80, then raised to the minimum of
    // 100, so right is 10 + 100 = 110. In the last case the width exceeds a LONG and is cut to
    // INT_MAX, so right is INT_MIN + INT_MAX = -1.
    auto pClamped = MakeItem({0, 0, 1, 1}, c.szMin, c.szMax);
    EXPECT_EQ(pClamped->SetRect(&c.rcIn), S_OK);
    EXPECT_EQ(RectOf(pClamped), c.rcStored);
  }
}

TEST_F(LayoutPanelTest, SetRectNotifiesOnlyWhenItStores) {
  const RECT rc = {1, 2, 3, 4};
  EXPECT_EQ(pItem->SetRect(&rc), S_OK);
  EXPECT_EQ(pItem->SetRect(&rc), S_FALSE);
  EXPECT_EQ(pParent->m_Notices, (std::vector<SNotice>{{LAYOUT_PROPERTY_RECT, pItem.get()}}));
}

TEST_F(LayoutPanelTest, AnOutOfLimitsRectangleStoresAndNotifiesEachTime) {
  const SIZE szMin = {0, 0}, szMax = {10, 10};
  pItem->SetMinMaxSize(&szMin, &szMax);
  pParent->m_Notices.clear();
  const RECT rc = {0, 0, 50, 50};
  EXPECT_EQ(pItem->SetRect(&rc), S_OK);
  // The stored rectangle is 10 by 10, so the same 50 by 50 request differs from it again and
  // counts as a change.
  EXPECT_EQ(pItem->SetRect(&rc), S_OK);
  EXPECT_EQ(pParent->m_Notices.size(), 2u);
}

TEST_F(LayoutPanelTest, SetMinMaxSizeNotifiesRectAndLeavesTheRectangle) {
  const RECT rc = {0, 0, 10, 10};
  pItem->SetRect(&rc);
  pParent->m_Notices.clear();
  const SIZE szMin = {100, 100}, szMax = {INT_MAX, INT_MAX};
  EXPECT_EQ(pItem->SetMinMaxSize(&szMin, &szMax), S_OK);
  // The new minimum of 100 does not grow the 10 by 10 rectangle.
  EXPECT_EQ(RectOf(pItem), rc);
  EXPECT_EQ(pParent->m_Notices, (std::vector<SNotice>{{LAYOUT_PROPERTY_RECT, pItem.get()}}));
}

TEST_F(LayoutPanelTest, SetVisibleNotifiesEvenWithoutAChange) {
  pItem->SetVisible(true);
  pItem->SetVisible(false);
  EXPECT_EQ(pParent->m_Notices,
            (std::vector<SNotice>{{LAYOUT_PROPERTY_VISIBLE, pItem.get()}, {LAYOUT_PROPERTY_VISIBLE, pItem.get()}}));
}

TEST_F(LayoutPanelTest, HitTestFollowsThePointInRectRule) {
  const RECT rc = {10, 20, 30, 40};
  pItem->SetRect(&rc);
  struct {
    // Left and top belong to the rectangle, right and bottom do not: 29,39 hits, while x = 30 or y
    // = 40 misses.
    POINT pt;
    BOOL bHit;
  } cases[] = {{{10, 20}, TRUE}, {{29, 39}, TRUE}, {{30, 25}, FALSE}, {{15, 40}, FALSE}, {{9, 25}, FALSE}};
  for (const auto& c : cases) {
    // The marker shows that a miss leaves the out pointer alone, while the BOOL, starting at 2,
    // must be written either way.
    auto pMarker = MakeItem({});
    std::shared_ptr<IKivLayoutPanel> pHit = pMarker;
    BOOL bHit = 2;
    EXPECT_EQ(pItem->HitTest(&c.pt, &bHit, &pHit), S_OK);
    EXPECT_EQ(bHit, c.bHit);
    EXPECT_EQ(pHit.get(), c.bHit ? static_cast<IKivLayoutPanel*>(pItem.get()) : pMarker.get());
  }
}

TEST_F(LayoutPanelTest, ALeafHasNoChildren) {
  IKivLayoutPanel::LayoutPanelList children;
  std::shared_ptr<IKivLayoutPanel> pFound = pParent;
  EXPECT_EQ(pItem->GetChildItems(&children), static_cast<HRESULT>(0x8004F009));
  EXPECT_EQ(pItem->FindLayoutPanel(nullptr, &pFound), static_cast<HRESULT>(0x8004F009));
  EXPECT_TRUE(children.empty());
  EXPECT_EQ(pFound, pParent);
}

TEST_F(LayoutPanelTest, AnExpiredParentReadsAsNone) {
  // The fixture held the only owning reference, so the item must not keep its parent alive.
  pParent.reset();
  std::shared_ptr<IKivLayoutPanel> pRead = pItem;
  EXPECT_EQ(pItem->GetParent(&pRead), S_OK);
  EXPECT_FALSE(pRead);
  pItem->SetVisible(false);  // no parent to notify, nothing breaks
}

}  // namespace
}  // namespace kiv::test
