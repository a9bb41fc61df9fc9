#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "panel/animation/KivUIPanelAnimationPlayer.h"
#include "panel/animation/KivUIPanelAnimationScenario.h"
#include "panel/event/PanelEventFrame.h"
#include "tests/panel/support/AnimationTestSupport.h"

namespace {
using namespace kiv::test;
using Strings = std::vector<std::string>;
using ScenarioPtr = std::shared_ptr<CKivUIPanelAnimationScenario>;
using PlayerPtr = std::shared_ptr<CKivUIPanelAnimationPlayer>;

class AnimationPlayerTest : public CVirtualClockTest {
 protected:
  void SetUp() override {
    CVirtualClockTest::SetUp();
    m_pFrame->Add(m_pFirst);
    m_pFrame->Add(m_pSecond);
    m_pFrame->Add(m_pUnnamed);
  }
  void TearDown() override {
    m_pFrame->DropPlayers();
    CVirtualClockTest::TearDown();
  }

  std::shared_ptr<IKivUIPanelAnimation> Recorder(const std::string& sName) {
    return std::make_shared<CRecordingAnimation>(m_Log, sName);
  }
  // A player set up on the frame with the unnamed panel as default target.
  PlayerPtr Play(const ScenarioPtr& pScenario) {
    auto pPlayer = std::make_shared<CKivUIPanelAnimationPlayer>();
    EXPECT_EQ(pPlayer->SetUp(m_pFrame, pScenario, nullptr), S_OK);
    return pPlayer;
  }
  Strings Calls() {
    Strings calls = Describe(*m_Log);
    m_Log->clear();
    return calls;
  }
  static UINT Position(const PlayerPtr& pPlayer) {
    UINT nDuration = 0, nPosition = 0;
    pPlayer->GetProgress(&nDuration, &nPosition);
    return nPosition;
  }

