#include <gtest/gtest.h>

#include "panel/core/KivUIPanelMessages.h"
#include "platform/Win.h"
#include "tests/panel/support/ServicesTestSupport.h"

namespace {
using namespace kiv::test;

class FramePostEvents : public FrameServicesTest {};

// Delivery waits for the registered message; the event is a copy made when
// it was posted, and two posted from one call arrive in posting order.
TEST_F(FramePostEvents, EventsArriveLaterFromTheRegisteredMessageAsCopies) {
  const auto pTarget = AddPanel("target", {0, 0, 10, 10});
  const auto pRecorder = AddRecorder(pTarget, m_Journal, "target");
  std::vector<int> timerIds;
  pRecorder->m_OnEvent = [&](CPanelEvent* pEvent) {
    if (auto* pTimer = dynamic_cast<CPanelEvent_Timer*>(pEvent))
      timerIds.push_back(static_cast<int>(pTimer->m_nTimerId));
  };
  {
    CPanelEvent_Timer first(pTarget.get(), 7);
    ASSERT_EQ(m_pFrame->PostEvent(pTarget, &first), S_OK);
    first.m_nTimerId = 99;  // after posting: not what is delivered
    CPanelEvent command(PANEL_EVENT_COMMAND, PANEL_EVENT_ROUTE_SELF, pTarget.get());
    ASSERT_EQ(m_pFrame->PostEvent(pTarget, &command), S_OK);
  }
  EXPECT_TRUE(m_Journal->empty());
  Pump();
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"target:31", "target:17"}));
  EXPECT_EQ(timerIds, (std::vector<int>{7}));
}

// One notification delivers everything queued, events posted during
// delivery included; the later notifications find the queue empty.
TEST_F(FramePostEvents, EventsPostedDuringDeliveryArriveInTheSamePass) {
  const auto pTarget = AddPanel("target", {0, 0, 10, 10});
  int nPosted = 0;
  AddRecorder(pTarget, m_Journal, "target")->m_OnEvent = [&](CPanelEvent* pEvent) {
    if (nPosted++ < 2) m_pFrame->PostEvent(pTarget, pEvent);
  };
  CPanelEvent event(PANEL_EVENT_COMMAND, PANEL_EVENT_ROUTE_SELF, pTarget.get());
  ASSERT_EQ(m_pFrame->PostEvent(pTarget, &event), S_OK);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, m_hWnd, g_nExecutePostedEventMessage, g_nExecutePostedEventMessage, PM_REMOVE));
  DispatchMessageW(&msg);
  EXPECT_EQ(m_Journal->size(), 3u);
  Pump();
  EXPECT_EQ(m_Journal->size(), 3u);
}

// The queued copy names its source by a raw pointer: the source stays alive
// until the event is delivered, and is released with it.
TEST_F(FramePostEvents, ThePostedEventKeepsItsSourceAliveUntilDelivered) {
  const auto pTarget = AddPanel("target", {0, 0, 10, 10});
  auto pSource = MakePanel(m_pSystemObject, "source");
  const std::weak_ptr<IKivUIPanel> pWatch = pSource;
  IKivUIPanel* pSeen = nullptr;
  bool bAliveAtDelivery = false;
  AddRecorder(pTarget, nullptr, "target")->m_OnEvent = [&](CPanelEvent* pEvent) {
    pSeen = pEvent->m_pSource;
    bAliveAtDelivery = !pWatch.expired();
  };
  CPanelEvent event(PANEL_EVENT_COMMAND, PANEL_EVENT_ROUTE_SELF, pSource.get());
  ASSERT_EQ(m_pFrame->PostEvent(pTarget, &event), S_OK);
  IKivUIPanel* pSourceAddress = pSource.get();
  pSource.reset();
  EXPECT_FALSE(pWatch.expired());
  Pump();
  EXPECT_EQ(pSeen, pSourceAddress);
  EXPECT_TRUE(bAliveAtDelivery);
  EXPECT_TRUE(pWatch.expired());
}

// Without a window the notification reaches nothing; the event waits for a
// later notification that reaches the attached window.
TEST_F(FramePostEvents, AnEventPostedWithoutAWindowWaitsForTheNextNotification) {
  const auto pTarget = AddPanel("target", {0, 0, 10, 10});
  AddRecorder(pTarget, m_Journal, "target");
  ASSERT_EQ(m_pFrame->SetWindow(nullptr, false, false), S_OK);
  CPanelEvent event(PANEL_EVENT_COMMAND, PANEL_EVENT_ROUTE_SELF, pTarget.get());
  m_Journal->clear();  // the detach's WindowFrameUnInitialized
  ASSERT_EQ(m_pFrame->PostEvent(pTarget, &event), S_OK);
  Pump();
  EXPECT_TRUE(m_Journal->empty());
  ASSERT_EQ(m_pFrame->SetWindow(m_hWnd, false, false), S_OK);
  m_Journal->clear();
  ASSERT_EQ(m_pFrame->PostEvent(pTarget, &event), S_OK);
  Pump();
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"target:17", "target:17"}));
}

TEST_F(FramePostEvents, NullArgumentsAreRefused) {
  CLogCapture capture;
  const auto pTarget = AddPanel("target", {0, 0, 10, 10});
  CPanelEvent event(PANEL_EVENT_COMMAND, PANEL_EVENT_ROUTE_SELF, pTarget.get());
  EXPECT_EQ(m_pFrame->PostEvent(nullptr, &event), E_POINTER);
  EXPECT_EQ(m_pFrame->PostEvent(pTarget, nullptr), E_POINTER);
  const auto records = Records(capture);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].sMessage, "pTarget is null.");
  EXPECT_EQ(records[1].sMessage, "pEvent is null.");
}

// WM_ENTERIDLE reaches the receiver alone, as EnterIdle from the frame.
TEST_F(FramePostEvents, TheIdleReceiverAloneIsToldWhenAModalLoopIdles) {
  const auto pReceiver = AddPanel("receiver", {0, 0, 10, 10});
  const auto pOther = AddPanel("other", {10, 0, 20, 10});
  AddRecorder(pReceiver, m_Journal, "receiver")->m_OnEvent = [&](CPanelEvent* pEvent) {
    if (pEvent->m_nId != PANEL_EVENT_ENTER_IDLE) return;
    EXPECT_EQ(pEvent->m_pSource, static_cast<IKivUIPanel*>(m_pFrame.get()));
    EXPECT_EQ(pEvent->m_nRoute, PANEL_EVENT_ROUTE_SELF);
  };
  AddRecorder(pOther, m_Journal, "other");
  AddRecorder(m_pFrame, m_Journal, "frame");
  SendMessageW(m_hWnd, WM_ENTERIDLE, MSGF_DIALOGBOX, 0);
  EXPECT_TRUE(m_Journal->empty());
  ASSERT_EQ(m_pFrame->SetIdleEventReceiver(pReceiver), S_OK);
  SendMessageW(m_hWnd, WM_ENTERIDLE, MSGF_DIALOGBOX, 0);
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"receiver:35"}));
  ASSERT_EQ(m_pFrame->ReleaseIdleEventReceiver(), S_OK);
  SendMessageW(m_hWnd, WM_ENTERIDLE, MSGF_MENU, 0);
  EXPECT_EQ(m_Journal->size(), 1u);
}

}  // namespace
