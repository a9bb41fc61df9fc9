// The scroll bar without a frame: the parts it creates, the geometry of the
// drag bar over range, page and position, the range and page rules, the
// clamped position and the replacement of a part.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "controls/IKivUIScrollBar.h"
#include "panel/event/PanelEvents.h"
#include "tests/controls/support/ControlTestSupport.h"

namespace {
using namespace kiv::test;

// Drives the bar through its methods alone, with no frame, pointer or clock. The tests read
// results back from the child panels' rectangles and from a journal of position changes.
class ScrollBar : public ::testing::Test {
 protected:
  // Bars made in one test share the journal, so tests that check events clear it first. The
  // recorder is attached before the caller sets range or page, so events raised by those calls
  // would be logged too.
  std::shared_ptr<IKivUIScrollBar> Make(const char* psClass, RECT rc) {
    auto pBar = CreateControl<IKivUIScrollBar>(m_pRoot, psClass, "bar", rc);
    EXPECT_TRUE(pBar);
    if (pBar) AddEventRecorder(pBar, m_Journal, "bar", {PANEL_EVENT_SCROLL_POSITION_CHANGED});
    return pBar;
  }
  // A new bar lists button 1, button 2 and then the drag bar; the tests pick parts by that order.
  // Replacing a part changes it.
  static IKivUIPanel::PanelList Parts(const std::shared_ptr<IKivUIScrollBar>& pBar) {
    IKivUIPanel::PanelList children;
    pBar->GetChildItems(&children);
    return children;
  }
  static RECT RectOf(const PanelPtr& pPanel) {
    // Starts at -1 so that an unwritten rectangle cannot pass for one placed at the origin.
    RECT rc = {-1, -1, -1, -1};
    pPanel->GetRect(&rc);
    return rc;
  }
  static int Position(const std::shared_ptr<IKivUIScrollBar>& pBar) {
    int nPosition = -99;
    pBar->GetPosition(&nPosition);
    return nPosition;
  }