  std::shared_ptr<IKivUIPanelSystemObject> m_pRoot = MakeRootSystemObject();
  std::shared_ptr<CFakeWindowFrame> m_pFrame = MakeFakeFrame(m_pRoot);
  PanelPtr m_pFirst = MakePanel(m_pRoot, "first");
  PanelPtr m_pSecond = MakePanel(m_pRoot, "second");
  PanelPtr m_pUnnamed = MakePanel(m_pRoot);
  CallLog m_Log = std::make_shared<std::vector<SAnimationCall>>();
  ScenarioPtr m_pScenario = std::make_shared<CKivUIPanelAnimationScenario>();
};

TEST_F(AnimationPlayerTest, ProgressFollowsTheTickCount) {
  m_pScenario->Register(Recorder("a"), 0, 0, 1000, ANIMATION_TRANSITION_LINER);
  const auto pPlayer = Play(m_pScenario);
  ASSERT_EQ(pPlayer->Start(), S_OK);
  EXPECT_EQ(Calls(), (Strings{"a:Setup", "a:Update:0", "a:Update:0"}));
  EXPECT_EQ(m_Log->size(), 0u);
  m_Clock.Advance(250);
  ASSERT_EQ(pPlayer->Update(), S_OK);
  EXPECT_EQ(Position(pPlayer), 250u);
  EXPECT_EQ(Calls(), (Strings{"a:Update:25"}));
  m_Clock.Advance(749);
  ASSERT_EQ(pPlayer->Update(), S_OK);
  EXPECT_EQ(Calls(), (Strings{"a:Update:99.9"}));
  m_Clock.Advance(5000);
  ASSERT_EQ(pPlayer->Update(), S_OK);
  EXPECT_EQ(Calls(), (Strings{"a:Update:100"}));
  UINT nDuration = 0, nPosition = 0;
  ASSERT_EQ(pPlayer->GetProgress(&nDuration, &nPosition), S_OK);
  EXPECT_EQ(nDuration, 1000u);
  EXPECT_EQ(nPosition, 1000u);  // a non-repeating timeline stops at its end
  ASSERT_EQ(pPlayer->Update(), S_OK);
  EXPECT_EQ(Calls(), Strings{});  // finished entries are left alone
}

TEST_F(AnimationPlayerTest, TheTickCountMayWrap) {
  m_Clock.Advance(0xFFFFFFFFull - 1000 - 99);  // 100 ms before the 32-bit tick count wraps
  m_pScenario->Register(Recorder("a"), 0, 0, 1000, ANIMATION_TRANSITION_LINER);
  const auto pPlayer = Play(m_pScenario);
  ASSERT_EQ(pPlayer->Start(), S_OK);
  m_Clock.Advance(300);
  ASSERT_EQ(pPlayer->Update(), S_OK);
  EXPECT_EQ(Position(pPlayer), 300u);
}

TEST_F(AnimationPlayerTest, TransitionCurvesShapeTheProgress) {
  const double dSin = 100 * std::sin(std::numbers::pi / 8);
  struct Case {
    int nTransitionType;
    UINT nPosition;  // of a duration of 1000 ms
    double dExpected;
  } cases[] = {
      {ANIMATION_TRANSITION_LINER, 250, 25},
      {ANIMATION_TRANSITION_LINER, 500, 50},
      {ANIMATION_TRANSITION_SIN_CURVE, 250, dSin},
      {ANIMATION_TRANSITION_SIN_CURVE, 500, 100 * std::sin(std::numbers::pi / 4)},
      {ANIMATION_TRANSITION_SIN_CURVE, 750, 100 * std::sin(3 * std::numbers::pi / 8)},
      {ANIMATION_TRANSITION_SLOW_TO_FAST, 250, 6.25},
      {ANIMATION_TRANSITION_SLOW_TO_FAST, 500, 25},
      {ANIMATION_TRANSITION_SLOW_TO_FAST, 900, 81},
      {ANIMATION_TRANSITION_FAST_TO_SLOW, 250, 43.75},
      {ANIMATION_TRANSITION_FAST_TO_SLOW, 500, 75},
      {ANIMATION_TRANSITION_FAST_TO_SLOW, 900, 99},
      {4, 250, 25},  // unknown types are linear
      {-1, 600, 60},
  };
  for (const Case& c : cases) {
    const auto pScenario = std::make_shared<CKivUIPanelAnimationScenario>();
    pScenario->Register(Recorder("a"), 0, 0, 1000, c.nTransitionType);
    const auto pPlayer = Play(pScenario);
    ASSERT_EQ(pPlayer->Start(), S_OK);
    ASSERT_EQ(pPlayer->Seek(c.nPosition), S_OK);
    ASSERT_EQ(m_Log->back().sCall, "Update");
    EXPECT_NEAR(m_Log->back().dValue, c.dExpected, 1e-9) << c.nTransitionType << " at " << c.nPosition;
    ASSERT_EQ(pPlayer->Seek(1000), S_OK);
    EXPECT_EQ(m_Log->back().dValue, 100.0) << c.nTransitionType;  // every curve ends at exactly 100
    m_Log->clear();
  }
}

TEST_F(AnimationPlayerTest, StaggeredEntriesBeginWhenTheirTimeComesAndRepeat) {
  m_pScenario->Register(Recorder("a"), 0, 0, 100, ANIMATION_TRANSITION_LINER);
  m_pScenario->Register(Recorder("b"), m_pRoot->RegisterPanelName("first"), 50, 100, ANIMATION_TRANSITION_LINER);
  m_pScenario->Register(Recorder("c"), m_pRoot->RegisterPanelName("second"), 120, 0, ANIMATION_TRANSITION_LINER);
  m_pScenario->SetRepeat(true);
  const auto pPlayer = Play(m_pScenario);
  ASSERT_EQ(pPlayer->Start(), S_OK);
  EXPECT_EQ(Calls(), (Strings{"a:Setup", "a:Update:0", "a:Update:0"}));
  EXPECT_EQ(m_Log->size(), 0u);
  ASSERT_EQ(pPlayer->Seek(75), S_OK);
  EXPECT_EQ(Calls(), (Strings{"a:Update:75", "b:Setup", "b:Update:0", "b:Update:25"}));
  ASSERT_EQ(pPlayer->Seek(50), S_OK);  // 125: a ends, c (no duration) begins and ends in one step
  EXPECT_EQ(Calls(), (Strings{"a:Update:100", "c:Setup", "c:Update:0", "c:Update:100", "b:Update:75"}));
  ASSERT_EQ(pPlayer->Seek(20), S_OK);  // 145
  EXPECT_EQ(Calls(), (Strings{"b:Update:95"}));
  // 145 + 30 = 175 wraps to 25 of the next pass: every entry is bound again,
  // and b never gets its 100 in the old pass.
  ASSERT_EQ(pPlayer->Seek(30), S_OK);
  EXPECT_EQ(Position(pPlayer), 25u);
  EXPECT_EQ(Calls(), (Strings{"a:Setup", "a:Update:0", "a:Update:25"}));
  ASSERT_EQ(pPlayer->Seek(150 * 3), S_OK);  // whole passes come back to the same place
  EXPECT_EQ(Position(pPlayer), 25u);
}

TEST_F(AnimationPlayerTest, TargetsAreTheNamedPanelsAndTheDefaultTarget) {
  m_pScenario->Register(Recorder("default"), 0, 0, 10, ANIMATION_TRANSITION_LINER);
  m_pScenario->Register(Recorder("named"), m_pRoot->RegisterPanelName("second"), 0, 20, ANIMATION_TRANSITION_LINER);
  struct Case {
    int nDefaultTargetPanelId;
    IKivUIPanel* pGiven;
    IKivUIPanel* pExpected;
  } cases[] = {
      {0, nullptr, m_pUnnamed.get()},  // the first panel without a name
      {m_pRoot->RegisterPanelName("first"), nullptr, m_pFirst.get()},
      {m_pRoot->RegisterPanelName("first"), m_pSecond.get(), m_pSecond.get()},  // the given one wins
  };
  for (const Case& c : cases) {
    m_pScenario->SetDefaultTargetPanelId(c.nDefaultTargetPanelId);
    auto pPlayer = std::make_shared<CKivUIPanelAnimationPlayer>();
    ASSERT_EQ(pPlayer->SetUp(m_pFrame, m_pScenario, c.pGiven), S_OK);
    ASSERT_EQ(pPlayer->Start(), S_OK);
    ASSERT_EQ(m_Log->size(), 6u);
    EXPECT_EQ((*m_Log)[0].pTarget, c.pExpected);
    EXPECT_EQ((*m_Log)[3].pTarget, m_pSecond.get());
    m_Log->clear();
  }
}

TEST_F(AnimationPlayerTest, SetUpNeedsAFrameAScenarioAndADefaultTarget) {
  auto pPlayer = std::make_shared<CKivUIPanelAnimationPlayer>();
  CLogCapture capture;
  EXPECT_EQ(pPlayer->SetUp(nullptr, m_pScenario, nullptr), KIV_E_INVALID_STATE);
  EXPECT_EQ(pPlayer->SetUp(m_pFrame, nullptr, nullptr), KIV_E_INVALID_STATE);
  m_pFrame->Remove(m_pUnnamed.get());  // now every panel has a name
  EXPECT_EQ(pPlayer->SetUp(m_pFrame, m_pScenario, nullptr), KIV_E_NOT_FOUND);
  const auto records = Records(capture);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].sMessage, "pWindowFramePanel is null.");
  EXPECT_EQ(records[1].sMessage, "pAnimationScenario is null.");
  EXPECT_EQ(records[2], (SErrorRecord{"KivUIPanelAnimationPlayer", "CKivUIPanelAnimationPlayer::SetUp",
                                      "m_pWindowFramePanel->FindUIPanel() failed.[0x8004F002]"}));
}

