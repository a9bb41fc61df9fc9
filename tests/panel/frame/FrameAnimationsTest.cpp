#include <gtest/gtest.h>

#include <algorithm>

#include "panel/IKivUIPanelMoveAnimation.h"
#include "platform/Win.h"
#include "platform/backend/Headless.h"
#include "tests/panel/support/ServicesTestSupport.h"

namespace {
using namespace kiv::test;
namespace hl = kiv::platform::headless;

constexpr UINT_PTR kAnimationTimer = CKivUIWindowFramePanel::ANIMATION_TIMER_ID;

class FrameAnimations : public FrameServicesTest {
 protected:
  void SetUp() override {
    FrameServicesTest::SetUp();
    m_pTarget = AddPanel("target", {0, 0, 10, 10});
    // Every AnimationCompleted reaching the frame, by animation id.
    AddRecorder(m_pFrame, nullptr, "frame")->m_OnEvent = [this](CPanelEvent* pEvent) {
      if (pEvent->m_nId != PANEL_EVENT_ANIMATION_COMPLETED) return;
      auto* pCompleted = dynamic_cast<CPanelEvent_AnimationCompleted*>(pEvent);
      ASSERT_NE(pCompleted, nullptr);
      EXPECT_EQ(pCompleted->m_pSource, static_cast<IKivUIPanel*>(m_pFrame.get()));
      m_Completed.push_back(pCompleted->m_nAnimationId);
      if (m_OnCompleted) m_OnCompleted(pCompleted->m_nAnimationId);
    };
  }
  UINT Start(const std::shared_ptr<IKivUIPanelAnimationScenario>& pScenario) {
    UINT nAnimationId = 0;
    EXPECT_EQ(m_pFrame->StartAnimation(pScenario, m_pTarget.get(), &nAnimationId), S_OK);
    return nAnimationId;
  }
  // Whether the animation timer runs; a probe that stops it.
  bool TakeAnimationTimer() { return KillTimer(m_hWnd, kAnimationTimer); }
  size_t Count(const std::string& sPrefix) const {
    const auto calls = Describe(*m_Calls);
    return std::count_if(calls.begin(), calls.end(), [&](const std::string& s) { return s.rfind(sPrefix, 0) == 0; });
  }

