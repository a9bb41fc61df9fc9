// The scroll bar in a frame: arrow presses with their repeat timer on the
// virtual clock, track presses that page toward the cursor, the drag of the
// drag bar and the wheel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/IKivUIScrollBar.h"
#include "panel/event/PanelEvents.h"
#include "platform/backend/Headless.h"
#include "tests/controls/support/ControlTestSupport.h"

namespace {
using namespace kiv::test;

// A vertical bar at x 100..120, y 20..220: button 1 y 20..40, track 40..200
// (160 pixels), button 2 200..220; range 0..100, page 10, step 5.
class ScrollBarInput : public ControlFrameTest {
 protected:
  void SetUp() override {
    ControlFrameTest::SetUp();
    m_pBar = CreateControl<IKivUIScrollBar>(m_pRoot, "CKivUIScrollBarV", "bar", {100, 20, 120, 220});
    ASSERT_TRUE(m_pBar);
    ASSERT_EQ(m_pBar->SetMinMax(0, 100), S_OK);
    ASSERT_EQ(m_pBar->SetPageSize(10), S_OK);
    ASSERT_EQ(m_pBar->SetMoveScale(5), S_OK);
    ASSERT_EQ(m_pFrame->Add(m_pBar), S_OK);
    AddEventRecorder(m_pFramePanel, m_Journal, "frame", {PANEL_EVENT_COMMAND, PANEL_EVENT_BUTTON_DOWN});
    Attach();
    MoveTo(300, 200);
  }
  int Position() {
    int nPosition = -99;
    m_pBar->GetPosition(&nPosition);
    return nPosition;
  }
  // The drag bar's top edge in frame coordinates.
  int BarTop() {
    IKivUIPanel::PanelList parts;
    m_pBar->GetChildItems(&parts);
    RECT rc;
    parts.back()->GetRect(&rc);
    return 20 + rc.top;
  }

  std::shared_ptr<IKivUIScrollBar> m_pBar;
};

TEST_F(ScrollBarInput, ArrowsStepAtOnceAndThenEvery200Milliseconds) {
  struct SCase {
    const char* psName;
    int nStart;
    int y;                   // the arrow pressed
    std::vector<int> ticks;  // the position after the press, then after each 200 ms
  };
  const SCase cases[] = {
      {"up", 50, 30, {45, 40, 35}},
      {"down", 50, 210, {55, 60, 65}},
      {"up to the minimum", 7, 30, {2, 0, 0}},
      {"up at the minimum", 0, 30, {0, 0, 0}},
      {"down to the end", 86, 210, {90, 90, 90}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.psName);
    ASSERT_EQ(m_pBar->SetPosition(c.nStart), S_OK);
    MoveTo(110, c.y);
    Press();
    EXPECT_EQ(Position(), c.ticks[0]);
    Advance(199);
    EXPECT_EQ(Position(), c.ticks[0]);
    Advance(1);
    EXPECT_EQ(Position(), c.ticks[1]);
    Advance(200);
    EXPECT_EQ(Position(), c.ticks[2]);
    Release();
    Advance(600);
    EXPECT_EQ(Position(), c.ticks[2]);
  }
  EXPECT_TRUE(m_Journal->empty());  // the buttons' events stay inside the bar
}

TEST_F(ScrollBarInput, ATrackPressPagesTowardTheCursor) {
  ASSERT_EQ(m_pBar->SetPosition(3), S_OK);
  MoveTo(110, 190);  // below the bar
  Press();
  EXPECT_EQ(Position(), 13);
  Advance(200);
  EXPECT_EQ(Position(), 23);
  MoveTo(110, 41);  // the cursor moved above the bar: paging turns
  Advance(200);
  EXPECT_EQ(Position(), 13);
  Advance(200);
  EXPECT_EQ(Position(), 3);
  Advance(200);
  EXPECT_EQ(Position(), 0);
  Release();
  ASSERT_EQ(m_pBar->SetPosition(90), S_OK);
  MoveTo(110, 190);  // on the drag bar itself: nothing to page
  Press();
  Release();
  EXPECT_EQ(Position(), 90);
}

TEST_F(ScrollBarInput, DraggingTheBarTracksThePointer) {
  struct SCase {
    int nStart;
    int dy;
    int nExpected;  // start + trunc(100 * dy / 160), clamped
  };
  const SCase cases[] = {{0, 16, 10}, {50, -8, 45}, {50, 7, 54}, {20, 400, 90}, {20, -400, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dy);
    ASSERT_EQ(m_pBar->SetPosition(c.nStart), S_OK);
    const int y = BarTop() + 3;
    MoveTo(110, y);
    Press();
    MoveTo(110, y + c.dy / 2);
    MoveTo(110, y + c.dy);
    EXPECT_EQ(Position(), c.nExpected);
    Release();
    MoveTo(110, y + c.dy + 30);  // released: no longer dragging
    EXPECT_EQ(Position(), c.nExpected);
  }
}

TEST_F(ScrollBarInput, TheWheelMovesByTheStep) {
  ASSERT_EQ(m_pBar->SetPosition(50), S_OK);
  MoveTo(110, 60);
  kiv::platform::headless::Wheel(-120);
  kiv::platform::headless::PumpMessages();
  EXPECT_EQ(Position(), 55);
  kiv::platform::headless::Wheel(360);
  kiv::platform::headless::PumpMessages();
  EXPECT_EQ(Position(), 50);
}

}  // namespace
