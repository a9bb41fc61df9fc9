// The slider: its drag bar's geometry, the one position range that every
// setter keeps, and in a frame the drag, track presses and the wheel that
// changes nothing.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <utility>

#include "controls/IKivUISlider.h"
#include "panel/event/PanelEvents.h"
#include "platform/backend/Headless.h"
#include "tests/controls/support/ControlTestSupport.h"

namespace {
using namespace kiv::test;

using SliderPtr = std::shared_ptr<IKivUISlider>;

// -99 is a value that no test expects, so a GetPosition that leaves its output untouched shows up
// as a mismatch.
int Position(const SliderPtr& pSlider) {
  int nPosition = -99;
  pSlider->GetPosition(&nPosition);
  return nPosition;
}

// Takes the last child as the drag bar. The rectangle is relative to the slider, which is why the
// frame tests add the slider's own left edge. Without children it stays at -1 on every side.
RECT DragBarRect(const SliderPtr& pSlider) {
  IKivUIPanel::PanelList parts;
  pSlider->GetChildItems(&parts);
  RECT rc = {-1, -1, -1, -1};
  if (!parts.empty()) parts.back()->GetRect(&rc);
  return rc;
}

class Slider : public ::testing::Test {
 protected:
  SliderPtr Make(const char* psClass, RECT rc) {
    auto pSlider = CreateControl<IKivUISlider>(m_pRoot, psClass, "slider", rc);
    EXPECT_TRUE(pSlider);
    // EXPECT_TRUE does not end the function, as ASSERT_TRUE cannot be used where a value is
    // returned, so the recorder is attached only to a slider that exists.
    if (pSlider) AddEventRecorder(pSlider, m_Journal, "slider", {PANEL_EVENT_SLIDER_POSITION_CHANGED});
    return pSlider;
  }

  std::shared_ptr<IKivUIPanelSystemObject> m_pRoot = MakeRootSystemObject();
  Journal m_Journal = MakeJournal();
};

TEST_F(Slider, TheDragBarFollowsThePosition) {
  struct SCase {
    int nLength, nMin, nMax, nPage, nPosition;
    // The bar is 10 pixels long, and its offset is (length - 10) * (position - min) / (max - min),
    // truncated. With length 60, range 10..20 and position 15 this gives 50 * 5 / 10 = 25. The
    // page size does not enter into it, and an empty range such as 7..7 puts the bar at 0.
    int nOffset;
  };
  const SCase cases[] = {
      {110, 0, 100, 1, 50, 50},
      {110, 0, 100, 1, 0, 0},
      {110, 0, 100, 10, 90, 90},
      {60, 10, 20, 1, 15, 25},
      {10, 0, 100, 1, 50, 0},
      {5, 0, 100, 1, 50, 0},              // not longer than the bar: at the start
      {110, INT_MIN, INT_MAX, 1, 0, 50},  // differences beyond 32 bits
      {110, 7, 7, 0, 7, 0},
  };
  for (const bool bVertical : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << bVertical << " " << c.nLength << " " << c.nPosition);
      const RECT rc = bVertical ? RECT{0, 0, 16, c.nLength} : RECT{0, 0, c.nLength, 16};
      const auto pSlider = Make(bVertical ? "CKivUISliderV" : "CKivUISliderH", rc);
      // The range goes first, because the page size is checked against it and the position against
      // both: 90 is accepted in 0..100 only with a page of at most 10.
      ASSERT_EQ(pSlider->SetMinMax(c.nMin, c.nMax), S_OK);
      ASSERT_EQ(pSlider->SetPageSize(static_cast<UINT>(c.nPage)), S_OK);
      ASSERT_EQ(pSlider->SetPosition(c.nPosition), S_OK);
      const RECT rcBar = DragBarRect(pSlider);
      const auto along = bVertical ? std::pair(rcBar.top, rcBar.bottom) : std::pair(rcBar.left, rcBar.right);
      EXPECT_EQ(along, std::pair(c.nOffset, c.nOffset + 10));
      // Across the track the bar fills the slider's whole 16 pixels.
      EXPECT_EQ(bVertical ? rcBar.right : rcBar.bottom, 16);
    }
  }
}

