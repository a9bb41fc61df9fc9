// The check box under real frame input: clicks on the mark and the caption
// with each mouse button, keys, the press that must complete on the control,
// and a disabled check box.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/IKivUICheckBox.h"
#include "panel/event/PanelEvents.h"
#include "platform/Win.h"
#include "tests/controls/support/ControlTestSupport.h"

namespace {
using namespace kiv::test;

enum class Op { Mark, Caption, Out, Down, Up, KeyDown, Focus, Disable };
struct SStep {
  Op op;
  int n = 0;  // the mouse button (0 left, 1 right, 2 middle) or the virtual key
};
struct SScript {
  const char* psName;
  std::vector<SStep> steps;
  UINT nState;     // the check state at the end
  size_t nEvents;  // CheckStateChanged seen by the parent
  bool bFocus;     // the check box holds key focus at the end
};

class CheckBoxInput : public ControlFrameTest {
 protected:
  void SetUp() override {
    ControlFrameTest::SetUp();
    m_pBox = CreateControl<IKivUICheckBox>(m_pRoot, "CKivUICheckBox", "box", {20, 20, 220, 60});
    ASSERT_TRUE(m_pBox);
    ASSERT_EQ(m_pFrame->Add(m_pBox), S_OK);
    AddEventRecorder(m_pFramePanel, m_Journal, "frame", {PANEL_EVENT_COMMAND, PANEL_EVENT_CHECK_STATE_CHANGED});
    Attach();
    MoveTo(300, 200);
  }
  void Run(const SStep& step) {
    switch (step.op) {
      case Op::Mark: MoveTo(30, 30); break;
      case Op::Caption: MoveTo(120, 40); break;
      case Op::Out: MoveTo(300, 200); break;
      case Op::Down: Press(step.n); break;
      case Op::Up: Release(step.n); break;
      case Op::KeyDown: Key(step.n, true); break;
      case Op::Focus: ASSERT_EQ(m_pFrame->SetKeyFocus(m_pBox), S_OK); break;
      case Op::Disable: ASSERT_EQ(m_pBox->SetEnable(false), S_OK); break;
    }
  }
  bool HasFocus() {
    PanelPtr pFocus;
    m_pFrame->GetKeyFocus(&pFocus);
    return pFocus == m_pBox;
  }

  std::shared_ptr<IKivUICheckBox> m_pBox;
};

constexpr int kLeft = 0, kRight = 1, kMiddle = 2;

TEST_F(CheckBoxInput, ScriptsToggleAsAClickWould) {
  const SScript scripts[] = {
      {"mark", {{Op::Mark}, {Op::Down}, {Op::Up}}, 1, 1, false},
      {"mark twice", {{Op::Mark}, {Op::Down}, {Op::Up}, {Op::Down}, {Op::Up}}, 0, 2, false},
      {"caption left", {{Op::Caption}, {Op::Down}, {Op::Up}}, 1, 1, true},
      {"caption right", {{Op::Caption}, {Op::Down, kRight}, {Op::Up, kRight}}, 1, 1, true},
      {"caption middle", {{Op::Caption}, {Op::Down, kMiddle}, {Op::Up, kMiddle}}, 1, 1, true},
      {"mark right", {{Op::Mark}, {Op::Down, kRight}, {Op::Up, kRight}}, 1, 1, true},
      {"second release", {{Op::Caption}, {Op::Down}, {Op::Up}, {Op::Up}}, 1, 1, true},
      {"dragged off and back", {{Op::Caption}, {Op::Down}, {Op::Out}, {Op::Caption}, {Op::Up}}, 0, 0, false},
      {"pressed outside", {{Op::Out}, {Op::Down}, {Op::Caption}, {Op::Up}}, 0, 0, false},
      {"space", {{Op::Focus}, {Op::KeyDown, VK_SPACE}}, 1, 1, true},
      {"return", {{Op::Focus}, {Op::KeyDown, VK_RETURN}}, 1, 1, true},
      {"auto-repeat", {{Op::Focus}, {Op::KeyDown, VK_SPACE}, {Op::KeyDown, VK_SPACE}}, 0, 2, true},
      {"other key", {{Op::Focus}, {Op::KeyDown, 'A'}}, 0, 0, true},
      {"disabled caption", {{Op::Disable}, {Op::Caption}, {Op::Down}, {Op::Up}}, 0, 0, false},
      {"disabled mark", {{Op::Disable}, {Op::Mark}, {Op::Down}, {Op::Up}}, 0, 0, false},
  };
  for (const auto& script : scripts) {
    SCOPED_TRACE(script.psName);
    m_pBox->SetEnable(true);
    m_pBox->SetCheckState(0);
    m_pFrame->SetKeyFocus(nullptr);
    MoveTo(300, 200);
    m_Journal->clear();
    for (const auto& step : script.steps) Run(step);
    UINT nState = 99;
    m_pBox->GetCheckState(&nState);
    EXPECT_EQ(nState, script.nState);
    EXPECT_EQ(m_Journal->size(), script.nEvents);
    for (const auto& sEntry : *m_Journal) EXPECT_EQ(sEntry, "frame:18");  // no Command gets out
    EXPECT_EQ(HasFocus(), script.bFocus);
    Release(kLeft);
    Release(kRight);
    Release(kMiddle);
  }
}

}  // namespace
