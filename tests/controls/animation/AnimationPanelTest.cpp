#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "controls/animation/KivUIAnimationPanel.h"
#include "panel/IKivUIPanelAnimationManager.h"
#include "tests/controls/support/ControlTestSupport.h"
#include "tests/panel/support/ServicesTestSupport.h"

namespace {
using namespace kiv::test;

// An animation panel in a frame on a headless host window, playing a
// scenario of one recording animation built in code.
class AnimationPanel : public ControlFrameTest {
 protected:
  void SetUp() override {
    ControlFrameTest::SetUp();
    m_pScenario = MakeScenario(m_Calls, "spin", 200);
    m_pScenario->SetDefaultTargetPanelId(m_pRoot->RegisterPanelName("elsewhere"));
    std::shared_ptr<IKivUIPanelAnimationManager> pManager;
    ASSERT_EQ(m_pRoot->GetAnimationManager(&pManager), S_OK);
    ASSERT_EQ(pManager->Add("spin", m_pScenario), S_OK);
    m_pHolder = MakePanel(m_pRoot, "holder", {0, 0, 200, 100});
    ASSERT_EQ(m_pFrame->Add(m_pHolder), S_OK);
    m_pPanel = CreateControl<CKivUIAnimationPanel>(m_pRoot, "CKivUIAnimationPanel", "animated", {0, 0, 50, 50});
    ASSERT_TRUE(m_pPanel);
    ASSERT_EQ(m_pPanel->SetAnimationScenarioName("spin"), S_OK);
    ASSERT_EQ(m_pHolder->Add(m_pPanel), S_OK);
  }
  size_t Setups() const {
    return std::count_if(m_Calls->begin(), m_Calls->end(), [](const auto& c) { return c.sCall == "Setup"; });
  }
  // Whether the animation timer still steps the scenario.
  bool Playing() {
    const size_t nBefore = m_Calls->size();
    Advance(40);
    return m_Calls->size() > nBefore;
  }

  CallLog m_Calls = MakeCallLog();
  std::shared_ptr<CTestScenario> m_pScenario;
  PanelPtr m_pHolder;
  std::shared_ptr<CKivUIAnimationPanel> m_pPanel;
};

// The frame's attach starts a visible panel: repeating, on the panel as its
// default target; both changes stay on the shared scenario.
TEST_F(AnimationPanel, TheFramesAttachStartsItAndItsDetachStopsIt) {
  Attach();
  EXPECT_NE(m_pPanel->GetAnimationId(), 0u);
  EXPECT_EQ(Setups(), 1u);
  EXPECT_EQ(m_Calls->front().pTarget, static_cast<IKivUIPanel*>(m_pPanel.get()));
  bool bRepeat = false;
  int nTarget = -1;
  m_pScenario->GetRepeat(&bRepeat);
  m_pScenario->GetDefaultTargetPanelId(&nTarget);
  EXPECT_TRUE(bRepeat);
  EXPECT_EQ(nTarget, 0);
  Advance(300);  // past the scenario's end: it repeats
  EXPECT_TRUE(Playing());

  ASSERT_EQ(m_pFrame->SetWindow(nullptr, false, false), S_OK);
  EXPECT_EQ(m_pPanel->GetAnimationId(), 0u);
}

TEST_F(AnimationPanel, AHiddenPanelIsNotStartedByTheAttach) {
  ASSERT_EQ(m_pHolder->SetVisible(false), S_OK);
  Attach();
  EXPECT_EQ(m_pPanel->GetAnimationId(), 0u);
  EXPECT_EQ(Setups(), 0u);
  ASSERT_EQ(m_pHolder->SetVisible(true), S_OK);  // VisibleOfScreenChanged reaches the panel
  EXPECT_NE(m_pPanel->GetAnimationId(), 0u);
  EXPECT_TRUE(Playing());
}

// Showing sends VisibleChanged and then VisibleOfScreenChanged: two starts,
// the second replacing the first. Hiding the panel or an ancestor stops it.
TEST_F(AnimationPanel, ShowingStartsAndHidingStops) {
  Attach();
  ASSERT_EQ(m_pPanel->SetVisible(false), S_OK);
  EXPECT_EQ(m_pPanel->GetAnimationId(), 0u);
  EXPECT_FALSE(Playing());
  m_Calls->clear();
  ASSERT_EQ(m_pPanel->SetVisible(true), S_OK);
  EXPECT_EQ(Setups(), 2u);
  const UINT nId = m_pPanel->GetAnimationId();
  EXPECT_NE(nId, 0u);
  ASSERT_EQ(m_pHolder->SetVisible(false), S_OK);
  EXPECT_EQ(m_pPanel->GetAnimationId(), 0u);
  EXPECT_FALSE(Playing());
  // Stopping while idle changes nothing.
  CLogCapture capture;
  EXPECT_EQ(m_pPanel->Stop(), S_OK);
  EXPECT_TRUE(Records(capture).empty());
}

TEST_F(AnimationPanel, StartWhilePlayingStartsAgain) {
  Attach();
  const UINT nFirst = m_pPanel->GetAnimationId();
  ASSERT_EQ(m_pPanel->Start(), S_OK);
  EXPECT_NE(m_pPanel->GetAnimationId(), nFirst);
  EXPECT_EQ(Setups(), 2u);
  ASSERT_EQ(m_pPanel->Stop(), S_OK);
  EXPECT_FALSE(Playing());
}

// An empty name starts nothing; a name the manager does not hold leaves the
// panel idle with the manager's code.
TEST_F(AnimationPanel, EmptyAndUnknownScenarioNamesStartNothing) {
  Attach();
  ASSERT_EQ(m_pPanel->Stop(), S_OK);
  struct SCase {
    const char* psName;
    HRESULT hrExpected;
    const char* psRecord;
  };
  const SCase cases[] = {
      {"", KIV_E_INVALID_STATE, "m_sAnimationScenarioName is empty."},
      {"nothing", KIV_E_NOT_FOUND, "pAnimationManager->Get() failed.[0x8004F002]"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(m_pPanel->SetAnimationScenarioName(c.psName), S_OK);
    CLogCapture capture;
    EXPECT_EQ(m_pPanel->Start(), c.hrExpected) << c.psName;
    EXPECT_EQ(m_pPanel->GetAnimationId(), 0u);
    const auto records = Records(capture);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back(), (SErrorRecord{"KivUIAnimationPanel", "CKivUIAnimationPanel::Start", c.psRecord}));
  }
  EXPECT_FALSE(Playing());
  EXPECT_EQ(m_pPanel->SetAnimationScenarioName(nullptr), E_POINTER);
}

}  // namespace
