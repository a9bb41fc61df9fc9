// The check box under real frame input: clicks on the mark and the caption
// with each mouse button, keys, the press that must complete on the control,
// and a disabled check box.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/IKivUICheckBox.h"
#include "panel/event/PanelEvents.h"
#include "platform/Win.h"
#include "tests/controls/support/ScriptedInput.h"

namespace {
using namespace kiv::test;

struct SScript {
  const char* psName;
  std::vector<SInputStep> steps;
  UINT nState;     // the check state at the end
  size_t nEvents;  // CheckStateChanged seen by the parent
  bool bFocus;     // the check box holds key focus at the end
};

class CheckBoxInput : public ScriptedInputTest {
 protected:
  void SetUp() override {
    ScriptedInputTest::SetUp();
    m_pBox = CreateControl<IKivUICheckBox>(m_pRoot, "CKivUICheckBox", "box", {20, 20, 220, 60});
    ASSERT_TRUE(m_pBox);
    ASSERT_EQ(m_pFrame->Add(m_pBox), S_OK);
    SetSubject(m_pBox);
    AddEventRecorder(m_pFramePanel, m_Journal, "frame", {PANEL_EVENT_COMMAND, PANEL_EVENT_CHECK_STATE_CHANGED});
    Attach();
    MoveTo(300, 200);
  }

  std::shared_ptr<IKivUICheckBox> m_pBox;
};

constexpr SInputStep Mark = step::At(30, 30), Caption = step::At(120, 40), Out = step::At(300, 200);

TEST_F(CheckBoxInput, ScriptsToggleAsAClickWould) {
  const SScript scripts[] = {
      {"mark", {Mark, step::Down(), step::Up()}, 1, 1, false},
      {"mark twice", {Mark, step::Down(), step::Up(), step::Down(), step::Up()}, 0, 2, false},
      {"caption left", {Caption, step::Down(), step::Up()}, 1, 1, true},
      {"caption right", {Caption, step::Down(kRight), step::Up(kRight)}, 1, 1, true},
      {"caption middle", {Caption, step::Down(kMiddle), step::Up(kMiddle)}, 1, 1, true},
      {"mark right", {Mark, step::Down(kRight), step::Up(kRight)}, 1, 1, true},
      {"second release", {Caption, step::Down(), step::Up(), step::Up()}, 1, 1, true},
      {"dragged off and back", {Caption, step::Down(), Out, Caption, step::Up()}, 0, 0, false},
      {"pressed outside", {Out, step::Down(), Caption, step::Up()}, 0, 0, false},
      {"space", {step::Focus(), step::KeyDown(VK_SPACE)}, 1, 1, true},
      {"return", {step::Focus(), step::KeyDown(VK_RETURN)}, 1, 1, true},
      {"auto-repeat", {step::Focus(), step::KeyDown(VK_SPACE), step::KeyDown(VK_SPACE)}, 0, 2, true},
      {"other key", {step::Focus(), step::KeyDown('A')}, 0, 0, true},
      {"disabled caption", {step::Disable(), Caption, step::Down(), step::Up()}, 0, 0, false},
      {"disabled mark", {step::Disable(), Mark, step::Down(), step::Up()}, 0, 0, false},
  };
  for (const auto& script : scripts) {
    SCOPED_TRACE(script.psName);
    m_pBox->SetEnable(true);
    m_pBox->SetCheckState(0);
    m_pFrame->SetKeyFocus(nullptr);
    MoveTo(300, 200);
    m_Journal->clear();
    Play(script.steps);
    UINT nState = 99;
    m_pBox->GetCheckState(&nState);
    EXPECT_EQ(nState, script.nState);
    EXPECT_EQ(m_Journal->size(), script.nEvents);
    for (const auto& sEntry : *m_Journal) EXPECT_EQ(sEntry, "frame:18");  // no Command gets out
    EXPECT_EQ(SubjectHasFocus(), script.bFocus);
    ReleaseButtons();
  }
}

}  // namespace