TEST_F(AnimationPlayerTest, OnlyARunningPlayerCanBeSteppedAndStopped) {
  const auto pEmpty = Play(m_pScenario);
  CLogCapture capture;
  EXPECT_EQ(pEmpty->Start(), KIV_E_INVALID_STATE);
  UINT nDuration = 7, nPosition = 7;
  EXPECT_EQ(pEmpty->GetDuration(&nDuration), S_OK);
  EXPECT_EQ(nDuration, 0u);
  EXPECT_EQ(pEmpty->Stop(), KIV_E_INVALID_STATE);
  EXPECT_EQ(pEmpty->Seek(1), KIV_E_INVALID_STATE);
  EXPECT_EQ(pEmpty->Update(), KIV_E_INVALID_STATE);
  EXPECT_EQ(pEmpty->GetProgress(&nDuration, &nPosition), KIV_E_INVALID_STATE);
  EXPECT_EQ(Records(capture)[0].sMessage, "m_AnimationInfos is empty.");

  m_pScenario->Register(Recorder("a"), 0, 100, 100, ANIMATION_TRANSITION_LINER);
  m_pScenario->SetPriority(ANIMATION_PRIORITY_HIGHEST);
  const auto pPlayer = Play(m_pScenario);
  ASSERT_EQ(pPlayer->Start(), S_OK);
  EXPECT_EQ(pPlayer->Start(), KIV_E_INVALID_STATE);
  EXPECT_EQ(Records(capture).back().sMessage, "m_bRunning is true.");
  EXPECT_EQ(pPlayer->SetUp(m_pFrame, m_pScenario, nullptr), KIV_E_INVALID_STATE);
  int nPriority = 0;
  EXPECT_EQ(pPlayer->GetPriority(&nPriority), S_OK);
  EXPECT_EQ(nPriority, ANIMATION_PRIORITY_HIGHEST);
  EXPECT_EQ(Calls(), Strings{});  // an entry that has not begun is not touched
  ASSERT_EQ(pPlayer->Seek(150), S_OK);
  EXPECT_EQ(Calls(), (Strings{"a:Setup", "a:Update:0", "a:Update:50"}));
  ASSERT_EQ(pPlayer->Stop(), S_OK);
  EXPECT_EQ(pPlayer->Seek(1), KIV_E_INVALID_STATE);
  // Starting again begins at 0 with every entry unbound.
  ASSERT_EQ(pPlayer->Start(), S_OK);
  EXPECT_EQ(Position(pPlayer), 0u);
  ASSERT_EQ(pPlayer->Seek(100), S_OK);
  EXPECT_EQ(Calls(), (Strings{"a:Setup", "a:Update:0", "a:Update:0"}));
}