// Valid positions run from min to max - page. SetPosition refuses a value outside that range,
// while SetMinMax and SetPageSize pull the current position back into it.
TEST_F(Slider, EverySetterKeepsOnePositionRange) {
  const auto pSlider = Make("CKivUISliderH", {0, 0, 110, 16});
  EXPECT_STREQ(pSlider->GetClassName(), "CKivUISlider");
  EXPECT_FALSE(pSlider->IsInputable());
  ASSERT_EQ(pSlider->SetMinMax(0, 100), S_OK);
  ASSERT_EQ(pSlider->SetPageSize(10), S_OK);
  struct SCase {
    int nValue;
    HRESULT hr;
    int nAfter;
  };
  // With page 10 over 0..100 the last valid position is 90, so 91 fails. The rows run in order on
  // one slider, and a refused value leaves the position of the row before. INT_MAX would overflow
  // if a check added the page to it in 32 bits.
  const SCase cases[] = {{90, S_OK, 90}, {91, E_INVALIDARG, 90},     {100, E_INVALIDARG, 90},   {-1, E_INVALIDARG, 90},
                         {0, S_OK, 0},   {INT_MIN, E_INVALIDARG, 0}, {INT_MAX, E_INVALIDARG, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nValue);
    EXPECT_EQ(pSlider->SetPosition(c.nValue), c.hr);
    EXPECT_EQ(Position(pSlider), c.nAfter);
  }
  ASSERT_EQ(pSlider->SetPosition(90), S_OK);
  // The journal is emptied after the real move to 90, so that it can show that setting the same
  // position again raises no event.
  m_Journal->clear();
  EXPECT_EQ(pSlider->SetPosition(90), S_OK);
  EXPECT_TRUE(m_Journal->empty());
  ASSERT_EQ(pSlider->SetPageSize(50), S_OK);  // clamps to 100 - 50
  EXPECT_EQ(Position(pSlider), 50);
  ASSERT_EQ(pSlider->SetMinMax(0, 60), S_OK);  // clamps to 60 - 50
  EXPECT_EQ(Position(pSlider), 10);
  ASSERT_EQ(pSlider->SetMinMax(0, 20), S_OK);  // the page shrinks to 20: only 0 is left
  EXPECT_EQ(Position(pSlider), 0);
  // The position went 90, 50, 10, 0 through clamping alone, and none of these changes was reported
  // as an event.
  EXPECT_TRUE(m_Journal->empty());
  EXPECT_EQ(pSlider->SetMinMax(5, 3), E_INVALIDARG);
  // The range is still 0..20 after the refused SetMinMax, so a page of 21 is one too large.
  EXPECT_EQ(pSlider->SetPageSize(21), E_INVALIDARG);
  EXPECT_EQ(pSlider->SetDragBar(nullptr), E_POINTER);
  // The refused null leaves the old bar in place, at 0..10 for position 0.
  EXPECT_EQ(DragBarRect(pSlider).right, 10);
}

// A horizontal slider at x 20..130, y 100..116: 110 pixels, range 0..100,
// page 10.
class SliderInput : public ControlFrameTest {
 protected:
  void SetUp() override {
    ControlFrameTest::SetUp();
    m_pSlider = CreateControl<IKivUISlider>(m_pRoot, "CKivUISliderH", "slider", {20, 100, 130, 116});
    ASSERT_TRUE(m_pSlider);
    ASSERT_EQ(m_pSlider->SetMinMax(0, 100), S_OK);
    ASSERT_EQ(m_pSlider->SetPageSize(10), S_OK);
    ASSERT_EQ(m_pFrame->Add(m_pSlider), S_OK);
    Attach();
    // Parks the pointer outside the slider, so that each test starts without hovering over it.
    MoveTo(300, 200);
  }

  SliderPtr m_pSlider;
};

TEST_F(SliderInput, DraggingTheBarTracksThePointer) {
  struct SCase {
    int nStart, dx, nExpected;  // start + trunc(100 * dx / 100), kept in 0..90
  };
  // The bar can travel 110 - 10 = 100 pixels for 100 units, so one pixel is one unit. From 40, a
  // move of 80 would reach 120 and stops at 90, and a move of -80 would reach -40 and stops at 0.
  const SCase cases[] = {{0, 30, 30}, {50, -20, 30}, {40, 80, 90}, {40, -80, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx);
    ASSERT_EQ(m_pSlider->SetPosition(c.nStart), S_OK);
    // Five pixels into the 10-pixel bar is its middle, so the press grabs the bar and not the
    // track. For position 0 this is x = 25.
    const int x = 20 + DragBarRect(m_pSlider).left + 5;
    MoveTo(x, 108);
    Press();
    MoveTo(x + c.dx, 108);
    EXPECT_EQ(Position(m_pSlider), c.nExpected);
    Release();
  }
}

TEST_F(SliderInput, TrackPressesPageAndTheWheelDoesNothing) {
  ASSERT_EQ(m_pSlider->SetPosition(5), S_OK);
  MoveTo(21, 108);  // before the bar at 25..35
  Press();
  // A press before the bar goes back one page: 5 - 10 is below the range, so it ends at 0.
  EXPECT_EQ(Position(m_pSlider), 0);
  Release();
  MoveTo(125, 108);
  Press();
  EXPECT_EQ(Position(m_pSlider), 10);
  // A held press repeats. The bar now covers 30..40 and is still short of the pointer at 125, so
  // one more page follows, from 10 to 20.
  Advance(200);
  EXPECT_EQ(Position(m_pSlider), 20);
  Release();
  // After the release even twice that time adds no page.
  Advance(400);
  EXPECT_EQ(Position(m_pSlider), 20);
  kiv::platform::headless::Wheel(-120);
  kiv::platform::headless::PumpMessages();
  EXPECT_EQ(Position(m_pSlider), 20);
}

}  // namespace
