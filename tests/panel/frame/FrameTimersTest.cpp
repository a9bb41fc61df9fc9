/*
 * Checks how the frame gives timers to panels: StartTimer hands out an id, ticks arrive at the
 * panel as timer events, and StopTimer frees the id for reuse. The tests let time pass with
 * Advance and read the result from the journal, the returned ids or the captured error log. Ids
 * run from 0x20000 to 0x2FFFF, and an id stays taken until it is stopped, even when its panel has
 * gone.
 */
#include <gtest/gtest.h>

#include "platform/Win.h"
#include "tests/panel/support/ServicesTestSupport.h"

namespace {
using namespace kiv::test;

class FrameTimers : public FrameServicesTest {
 protected:
  UINT Start(UINT nElapse, const PanelPtr& pPanel) {
    UINT nTimerId = 0;
    // EXPECT is used because gtest's ASSERT macros need a function returning void. If the call
    // fails without writing an id, the result is 0, which lies outside the id range.
    EXPECT_EQ(m_pFrame->StartTimer(nElapse, pPanel, &nTimerId), S_OK);
    return nTimerId;
  }
};

// Freed ids come back oldest first, before any new one.
TEST_F(FrameTimers, IdsAreHandedOutInTheirRangeAndFreedIdsReusedFirst) {
  const auto pPanel = AddPanel("p", {0, 0, 10, 10});
  EXPECT_EQ(Start(10, pPanel), 0x20000u);
  EXPECT_EQ(Start(10, pPanel), 0x20001u);
  EXPECT_EQ(Start(10, pPanel), 0x20002u);
  EXPECT_EQ(m_pFrame->StopTimer(0x20002), S_OK);
  EXPECT_EQ(m_pFrame->StopTimer(0x20001), S_OK);
  EXPECT_EQ(m_pFrame->StopTimer(0x20001), S_OK);  // no longer registered: nothing happens
  EXPECT_EQ(m_pFrame->StopTimer(0x12345), S_OK);
  EXPECT_EQ(Start(10, pPanel), 0x20002u);
  EXPECT_EQ(Start(10, pPanel), 0x20001u);
  // The second stop of 0x20001 must not queue that id twice, or this start would return it again
  // instead of 0x20003.
  EXPECT_EQ(Start(10, pPanel), 0x20003u);
}

TEST_F(FrameTimers, TicksReachTheirPanelAsTimerEventsUntilStopped) {
  const auto pA = AddPanel("a", {0, 0, 10, 10});
  const auto pB = AddPanel("b", {10, 0, 20, 10});
  const auto pRecorderA = AddRecorder(pA, m_Journal, "a");
  AddRecorder(pB, m_Journal, "b");
  std::vector<UINT> timerIds;
  pRecorderA->m_OnEvent = [&](CPanelEvent* pEvent) {
    if (pEvent->m_nId != PANEL_EVENT_TIMER) return;
    auto* pTimer = dynamic_cast<CPanelEvent_Timer*>(pEvent);
    // A failed ASSERT leaves only this lambda, not the test, so the comparison of timerIds below
    // also catches a missing event.
    ASSERT_NE(pTimer, nullptr);
    EXPECT_EQ(pTimer->m_nRoute, PANEL_EVENT_ROUTE_SELF);
    EXPECT_EQ(pTimer->m_pSource, static_cast<IKivUIPanel*>(m_pFrame.get()));
    timerIds.push_back(pTimer->m_nTimerId);
  };
  const UINT nA = Start(100, pA);
  const UINT nB = Start(250, pB);
  Advance(100);
  Advance(100);
  Advance(50);
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"a:31", "a:31", "b:31"}));
  EXPECT_EQ(timerIds, (std::vector<UINT>{nA, nA}));
  m_Journal->clear();
  EXPECT_EQ(m_pFrame->StopTimer(nA), S_OK);
  Advance(500);
  // Ticks of b fall due at 500 and 750 ms, both within this one step, yet one event is expected:
  // as with WM_TIMER, overdue ticks of one timer merge.
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"b:31"}));
  (void)nB;
}

// The system timer goes; the id stays taken until StopTimer gives it back.
TEST_F(FrameTimers, ATickOfAReleasedPanelKillsItsTimerAndKeepsTheId) {
  auto pPanel = MakePanel(m_pSystemObject, "gone");
  const UINT nTimerId = Start(10, pPanel);
  // The panel was never added to the tree, so this drops the test's only reference, and the timer
  // must not keep the panel alive.
  pPanel.reset();
  Advance(10);
  // KillTimer fails for a timer that does not exist, which shows that the tick has already removed
  // it.
  EXPECT_FALSE(KillTimer(m_hWnd, nTimerId));
  const auto pOther = AddPanel("other", {0, 0, 5, 5});
  EXPECT_EQ(Start(10, pOther), nTimerId + 1);
  EXPECT_EQ(m_pFrame->StopTimer(nTimerId), S_OK);
  EXPECT_EQ(Start(10, pOther), nTimerId);
}

TEST_F(FrameTimers, FailuresNameTheirCause) {
  CLogCapture capture;
  const auto pPanel = AddPanel("p", {0, 0, 10, 10});
  UINT nTimerId = 0;
  EXPECT_EQ(m_pFrame->StartTimer(10, nullptr, &nTimerId), E_INVALIDARG);
  EXPECT_EQ(m_pFrame->StartTimer(10, pPanel, nullptr), E_POINTER);
  ASSERT_EQ(m_pFrame->SetWindow(nullptr, false, false), S_OK);
  EXPECT_EQ(m_pFrame->StartTimer(10, pPanel, &nTimerId), KIV_E_INVALID_STATE);
  // With a window, stopping an unknown id succeeds, so this failure comes from the missing window
  // alone.
  EXPECT_EQ(m_pFrame->StopTimer(0x20000), KIV_E_INVALID_STATE);
  const auto records = Records(capture);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0],
            (SErrorRecord{"KivUIWindowFramePanel", "CKivUIWindowFramePanel::StartTimer", "pPanel is null."}));
  EXPECT_EQ(records[1].sMessage, "pnTimerId is null.");
  EXPECT_EQ(records[2].sMessage, "m_hWnd is null.");
  EXPECT_EQ(records[3],
            (SErrorRecord{"KivUIWindowFramePanel", "CKivUIWindowFramePanel::StopTimer", "m_hWnd is null."}));
}

TEST_F(FrameTimers, TheRangeRunsOutAfter65536Timers) {
  const auto pPanel = AddPanel("p", {0, 0, 10, 10});
  UINT nTimerId = 0;
  // The long interval keeps ticks out of the loop, and 0x10000 starts from 0x20000 end at 0x2FFFF.
  for (UINT n = 0; n < 0x10000; ++n) ASSERT_EQ(m_pFrame->StartTimer(1000000, pPanel, &nTimerId), S_OK);
  EXPECT_EQ(nTimerId, 0x2FFFFu);
  CLogCapture capture;
  EXPECT_EQ(m_pFrame->StartTimer(1000000, pPanel, &nTimerId), E_UNEXPECTED);
  ASSERT_EQ(Records(capture).size(), 1u);
  EXPECT_EQ(Records(capture)[0].sMessage, "timer resource is empty.");
  EXPECT_EQ(m_pFrame->StopTimer(0x20005), S_OK);
  EXPECT_EQ(m_pFrame->StartTimer(1000000, pPanel, &nTimerId), S_OK);
  EXPECT_EQ(nTimerId, 0x20005u);
}

}  // namespace