TEST_F(AnimationPlayerTest, AHugeStepFinishesEveryEntryOnceInOrder) {
  m_pScenario->Register(Recorder("late"), 0, 900, 100, ANIMATION_TRANSITION_LINER);
  m_pScenario->Register(Recorder("early"), 0, 0, 200, ANIMATION_TRANSITION_SIN_CURVE);
  const auto pPlayer = Play(m_pScenario);
  ASSERT_EQ(pPlayer->Start(), S_OK);
  ASSERT_EQ(pPlayer->Seek(100), S_OK);
  m_Log->clear();
  ASSERT_EQ(pPlayer->Seek(0xFFFFFFFFu), S_OK);  // the sum does not wrap back into the timeline
  EXPECT_EQ(Position(pPlayer), 1000u);
  EXPECT_EQ(Calls(), (Strings{"early:Update:100", "late:Setup", "late:Update:0", "late:Update:100"}));
  ASSERT_EQ(pPlayer->Seek(0xFFFFFFFFu), S_OK);
  EXPECT_EQ(Calls(), Strings{});
}

TEST_F(AnimationPlayerTest, ARepeatingTimelineOfLengthZeroStaysAtZero) {
  m_pScenario->Register(Recorder("a"), 0, 0, 0, ANIMATION_TRANSITION_LINER);
  m_pScenario->SetRepeat(true);
  const auto pPlayer = Play(m_pScenario);
  ASSERT_EQ(pPlayer->Start(), S_OK);
  EXPECT_EQ(Calls(), (Strings{"a:Setup", "a:Update:0", "a:Update:100"}));
  ASSERT_EQ(pPlayer->Seek(0xFFFFFFFFu), S_OK);
  EXPECT_EQ(Position(pPlayer), 0u);
  EXPECT_EQ(Calls(), (Strings{"a:Setup", "a:Update:0", "a:Update:100"}));  // each step is a new pass
}

TEST_F(AnimationPlayerTest, AFailingEntryEndsTheStepButThePositionHasMoved) {
  auto pFailing = std::make_shared<CRecordingAnimation>(m_Log, "failing");
  pFailing->m_hrUpdate = E_FAIL;
  m_pScenario->Register(Recorder("first"), 0, 100, 10, ANIMATION_TRANSITION_LINER);
  m_pScenario->Register(pFailing, 0, 100, 20, ANIMATION_TRANSITION_LINER);
  m_pScenario->Register(Recorder("after"), 0, 100, 30, ANIMATION_TRANSITION_LINER);
  const auto pPlayer = Play(m_pScenario);
  ASSERT_EQ(pPlayer->Start(), S_OK);
  CLogCapture capture;
  EXPECT_EQ(pPlayer->Seek(105), E_FAIL);
  EXPECT_EQ(Position(pPlayer), 105u);
  EXPECT_EQ(Calls(),
            (Strings{"first:Setup", "first:Update:0", "first:Update:50", "failing:Setup", "failing:Update:0"}));
  EXPECT_EQ(Records(capture),
            (std::vector<SErrorRecord>{{"KivUIPanelAnimationPlayer", "CKivUIPanelAnimationPlayer::Seek",
                                        "rAnimationInfo.m_pAnimation->Update() failed.[0x80004005]"}}));
}