  std::shared_ptr<IKivUIPanelSystemObject> m_pRoot = MakeRootSystemObject();
  Journal m_Journal = MakeJournal();
};

TEST_F(ScrollBar, EachOrientationHasItsButtonsAndDefaults) {
  struct SCase {
    const char* psClass;
    UINT nType;
    std::u16string sButton1, sButton2;
  };
  const SCase cases[] = {
      {"CKivUIScrollBarH", 0, u"scroll.button.left.default", u"scroll.button.right.default"},
      {"CKivUIScrollBarV", 1, u"scroll.button.up.default", u"scroll.button.down.default"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.psClass);
    const auto pBar = Make(c.psClass, {0, 0, 100, 100});
    ASSERT_TRUE(pBar);
    EXPECT_STREQ(pBar->GetClassName(), "CKivUIScrollBar");
    EXPECT_FALSE(pBar->IsInputable());
    UINT nValue = 99;
    pBar->GetScrollBarType(&nValue);
    EXPECT_EQ(nValue, c.nType);
    int nMin = -1, nMax = -1;
    pBar->GetMinMax(&nMin, &nMax);
    // With range 0 to 1 and page 1 the last position is 1 - 1 = 0, so a new bar cannot move until
    // its range is set.
    EXPECT_TRUE(nMin == 0 && nMax == 1);
    pBar->GetPageSize(&nValue);
    EXPECT_EQ(nValue, 1u);
    pBar->GetMoveScale(&nValue);
    EXPECT_EQ(nValue, 1u);
    const auto parts = Parts(pBar);
    ASSERT_EQ(parts.size(), 3u);
    auto it = parts.begin();
    EXPECT_EQ((*it)->GetPanelId(), m_pRoot->RegisterPanelName("scrollbar.button.1"));
    EXPECT_EQ(std::u16string(std::dynamic_pointer_cast<IKivUIButton>(*it)->GetImageName()), c.sButton1);
    ++it;
    EXPECT_EQ((*it)->GetPanelId(), m_pRoot->RegisterPanelName("scrollbar.button.2"));
    EXPECT_EQ(std::u16string(std::dynamic_pointer_cast<IKivUIButton>(*it)->GetImageName()), c.sButton2);
    ++it;
    EXPECT_EQ((*it)->GetPanelId(), m_pRoot->RegisterPanelName("scrollbar.dragbar"));
  }
}

TEST_F(ScrollBar, TheDragBarFollowsRangePageAndPosition) {
  struct SCase {
    int nLength, nMin, nMax, nPage, nPosition;
    int nBarStart, nBarLength;  // along the axis; 0 length: hidden
  };
  // The track is the length less two buttons of 20. Bar length is track * page / range, and its
  // start is 20 + track * (position - min) / range. For length 140, range 10 to 110, page 10 and
  // position 55, the track is 100, the bar 100 * 10 / 100 = 10 long, and it starts at 20 + 100 *
  // 45 / 100 = 65. A track of 10 hides the bar and one of 11 shows it.
  const SCase cases[] = {
      {100, 0, 1, 1, 0, 20, 60},  // a new bar fills the track
      {50, 0, 1, 1, 0, 0, 0},     // too short: hidden
      {51, 0, 1, 1, 0, 20, 11},
      {140, 10, 110, 10, 10, 20, 10},    // right after button 1
      {140, 10, 110, 10, 100, 110, 10},  // right before button 2
      {140, 10, 110, 10, 55, 65, 10},
      {200, 0, 100, 10, 50, 100, 16},
      {140, INT_MIN, INT_MAX, 1 << 30, 0, 70, 25},  // differences beyond 32 bits
  };
  for (const bool bVertical : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << bVertical << " " << c.nLength << " " << c.nPosition);
      const RECT rc = bVertical ? RECT{0, 0, 20, c.nLength} : RECT{0, 0, c.nLength, 20};
      const auto pBar = Make(bVertical ? "CKivUIScrollBarV" : "CKivUIScrollBarH", rc);
      // The order is needed: a page is checked against the current range and a position is clamped
      // by both. On the default range of 0 to 1, a page of 10 would be refused and position 55
      // would become 0.
      ASSERT_EQ(pBar->SetMinMax(c.nMin, c.nMax), S_OK);
      ASSERT_EQ(pBar->SetPageSize(static_cast<UINT>(c.nPage)), S_OK);
      ASSERT_EQ(pBar->SetPosition(c.nPosition), S_OK);
      const auto parts = Parts(pBar);
      const PanelPtr pDragBar = parts.back();
      // Picks the start and end along the scrolling axis, so one table serves both orientations.
      const auto along = [&](const RECT& r) {
        return bVertical ? std::pair(r.top, r.bottom) : std::pair(r.left, r.right);
      };
      EXPECT_EQ(pDragBar->GetVisible(), c.nBarLength != 0);
      if (c.nBarLength != 0) {
        EXPECT_EQ(along(RectOf(pDragBar)), std::pair(c.nBarStart, c.nBarStart + c.nBarLength));
      }
      // The buttons keep their 20 units at both ends even when the drag bar is hidden: at length
      // 50 they cover 0 to 20 and 30 to 50.
      EXPECT_EQ(along(RectOf(parts.front())), std::pair(0, 20));
      EXPECT_EQ(along(RectOf(*std::next(parts.begin()))), std::pair(c.nLength - 20, c.nLength));
    }
  }
}