  PanelPtr m_pTarget;
  std::vector<UINT> m_Completed;
  std::function<void(UINT)> m_OnCompleted;
};

// Start applies time 0 at once; the timer steps by the elapsed time; the
// step that reaches the end gives 100 percent and AnimationCompleted.
TEST_F(FrameAnimations, APlayerRunsToItsEndAndCompletesOnce) {
  const UINT nId = Start(MakeScenario(m_Calls, "a", 100));
  EXPECT_EQ(nId, 1u);
  EXPECT_EQ(Describe(*m_Calls), (std::vector<std::string>{"a:Setup", "a:Update:0", "a:Update:0"}));
  m_Calls->clear();
  Advance(40);
  Advance(40);
  Advance(40);
  EXPECT_EQ(Describe(*m_Calls), (std::vector<std::string>{"a:Update:40", "a:Update:80", "a:Update:100"}));
  EXPECT_EQ(m_Completed, (std::vector<UINT>{nId}));
  Advance(200);
  EXPECT_EQ(m_Completed.size(), 1u);
  EXPECT_FALSE(TakeAnimationTimer());
  EXPECT_EQ(Start(MakeScenario(m_Calls, "b", 100)), 2u);  // ids are never reused
}

// 40 ms while only normal players run, 1 ms while a "high" one does (which
// the system raises to its 10 ms minimum), back to 40 when it goes, and no
// timer once no player runs.
TEST_F(FrameAnimations, TheTimerSwitchesBetweenItsPeriodsAndStopsWithTheLastPlayer) {
  const UINT nNormal = Start(MakeScenario(m_Calls, "n", 100000));
  Advance(39);
  EXPECT_EQ(Count("n:Update:"), 2u);  // the two updates of Start
  Advance(1);
  EXPECT_EQ(Count("n:Update:"), 3u);
  const UINT nHigh = Start(MakeScenario(m_Calls, "h", 100000, ANIMATION_PRIORITY_HIGH));
  const size_t nBefore = Count("n:Update:");
  Advance(10);
  Advance(10);
  EXPECT_EQ(Count("n:Update:"), nBefore + 2);
  ASSERT_EQ(m_pFrame->StopAnimation(nHigh), S_OK);
  Advance(39);
  EXPECT_EQ(Count("n:Update:"), nBefore + 2);
  Advance(1);
  EXPECT_EQ(Count("n:Update:"), nBefore + 3);
  ASSERT_EQ(m_pFrame->StopAnimation(nNormal), S_OK);
  EXPECT_FALSE(TakeAnimationTimer());
  EXPECT_TRUE(m_Completed.empty());  // stopping raises nothing
}

// A non-repeating "highest" player runs to its end inside one timer message,
// one pass per 16 ms, with the window painted after each pass.
TEST_F(FrameAnimations, AHighestPlayerRunsToItsEndInOneTimerMessageWithPaints) {
  std::shared_ptr<CRecordingAnimation> pAnimation;
  const auto pScenario = MakeScenario(m_Calls, "h", 100, ANIMATION_PRIORITY_HIGHEST, false, &pAnimation);
  std::vector<bool> dirtyAtUpdate;
  pAnimation->m_OnUpdate = [&](double) {
    RECT rc;
    dirtyAtUpdate.push_back(GetUpdateRect(m_hWnd, &rc, FALSE));
    InvalidateRect(m_hWnd, nullptr, FALSE);
  };
  const UINT nId = Start(pScenario);
  m_Calls->clear();
  dirtyAtUpdate.clear();
  const DWORD dwStart = GetTickCount();
  kiv::platform::headless::AdvanceClock(40);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, m_hWnd, WM_TIMER, WM_TIMER, PM_REMOVE));
  DispatchMessageW(&msg);
  EXPECT_EQ(Describe(*m_Calls),
            (std::vector<std::string>{"h:Update:40", "h:Update:56", "h:Update:72", "h:Update:88", "h:Update:100"}));
  EXPECT_EQ(dirtyAtUpdate, (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(GetTickCount() - dwStart, 104u);
  EXPECT_EQ(m_Completed, (std::vector<UINT>{nId}));
}

// A repeating "highest" player never ends, so it is stepped once per timer
// message like any other.
TEST_F(FrameAnimations, ARepeatingHighestPlayerIsSteppedOncePerTimerMessage) {
  Start(MakeScenario(m_Calls, "r", 100000, ANIMATION_PRIORITY_HIGHEST, true));
  m_Calls->clear();
  Advance(40);
  Advance(40);
  Advance(40);
  EXPECT_EQ(Count("r:Update:"), 3u);
  EXPECT_TRUE(m_Completed.empty());
}

// Handlers of AnimationCompleted start and stop animations: a player stopped
// there never completes, one started there runs and completes in turn.
TEST_F(FrameAnimations, CompletionHandlersStartAndStopAnimations) {
  const UINT nFirst = Start(MakeScenario(m_Calls, "a", 40));
  const UINT nSecond = Start(MakeScenario(m_Calls, "b", 40));
  UINT nThird = 0;
  m_OnCompleted = [&](UINT nAnimationId) {
    if (nAnimationId != nFirst) return;
    EXPECT_EQ(m_pFrame->StopAnimation(nSecond), S_OK);
    EXPECT_EQ(m_pFrame->StopAnimation(nFirst), S_OK);  // already gone: nothing happens
    nThird = Start(MakeScenario(m_Calls, "c", 80));
  };
  Advance(40);
  EXPECT_EQ(m_Completed, (std::vector<UINT>{nFirst}));
  EXPECT_EQ(nThird, 3u);
  Advance(40);
  Advance(40);
  EXPECT_EQ(m_Completed, (std::vector<UINT>{nFirst, nThird}));
  EXPECT_EQ(Count("b:Update:100"), 0u);
  EXPECT_FALSE(TakeAnimationTimer());
}

// A player whose Start fails is stopped and forgotten: the call fails, its
// id stays spent and no timer is left running for it. One whose SetUp fails
// spends no id.
TEST_F(FrameAnimations, AFailedStartSpendsItsIdAndLeavesNothingRunning) {
  std::shared_ptr<CRecordingAnimation> pAnimation;
  const auto pFailing = MakeScenario(m_Calls, "f", 100, ANIMATION_PRIORITY_NORMAL, false, &pAnimation);
  pAnimation->m_hrUpdate = E_FAIL;
  pAnimation->m_nUpdatesBeforeFailure = 0;
  CLogCapture capture;
  UINT nId = 0;
  EXPECT_EQ(m_pFrame->StartAnimation(pFailing, m_pTarget.get(), &nId), E_FAIL);
  EXPECT_EQ(nId, 0u);
  EXPECT_FALSE(TakeAnimationTimer());
  m_Calls->clear();
  Advance(200);
  EXPECT_TRUE(m_Calls->empty());
  EXPECT_TRUE(m_Completed.empty());
  const auto pEmpty = std::make_shared<CTestScenario>();
  pEmpty->m_hrGetCount = E_UNEXPECTED;
  EXPECT_EQ(m_pFrame->StartAnimation(pEmpty, m_pTarget.get(), &nId), E_UNEXPECTED);
  EXPECT_EQ(Start(MakeScenario(m_Calls, "ok", 100)), 2u);
  const auto records = Records(capture);
  ASSERT_FALSE(records.empty());
  EXPECT_NE(std::find(records.begin(), records.end(),
                      SErrorRecord{"KivUIWindowFramePanel", "CKivUIWindowFramePanel::StartAnimation",
                                   "pAnimationPlayer->Start() faield.[0x80004005]"}),
            records.end());
  EXPECT_EQ(records.back(), (SErrorRecord{"KivUIWindowFramePanel", "CKivUIWindowFramePanel::StartAnimation",
                                          "pAnimationPlayer->SetUp() faield.[0x8000FFFF]"}));
}

// A player whose step fails is dropped without an event.
TEST_F(FrameAnimations, APlayerWhoseStepFailsIsDroppedWithoutAnEvent) {
  std::shared_ptr<CRecordingAnimation> pAnimation;
  const auto pScenario = MakeScenario(m_Calls, "f", 1000, ANIMATION_PRIORITY_NORMAL, false, &pAnimation);
  pAnimation->m_hrUpdate = E_FAIL;
  pAnimation->m_nUpdatesBeforeFailure = 3;  // Start's two, one step
  Start(pScenario);
  Advance(40);
  Advance(40);
  m_Calls->clear();
  Advance(40);
  EXPECT_TRUE(m_Calls->empty());
  EXPECT_TRUE(m_Completed.empty());
  EXPECT_FALSE(TakeAnimationTimer());
}

// Detaching drops the players, which held the frame: the frame goes when
// its owner lets it go.
TEST_F(FrameAnimations, DetachingDropsEveryPlayerSoNoneKeepsTheFrameAlive) {
  Start(MakeScenario(m_Calls, "a", 1000));
  Start(MakeScenario(m_Calls, "b", 1000, ANIMATION_PRIORITY_HIGH));
  ASSERT_EQ(m_pFrame->SetWindow(nullptr, false, false), S_OK);
  EXPECT_FALSE(TakeAnimationTimer());
  EXPECT_TRUE(m_Completed.empty());
  const std::weak_ptr<IKivUIWindowFramePanel> pWatch = m_pFrame;
  m_pFrame.reset();
  EXPECT_TRUE(pWatch.expired());
}

// The system's own scenario and move animation, played by the frame's timer.
TEST_F(FrameAnimations, AScenarioOfTheSystemMovesItsPanelOnTheTimer) {
  std::shared_ptr<IKivUIPanelAnimationScenario> pScenario;
  ASSERT_EQ(m_pSystemObject->CreateAnimationScenario(&pScenario), S_OK);
  std::shared_ptr<IKivUIPanelAnimation> pAnimation;
  ASSERT_EQ(m_pSystemObject->CreateAnimation("MoveAnimation", &pAnimation), S_OK);
  auto* pMove = dynamic_cast<IKivUIPanelMoveAnimation*>(pAnimation.get());
  ASSERT_NE(pMove, nullptr);
  const POINT ptTarget = {100, 60};
  ASSERT_EQ(pMove->SetTargetPosition(&ptTarget), S_OK);
  ASSERT_EQ(pScenario->Register(pAnimation, 0, 0, 200, ANIMATION_TRANSITION_LINER), S_OK);
  const UINT nId = Start(pScenario);
  const struct {
    uint64_t nAdvance;
    RECT rc;
  } steps[] = {{40, {20, 12, 30, 22}}, {60, {50, 30, 60, 40}}, {100, {100, 60, 110, 70}}};
  for (const auto& step : steps) {
    hl::AdvanceClock(step.nAdvance);
    Pump();
    RECT rc;
    ASSERT_EQ(m_pTarget->GetRect(&rc), S_OK);
    EXPECT_EQ(rc, step.rc) << "after " << step.nAdvance;
  }
  EXPECT_EQ(m_Completed, (std::vector<UINT>{nId}));
}

TEST_F(FrameAnimations, CallsWithoutAScenarioOrAWindowAreRefused) {
  CLogCapture capture;
  UINT nId = 0;
  EXPECT_EQ(m_pFrame->StartAnimation(nullptr, nullptr, &nId), E_POINTER);
  EXPECT_EQ(m_pFrame->StopAnimation(12345), S_OK);
  ASSERT_EQ(m_pFrame->SetWindow(nullptr, false, false), S_OK);
  EXPECT_EQ(m_pFrame->StartAnimation(MakeScenario(m_Calls, "a", 10), nullptr, &nId), KIV_E_INVALID_STATE);
  EXPECT_EQ(m_pFrame->StopAnimation(1), KIV_E_INVALID_STATE);
  const auto records = Records(capture);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].sMessage, "pAnimationScenario is null.");
  EXPECT_EQ(records[1].sMessage, "m_hWnd is null.");
  EXPECT_EQ(records[2],
            (SErrorRecord{"KivUIWindowFramePanel", "CKivUIWindowFramePanel::StopAnimation", "m_hWnd is null."}));
}

}  // namespace