TEST_F(AnimationPlayerTest, TheTimelineIsCopiedAtSetUp) {
  m_pScenario->Register(Recorder("a"), 0, 0, 100, ANIMATION_TRANSITION_LINER);
  const auto pPlayer = Play(m_pScenario);
  m_pScenario->Register(Recorder("b"), 0, 0, 500, ANIMATION_TRANSITION_LINER);
  m_pScenario->SetRepeat(true);
  UINT nDuration = 0;
  ASSERT_EQ(pPlayer->GetDuration(&nDuration), S_OK);
  EXPECT_EQ(nDuration, 100u);
  ASSERT_EQ(pPlayer->Start(), S_OK);
  ASSERT_EQ(pPlayer->Seek(1000), S_OK);
  EXPECT_EQ(Position(pPlayer), 100u);  // not repeating, and b never plays
  for (const auto& call : *m_Log) EXPECT_EQ(call.sName, "a");
}

TEST_F(AnimationPlayerTest, CompletionIsReportedOnceWithTheAnimationIdAndNeverAfterAStop) {
  const auto pRecorder = AddRecorder(m_pFirst, MakeJournal(), "first");
  std::vector<UINT> animationIds;
  pRecorder->m_OnEvent = [&animationIds](CPanelEvent* pEvent) {
    animationIds.push_back(static_cast<CPanelEvent_AnimationCompleted*>(pEvent)->m_nAnimationId);
  };
  m_pScenario->Register(Recorder("a"), 0, 0, 1000, ANIMATION_TRANSITION_LINER);
  UINT nStopped = 0, nCompleted = 0;
  ASSERT_EQ(m_pFrame->StartAnimation(m_pScenario, nullptr, &nStopped), S_OK);
  ASSERT_EQ(m_pFrame->StartAnimation(m_pScenario, nullptr, &nCompleted), S_OK);
  ASSERT_NE(nStopped, nCompleted);
  m_Clock.Advance(500);
  m_pFrame->Step();
  ASSERT_EQ(m_pFrame->StopAnimation(nStopped), S_OK);
  EXPECT_EQ(m_pFrame->PlayerCount(), 1u);
  m_Clock.Advance(499);
  m_pFrame->Step();
  EXPECT_TRUE(pRecorder->m_Ids.empty());
  m_Clock.Advance(1);
  m_pFrame->Step();
  for (int i = 0; i < 3; ++i) {
    m_Clock.Advance(1000);
    m_pFrame->Step();
  }
  EXPECT_EQ(m_pFrame->PlayerCount(), 0u);
  ASSERT_EQ(pRecorder->m_Ids, std::vector<int>{PANEL_EVENT_ANIMATION_COMPLETED});
  EXPECT_EQ(pRecorder->m_Sources, std::vector<IKivUIPanel*>{m_pFrame.get()});
  EXPECT_EQ(animationIds, std::vector<UINT>{nCompleted});
}

TEST_F(AnimationPlayerTest, ARepeatingScenarioNeverCompletes) {
  const auto pRecorder = AddRecorder(m_pFirst, MakeJournal(), "first");
  m_pScenario->Register(Recorder("a"), 0, 0, 100, ANIMATION_TRANSITION_LINER);
  m_pScenario->SetRepeat(true);
  UINT nId = 0;
  ASSERT_EQ(m_pFrame->StartAnimation(m_pScenario, nullptr, &nId), S_OK);
  for (const UINT nStep : {40u, 60u, 100u, 1000u, 99u}) {
    m_Clock.Advance(nStep);
    m_pFrame->Step();
  }
  EXPECT_EQ(m_pFrame->PlayerCount(), 1u);
  EXPECT_TRUE(pRecorder->m_Ids.empty());
}

}  // namespace