TEST_F(ScrollBar, RangeAndPageRules) {
  const auto pBar = Make("CKivUIScrollBarV", {0, 0, 20, 200});
  int nMin = 0, nMax = 0;
  UINT nPage = 0;
  // A reversed range is refused whole, and the old minimum and maximum stay in force.
  EXPECT_EQ(pBar->SetMinMax(5, 3), E_INVALIDARG);
  pBar->GetMinMax(&nMin, &nMax);
  EXPECT_TRUE(nMin == 0 && nMax == 1);
  ASSERT_EQ(pBar->SetMinMax(0, 100), S_OK);
  EXPECT_EQ(pBar->SetPageSize(101), E_INVALIDARG);
  // Read as a signed number this would be -1 and slip under the upper limit, so the comparison has
  // to treat it as large.
  EXPECT_EQ(pBar->SetPageSize(0xFFFFFFFFu), E_INVALIDARG);
  ASSERT_EQ(pBar->SetPageSize(30), S_OK);
  // 70 is the last position for this page, 100 - 30, so the narrower range below has something to
  // pull back.
  ASSERT_EQ(pBar->SetPosition(70), S_OK);
  m_Journal->clear();
  ASSERT_EQ(pBar->SetMinMax(0, 20), S_OK);  // the page shrinks to the range, the position follows silently
  pBar->GetPageSize(&nPage);
  EXPECT_EQ(nPage, 20u);
  EXPECT_EQ(Position(pBar), 0);
  ASSERT_EQ(pBar->SetMinMax(0, 100), S_OK);
  ASSERT_EQ(pBar->SetPosition(80), S_OK);
  ASSERT_EQ(pBar->SetPageSize(100), S_OK);  // the whole range: only the minimum is left
  EXPECT_EQ(Position(pBar), 0);
  // The single entry comes from SetPosition(80). The two forced returns to 0, by the narrower
  // range and by the full page, raise nothing.
  EXPECT_EQ(*m_Journal, std::vector<std::string>{"bar:32"});
}

TEST_F(ScrollBar, SetPositionClampsAndRaisesOnlyOnChange) {
  const auto pBar = Make("CKivUIScrollBarH", {0, 0, 200, 20});
  ASSERT_EQ(pBar->SetMinMax(-50, 50), S_OK);
  ASSERT_EQ(pBar->SetPageSize(10), S_OK);
  struct SCase {
    int nValue, nExpected;
    size_t nEvents;
  };
  // Positions run from -50 to 50 - 10 = 40. The rows share one bar and depend on their order:
  // -1000 clamps to -50, where the first row left it, so no event follows, while INT_MAX then
  // moves it from 12 to 40 and raises one.
  const SCase cases[] = {{-50, -50, 1}, {-1000, -50, 0}, {12, 12, 1}, {12, 12, 0}, {INT_MAX, 40, 1}, {INT_MIN, -50, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nValue);
    m_Journal->clear();
    EXPECT_EQ(pBar->SetPosition(c.nValue), S_OK);
    EXPECT_EQ(Position(pBar), c.nExpected);
    EXPECT_EQ(m_Journal->size(), c.nEvents);
  }
}

TEST_F(ScrollBar, AReplacedPartIsPlacedAndAnEmptyOneRefused) {
  const auto pBar = Make("CKivUIScrollBarH", {0, 0, 200, 20});
  const auto before = Parts(pBar);
  EXPECT_EQ(pBar->SetButton1(nullptr), E_POINTER);
  EXPECT_EQ(pBar->SetButton2(nullptr), E_POINTER);
  EXPECT_EQ(pBar->SetDragBar(nullptr), E_POINTER);
  // A refused null leaves the same parts in the same order.
  EXPECT_EQ(Parts(pBar), before);
  auto pNew = CreateControl<IKivUIButton>(m_pRoot, "CKivUIButton", "left.arrow");
  ASSERT_EQ(pBar->SetButton1(pNew), S_OK);
  const auto after = Parts(pBar);
  ASSERT_EQ(after.size(), 3u);
  // The new button goes to the end of the child list, so after a replacement the last child is no
  // longer the drag bar.
  EXPECT_EQ(after.back(), pNew);
  // The button was created without a rectangle, so these edges come from the bar, which lays the
  // new part out at once.
  const RECT rc = RectOf(pNew);
  EXPECT_TRUE(rc.left == 0 && rc.right == 20 && rc.bottom == 20);
}

}  // namespace
